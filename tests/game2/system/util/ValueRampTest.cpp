// The frame-stepped ramp and the progress ratio.
#include <gtest/gtest.h>

#include "game2/system/main/GameSystem.h"
#include "game2/system/util/ValueRamp.h"

namespace {

class ValueRampTest : public testing::Test {
protected:
    // The frame count is global and the tests change it; without this reset a 3 would carry over
    // into later tests.
    ~ValueRampTest() override { GameFrame.framesAsFloat = 1.0f; }
};

TEST_F(ValueRampTest, ClimbsByTheFrameStepAndStopsAtItsLimit)
{
    ValueRamp ramp;
    ramp.Set(3, 9.5f, 10.0f);
    GameFrame.framesAsFloat = 1.0f;
    ramp.Step();
    EXPECT_EQ(ramp.current, 10.0f) << "9.5 + 1 held at the limit";
    ramp.Set(3, 2.0f, 10.0f);
    GameFrame.framesAsFloat = 3.0f;
    ramp.Step();
    EXPECT_EQ(ramp.current, 5.0f) << "a catch-up tick climbs its whole frame count";
    EXPECT_EQ(ramp.value, 3);
}

// The frame count is not set here: the climbs by 1 below rely on it being 1.
TEST_F(ValueRampTest, AQueuedTripleReplacesOneStepAndADroppedOneNever)
{
    ValueRamp ramp;
    ramp.Set(1, 0.0f, 10.0f);
    // A plain climb would give 0 + 1 = 1; the queued triple sets 4 instead and is used up, so the
    // step after it climbs to 5.
    ramp.SetPending(7, 4.0f, 6.0f);
    ramp.Step();
    EXPECT_EQ(ramp.value, 7);
    EXPECT_EQ(ramp.current, 4.0f) << "taken in place of the climb";
    EXPECT_EQ(ramp.limit, 6.0f);
    EXPECT_EQ(ramp.pending, 0);
    ramp.Step();
    EXPECT_EQ(ramp.current, 5.0f);

    ramp.SetPending(9, 0.0f, 1.0f);
    ramp.Set(2, 1.0f, 10.0f);
    EXPECT_EQ(ramp.pending, 1) << "the plain set keeps the queued triple";
    // Were the triple (9, 0, 1) still queued, the step would take it and value would be 9; with it
    // dropped, current climbs from 1 to 2.
    ramp.SetAndClearPending(2, 1.0f, 10.0f);
    ramp.Step();
    EXPECT_EQ(ramp.value, 2);
    EXPECT_EQ(ramp.current, 2.0f);
}

TEST(Progress, RatioOfCurrentToLengthAndOneForNoLength)
{
    EXPECT_EQ((Progress{3.0f, 12.0f}).GetRatio(), 0.25f);
    // No length means a ratio of 1 whatever the current value, so nothing is divided by zero.
    EXPECT_EQ((Progress{5.0f, 0.0f}).GetRatio(), 1.0f);
    EXPECT_EQ((Progress{0.0f, 0.0f}).GetRatio(), 1.0f);
}

} // namespace
