#pragma once
// The screen shutter: two black bars slide in from the top and the bottom until they meet in the middle,
// stay closed, and slide apart again. The stage set-up makes one per stage; the player's code closes it
// (only when fully open) and the scripts open it again (only when closed or idle). Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class EffectShutter final : public Task {
public:
    static constexpr int32_t kClassIndex = 41;
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kClosing = 1;
    static constexpr int32_t kClosed = 2;
    static constexpr int32_t kOpening = 3;
    static constexpr int32_t kOpen = 4;
    static constexpr float kHalfHeight = 240.0f;
    static constexpr float kWidth = 854.0f;
    static constexpr float kHeight = 480.0f;

    // Open, both times 20 frames.
    static EffectShutter* Create();
    // The registry's create: the same.
    static Task* CreateDefault() { return Create(); }

    // Only when open; whether it started closing.
    bool Close();
    // Only when closed or idle; whether it started opening.
    bool Open();
    // The height each bar covers now; 0 while open or idle.
    float BarHeight() const;

    void Update() override;
    void Draw() override;

    int32_t shutterState = kOpen;
    int16_t counter = 0;
    int16_t openTime = 20;  // frames
    int16_t closeTime = 20; // frames

private:
    EffectShutter() : Task(kClassIndex) {}
};
