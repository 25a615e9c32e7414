/*
 * Gives each matching track of a scene its own sword trail and feeds the trails from the
 * animation. Create pairs trails and tracks slot by slot, Update reads each track's channels and
 * either adds a blade segment or fades the trail, and OnKill ends the trails and empties the
 * slots.
 */
#include "game2/effect/Strawberry.h"

#include <cstdio>
#include <cstring>

#include "game2/effect/EffectTask.h"
#include "game2/effect/SlhTrack.h"
#include "game2/motion/AnimChannelSet.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/MotionData.h"

namespace {

constexpr float kStrawberryHalfBlade = 15.0f;
constexpr uint16_t kStrawberryVisibility = 9;

bool TrackNamed(const AnimTrack& track, const char (&name)[9])
{
    // Eight bytes are compared with no regard to a terminator, so a longer node name with the same
    // start matches too.
    return track.node != nullptr && std::memcmp(track.node->name, name, 8) == 0;
}

} // namespace

Strawberry* Strawberry::Create(AnimInstance* scene)
{
    auto* task = new Strawberry();
    if (scene == nullptr)
        return task;
    // Going by number first gives name order whatever the order of the tracks; 7 looks for
    // "BEA03007". Two tracks of one name take two slots, and a name without a track takes none.
    for (int32_t i = 1; i <= kSlots; ++i) {
        char name[9];
        std::snprintf(name, sizeof name, "BEA030%02d", int(i));
        for (uint32_t t = 0; t < scene->trackCount && task->count < kSlots; ++t) {
            AnimTrack& track = scene->tracks[t];
            if (!TrackNamed(track, name))
                continue;
            SlhTrack* trail = SlhTrack::Create(kHistory);
            trail->SetFlags(SlhTrack::kRolling, 0);
            task->trails[task->count] = trail;
            task->tracks[task->count] = &track;
            ++task->count;
        }
    }
    return task;
}

void Strawberry::Update()
{
    if (EffectKillIfRequested(*this) || (clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate() ||
        (clock.flags & EffectClock::kPaused) != 0)
        return;
    // A channel a track lacks keeps the value of the slot before it.
    float x = 0.0f, y = 0.0f, z = 0.0f, visible = 0.0f;
    float* const values[4] = {&x, &y, &z, &visible};
    const uint16_t channels[4] = {0, 1, 2, kStrawberryVisibility};
    for (int32_t i = 0; i < kSlots; ++i) {
        if (trails[i] == nullptr)
            continue;
        AnimChannelSet* set = tracks[i]->channels;
        for (int32_t c = 0; c < 4; ++c)
            if (const float* value = set != nullptr ? set->FindChannel(channels[c]) : nullptr)
                *values[c] = *value;
        // Visibility starts at 0, so a first slot without that channel is faded.
        if (visible == 0.0f)
            trails[i]->FadeOut(kFadeFrames);
        else
            trails[i]->AddPoints({x, y + kStrawberryHalfBlade, z}, {x, y - kStrawberryHalfBlade, z});
    }
}

void Strawberry::OnKill()
{
    for (int32_t i = 0; i < kSlots; ++i) {
        if (trails[i] != nullptr)
            trails[i]->Kill();
        // Cleared slots are skipped by Update and by a second OnKill.
        trails[i] = nullptr;
        tracks[i] = nullptr;
    }
    count = 0;
}
