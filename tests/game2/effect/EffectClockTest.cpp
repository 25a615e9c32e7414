// The effect clock, the shared random generator as the effects draw from it, the hold of effects while the
// player holds the world, and the current "EFFECT" resource list.
#include <gtest/gtest.h>

#include <set>

#include "game2/effect/EffectClock.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

// Without an actor manager: no player, one frame per tick.
class EffectClockAlone : public ::testing::Test {
protected:
    // Sets both globals on the way in as well as on the way out, so the tests neither depend on
    // values left behind nor leave their own.
    EffectClockAlone()
    {
        GameFrame.framesAsFloat = 1.0f;
        DaRidiziVude::gameTimeScale = 1.0f;
    }
    ~EffectClockAlone() override
    {
        GameFrame.framesAsFloat = 1.0f;
        DaRidiziVude::gameTimeScale = 1.0f;
    }
};

using EffectClockWithPlayer = ActorManagerFixture;

TEST_F(EffectClockAlone, CountsHundredthsOfAFrameAndMarksEveryFrameItPassesByMoreThanOne)
{
    EffectClock clock;
    EXPECT_EQ(clock.flags, EffectClock::kRunning | EffectClock::kVisible);
    struct Expected {
        uint32_t counter;
        bool marked;
        uint32_t mark;
    };
    // 100 past the mark is not more than 100: the first advance sets none.
    const Expected advances[] = {{100, false, 0}, {200, true, 200}, {300, false, 200}, {400, true, 400}};
    // The mark is the counter at the last marked advance. At one frame a tick the flag therefore
    // comes on every second advance: 200 - 0 is more than 100, 300 - 200 is not, 400 - 200 is. The
    // unmarked advance at 300 also clears the flag.
    for (const Expected& e : advances) {
        clock.Advance();
        EXPECT_EQ(clock.counter, e.counter);
        EXPECT_EQ((clock.flags & EffectClock::kFrameMark) != 0, e.marked) << "at " << e.counter;
        EXPECT_EQ(clock.mark, e.mark) << "at " << e.counter;
        EXPECT_EQ(clock.step, 1.0f);
    }
}

TEST_F(EffectClockAlone, APausedOrStoppedClockKeepsCounterStepAndMark)
{
    // Two frames a tick would take a running clock from 150 to 350 and mark it, so an advance that
    // slipped through would show.
    GameFrame.framesAsFloat = 2.0f;
    // 0x0e already has the frame mark bit 0x08 and the other two do not, so the loop covers both
    // keeping it and not setting it.
    for (uint8_t flags : {uint8_t(0x07), uint8_t(0x02), uint8_t(0x0e)}) {
        EffectClock clock;
        clock.flags = flags;
        clock.counter = 150;
        clock.step = 0.25f;
        clock.Advance();
        EXPECT_EQ(clock.counter, 150u) << int(flags);
        EXPECT_EQ(clock.step, 0.25f) << int(flags);
        EXPECT_EQ(clock.flags, flags) << "the frame mark is neither set nor cleared";
    }
}

TEST_F(EffectClockAlone, WithoutAPlayerTheGameTimeScaleIsNotConsulted)
{
    // A scale that would show if it were used: the step would be 0.375, not 1.5.
    DaRidiziVude::gameTimeScale = 0.25f;
    GameFrame.framesAsFloat = 1.5f;
    EffectClock clock;
    clock.Advance();
    EXPECT_EQ(clock.step, 1.5f);
    EXPECT_EQ(clock.counter, 150u);
}

TEST_F(EffectClockAlone, OnlyAPlayingCutsceneLendsItsSpeed)
{
    FakeDemo demo(0);
    demo.timeScale = 2.0f;
    demo.hasPart = true;
    struct Case {
        int32_t state;
        float step;
    };
    // Only state 9 passes the demo's speed of 2 on, giving a counter of 200. In the other two
    // states the part exists but the clock keeps its one frame a tick.
    for (const Case& c : {Case{9, 2.0f}, Case{11, 1.0f}, Case{13, 1.0f}}) {
        demo.partState = c.state;
        EffectClock clock;
        clock.Advance();
        EXPECT_EQ(clock.step, c.step) << "state " << c.state;
        EXPECT_EQ(clock.counter, uint32_t(c.step * 100)) << "state " << c.state;
    }
}

TEST_F(EffectClockWithPlayer, FollowsTheGameTimeScaleInSinglePrecisionTruncated)
{
    BuildPlayer();
    DaRidiziVude::gameTimeScale = 0.3f;
    EffectClock clock;
    clock.Advance();
    EXPECT_EQ(clock.step, 0.3f);
    // 0.3f x 100 is 30.000001 in single precision: 30 after truncation.
    EXPECT_EQ(clock.counter, 30u);
    // Past 2^24 a float steps by 2: 16777215 + 30.000001 rounds to 16777246 (in double it would be 16777245).
    clock.counter = 16777215;
    // The exact sum lies just above the middle between 16777244 and 16777246, the two nearest
    // floats, so it rounds up.
    clock.Advance();
    EXPECT_EQ(clock.counter, 16777246u);
    // No fatal check comes before this line in the test, so the reset runs even when an
    // expectation has failed.
    DaRidiziVude::gameTimeScale = 1.0f;
}

TEST(EffectClockQueries, EveryNthFrameCountsWholeFramesOnMarkedAdvancesOnly)
{
    struct Case {
        uint8_t flags;
        uint32_t counter;
        int32_t n;
        bool expected;
    };
    // Hundredths are cut off before the remainder is taken: 599 is 5 frames and 5 is no multiple
    // of 3, while 399 is 3 frames and is. An n of 0 or less answers false, which also avoids a
    // division by zero.
    const Case cases[] = {
        {0x08, 0, 3, true},    {0x08, 300, 3, true}, {0x08, 600, 3, true}, {0x08, 400, 3, false},
        {0x08, 599, 3, false}, {0x00, 300, 3, false}, {0x08, 399, 3, true}, // 3.99 frames count as 3
        {0x08, 300, 0, false}, {0x08, 300, -3, false},
    };
    for (const Case& c : cases) {
        EffectClock clock;
        clock.flags = c.flags;
        clock.counter = c.counter;
        EXPECT_EQ(EffectClock::IsEveryNthFrame(clock, c.n), c.expected)
            << "flags " << int(c.flags) << " counter " << c.counter << " n " << c.n;
    }
    EffectClock clock;
    clock.counter = 500;
    EXPECT_TRUE(EffectClock::HasReachedFrames(clock, 5));
    EXPECT_FALSE(EffectClock::HasReachedFrames(clock, 6));
    // The counter is unsigned. Compared that way, -1 frame would become a huge limit and the
    // answer would be false.
    EXPECT_TRUE(EffectClock::HasReachedFrames(clock, -1));
    EXPECT_FALSE(EffectClock::IsAt180Frames(clock));
    clock.counter = 18000;
    EXPECT_TRUE(EffectClock::IsAt180Frames(clock));
}

TEST(EffectRandom, DrawsFromTheOneGameSeedWithSignedBounds)
{
    GameRandSeed = 0;
    // Both ends are included, so there are 5 + 5 + 1 = 11 values; a product shifted down to 0
    // gives the lowest.
    EXPECT_EQ(GameRandom::Range(-5, 5), -5) << "r = 38: (38 x 11) >> 16 = 0";
    EXPECT_EQ(GameRandSeed, 2531011u);
    std::set<int32_t> range, exclusive, below;
    // So many draws make it practically certain that each possible value turns up, which the exact
    // set comparisons below rely on.
    for (int i = 0; i < 100000; ++i) {
        const int32_t value = GameRandom::Range(-5, 5);
        ASSERT_GE(value, -5);
        ASSERT_LE(value, 5);
        range.insert(value);
        exclusive.insert(GameRandom::RangeExclusive(-2, 2));
        below.insert(GameRandom::Below(3));
    }
    EXPECT_EQ(range.size(), 11u);
    EXPECT_EQ(exclusive, (std::set<int32_t>{-2, -1, 0, 1}));
    EXPECT_EQ(below, (std::set<int32_t>{0, 1, 2}));
    // Two draws for one value keep the second state, 1906254514 - x x 2091461159.
    GameRandSeed = 12345;
    // The drawn values are dropped; what counts is that each call moves the seed on by one step.
    GameRandom::Below(2);
    GameRandom::Below(2);
    // Unsigned operands let the product and the difference wrap at 32 bits, as the seed does.
    EXPECT_EQ(GameRandSeed, 1906254514u - 12345u * 2091461159u);
    GameRandSeed = 0;
}

TEST_F(EffectClockWithPlayer, EffectsHoldWhileThePlayerHoldsTheWorldUnlessItsExemptByteIsSet)
{
    // The fixture comes with a manager, so it is removed first. Renew then brings one back without
    // a player, and the cases build up from there.
    manager.reset();
    ActorManager::Install(nullptr);
    EXPECT_TRUE(EffectCanUpdate()) << "no actor manager";
    Renew();
    EXPECT_TRUE(EffectCanUpdate()) << "no player";
    FakeActor* player = BuildPlayer();
    EXPECT_TRUE(EffectCanUpdate());
    player->worldFrozen = true;
    EXPECT_FALSE(EffectCanUpdate());
    // The world is still frozen here, so the exempt byte alone lets the effects run again.
    player->effectsExempt = true;
    EXPECT_TRUE(EffectCanUpdate());
}

TEST(EffectResourceList, IsTheFrontEndsWithoutAStageElseTheStagesNestedEffectTable)
{
    RslWriter effect;
    effect.Item("snow01.BIN", Bytes(16, 1));
    RslWriter inner;
    inner.Table("EFFECT", effect);
    RslWriter outer;
    outer.Item("A.BIN", Bytes(8, 2)).Table("NEST", inner);
    // The byte buffers stay in scope for the whole test because the tables are opened on their
    // memory.
    Bytes bytes = outer.Build(true);
    RslTable* stageList = RslTable::Open(bytes.data(), uint32_t(bytes.size()));
    ASSERT_NE(stageList, nullptr);
    Bytes frontBytes = RslWriter().Item("B.BIN", Bytes(8, 3)).Build(true);
    RslTable* frontList = RslTable::Open(frontBytes.data(), uint32_t(frontBytes.size()));
    ASSERT_NE(frontList, nullptr);

    EXPECT_EQ(GetEffectResourceList(), nullptr) << "before the front end loads its list";
    EffectResources::frontEndList = frontList;
    EXPECT_EQ(GetEffectResourceList(), frontList);
    {
        // While the stage object exists its list replaces the front end's. A stage without a list
        // gives null and does not fall back.
        FakeStageManager stage;
        EXPECT_EQ(GetEffectResourceList(), nullptr) << "a stage without a list";
        stage.stageList = stageList;
        RslTable* found = GetEffectResourceList();
        ASSERT_NE(found, nullptr);
        EXPECT_NE(found->FindItem("snow01.BIN"), nullptr) << "found depth first inside NEST";
        // The front end's list holds a single item and no EFFECT table, so here it serves as a
        // stage list in which the search finds nothing.
        stage.stageList = frontList;
        EXPECT_EQ(GetEffectResourceList(), nullptr) << "a list without an EFFECT table";
    }
    // The list is built on a local buffer that goes away with the test, so the static pointer must
    // not outlive it.
    EffectResources::frontEndList = nullptr;
}

} // namespace
