/*
 * Feeds hand-made pad states to PadInput and checks the gestures it derives from them: double
 * taps, quick releases, stick direction codes, turns, long tilts, mashing and delayed rumble. Tick
 * writes the buttons and the left stick into the shared GcPad state and then calls
 * PadInput::Update; GcPad::Update is never run, so nothing else changes that state between ticks.
 * At a frame step of 1 each tick is worth 100 time units, which links the tick counts in the tests
 * to limits such as 3000. Tests with a case table call SetUp again for each case where history
 * would carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

// Drives the pad layer's state by hand, one tick at a time, as GcPad::Update would leave it.
class PadInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hold times and delays advance by 100 units per frame, so this fixes 100 units per tick.
        GameFrameStep = 1;
        GcPad::Init();
        input.Reset();
    }

    // One tick with the given ids down (pressed where they were up) and the left stick at (x, y).
    void Tick(std::initializer_list<int32_t> down = {}, float x = 0.0f, float y = 0.0f)
    {
        GcPadState& pad = GcPad::State();
        // Ids that are not listed go up, so an empty Tick releases everything and centres the
        // stick.
        uint8_t now[kGcPadButtonCount] = {};
        for (int32_t id : down)
            now[id] = 1;
        for (int32_t id = 0; id < kGcPadButtonCount; ++id) {
            GcPadButton& b = pad.buttons[id];
            // trigger and release compare with the hold of the previous tick, so both have to be
            // worked out before hold is overwritten.
            b.trigger = now[id] && !b.hold;
            b.release = !now[id] && b.hold;
            b.hold = now[id];
        }
        // The stick is in pad units up to 127. It does not set the stick direction ids; tests that
        // need those pass them in down.
        pad.leftX = x;
        pad.leftY = y;
        input.Update();
    }

    PadInput input;
};

TEST_F(PadInputTest, DoubleTapWithin3000Units)
{
    // Gaps are in ticks: 29 is 2900 units and still a double tap, 30 is 3000 and too late. A
    // thirdGap of 0 leaves out the third press.
    const struct {
        int gap;
        int thirdGap;
        bool second;
        bool third;
    } cases[] = {
        {29, 0, true, false},
        {30, 5, false, false}, // the late second press starts no timing for the third
        {5, 5, true, false},   // a double tap ends the timing
    };
    for (const auto& c : cases) {
        SetUp();
        std::vector<bool> taps;
        // For the second case the presses fall on ticks 0, 30 and 35.
        int presses[] = {0, c.gap, c.gap + c.thirdGap};
        int count = c.thirdGap ? 3 : 2;
        for (int tick = 0, next = 0; tick <= presses[count - 1]; ++tick) {
            bool press = next < count && tick == presses[next];
            // The button is down for one tick only. The empty ticks between presses release it,
            // without which the next press would not count as new.
            Tick(press ? std::initializer_list<int32_t>{kGcPadA} : std::initializer_list<int32_t>{});
            if (press) {
                // Read on the tick of the press itself, before a later update can change the flag.
                taps.push_back(input.tap[kGcPadA].flag != 0);
                ++next;
            }
        }
        EXPECT_FALSE(taps[0]);
        EXPECT_EQ(taps[1], c.second) << c.gap;
        if (count == 3) {
            EXPECT_EQ(taps[2], c.third) << c.gap;
        }
    }
}

TEST_F(PadInputTest, QuickReleaseBelow3000Units)
{
    // The reported hold is one tick shorter than the number of ticks held: 29 ticks give 2800 and
    // count as quick, 31 give 3000 and do not. A suppressed button gives 0 and is never quick.
    const struct {
        int held;
        bool suppress;
        bool quick;
        int32_t lastHold;
    } cases[] = {{29, false, true, 2800}, {31, false, false, 3000}, {5, true, false, 0}};
    for (const auto& c : cases) {
        SetUp();
        for (int i = 0; i < c.held; ++i) {
            if (c.suppress)
                input.suppress[kGcPadB] = 1;
            Tick({kGcPadB});
        }
        // The running time counts every tick, also while suppressed, so 29 ticks show as 2900
        // here.
        EXPECT_EQ(input.holdTime[kGcPadB], uint32_t(100 * c.held));
        Tick();
        EXPECT_EQ(input.press[kGcPadB].flag != 0, c.quick) << c.held;
        EXPECT_EQ(input.lastHoldTime[kGcPadB], c.lastHold) << c.held;
        EXPECT_EQ(input.holdTime[kGcPadB], 0u);
        // Suppression ends with the release and has to be requested again for the next press.
        EXPECT_EQ(input.suppress[kGcPadB], 0);
        // The last hold time is valid for the release tick only, then goes back to -1.
        Tick();
        EXPECT_EQ(input.lastHoldTime[kGcPadB], -1);
    }
}

TEST_F(PadInputTest, DirectionCodesOfFlicksAndTheDiagonal)
{
    Tick({}, 127.0f, 0.0f); // flicked right from rest
    EXPECT_EQ(input.directionCode[0], PadInput::kCodeRight);
    Tick({}, 120.0f, 0.0f);
    EXPECT_EQ(input.directionCode[0], PadInput::kCodeRight);
    // 100 / 127 is 0.79, below the limit, while the 120 before it was 0.94 and kept the code.
    Tick({}, 100.0f, 0.0f); // x back to 0.88 or less
    EXPECT_EQ(input.directionCode[0], PadInput::kCodeNone);
    EXPECT_EQ(input.changedFromCode[0], PadInput::kCodeRight);
    EXPECT_EQ(input.previousCode[0], PadInput::kCodeRight);
    Tick({}, 0.0f, -127.0f);
    EXPECT_EQ(input.directionCode[0], PadInput::kCodeDown);
    Tick();
    Tick({}, -127.0f, 0.0f);
    EXPECT_EQ(input.directionCode[0], PadInput::kCodeLeft);
    Tick();
    Tick({}, 0.0f, 127.0f);
    EXPECT_EQ(input.directionCode[0], PadInput::kCodeUp);
    Tick();

    // Half deflection or more towards down-right, within 33 degrees of the diagonal.
    const struct {
        float degrees; // from the positive x axis, y up
        float length;
        int32_t code;
    } cases[] = {{-45.0f, 0.51f, 6}, {-75.0f, 0.6f, 6}, {-80.0f, 0.6f, 7}, {-45.0f, 0.45f, 7}, {-12.5f, 1.0f, 6}};
    for (const auto& c : cases) {
        float radians = c.degrees * 3.14159265f / 180.0f;
        Tick({}, std::cos(radians) * c.length * 127.0f, std::sin(radians) * c.length * 127.0f);
        EXPECT_EQ(input.directionCode[0], c.code) << c.degrees << " " << c.length;
        // Entry 1 has to stay unaffected, as only the left stick moves.
        EXPECT_EQ(input.directionCode[1], PadInput::kCodeNone);
        Tick();
    }
}

TEST_F(PadInputTest, QuarterPressesCountTurns)
{
    const int32_t up = kGcPadLeftStickUp;
    const int32_t right = kGcPadLeftStickRight;
    const int32_t down = kGcPadLeftStickDown;
    const int32_t left = kGcPadLeftStickLeft;
    // turns counts full rounds of four quarters, so eight quarters in one sense make two. In the
    // last case up to down is half a round and does not show a sense; the following right, down
    // and left decide it.
    const struct {
        std::vector<int32_t> quarters;
        int gap;
        int turns;
        int32_t sense;
    } cases[] = {
        {{up, right, down, left}, 10, 1, PadInput::kClockwise},
        {{up, left, down, right}, 10, 1, PadInput::kCounterClockwise},
        {{up, right, down, left, up, right, down, left}, 10, 2, PadInput::kClockwise},
        {{up, right, down, left}, 12, 0, PadInput::kSenseUndecided}, // the pause outlasts the window
        {{up, down, right, down, left}, 5, 1, PadInput::kClockwise},   // the opposite press fixes no sense
    };
    for (const auto& c : cases) {
        SetUp();
        for (int32_t quarter : c.quarters) {
            // One tick down and gap - 1 empty ticks put the presses exactly gap ticks apart. The
            // empty ticks also follow the last quarter, so the count has to last through them.
            Tick({quarter});
            for (int i = 1; i < c.gap; ++i)
                Tick();
        }
        EXPECT_EQ(input.GetLeftTurns(1), c.turns) << c.gap;
        EXPECT_EQ(input.rotation[0].sense, c.sense) << c.gap;
        EXPECT_EQ(input.GetRightTurns(1), 0);
    }
    // Still inside the window after the fifth case: a long pause resets the rotation.
    for (int i = 0; i < 12; ++i)
        Tick();
    EXPECT_EQ(input.rotation[0].step, 0);
    EXPECT_EQ(input.rotation[0].sense, PadInput::kSenseUndecided);
    EXPECT_EQ(input.rotation[0].lastDirection, PadInput::kDirNone);
}

TEST_F(PadInputTest, LongAndFullTilt)
{
    for (int i = 0; i < 60; ++i)
        Tick({}, 50.0f, 0.0f);
    // 60 ticks at 50 / 127, about 0.39, are not enough; the next one completes the time.
    EXPECT_FALSE(input.longTilt);
    Tick({}, 50.0f, 0.0f);
    EXPECT_TRUE(input.longTilt);
    EXPECT_EQ(input.tiltTimer, PadInput::kLongTiltTime);
    // 90 / 127 is about 0.71 and counts as full tilt, which ends the long tilt and restarts its
    // timer.
    Tick({}, 0.0f, 90.0f);
    EXPECT_TRUE(input.fullTilt);
    EXPECT_FALSE(input.longTilt);
    EXPECT_EQ(input.tiltTimer, 0u);
    Tick({}, 0.005f, 0.0f); // below 0.01 counts as centred
    EXPECT_FALSE(input.fullTilt);
    EXPECT_FALSE(input.IsLeftStickMoved());
}

TEST_F(PadInputTest, DirectionTestsMashAndDelayedRumble)
{
    Tick({kGcPadLeftStickDown, kGcPadRightStickLeft});
    // Type 0 and 5 both accept the left stick's down, type 3 the right stick's left. Type 7 fails
    // while a direction is held and passes once all are up. Types 8 and -1 and stick 2 are out of
    // range and give false.
    const struct {
        int32_t type, stick, guard;
        bool result;
    } cases[] = {{0, 0, 0, true}, {5, 0, 0, true}, {1, 0, 0, false}, {3, 1, 0, true}, {2, 1, 0, false},
                 {7, 0, 0, false}, {6, 0, 0, false}, {8, 0, 0, false}, {-1, 0, 0, false}, {0, 2, 0, false}};
    for (const auto& c : cases) {
        // Cleared before each call, because the call has to set it whatever the result, even for
        // arguments out of range.
        input.inputMarker = 0.0f;
        EXPECT_EQ(input.TestDirection(c.type, c.stick, c.guard), c.result) << c.type << " " << c.stick;
        EXPECT_EQ(input.inputMarker, 1.0f);
    }
    // A rotation in progress blocks the test only when guard is set.
    input.rotation[0].step = 2;
    EXPECT_FALSE(input.TestDirection(0, 0, 1));
    EXPECT_TRUE(input.TestDirection(0, 0, 0));
    Tick();
    EXPECT_TRUE(input.TestDirection(7, 0, 0));

    // One count for presses, one for a direction code, plus the weight.
    input.mashCount = 0;
    input.mashWeight = 3;
    Tick({kGcPadConfirm, kGcPadCancel});
    // Two presses in one tick count once, without the weight. The flick then adds 1 + 3, which
    // makes 5.
    EXPECT_EQ(input.mashCount, 1);
    Tick({}, 127.0f, 0.0f);
    EXPECT_EQ(input.mashCount, 5);

    GcPad::State().rumbleEnabled = 1;
    GcPad::State().rumbleAllowed = 1;
    // At 100 units a tick the delay goes from 250 to 150 to 50 and runs out on the third tick,
    // ending at 0 and not below.
    input.rumbleDelay = 250;
    Tick();
    Tick();
    EXPECT_FALSE(GcPad::State().rumbling);
    Tick();
    EXPECT_TRUE(GcPad::State().rumbling);
    // Stays at the full 3, since nothing in this test counts the rumble time down.
    EXPECT_EQ(GcPad::State().rumbleTime, 3);
    EXPECT_EQ(input.rumbleDelay, 0);
    input.rumbleDelay = 500;
    // Starts at once, drops the pending delay and replaces the 3 left from the rumble before.
    input.RequestRumble18();
    EXPECT_EQ(input.rumbleDelay, 0);
    EXPECT_EQ(GcPad::State().rumbleTime, 18);

    EXPECT_EQ(input.ReadReservedLevel(), 2);
    EXPECT_EQ(input.ReadReservedValue(), 0.0f);
}

} // namespace
