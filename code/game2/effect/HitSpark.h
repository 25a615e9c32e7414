#pragma once
// The burst of glowing streaks thrown from a point of impact: each streak is a short polyline of three
// points (head, previous head, the one before) that flies off under gravity, drawn as two additive lines
// bright at the head and clear at the tail that fade out together. The task ends itself once its streaks
// have faded, on a stage or not. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/system/task/Task.h"

class HitSpark final : public Task {
public:
    static constexpr int32_t kClassIndex = 84;
    static constexpr uint32_t kMaxStreaks = 100;
    static constexpr uint32_t kDefaultStreaks = 30;
    static constexpr int32_t kDefaultFadeFrames = 20;
    // (255, 180, 80) with head alpha 170, as a colour word.
    static constexpr uint32_t kDefaultColour = 0xFFB450AAu;

    // A burst at origin along direction (turned by up to about 90 degrees about each axis per streak).
    // colour is a word 0xRRGGBBAA, 0 for kDefaultColour. Arguments are corrected, never refused: speed below 0
    // becomes 1.0, count 0 becomes 30 and above 100 becomes 100, fadeFrames below 0 becomes 20.
    static HitSpark* Spawn(const Vec3& origin, const Vec3& direction, float speed, uint32_t colour, uint32_t count,
                           int32_t fadeFrames);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    Vec3 origin = {0, 0, 0};
    Vec3 direction = {0, 0, 0};
    float speed = 1.0f;
    uint32_t count = kDefaultStreaks;
    int32_t fadeFrames = kDefaultFadeFrames;
    Vec3 streaks[kMaxStreaks][3] = {}; // head, previous head, the one before
    Vec3 velocities[kMaxStreaks] = {};
    EffectLine lines[2 * kMaxStreaks]; // two per streak: head to previous head, previous head to the one before
    EffectPrimBatch batch;

private:
    HitSpark();
};
