#pragma once
// The particle runtime: one emitter layer of a particle effect and the particles it owns. A layer emits
// particles by its current emission key, moves them along their direction with its speed and gravity,
// shades them over their age by its colour keys, steps an optional cell animation over its texture, and
// draws all its particles as one primitive. The same layer code plays the effects of the game and the
// effect being edited in the tools. Main thread only, one Update per tick.
//
// Time: a layer counts ticks; its duration and the colour keys' frames count two ticks.
// Colours are 32-bit RGBA, red in the top byte.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcTexture;

// One emission key: 72 bytes, in the order the effect files store it.
struct EmitKey {
    int32_t frame;
    int32_t count;    // particles per emission
    int32_t interval; // ticks between emissions; 0 emits nothing
    float reserved[3];
    Vec3 direction; // degrees: rotations about X, Y, Z
    Vec3 range;     // position offsets drawn from -range to +range on each axis
    float spreadX;  // degrees
    float spreadY;
    float thirdAngle; // stored, never read
    float speed;
    float gravity;
    int32_t randomSize; // percent
};
static_assert(sizeof(EmitKey) == 72);

// One colour key: 40 bytes, in the order the effect files store it.
struct ColorKey {
    int32_t frame; // in units of two ticks of particle age
    uint32_t reserved[6];
    float width;
    float height;
    uint32_t colour;
};
static_assert(sizeof(ColorKey) == 40);

// A cell animation over a layer's texture, read from a "canm" image in either byte order. The cells stay
// in the image: pairs of signed 16-bit column and row, in the image's byte order.
struct AnimPattern {
    static constexpr uint32_t kMagic = 0x6D6E6163; // "canm" in memory order
    static constexpr uint32_t kHeaderSize = 24;

    int32_t cellCount = 0;
    int32_t holdTicks = 0;
    float cellWidth = 0.0f; // texture coordinates
    float cellHeight = 0.0f;
    const uint8_t* cells = nullptr;
    uint8_t swapped = 0; // the image is in the other byte order

    // Fills the pattern from an image of size bytes; the stored hold is twice the image's. An image whose
    // cell count reads outside 0..0xFFFF in host order is taken as byte-swapped (as the effect images'
    // layer counts are), and all its words and cells are read swapped. False, with the pattern unchanged,
    // for a wrong magic, a negative cell count, cells that end past the image, or a cell size that is not
    // a finite number.
    bool Read(const void* image, uint32_t size);
    // Column and row of cell n (0 <= n < cellCount).
    void Cell(int32_t n, int32_t* column, int32_t* row) const;
};

class ParticleLayer;

struct Particle {
    uint16_t dead;
    uint16_t colorKeyIndex;
    uint16_t life;
    uint16_t age;
    Vec3 position;
    Vec3 rotation; // radians
    Vec3 direction;
    float scale;
    float width;
    float height;
    uint32_t colour;
    Vec3 birthPosition; // the emitter's, when the particle was made
    Vec3 birthRotation;
    float uLeft, vTop, uRight, vBottom;
    int32_t patternTicks;
    int32_t patternCell;
    Particle* prev;
    Particle* next;

    // Shades the particle by the layer's colour keys and pattern and ages it; a particle whose age has
    // reached its life is marked dead (it is removed on the layer's next update).
    void Step(const ParticleLayer& layer);
    // Writes the particle's 3 or 4 vertices into the open primitive.
    void Draw(const ParticleLayer& layer) const;
};

using ParticleRandomSource = int32_t (*)();

// Layer states.
constexpr int32_t kLayerIdle = 2;
constexpr int32_t kLayerEmitting = 3;
constexpr int32_t kLayerSuspended = 4;
constexpr int32_t kLayerFinishing = 5;
constexpr int32_t kLayerEnding = 6;

// Flag bits.
constexpr uint32_t kLayerShapeMask = 0xF; // 0 triangles, otherwise squares
constexpr uint32_t kLayerOldAdditive = 1u << 5;
constexpr uint32_t kLayerRandomRotation = 1u << 6;
constexpr uint32_t kLayerEditorMark = 1u << 7;
constexpr uint32_t kLayerNoDepthTest = 1u << 8;
constexpr uint32_t kLayerBillboard = 1u << 9;
constexpr uint32_t kLayerHidden = 1u << 10;
constexpr uint32_t kLayerHasTexture = 1u << 11;
constexpr uint32_t kLayerHasPattern = 1u << 12;
constexpr uint32_t kLayerBlendShift = 13;
constexpr uint32_t kLayerBlendMask = 0xFu << kLayerBlendShift; // 0 normal, 1 add, 2 subtract, 3 multiply
constexpr uint32_t kLayerDefaultFlags = 0x281;

class ParticleLayer {
public:
    // The room the tools keep per layer; readers refuse more.
    static constexpr int32_t kMaxKeys = 20;
    static constexpr int32_t kMaxColorKeys = 20;
    // A layer draws all its particles as one primitive, whose vertex count is 16 bits: emission stops
    // adding particles at this many (4 vertices each).
    static constexpr int32_t kMaxParticles = 0xFFFF / 4;

    ParticleLayer();
    ~ParticleLayer();
    ParticleLayer(const ParticleLayer&) = delete;
    ParticleLayer& operator=(const ParticleLayer&) = delete;

    // One tick by state: idle resets the frame; emitting emits then steps the particles; finishing only
    // steps them, and becomes ending once the last one is gone; ending destroys them all and becomes idle;
    // suspended (or any other value) does nothing.
    void Update();
    // Draws an emitting or finishing layer that is not hidden, as one primitive.
    void Draw();
    // Destroys every particle.
    void ClearParticles();
    // Scales each key's three ranges and each colour key's width and height.
    void Scale(float factor);
    // A layer without an emission key cannot emit and is never started.
    bool CanStart() const { return keyCount > 0; }

    uint16_t duration = 0; // two-tick units; 0 emits until stopped
    uint16_t keyCount = 0;
    uint16_t life = 120; // ticks
    uint16_t colorKeyCount = 0;
    EmitKey keys[kMaxKeys] = {};
    ColorKey colorKeys[kMaxColorKeys] = {};
    int32_t state = kLayerIdle;
    uint16_t keyIndex = 0;
    uint16_t frame = 0;
    // Copied from the effect before each step; either may be null.
    const Vec3* emitterPos = nullptr;
    const Vec3* emitterRot = nullptr;
    GcTexture* texture = nullptr;
    int32_t textureIndex = -1;
    const AnimPattern* pattern = nullptr;
    int32_t patternIndex = -1;
    Particle* first = nullptr;
    Particle* last = nullptr;
    // Particles stepped in the last update: exactly those in the list.
    int32_t liveCount = 0;
    Mtx34 billboard = {};
    uint32_t flags = kLayerDefaultFlags;
    // The 15-bit generator the emission draws from; the C runtime's sequence unless a test injects one.
    ParticleRandomSource random;

private:
    void Emit();
    void EmitOne(const EmitKey& key, const Mtx34& dir);
    void StepParticles();
    Particle* NewParticle();
    void FreeParticle(Particle* particle);

    int32_t count_ = 0; // particles in the list
    // Particles removed from the list, kept for reuse so that emission does not allocate every tick.
    Particle* spare_ = nullptr;
};
