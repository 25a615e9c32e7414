#pragma once
// A glowing streak 20 units long that flies on along a cut for about 18 frames, shedding small electric
// bolts along its length, then fades out in 2 frames and ends itself. The streak is two crossed quads of
// the blade image, bound per task. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

class MetalElect;

class HitSlash final : public Task {
public:
    static constexpr int32_t kClassIndex = 83;
    static constexpr uint32_t kHoldUntil = 1800; // effect time, 1/100 frame

    // The streak's tip at tip, flying along b -> d, its width along e -> d (c is not used: callers pass
    // three corners of a blade or cut triangle); the bolts in colour (red, green, blue, alpha bytes).
    static HitSlash* Spawn(const Vec3& tip, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& e,
                           const uint8_t colour[4]);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    MetalElect* arcs = nullptr;
    Vec3 advance = {0, 0, 0};
    Vec3 halfWidth = {0, 0, 0};
    uint8_t boltColour[4] = {};
    EffectQuad quads[2];
    EffectPrimBatch batch;
    GcTexture texture;

private:
    HitSlash();
    void Init(const Vec3& tip, const Vec3& b, const Vec3& d, const Vec3& e);
};
