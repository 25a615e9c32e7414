#pragma once
// A flat ring that widens from 3 to 30 units and fades out over 56 updates, then ends itself; for example
// where something touches water. The image is the first entry of the stage list's "EFFECT_STAGE" table,
// bound to the task's own texture. Drawn additively from its first update on. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"

// A value stepped from one end to the other over a number of steps.
struct RippleRamp {
    float value;
    float from;
    float to;
    uint32_t step;
    uint32_t steps;

    void Start(float start, float end, uint32_t count);
    // One step, at most to the last.
    void Advance();
};

class Ripple final : public Task {
public:
    static constexpr int32_t kClassIndex = 118;
    static constexpr int32_t kNew = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kFinished = 2;
    static constexpr uint32_t kSteps = 56;

    static Ripple* Spawn(const Vec3& position);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    GcTexture texture;
    GcTexture* drawn = nullptr;
    Vec3 position = {0, 0, 0};
    int32_t state = kNew;
    RippleRamp size = {};
    RippleRamp alpha = {};

private:
    Ripple();
};
