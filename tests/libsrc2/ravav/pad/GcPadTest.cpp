/*
 * Runs the pad layer on a fake input source, one tick at a time, and checks what its queries
 * report about buttons, sticks, rumble, connection state and queued samples. The pad layer keeps
 * its state behind static functions, so the fixture initialises it again before each of its tests.
 * A test sets inputs on the fake, calls Tick, which steps the fake and then updates the layer, and
 * reads the result. Rumble is observed through the shared curve keys, and the last test decodes
 * hand-filled records without any input source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ReaderValues.h"
#include "engine/input/RumbleCurveKeys.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/engine/FakeGameInput.h"

namespace {

// What the pad layer last asked of the motors, read from the shared curve keys the rumble switch writes
// ("on": one key of 5 s at full level; "off": a fade that starts at time 0), which each look clears.
class RumbleWatch {
public:
    // Clearing here keeps keys left by an earlier test from being taken for a new request.
    RumbleWatch() { Clear(); }
    // Reports only the latest write since the previous look, and an empty string when nothing was
    // written. A start followed by a stop between two looks therefore shows as "off " alone.
    std::string Take()
    {
        std::string seen;
        if (RumbleCurveKeys.times[0] == 5.0f && RumbleCurveKeys.values[0] == 1.0f)
            seen = "on ";
        else if (RumbleCurveKeys.times[0] == 0.0f)
            seen = "off ";
        Clear();
        return seen;
    }

private:
    // -1 matches neither the 5 s of "on" nor the 0 of "off", so untouched keys read as no request.
    static void Clear() { RumbleCurveKeys = {{-1.0f, -1.0f}, {-1.0f, -1.0f}}; }
};

class GcPadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One frame per tick, so the frame counts and rumble times in these tests can be read as
        // ticks.
        GameFrameStep = 1;
        input.BindPad();
        // With the input source's own dead zones at 0, the only dead zone left to measure is the
        // one inside the pad layer.
        input.ReadSettings("[Pad]\nDeadzoneLS=0\nDeadzoneRS=0\n");
        GcPad::Init();
    }

    void Tick()
    {
        // The fake has to step before the update, so that the update works on the inputs set just
        // before this call.
        input.Step();
        GcPad::Update();
    }

    // Returns a reference into the live state, so the values change with the next tick. The id is
    // not range checked here.
    const GcPadButton& Button(int32_t id) { return GcPad::State().buttons[id]; }

    FakeGameInput input;
};

TEST_F(GcPadTest, HeldButtonRepeatsOnPressThenSlowThenFast)
{
    input.SetPadButton(kPadA, true);
    std::vector<int> pulses;
    std::vector<int> everyTen;
    for (int tick = 0; tick < 70; ++tick) {
        Tick();
        ASSERT_TRUE(GcPad::IsHeld(kGcPadA));
        // An interval of -1 selects the built-in rhythm; a positive one pulses whenever that many
        // held frames have passed.
        if (GcPad::IsRepeated(kGcPadA, -1))
            pulses.push_back(tick);
        if (GcPad::IsRepeated(kGcPadA, 10))
            everyTen.push_back(tick);
    }
    // The press tick is already held frame 1, so the 15th frame falls on tick 14. Slow pulses then
    // follow 15 ticks apart up to 44, and fast ones 5 ticks apart after that.
    EXPECT_EQ(pulses, (std::vector<int>{0, 14, 29, 44, 49, 54, 59, 64, 69}));
    // The held-frame count restarts once the slow repeats are done.
    EXPECT_EQ(everyTen, (std::vector<int>{0, 9, 19, 29, 39, 54, 64}));
    input.SetPadButton(kPadA, false);
    Tick();
    EXPECT_TRUE(Button(kGcPadA).release);
    EXPECT_EQ(Button(kGcPadA).frames, 0u);
    EXPECT_EQ(Button(kGcPadA).repeats, 0u);
}

TEST_F(GcPadTest, SticksAfterTheLayersDeadZoneAndThreshold)
{
    // The value is cut to whole units of 127, loses a dead zone of 6 and is stretched by 127 / 121
    // so that full deflection is still 127. For 0.5 that is 63.5, cut to 63, then 57 * 127 / 121,
    // about 59.8; 0.05 gives 6 units and so 0.
    const struct {
        float v;
        float value;
    } conversions[] = {{0.05f, 0.0f}, {-0.05f, 0.0f}, {1.0f, 127.0f}, {-1.0f, -127.0f},
                       {0.5f, (63.0f - 6.0f) * 127.0f / 121.0f}};
    for (const auto& c : conversions)
        EXPECT_FLOAT_EQ(GcPad::ConvertStick(c.v), c.value) << c.v;

    // 64 units do not count as a direction yet, 65 do. The stick sets its own id and the combined
    // one, but not kGcPadRight.
    const struct {
        float x;
        bool right;
    } thresholds[] = {{64.0f / 127.0f, false}, {65.0f / 127.0f, true}, {1.0f, true}};
    for (const auto& c : thresholds) {
        // Guards the test data: if the product came out slightly below a whole number, cutting it
        // would drop a unit and test the wrong side of the threshold.
        ASSERT_EQ(c.x * 127.0f, float(int(c.x * 127.0f + 0.5f))) << "whole units";
        input.SetAxis(kPadLeftThumbX, c.x, 0.0f);
        Tick();
        EXPECT_EQ(GcPad::IsHeld(kGcPadLeftStickRight), c.right) << c.x;
        EXPECT_EQ(GcPad::IsHeld(kGcPadAnyRight), c.right) << c.x;
        EXPECT_FALSE(GcPad::IsHeld(kGcPadRight));
    }
    EXPECT_FLOAT_EQ(GcPad::State().leftX, 127.0f);
    input.SetAxis(kPadLeftThumbY, 1.0f, 0.0f); // pad down
    input.SetAxis(kPadLeftTrigger, 0.0f, 0.4f);
    Tick();
    EXPECT_TRUE(GcPad::IsHeld(kGcPadLeftStickDown));
    EXPECT_FLOAT_EQ(GcPad::State().leftY, -127.0f);
    // Triggers are scaled to 255, so 0.4 reads as 102: above the limit of 100 it is returned,
    // below the limit of 103 it becomes 0.
    EXPECT_FLOAT_EQ(GcPad::GetLeftTrigger(100.0f), 0.4f * 255.0f);
    EXPECT_EQ(GcPad::GetLeftTrigger(103.0f), 0.0f);
    // Starting from 1 shows that the query really writes the 0. Either output pointer may be null
    // when only one axis is wanted, and a limit of 128 can't be reached by a value of at most 127.
    float x = 1.0f;
    float y = 1.0f;
    GcPad::GetLeftStick(&x, nullptr, 128.0f);
    GcPad::GetLeftStick(nullptr, &y, 10.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, -127.0f);
    EXPECT_EQ(GcPad::GetDeviceType(), kRemoteDeviceClassic);
}

TEST_F(GcPadTest, SwappedQueriesExchangeConfirmAndCancel)
{
    input.SetPadButton(kPadB, true);
    Tick();
    // Only B is down. With swap set, a query for A or confirm answers for B and the other way
    // round. The last two ids lie just outside the table and have to give false.
    const struct {
        int32_t id;
        bool swap;
        bool triggered;
    } cases[] = {{kGcPadA, true, true},        {kGcPadA, false, false},     {kGcPadConfirm, true, true},
                 {kGcPadB, true, false},       {kGcPadB, false, true},      {kGcPadCancel, false, true},
                 {kGcPadButtonCount, false, false}, {-1, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(GcPad::IsTriggered(c.id, c.swap), c.triggered) << c.id << " " << c.swap;
    input.SetPadButton(kPadB, false);
    Tick();
    EXPECT_TRUE(GcPad::IsReleasedSwapped(kGcPadA));
    EXPECT_FALSE(GcPad::IsReleasedSwapped(kGcPadB));
}

TEST_F(GcPadTest, RumbleRunsForItsTimeOrUntilStopped)
{
    RumbleWatch rumble;
    // A time of 0 means no time limit, which the 500 ticks below confirm.
    GcPad::StartRumble(0);
    EXPECT_EQ(rumble.Take(), "on ");
    EXPECT_EQ(input.motors->levels[0], 1.0f) << "the pad's motors run at once";
    EXPECT_EQ(input.motors->levels[1], 1.0f);
    for (int i = 0; i < 500; ++i)
        Tick();
    EXPECT_EQ(rumble.Take(), "");
    EXPECT_TRUE(GcPad::State().rumbling);
    GcPad::StopRumble(0);
    EXPECT_EQ(rumble.Take(), "off ");
    EXPECT_FALSE(GcPad::State().rumbling);

    GcPad::StartRumble(10);
    Tick();
    Tick();
    // Two of the ten ticks are used up, so 6 replaces a remaining 8. The rumble survives five more
    // ticks and ends on the sixth.
    GcPad::StartRumble(6); // replaces the remaining time without restarting
    EXPECT_EQ(rumble.Take(), "on ");
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_TRUE(GcPad::State().rumbling);
    Tick();
    EXPECT_EQ(rumble.Take(), "off ");
    EXPECT_FALSE(GcPad::State().rumbling);
    EXPECT_EQ(GcPad::State().rumbleTime, 0);

    // Falling flags fade the motors but keep the rumble; allowing again resumes it.
    GcPad::StartRumble(20);
    // Discards the "on " of the start, so that the next look shows only the effect of the flag.
    rumble.Take();
    GcPad::SetRumbleAllowed(false);
    EXPECT_EQ(rumble.Take(), "off ");
    EXPECT_TRUE(GcPad::State().rumbling);
    GcPad::StartRumble(50); // ignored while not allowed
    // No tick has run since the start, so the time is still the 20 it was given.
    EXPECT_EQ(GcPad::State().rumbleTime, 20);
    GcPad::SetRumbleAllowed(false);
    // Setting the flag to the value it already has writes no keys; only a change does.
    EXPECT_EQ(rumble.Take(), "");
    GcPad::SetRumbleAllowed(true);
    EXPECT_EQ(rumble.Take(), "on ");
    GcPad::SetRumbleEnabled(false);
    EXPECT_EQ(rumble.Take(), "off ");
    EXPECT_FALSE(GcPad::IsRumbleEnabled());
}

TEST_F(GcPadTest, SamplesPerTickAndConnectionRefresh)
{
    EXPECT_EQ(GcPad::GetProbeState(nullptr), GcPad::kProbeInitialised);
    EXPECT_EQ(GcPad::GetDeviceType(), 0);
    Tick();
    EXPECT_EQ(GcPad::GetSampleCount(0), 1);
    // -1 marks a channel that is not served, as opposed to 0 for a tick without samples.
    EXPECT_EQ(GcPad::GetSampleCount(1), -1);
    EXPECT_EQ(GcPad::GetProbeState(nullptr), GcPad::kProbeRefreshed);
    // Puts the state back to initialised. The first tick has already refreshed the connection, so
    // the next refresh is due 300 ticks later: 299 are not enough and one more is.
    GcPad::SetProbeState(0, true);
    for (int i = 0; i < 299; ++i)
        Tick();
    EXPECT_EQ(GcPad::GetProbeState(nullptr), GcPad::kProbeInitialised);
    Tick();
    EXPECT_EQ(GcPad::GetProbeState(nullptr), GcPad::kProbeRefreshed);

    // Channel records: 0 holds the refreshed status; channels past the block change nothing.
    GcPad::SetProbeState(0, true);
    GcPad::SetProbeState(1, false);
    EXPECT_EQ(GcPad::GetProbeState(nullptr), 0);
    GcPad::SetProbeState(0, false);
    EXPECT_EQ(GcPad::GetProbeState(nullptr), GcPad::kProbeRefreshed);
    GcPad::SetProbeState(4, false);
    GcPad::SetProbeState(-1, false);
    EXPECT_EQ(GcPad::GetProbeState(nullptr), GcPad::kProbeRefreshed);

    // Unfocused: no sample, the holds and the analog values stay, nothing is pressed or released.
    input.SetPadButton(kPadX, true);
    input.SetAxis(kPadRightThumbX, 1.0f, 1.0f);
    Tick();
    ASSERT_TRUE(GcPad::IsTriggered(kGcPadX, false));
    input.active = false;
    Tick();
    EXPECT_EQ(GcPad::GetSampleCount(0), 0);
    EXPECT_TRUE(GcPad::IsHeld(kGcPadX));
    EXPECT_FALSE(GcPad::IsTriggered(kGcPadX, false));
    EXPECT_FLOAT_EQ(GcPad::GetRightStickX(0.0f), 127.0f);
    RemoteStatus sample;
    EXPECT_FALSE(GcPad::ReadLatestSample(&sample));
    EXPECT_FALSE(GcPad::ReadLatestSample(nullptr));
    EXPECT_EQ(GcPad::PadHistoryAt(0)->button, 0); // zeroed while unfocused
}

TEST_F(GcPadTest, HeldSamplesAreProcessedTogether)
{
    // While this is set, samples collect in the queue but are not turned into button states, so
    // even the press does not show.
    GcPad::Connection().holdInput = 1;
    input.SetPadButton(kPadA, true);
    Tick();
    input.SetPadButton(kPadA, false);
    Tick();
    EXPECT_EQ(GcPad::GetSampleCount(0), 2);
    EXPECT_FALSE(GcPad::IsHeld(kGcPadA));
    EXPECT_FALSE(GcPad::IsTriggered(kGcPadA, false));

    GcPad::Connection().holdInput = 0;
    // This tick adds a third sample, with A up, and handles all three at once. Flags from the
    // single samples are merged, which is why A is pressed, held and released in the same tick.
    Tick();
    EXPECT_EQ(GcPad::GetSampleCount(0), 3);
    EXPECT_TRUE(Button(kGcPadA).trigger);
    EXPECT_TRUE(Button(kGcPadA).release);
    EXPECT_TRUE(Button(kGcPadA).hold);
    RemoteStatus samples[4];
    EXPECT_EQ(GcPad::ReadSamples(samples, 4, 0), 3);
    // The last argument is the channel; only channel 0 has samples.
    EXPECT_EQ(GcPad::ReadSamples(samples, 4, 1), 0);
    // The oldest end of the tick list: the first sample, with A down.
    EXPECT_EQ(GcPad::ReadSamples(samples, 1, 0), 1);
    EXPECT_EQ(samples[0].extButtons, uint32_t(kExtA));
    // Only the first of the three samples has A down, so this call hands out that one too.
    ASSERT_TRUE(GcPad::ReadLatestSample(&samples[1]));
    EXPECT_EQ(samples[1].extButtons, uint32_t(kExtA));

    // A press released within one tick is not left held once no more samples come.
    input.active = false;
    // The release was already reported together with the press, so it must not appear a second
    // time here.
    Tick();
    EXPECT_FALSE(GcPad::IsHeld(kGcPadA));
    EXPECT_FALSE(Button(kGcPadA).release);

    // The pending queue keeps its newest 32 samples.
    input.active = true;
    GcPad::Connection().holdInput = 1;
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_EQ(GcPad::GetSampleCount(0), GcPad::kQueueSize);
    EXPECT_EQ(GcPad::PadHistoryCount(), GcPad::kQueueSize);
}

TEST(GcPadDecode, RemoteAndPadRecords)
{
    GcPad::Init();
    RemoteStatus remote{};
    remote.deviceType = kRemoteDeviceClassic;
    remote.extButtons = kExtA | kExtPlus | kExtLeft;
    remote.remoteButtons = kRemoteZ | kRemoteLeftStick;
    remote.rightStickY = 1.0f;
    uint8_t flags[kGcPadButtonCount];
    GcPad::DecodeRemoteStatus(remote, flags);
    std::vector<int> set;
    for (int id = 0; id < kGcPadButtonCount; ++id)
        if (flags[id])
            set.push_back(id);
    EXPECT_EQ(set, (std::vector<int>{0, 4, 15, 19, 23, 24, 27, 31, 34}));
    // The button fields are still filled in, so this shows that the device type alone blanks the
    // result, and that flags set by the previous call are overwritten.
    remote.deviceType = GcPad::kDeviceNone;
    GcPad::DecodeRemoteStatus(remote, flags);
    for (int id = 0; id < kGcPadButtonCount; ++id)
        EXPECT_EQ(flags[id], 0) << id;

    PadStatus pad{};
    pad.button = kPadButtonUp | kPadButtonZ | kPadButtonStart;
    pad.stickX = -65;
    pad.substickY = 64;
    pad.triggerL = 255;
    GcPad::DecodePadStatus(pad, flags);
    set.clear();
    for (int id = 0; id < kGcPadButtonCount; ++id)
        if (flags[id])
            set.push_back(id);
    EXPECT_EQ(set, (std::vector<int>{3, 4, 7, 8, 16, 23}));
    float values[6];
    GcPad::ConvertPadStatusAnalog(pad, values);
    // Pad records convert in whole numbers, unlike ConvertStick: 59 * 127 / 121 is cut to 61,
    // giving -61, and 58 * 127 / 121 is cut to 60.
    EXPECT_EQ(values[0], float(-((65 - 6) * 127 / 121)));
    EXPECT_EQ(values[3], float((64 - 6) * 127 / 121));
    EXPECT_EQ(values[4], 1.0f);
    // An error in the record cancels its buttons, even though they are still set.
    pad.err = -1;
    GcPad::DecodePadStatus(pad, flags);
    for (int id = 0; id < kGcPadButtonCount; ++id)
        EXPECT_EQ(flags[id], 0) << id;
}

} // namespace
