#pragma once
// A particle effect: up to eight emitter layers that share one emitter position and rotation (pointers to
// the owner's vectors, read on every step). The game builds effects from effect images held in its
// resource lists and plays them from its particle task; the effect tools build and edit them directly.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game2/debug/particle/EffectFile.h"
#include "game2/debug/particle/ParticleLayer.h"

class GcTexture;
class RslTable;

class ParticleEffect {
public:
    static constexpr int32_t kMaxLayers = kEffectFileMaxLayers;

    ParticleEffect();
    ~ParticleEffect();
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // An effect from a resource list laid out as the game stores particle effects: entry 0 a table whose
    // entry 0 is the effect image, entry 1 (optional) the table of its texture images, entry 2 (optional)
    // the table of its "canm" pattern images. The effect owns the textures and patterns it builds, binds them
    // to the layers that ask for them and starts its idle layers. Null when the list has no effect image or
    // the image is refused; then, when refusal is given, it names the reason.
    static std::unique_ptr<ParticleEffect> CreateFromImage(RslTable* list, const char** refusal = nullptr);
    // Fills the layers from an effect image of size bytes of either byte order (EffectFile.h), turning the
    // editor's units into the game's: each key's interval doubled, speed and gravity halved, each layer's
    // particle life doubled (at most 65535). Every layer is cleared and idle, without texture or pattern.
    // An error result of EffectFile.h leaves the effect as it was.
    int32_t ReadImage(const void* image, size_t size);

    // Gives each layer whose flags ask for a texture (pattern) the next of count records, in layer order;
    // layers past the records get none.
    void BindTextures(GcTexture* first, int32_t count);
    void BindPatterns(const AnimPattern* first, int32_t count);

    // Idle layers that have an emission key become emitting.
    void Start();
    // Every layer that is not idle becomes ending.
    void Stop();
    // Emitting layers become suspended.
    void Suspend();
    // Every layer idle (true with no layers).
    bool IsIdle() const;
    void Scale(float factor);
    // One tick: each layer takes the emitter pointers and updates.
    void Step();
    // Draws every layer in the effect's draw state and restores normal blending, depth and fog after.
    void Draw();

    uint32_t magic = kEffectFileMagic;
    uint32_t version = kEffectFileVersion;
    ParticleLayer layers[kMaxLayers];
    int32_t layerCount = 0;
    const Vec3* emitterPos = nullptr;
    const Vec3* emitterRot = nullptr;

private:
    // Built by CreateFromImage; the layers point into them.
    std::unique_ptr<GcTexture[]> textures_;
    int32_t textureCount_ = 0;
    std::unique_ptr<AnimPattern[]> patterns_;
};
