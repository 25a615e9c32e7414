/*
 * Feeds hand-set axis values to AxesReader and SixAxisReader and checks the directions they
 * derive: neutral, positive or negative, with press, hold and release edges between updates.
 * Values go into the test device first, then the clock moves, then Update compares the new state
 * with the last one. The clock must move along with the updates, because the reader treats a long
 * pause as a loss of tracking.
 */
#include <gtest/gtest.h>

#include "InputTestDevices.h"
#include "engine/input/AxesReader.h"
#include "engine/input/SixAxisReader.h"

using inputtest::ManualClock;
using inputtest::Frame;
using inputtest::TestDevice;

namespace {

// A pad with a left stick (X, then Y with up negative) and a trigger; the reader uses the pad thresholds
// of the frame input step.
class AxesReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The time is static and keeps its value from test to test, so it starts afresh here.
        ManualClock::now = 100.0;
        axes = pad->AddAxes({AxisHorizontal | AxisLeft, AxisVertical | AxisLeft, AxisTrigger | AxisLeft});
    }

    // Kept out of SetUp so that a test can deflect the stick before the reader sees the device.
    void Bind()
    {
        ASSERT_TRUE(reader.SetDevice(pad.Get()));
        // Hold time in seconds, release level, press level.
        reader.SetThresholds(0.1f, 0.5f, 0.6f);
    }

    // One frame at 60 Hz with the stick's dead-zoned values.
    void Step(float x, float y)
    {
        axes->values[0] = {x, x};
        axes->values[1] = {y, y};
        // Passing Frame to Update is not enough: pauses show up on the clock, as the gap test
        // proves by moving only that.
        ManualClock::now += Frame;
        reader.Update(Frame);
    }

    ManualClock clock;
    ComPtr<TestDevice> pad{new TestDevice};
    AxesInterface* axes = nullptr;
    AxesReader reader;
};

TEST_F(AxesReaderTest, PressThresholdIsInclusiveBothWays)
{
    Bind();
    struct Case {
        float value;
        int32_t direction;
    };
    const Case cases[] = {
        {0.6f, AxisPositive}, {-0.6f, AxisNegative}, {0.59f, AxisNeutral}, {-0.59f, AxisNeutral},
        {1.0f, AxisPositive}, {0.55f, AxisNeutral},  {-1.0f, AxisNegative},
    };
    for (const Case& c : cases) {
        // Back to rest, so that each value is judged as a new push. 0.55 lies between the release
        // and press levels, and coming straight from 1.0 it would not test the press level.
        Step(0.0f, 0.0f);
        Step(c.value, 0.0f);
        EXPECT_EQ(reader.directions.current[0], c.direction) << c.value;
        EXPECT_EQ(reader.IsAnyPressed(), c.direction != AxisNeutral) << c.value;
    }
}

TEST_F(AxesReaderTest, APushFromRestIsPressedInItsFrameAndReleasedWhenItLetsGo)
{
    Bind();
    Step(0.0f, 0.0f);
    Step(1.0f, 0.0f);
    // The axis was added as horizontal and left, yet asking for horizontal alone finds it.
    EXPECT_TRUE(reader.IsPressed(AxisHorizontal, AxisPositive));
    EXPECT_TRUE(reader.IsHeld(AxisHorizontal, AxisPositive));
    EXPECT_FALSE(reader.IsPressed(AxisVertical, AxisPositive));
    EXPECT_FALSE(reader.IsHeld(AxisHorizontal, AxisNegative));
    Step(1.0f, 0.0f);
    EXPECT_FALSE(reader.IsPressed(AxisHorizontal, AxisPositive));
    EXPECT_TRUE(reader.IsHeld(AxisHorizontal, AxisPositive));
    // Straight across to the other side: a new direction at once.
    Step(-1.0f, 0.0f);
    EXPECT_TRUE(reader.IsPressed(AxisHorizontal, AxisNegative));
    EXPECT_TRUE(reader.IsReleased(AxisHorizontal, AxisPositive));
    Step(0.0f, 0.0f);
    EXPECT_TRUE(reader.IsReleased(AxisHorizontal, AxisNegative));
    EXPECT_FALSE(reader.IsHeld(AxisHorizontal, AxisNegative));
}

TEST_F(AxesReaderTest, ADirectionHeldAtBindOrAcrossAGapIsNotReportedUntilItReturnsToRest)
{
    axes->values[1] = {-1.0f, -1.0f};
    Bind();
    Step(0.0f, -1.0f);
    EXPECT_EQ(reader.directions.current[1], AxisNeutral);
    EXPECT_FALSE(reader.IsPressed(AxisVertical, AxisNegative));
    Step(0.0f, -1.0f);
    EXPECT_FALSE(reader.IsHeld(AxisVertical, AxisNegative));
    Step(0.0f, 0.0f);
    Step(0.0f, -1.0f);
    EXPECT_TRUE(reader.IsPressed(AxisVertical, AxisNegative));

    // Back at rest, then a pause in updates longer than the hold time.
    Step(0.0f, 0.0f);
    // With the frame added by Step the pause is about 0.517 s, over the 0.1 s hold time. The stick
    // may have been pushed at any point in it, so the push is not reported as new.
    ManualClock::now += 0.5;
    Step(0.0f, -1.0f);
    EXPECT_FALSE(reader.IsHeld(AxisVertical, AxisNegative));
}

TEST_F(AxesReaderTest, FourFlagQueriesReadUpDownLeftRightForAStick)
{
    Bind();
    bool flags[4];
    Step(0.0f, 0.0f);
    Step(-1.0f, -1.0f); // up and left
    reader.GetPressedFlags(0, 1, flags);
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_FALSE(flags[3]);
    Step(1.0f, 0.0f); // right, up let go
    reader.GetPressedFlags(0, 1, flags);
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[3]);
    // Left is released as well as up, because X went from -1 to 1 without stopping at rest.
    reader.GetReleasedFlags(0, 1, flags);
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[2]);
    EXPECT_FALSE(flags[3]);
    // An index without tracking reads false.
    reader.GetReleasedFlags(7, 9, flags);
    EXPECT_FALSE(flags[0] || flags[1] || flags[2] || flags[3]);
}

TEST_F(AxesReaderTest, TrackingWaitsForResetAfterARebindChangesTheAxisCount)
{
    Bind();
    ComPtr<TestDevice> stick(new TestDevice);
    AxesInterface* two = stick->AddAxes({AxisHorizontal, AxisVertical});
    ASSERT_TRUE(reader.SetDevice(stick.Get()));
    // Still sized for the three axes of the first pad. Until the reset, Update takes over the
    // values but leaves the directions alone, so a full push stays neutral.
    EXPECT_EQ(reader.directions.Count(), 3u);
    two->values[0] = {1.0f, 1.0f};
    reader.Update(Frame);
    EXPECT_EQ(reader.current[0].second, 1.0f);
    EXPECT_EQ(reader.previous[0].second, 0.0f);
    EXPECT_EQ(reader.directions.current[0], AxisNeutral);
    reader.ResetDirections();
    EXPECT_EQ(reader.directions.Count(), 2u);

    ComPtr<TestDevice> buttonsOnly(new TestDevice);
    buttonsOnly->AddButtons(2, 0);
    EXPECT_FALSE(reader.SetDevice(buttonsOnly.Get()));
    EXPECT_FALSE(reader.IsBound());
    reader.Update(Frame); // unbound: nothing
    // The failed bind and the update after it leave the last values in place.
    EXPECT_EQ(reader.current[0].second, 1.0f);
}

TEST(SixAxisReader, TracksChannelDirectionsLikeAxes)
{
    ManualClock clock;
    ManualClock::now = 50.0;
    ComPtr<TestDevice> device(new TestDevice);
    auto* sensor = new SixAxisInterface(device.Get());
    device->AddInterface(sensor);
    // Descriptors and values are sized by hand and must agree on the six channels.
    sensor->descriptors.Resize(6);
    ResizeFilled(sensor->values, 6, 0.0f);

    SixAxisReader reader;
    ASSERT_TRUE(reader.SetDevice(device.Get()));
    reader.SetThresholds(0.1f, 0.5f, 0.6f);
    EXPECT_EQ(reader.directions.Count(), 6u);
    ManualClock::now += Frame;
    // A first update at rest, so that the push on channel 4 counts as new; -0.7 is past the press
    // level of 0.6.
    reader.Update(Frame);
    sensor->values[4] = -0.7f;
    ManualClock::now += Frame;
    reader.Update(Frame);
    EXPECT_EQ(reader.directions.current[4], AxisNegative);
    EXPECT_EQ(reader.previous[4], 0.0f);
    EXPECT_EQ(reader.current[4], -0.7f);

    ComPtr<TestDevice> pad(new TestDevice);
    pad->AddAxes({AxisHorizontal});
    EXPECT_FALSE(reader.SetDevice(pad.Get()));
    EXPECT_EQ(reader.ChannelCount(), 0u);
}

} // namespace
