#pragma once
// The timing gauge of one boss fight: a frame sprite at a fixed place on the 854 x 480 virtual screen and an
// icon that slides along it with a value from 0 to 1 written by the owner each frame. The icon steps through
// the four frames of its strip ("ag_gauge_icon01.BIN") and then holds its first frame for 20 updates; it
// steps fewer frames in the middle of the gauge than toward its ends, so it loops faster there. The gauge
// only displays; its owner switches it off (the clock's visible flag) or kills it. Game thread only.
#include <cstdint>

#include "game2/chrfx/CharEffectTask.h"

class TubaInter final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 130;
    static constexpr int32_t kPause = 20;

    static TubaInter* Create();

    // How far the animation counter runs before the pause for a value: 3 below 0.16666 or above 0.8333, else
    // 2 below 0.33332 or above 0.66664, else 1 (the bounds themselves take the inner limit).
    static float AnimationLimit(float value);
    // The icon frame shown: the whole part of the counter.
    int32_t IconFrame() const { return int32_t(counter); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    GcTexture icon;
    GcTexture frame;
    float counter = 0.0f; // half updates
    int32_t pause = 0;    // updates left holding the first frame
    float value = 0.0f;   // owner-written, 0 to 1

private:
    TubaInter() : CharEffectTask(kClassIndex) {}
};
