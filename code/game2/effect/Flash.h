#pragma once
// The screen flash: one untextured quad over the whole 854 x 480 virtual screen that fades in from alpha 1,
// holds, fades out and ends itself. Lengths are given in units of two frames. It runs through hit-stop and
// every other freeze of the world. Main thread only.
#include <cstdint>

#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class Flash final : public Task {
public:
    static constexpr int32_t kClassIndex = 25;
    static constexpr float kScreenWidth = 854.0f;
    static constexpr float kScreenHeight = 480.0f;

    // colour: bytes red, green, blue, alpha. Set up and started.
    static Flash* Spawn(int32_t fadeIn, int32_t hold, const uint8_t colour[4], int32_t fadeOut);
    // The registry's create: a black flash of alpha 0 with lengths 10, 10 and 10.
    static Task* CreateDefault();

    // The batch and the quad for an existing task; false when the batch is set up already.
    bool SetUp();
    // False unless set up, or when it runs already (low flag bits 3); restarts the counts otherwise.
    bool Start(const uint8_t colour[4], int32_t fadeIn, int32_t hold, int32_t fadeOut);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0;
    EffectPrimBatch batch;
    EffectQuad quad;
    int32_t frame = 0;
    int32_t fadeInFrames = 0;
    int32_t holdFrames = 0;
    int32_t fadeOutFrames = 0;

private:
    Flash() : Task(kClassIndex) {}
};
