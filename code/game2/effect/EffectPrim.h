#pragma once
// Effect primitives: the small objects effects build their geometry from. A quad (one or two texture
// coordinate sets, or a colour per corner), a line, and single vertices for triangle lists, strips and
// trails. Each keeps its colour and its fade and writes its own vertices into the graphics emulation's open
// primitive when its batch draws (EffectPrimBatch). An effect owns its primitives in arrays made once, links
// them into a batch, writes their fields each frame and lets the batch update and draw them.
//
// Colours are four floats 0 to 255; a vertex takes each channel truncated to a byte, R G B A in memory
// order, with no clamping (effects keep their colours in range). Fade counters and durations count whole
// frames (the trail vertex counts updates). Rotation angles are in degrees. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct EffectColor {
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;
    float a = 255.0f;
};

struct EffectUv {
    float u = 0.0f;
    float v = 0.0f;
};

// The colour as a vertex carries it: R in the high byte, each channel its float truncated and shifted into
// place, so a channel past 255 spills into its neighbour.
uint32_t EffectPackColor(const EffectColor& color);

class EffectPrim {
public:
    static constexpr uint32_t kAlive = 0x001;
    static constexpr uint32_t kEnabled = 0x002;
    static constexpr uint32_t kVisible = 0x004;
    // Not updated (no fade).
    static constexpr uint32_t kFrozen = 0x008;
    static constexpr uint32_t kFading = 0x010;
    // Quads: turned by their rotation angles, and made to face the camera.
    static constexpr uint32_t kRotate = 0x020;
    static constexpr uint32_t kBillboard = 0x040;
    // Positions in the world; clear: on the 2D screen.
    static constexpr uint32_t k3D = 0x080;
    // Only the gradient quad acts on it: visible while its position lies inside the view.
    static constexpr uint32_t kViewTest = 0x100;
    // Enabled, visible, rotating, 3D and alive.
    static constexpr uint32_t kInitialFlags = 0x0a7;

    EffectPrim(const EffectPrim&) = delete;
    EffectPrim& operator=(const EffectPrim&) = delete;
    // Clears the alive bit.
    virtual ~EffectPrim();

    // Advances the fade by this tick's frame step; true when alive, enabled and not frozen.
    virtual bool Update() = 0;
    // Writes the primitive's vertices (texture coordinates only when textured); false, writing nothing,
    // for a primitive that is not alive, enabled and visible.
    virtual bool Emit(bool textured) = 0;

    uint32_t flags = kInitialFlags;
    EffectPrim* prev = nullptr;
    EffectPrim* next = nullptr;

protected:
    EffectPrim() = default;
    // Alive, enabled and not frozen.
    bool Updates() const;
    // Alive, enabled and visible.
    bool Emits() const;
    // Writes one vertex: x, y, z in 3D or x, y in 2D, then the colour.
    static void WritePoint(const Vec3& position, bool is3D, const EffectColor& color);
};

// A textured quad of four corners about its position, faded as a whole.
class EffectQuad final : public EffectPrim {
public:
    EffectQuad();
    bool Update() override;
    bool Emit(bool textured) override;

    // Alpha to a over n frames, the colour kept. Over 0 frames the first update sets it.
    void FadeTo(uint16_t frames, uint8_t alpha);
    // Every channel to its target over n frames; returns 0.
    int32_t FadeToColor(uint16_t frames, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void AddRotation(const Vec3& angles) { rotation = {rotation.x + angles.x, rotation.y + angles.y, rotation.z + angles.z}; }
    void AddRotationZ(float degrees) { rotation.z += degrees; }
    void Move(const Vec3& by) { position = {position.x + by.x, position.y + by.y, position.z + by.z}; }
    void SetPosition(const Vec3& at) { position = at; }
    void SetCorner(uint8_t c, float x, float y, float z) { corners[c & 3] = {x, y, z}; }
    // A square of half size h in the quad's plane: corners (-h, -h), (-h, h), (h, h), (h, -h), so corner 2's x
    // reads the half size back.
    void SetSquare(float h)
    {
        SetCorner(0, -h, -h, 0);
        SetCorner(1, -h, h, 0);
        SetCorner(2, h, h, 0);
        SetCorner(3, h, -h, 0);
    }
    void SetUv(uint8_t i, float u, float v) { uv[i & 3] = {u, v}; }
    void ResetColor() { color = EffectColor(); }
    float GetAlpha() const { return color.a; }

    Vec3 position = {0, 0, 0};
    Vec3 corners[4] = {};
    EffectColor color;
    EffectUv uv[4];
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0;
    EffectColor rates = {0, 0, 0, 0}; // per frame
    EffectColor targets = {0, 0, 0, 0};
    Vec3 rotation = {0, 0, 0};
};

// A quad with two texture-coordinate sets, for batches with two textures; only its alpha fades.
class EffectQuad2Uv final : public EffectPrim {
public:
    EffectQuad2Uv();
    bool Update() override;
    bool Emit(bool textured) override;

    // Alpha to a over n frames. Over 0 frames the first update sets it.
    void FadeTo(uint16_t frames, uint8_t alpha);

    void AddRotation(const Vec3& angles) { rotation = {rotation.x + angles.x, rotation.y + angles.y, rotation.z + angles.z}; }
    void SetRotation(float x, float y, float z) { rotation = {x, y, z}; }
    void Move(const Vec3& by) { position = {position.x + by.x, position.y + by.y, position.z + by.z}; }
    void SetPosition(const Vec3& at) { position = at; }
    void SetCorner(uint8_t c, float x, float y, float z) { corners[c & 3] = {x, y, z}; }
    void SetUv(uint8_t i, float u, float v) { uv[i & 3] = {u, v}; }
    void SetUv2(uint8_t i, float u, float v) { uv2[i & 3] = {u, v}; }
    void ResetColor() { color = EffectColor(); }
    float GetAlpha() const { return color.a; }

    Vec3 position = {0, 0, 0};
    Vec3 corners[4] = {};
    EffectColor color;
    EffectUv uv[4];
    EffectUv uv2[4];
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0;
    float alphaRate = 0.0f;
    float alphaTarget = 0.0f;
    Vec3 rotation = {0, 0, 0};
};

// A quad with a colour per corner; with kViewTest it hides itself while its position is outside the view.
class EffectGradientQuad final : public EffectPrim {
public:
    EffectGradientQuad();
    bool Update() override;
    bool Emit(bool textured) override;

    // Every corner's alpha to 0 over n frames; returns 0. The first update of the fade leaves the alphas.
    int32_t FadeOut(uint16_t frames);
    void Move(const Vec3& by) { position = {position.x + by.x, position.y + by.y, position.z + by.z}; }

    Vec3 position = {0, 0, 0};
    Vec3 corners[4] = {};
    EffectColor colors[4];
    EffectUv uv[4];
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0;
    float alphaRates[4] = {};
    float alphaTargets[4] = {};
    Vec3 rotation = {0, 0, 0};
};

// A line of two vertices at absolute positions, for line batches.
class EffectLine final : public EffectPrim {
public:
    EffectLine();
    bool Update() override;
    bool Emit(bool textured) override;

    // Both alphas to 0 over n frames; returns 0.
    int32_t FadeOut(uint16_t frames);
    void MoveVertex(int32_t i, const Vec3& by);

    Vec3 positions[2] = {};
    EffectColor colors[2];
    EffectUv uv[2];
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0;
    float alphaRates[2] = {};
    float alphaTargets[2] = {};
};

// One vertex of a triangle list.
class EffectVertex : public EffectPrim {
public:
    EffectVertex();
    bool Update() override;
    bool Emit(bool textured) override;

    void FadeOut20() { FadeOut(20); }
    void FadeOut240() { FadeOut(240); }
    void Move(const Vec3& by) { position = {position.x + by.x, position.y + by.y, position.z + by.z}; }

    Vec3 position = {0, 0, 0};
    EffectColor color;
    EffectUv uv;
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0;
    float alphaRate = 0.0f;
    float alphaTarget = 0.0f;

private:
    void FadeOut(uint16_t frames);
};

// One vertex of a triangle strip: the same as a list vertex, a kind of its own.
class EffectStripVertex final : public EffectVertex {};

// One vertex of a trail strip: always 3D, faded per update rather than per frame, with a second texture
// coordinate set written while secondSet is 1.
class EffectTrailVertex final : public EffectPrim {
public:
    EffectTrailVertex();
    bool Update() override;
    bool Emit(bool textured) override;

    // Alpha to 0 over n updates; a fade of 0 updates is taken as one.
    void FadeOut(uint16_t updates);
    void Move(const Vec3& by) { position = {position.x + by.x, position.y + by.y, position.z + by.z}; }

    Vec3 position = {0, 0, 0};
    EffectColor color;
    EffectUv uv;
    EffectUv uv2;
    uint16_t fadeCounter = 0;
    uint16_t fadeDuration = 0; // updates
    float alphaRate = 0.0f;    // per update
    float alphaTarget = 0.0f;
    uint8_t secondSet = 1;
};
