#pragma once
// The sword trails of a cut-scene's flying blades: one trail for each scene track named "BEA03001" to
// "BEA03025", fed every tick from the track's position (a tip 15 above it, a base 15 below) while the
// track's visibility (channel 9) is on, faded out while it is off. Killing it ends its trails. The tracks
// must outlive the task. Main thread only.
#include <cstdint>

#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"

class AnimInstance;
class SlhTrack;
struct AnimTrack;

class Strawberry final : public Task {
public:
    static constexpr int32_t kClassIndex = 134;
    static constexpr int32_t kSlots = 25;
    static constexpr int32_t kHistory = 15;
    static constexpr int32_t kFadeFrames = 20;

    // A trail for every track of the scene whose name is one of the 25 trail names, in name order.
    static Strawberry* Create(AnimInstance* scene);

    void Update() override;
    void OnKill() override;

    EffectClock clock;
    SlhTrack* trails[kSlots] = {};
    AnimTrack* tracks[kSlots] = {};
    int32_t count = 0;

private:
    Strawberry() : Task(kClassIndex) {}
};
