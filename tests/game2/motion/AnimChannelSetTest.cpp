// Channel sets: the shared clock of a track's key states, its loop and end, and its end time.
#include <gtest/gtest.h>

#include <vector>

#include "game2/motion/AnimChannelSet.h"
#include "support/game2/LoadedMotion.h"

namespace {

// A set over one linear list rising by 1 per hundredth from 0 to 400, its value written to out.
struct RampSet {
    // The value equals the time in hundredths up to 400, so tests can read the set's clock
    // straight from out. The pointer is kept by the set and written on later steps, so the float
    // must outlive this object.
    explicit RampSet(float* out)
        : motion([] {
              Ga2Writer w;
              w.roots = {KeyedTrack("TRK", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 400, 400, 400})}}})};
              return w;
          }())
    {
        AnimChannelEntry entry{motion.Lists("TRK"), kAnimOutputFloat, out, nullptr};
        EXPECT_TRUE(set.Build(&entry, 1));
    }
    ~RampSet() { set.Free(); }

    // Declared before the set because members are constructed in this order, and destroyed in
    // reverse: the key lists exist before Build reads them and are still there when the destructor
    // frees the set.
    LoadedMotion motion;
    AnimChannelSet set;
};

TEST(AnimChannelSet, IsBuiltStoppedAndStartsWhenItsFrameIsSet)
{
    float out = -1;
    RampSet ramp(&out);
    EXPECT_EQ(out, 0.0f) << "the build evaluates time 0";
    EXPECT_EQ(ramp.set.Step(nullptr), kAnimStepIdle);
    ramp.set.endTime = 400;
    ramp.set.loopStart = 50;
    ramp.set.SetFrame(-1);
    EXPECT_EQ(ramp.set.time, 50.0f) << "a negative frame means the loop start";
    EXPECT_EQ(out, 50.0f);
    // One step at speed 1 advances the clock by 100, so 50 becomes 150.
    EXPECT_EQ(ramp.set.Step(nullptr), kAnimStepPlayed);
    EXPECT_EQ(out, 150.0f);
    // The flag clears itself in the step that honours it; the following step moves again, by 0.5 *
    // 100, from 150 to 200.
    ramp.set.flags |= kAnimSetSkipAdvance;
    EXPECT_EQ(ramp.set.Step(nullptr), kAnimStepPlayed);
    EXPECT_EQ(out, 150.0f) << "a skip request advances by 0 once";
    ramp.set.speed = 0.5f;
    ramp.set.Step(nullptr);
    EXPECT_EQ(out, 200.0f);
    ramp.set.MarkEnded();
    EXPECT_EQ(ramp.set.Step(nullptr), kAnimStepIdle);
}

TEST(AnimChannelSet, LoopsWrapToTheLoopStartAndClampWhenTheRangeIsEmpty)
{
    struct LoopCase {
        float loopStart, end, time, speed;
        AnimStepResult result;
        float time2;
        bool reachedEnd;
    };
    // Past the end, the length of the range is taken off until the time fits: 290 + 30 = 320, less
    // 200, gives 120. With 0..300, 250 + 350 = 600 loses 300 twice and lands on 0. Where start and
    // end are equal there is no length to take off, so the time is clamped to the end and the step
    // counts as played, though the reached-end flag is still set.
    const LoopCase cases[] = {
        {100, 300, 290, 0.3f, kAnimStepWrapped, 120, true},
        {100, 300, 100, 1.0f, kAnimStepPlayed, 200, false},
        {0, 300, 250, 3.5f, kAnimStepWrapped, 0, true}, // 600 wraps to exactly the start
        {300, 300, 250, 1.0f, kAnimStepPlayed, 300, true},
        {300, 300, 300, 1.0f, kAnimStepPlayed, 300, true},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loopStart << ".." << c.end << " at " << c.time);
        float out = -1;
        RampSet ramp(&out);
        ramp.set.flags |= kAnimSetLoop;
        ramp.set.loopStart = c.loopStart;
        ramp.set.endTime = c.end;
        ramp.set.SetFrame(c.time);
        ramp.set.speed = c.speed;
        EXPECT_EQ(ramp.set.Step(nullptr), c.result);
        EXPECT_FLOAT_EQ(ramp.set.time, c.time2);
        EXPECT_EQ((ramp.set.flags & kAnimSetReachedEnd) != 0, c.reachedEnd);
        // Reaching the end of a looping set raises only the reached-end flag; the set keeps
        // running.
        EXPECT_EQ(ramp.set.flags & kAnimSetStopped, 0);
        if (c.result == kAnimStepWrapped) {
            EXPECT_FLOAT_EQ(out, c.time2) << "the states restart at the wrapped time";
        }
    }
}

TEST(AnimChannelSet, ANonLoopingSetEndsItsStatesPastTheEnd)
{
    float out = -1;
    RampSet ramp(&out);
    ramp.set.endTime = 150;
    ramp.set.SetFrame(0);
    ramp.set.Step(nullptr);
    ramp.set.Step(nullptr);
    // The second step passes the end at 150 but is not clamped to it: the states are evaluated at
    // 200 first and marked ended afterwards.
    EXPECT_EQ(out, 200.0f);
    EXPECT_NE(ramp.set.scalars[0].flags & kAnimKeyEnded, 0);
    EXPECT_EQ(ramp.set.Step(nullptr), kAnimStepPlayed);
    EXPECT_EQ(out, 200.0f) << "ended states hold";
    ramp.set.SetTime(50);
    EXPECT_EQ(out, 200.0f) << "SetTime leaves ended states";
    // SetFrame revives ended states, which is what lets the SetTime below take effect again.
    ramp.set.SetFrame(50);
    EXPECT_EQ(out, 50.0f);
    ramp.set.SetTime(20);
    EXPECT_EQ(out, 20.0f);
}

TEST(AnimChannelSet, EndTimeIsTheLongestListAndFindsChannelsInOrder)
{
    Ga2Writer w;
    // Blocks with their own durations count the last key's duration too, while a fixed-step block
    // counts only the gaps between keys: four keys at 300 make 900. The high nibble 1 of the third
    // block halves its durations, 300 and 500, to 150 and 250.
    const Ga2Writer::Block wk = KeyBlock(kKeyLinearS16WK, 0x30, 4, {0, 1, 2, 3});      // 3 x 300
    const Ga2Writer::Block floats = KeyBlock(kKeyLinear, 0, 2, {0, 250, 1, 400});     // 650
    const Ga2Writer::Block halves = KeyBlock(kKeyLinearS16, 0x10, 2, {0, 300, 1, 500}); // 150 + 250
    w.roots = {KeyedTrack("TRK",
                          {Ga2Writer::List{0, {floats, halves}}, Ga2Writer::List{1, {wk}},
                           Ga2Writer::List{2, {wk, Ga2Writer::Block{9, 0, 1, {}, {}, 4}}},
                           Ga2Writer::List{3, {floats, KeyBlock(kKeyLinear, 0, 1, {5, 9000})}},
                           Ga2Writer::List{4, {floats}}, Ga2Writer::List{5, {floats}}})};
    LoadedMotion m(w);
    MotionKeyList** lists = m.Lists("TRK");
    float sink[4];
    struct EndCase {
        std::vector<AnimChannelEntry> entries;
        float end;
    };
    // The first list adds up its blocks, 650 + 400 = 1050, and a set takes the largest of its
    // channels, so 900 beside 1050 gives 1050. The unknown block costs its list even the 900 of
    // the good block before it. The vector entry counts 250 from the first block and nothing from
    // the block with a single key.
    const EndCase cases[] = {
        {{{lists + 0, 1, sink, nullptr}}, 1050},
        {{{lists + 1, 1, sink, nullptr}}, 900},
        {{{lists + 2, 1, sink, nullptr}}, 0}, // an unknown block kind voids the list
        {{{lists + 1, 1, sink, nullptr}, {lists + 0, 1, sink, nullptr}}, 1050},
        // a vector state counts all keys but the last of its first list's blocks of two keys or more
        {{{lists + 3, kAnimOutputAngles, sink, nullptr}}, 250},
        {{}, 0},
    };
    for (const EndCase& c : cases) {
        AnimChannelSet set;
        ASSERT_TRUE(set.Build(c.entries.data(), uint32_t(c.entries.size())));
        EXPECT_FLOAT_EQ(set.GetEndTime(), c.end);
        set.Free();
        EXPECT_EQ(set.GetEndTime(), 0.0f);
    }

    // The vector entry comes first and covers three neighbouring lists, channels 3 to 5. The
    // lookup still numbers scalar states before vector components, so channel 1 has index 0 and
    // channel 5 has 1 + 2 = 3.
    AnimChannelEntry entries[] = {{lists + 3, kAnimOutputAngles, sink, nullptr}, {lists + 1, 1, sink, nullptr}};
    AnimChannelSet set;
    ASSERT_TRUE(set.Build(entries, 2));
    int32_t index = -1;
    EXPECT_EQ(set.FindChannel(1, &index), &set.scalars[0].components[0].value);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(set.FindChannel(5, &index), &set.vectors[0].components[2].value);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(set.FindChannel(0), nullptr);
    set.Free();
}

} // namespace
