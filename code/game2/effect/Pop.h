#pragma once
// The burst where a shot or blow hits: two camera-facing flashes that swell and fade and 15 sparks that fly
// outward and fade, 60 frames long. Each burst binds its own copies of its three images from the global
// archive and releases them when it dies. Colours are words with red in bits 0-7, then green, blue, and
// alpha in bits 24-31. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Pop final : public Task {
public:
    static constexpr int32_t kClassIndex = 22;
    static constexpr int32_t kSparks = 15;
    static constexpr int32_t kLifeFrames = 60;

    static Pop* Spawn(const Vec3& position, float size, uint32_t colour);
    // The registry's create function: at the origin, size 20, colour 0.
    static Task* CreateDefault();

    // Binds the three images and sets up the batches (once).
    bool Init();
    void Start(float size, const Vec3& position, uint32_t colour);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    float time = 0.0f;
    int32_t frame = -1;
    float step = 1.0f;
    float size = 0.0f;
    EffectPrimBatch flashBatch1;
    EffectQuad flash1;
    EffectPrimBatch flashBatch2;
    EffectQuad flash2;
    EffectPrimBatch sparkBatch;
    EffectQuad sparks[kSparks];
    Vec3 velocities[kSparks] = {};
    GcTexture textures[3];

private:
    Pop();
};
