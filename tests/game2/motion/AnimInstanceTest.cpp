// Animation instances: tracks and channel sets of a whole motion or of one named subtree, their clock and
// their lookups.
#include <gtest/gtest.h>

#include "game2/motion/AnimInstance.h"
#include "support/game2/LoadedMotion.h"

namespace {

// The last key has a duration of 1000 as well, so the list runs to 2000 while the value stops
// rising at 1000.
Ga2Writer::List Ramp(uint16_t channel, float perHundredth)
{
    return Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, 2, {0, 1000, 1000 * perHundredth, 1000})}};
}

// ROOT (keyed) with children ARM (keyed; its child HAND keyed) and LEG (not keyed), then a second root
// CAMERA_TARGET (keyed).
Ga2Writer Skeleton()
{
    Ga2Writer w;
    w.length = 1000;
    Ga2Writer::Track leg;
    leg.name = "LEG";
    w.roots = {KeyedTrack("ROOT", {Ramp(0, 1)}, 1000,
                          {KeyedTrack("ARM", {Ramp(3, 0.001f)}, 1000, {KeyedTrack("HAND", {Ramp(9, 1)}, 1000)}), leg}),
               KeyedTrack("CAMERA_T", {Ramp(256, 0.01f)}, 1000)};
    return w;
}

TEST(AnimInstance, BindsEveryKeyedTrackOrOnlyTheNamedSubtree)
{
    LoadedMotion m(Skeleton());
    // A null name asks for sets on the whole motion. LEG has no keys, so five tracks yield four
    // sets.
    AnimInstance* all = AnimInstance::Create(m.motion, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->setCount, 4u);
    EXPECT_EQ(all->trackCount, 5u);
    // The lookup ignores case: the track is stored as HAND.
    EXPECT_NE(all->FindTrack("hand")->channels, nullptr);
    EXPECT_EQ(all->FindTrack("LEG")->channels, nullptr);
    EXPECT_EQ(all->FindTrack("HAND")->parent, all->FindTrack("ARM"));
    EXPECT_EQ(all->FindTrack("LEG")->previous, all->FindTrack("ARM"));
    EXPECT_EQ(all->FindTrack("FOOT"), nullptr);
    EXPECT_FLOAT_EQ(all->firstRoot->GetEndTime(), 2000.0f) << "every key's duration counts, the last one's too";
    AnimInstance::Destroy(all);

    AnimInstance* arm = AnimInstance::Create(m.motion, "ARM");
    ASSERT_NE(arm, nullptr);
    // ARM itself and its child HAND; ROOT above it and the second root stay without sets.
    EXPECT_EQ(arm->setCount, 2u);
    EXPECT_EQ(arm->trackCount, 5u) << "every track is linked; only the subtree gets sets";
    EXPECT_EQ(arm->FindTrack("ROOT")->channels, nullptr);
    EXPECT_NE(arm->FindTrack("ARM")->channels, nullptr);
    EXPECT_NE(arm->FindTrack("HAND")->channels, nullptr);
    EXPECT_EQ(arm->FindTrack("CAMERA_T")->channels, nullptr);
    AnimInstance::Destroy(arm);
}

TEST(AnimInstance, StepsOnlyWhilePlayingAndReportsItsEnd)
{
    LoadedMotion m(Skeleton());
    AnimInstance* instance = AnimInstance::Create(m.motion, nullptr);
    ASSERT_NE(instance, nullptr);
    // This points at the live value inside the channel set, so it follows every later step without
    // another lookup and is valid only until the instance is destroyed.
    const float* x = instance->FindTrack("ROOT")->channels->FindChannel(0);
    ASSERT_NE(x, nullptr);
    EXPECT_FALSE(instance->Step()) << "created stopped";
    EXPECT_FALSE(instance->IsPlaying());
    // SetFrame starts the stopped instance, evaluates at once and raises justSet, which the next
    // step clears. The ramp on ROOT rises by 1 per hundredth, so its value equals the frame.
    instance->SetFrame(200);
    EXPECT_EQ(instance->justSet, 1);
    EXPECT_FLOAT_EQ(*x, 200);
    instance->SetSpeed(2);
    // At speed 2 a step covers 200, from 200 to 400.
    EXPECT_TRUE(instance->Step());
    EXPECT_EQ(instance->justSet, 0);
    EXPECT_FLOAT_EQ(instance->frame, 400);
    EXPECT_FLOAT_EQ(*x, 400);
    EXPECT_FLOAT_EQ(*instance->FindTrack("HAND")->channels->FindChannel(9), 400) << "children step too";
    instance->SetTime(700);
    EXPECT_FLOAT_EQ(*x, 700);
    // From 700 two steps reach 1100, beyond the motion's length of 1000; the frame is not clamped
    // to the length.
    for (int i = 0; i < 2; ++i)
        instance->Step();
    EXPECT_FLOAT_EQ(instance->frame, 1100);
    EXPECT_FALSE(instance->IsPlaying()) << "past the motion's length";
    instance->SetLoop(true);
    // With looping on, a frame past the length no longer counts as the end. Both SetLoop and Stop
    // also pass their state on to the sets of child tracks.
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_NE(instance->FindTrack("ARM")->channels->flags & kAnimSetLoop, 0);
    instance->Stop();
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_NE(instance->FindTrack("ARM")->channels->flags & kAnimSetStopped, 0);
    instance->SetTime(100);
    EXPECT_FLOAT_EQ(instance->frame, 1100) << "SetTime needs a playing instance";
    AnimInstance::Destroy(instance);
}

TEST(AnimInstance, FindsTracksByAnUpperCasedPrefixOfAtMostEightCharacters)
{
    LoadedMotion m(Skeleton());
    AnimInstance* instance = AnimInstance::Create(m.motion, nullptr);
    ASSERT_NE(instance, nullptr);
    struct PrefixCase {
        const char* name;
        const char* found; // null: none
    };
    // The given name is upper-cased, cut to eight characters and must then be a prefix of the
    // track's name, not the other way round. "camera_tXYZ" becomes "CAMERA_T" and matches; "HANDS"
    // is shorter than eight, stays whole and is no prefix of "HAND".
    const PrefixCase cases[] = {
        {"hand", "HAND"},        {"ar", "ARM"},         {"camera_tXYZ", "CAMERA_T"},
        {"CAMERA_T_AND_MORE_THAN_THIRTY_ONE_CHARACTERS", "CAMERA_T"},
        {"HANDS", nullptr},      {"armz", nullptr},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimTrack* track = instance->FindTrackByPrefix(c.name);
        EXPECT_EQ(track, c.found != nullptr ? instance->FindTrack(c.found) : nullptr);
    }
    AnimInstance::Destroy(instance);
}

TEST(AnimInstance, AnUndercountedImageGetsNoMoreTracksOrSetsThanItsHeaderSays)
{
    LoadedMotion m(Skeleton());
    // Counts lowered after conversion: the walk must stop at the room the header gave.
    m.Data()->trackCount = 2;
    // The skeleton really has five tracks, four of them keyed, so both limits cut the walk short.
    m.Data()->keyedTrackCount = 1;
    AnimInstance* instance = AnimInstance::Create(m.motion, nullptr);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->trackCount, 2u);
    EXPECT_EQ(instance->setCount, 1u);
    // Setting and stepping must also cope with a keyed track that was left without a set.
    instance->SetFrame(0);
    instance->Step();
    AnimInstance::Destroy(instance);
}

TEST(AnimInstance, SamplesAChannelOverTheMotionAndRewinds)
{
    LoadedMotion m(Skeleton());
    AnimInstance* instance = AnimInstance::Create(m.motion, nullptr);
    ASSERT_NE(instance, nullptr);
    // SampleChannel spreads 500 samples over the motion's length: 1000 / 500 puts them 2 apart, so
    // sample 499 is taken at 998.
    float samples[500];
    // Channel 3 exists on ARM, but children of the first root are not searched.
    EXPECT_FALSE(instance->SampleChannel(3, samples)) << "channel 3 is not on the first root";
    ASSERT_TRUE(instance->SampleChannel(0, samples));
    EXPECT_FLOAT_EQ(samples[0], 0);
    EXPECT_FLOAT_EQ(samples[1], 2);
    EXPECT_FLOAT_EQ(samples[499], 998);
    // Sampling moves the instance's own clock, so it is left rewound to frame 0 at speed 1 and not
    // where the caller had it.
    EXPECT_EQ(instance->frame, 0.0f);
    EXPECT_EQ(instance->speed, 1.0f);
    AnimInstance::Destroy(instance);
}

} // namespace
