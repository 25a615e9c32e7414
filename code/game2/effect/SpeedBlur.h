#pragma once
// The speed blur: the film filter's copy of the last frame laid over the scene, enlarged by a few pixels on
// every side and half transparent, so whatever moves leaves a soft zoom smear. Owners make one, keep it and
// switch it on and off; a blur switched on draws from its second draw onward. Main thread only.
#include <cstdint>

#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class SpeedBlur final : public Task, public AfterImageEffect {
public:
    static constexpr int32_t kClassIndex = 19;
    static constexpr uint8_t kReady = 0x08;
    static constexpr uint8_t kOn = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kInitialFlags = 0x2A;
    static constexpr float kMostAlpha = 200.0f;
    static constexpr float kAlphaPerStrength = 126.0f;

    // Off, strength 0, one pass.
    static SpeedBlur* Create();

    // False when not ready; otherwise the three values, on, and the next draw skipped.
    bool Start(float newStrength, float newOffset, int32_t newPasses);
    // False when not ready; otherwise off.
    bool Stop();
    bool IsOn() const { return (flags & kOn) != 0; }
    // The player keeps its blur as its after-image effect.
    void Kill() override { Task::Kill(); }
    void StopDrawing() override { Stop(); }
    // min(200, strength x 126), truncated.
    uint32_t Alpha() const;

    void Update() override;
    void Draw() override;

    uint8_t flags = kInitialFlags;
    float strength = 0.0f;
    float offset = 0.0f;
    int32_t passes = 1;
    uint8_t skipFrame = 0;

private:
    SpeedBlur() : Task(kClassIndex) {}
};
