/*
 * Tests how pad, keyboard and mouse input fills the two console records, gPadStatus through
 * EmulatePadStatus and gRemoteStatus through EmulateRemoteStatus. A test sets input on the fake,
 * Step carries it into the frame, and the emulation then reads the frame, so the calls have to
 * come in that order. UsePad chooses between the pad and the keyboard and mouse for the pad
 * status; the remote record reads a bound pad in both modes and adds the keys only when the pad is
 * not in use. Both records are global and keep their contents from one test to the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "console/pad/PadStatus.h"
#include "engine/app/InputBindings.h"
#include "engine/input/ReaderValues.h"
#include "support/engine/FakeGameInput.h"

namespace {

// Starts each test with a bound pad that is in use; tests of the keyboard and mouse switch the
// mode themselves.
class PadStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        input.BindPad();
        input.UsePad(true);
    }

    // Runs one whole pass from input to record and returns a copy, which a later pass does not
    // change.
    PadStatus Pad()
    {
        input.Step();
        EmulatePadStatus();
        return gPadStatus;
    }

    FakeGameInput input;
};

// Other tests press keys by bare code, 92 for KEY_LSHIFT and 48 for KEY_ESCAPE; if the table
// shifted, they would press different keys.
TEST(PadStatusLayout, KeyCodesFollowTheKeyNameTable)
{
    // The emulation's keyboard sources, by the positions it reads.
    const struct {
        const char* name;
        int32_t code;
    } keys[] = {{"KEY_A", 0},       {"KEY_D", 3},          {"KEY_S", 18},  {"KEY_W", 22},
                {"KEY_SPACE", 36},  {"KEY_ESCAPE", 48},    {"KEY_BACKSPACE", 49},
                {"KEY_TAB", 50},    {"KEY_ENTER", 52},     {"KEY_LSHIFT", 92}};
    for (const auto& key : keys)
        EXPECT_EQ(KeyCodeByName(key.name), key.code) << key.name;
}

TEST_F(PadStatusTest, SticksScaleAfterTheDeadZoneWithUpPositive)
{
    const float d = Settings::kDefaultDeadzoneLS;
    // What lies beyond the dead zone is stretched to the full range, then scaled by 127 on the
    // positive side and 128 on the negative, and cut to a whole number. With a dead zone of 0.2,
    // for example, 0.5 would give 0.3 / 0.8 = 0.375, times 127 = 47.6, so 47. The vertical axis
    // changes sign, because the pad reports down as positive.
    const struct {
        float x, y;
        int8_t stickX, stickY;
    } cases[] = {
        {d, -d, 0, 0},         // exactly at the dead zone
        {1.0f, 1.0f, 127, -128}, // full right, pad pushed fully down
        {-1.0f, -1.0f, -128, 127},
        {0.5f, 0.0f, int8_t((0.5f - d) / (1.0f - d) * 127.0f), 0},
        {3.0f, -3.0f, 127, 127}, // a pad beyond its range stays within the byte
    };
    for (const auto& c : cases) {
        // SetAxis takes the raw value and then the filtered one. The sticks are read raw, so the
        // filtered value stays 0 and would show if it were used instead.
        input.SetAxis(kPadLeftThumbX, c.x, 0.0f);
        input.SetAxis(kPadLeftThumbY, c.y, 0.0f);
        input.SetAxis(kPadRightThumbX, c.x, 0.0f);
        input.SetAxis(kPadRightThumbY, c.y, 0.0f);
        PadStatus status = Pad();
        EXPECT_EQ(status.stickX, c.stickX) << c.x;
        EXPECT_EQ(status.stickY, c.stickY) << c.y;
        // The right stick has its own dead zone: the same values only at the ends.
        if (c.x == 1.0f || c.x == -1.0f) {
            EXPECT_EQ(status.substickX, c.stickX);
            EXPECT_EQ(status.substickY, c.stickY);
        }
    }
}

TEST_F(PadStatusTest, TriggersSetTheirBitAbove128)
{
    // The limit is compared before the value is cut to a byte: 128.01 / 255 stores 128 just as 128
    // / 255 does, but only the first sets the bit.
    const struct {
        float filtered;
        uint8_t value;
        bool bit;
    } cases[] = {
        {128.0f / 255.0f, 128, false},
        {128.01f / 255.0f, 128, true},
        {1.0f, 255, true},
        {0.0f, 0, false},
    };
    for (const auto& c : cases) {
        input.SetAxis(kPadLeftTrigger, 0.0f, c.filtered);
        input.SetAxis(kPadRightTrigger, 1.0f, 0.0f); // the raw value is not read
        PadStatus status = Pad();
        EXPECT_EQ(status.triggerL, c.value) << c.filtered;
        EXPECT_EQ((status.button & kPadButtonL) != 0, c.bit) << c.filtered;
        EXPECT_EQ(status.triggerR, 0);
        EXPECT_EQ(status.button & kPadButtonR, 0);
    }
}

TEST_F(PadStatusTest, PadButtonsMapToTheirBits)
{
    // The shoulder and the big button have no bit here; the L and R bits come from the triggers
    // instead.
    const struct {
        uint32_t button;
        uint16_t bit;
    } cases[] = {
        {kPadDpadLeft, kPadButtonLeft}, {kPadDpadRight, kPadButtonRight},
        {kPadDpadDown, kPadButtonDown}, {kPadDpadUp, kPadButtonUp},
        {kPadBack, kPadButtonZ},        {kPadA, kPadButtonA},
        {kPadB, kPadButtonB},           {kPadX, kPadButtonX},
        {kPadY, kPadButtonY},           {kPadStart, kPadButtonStart},
        {kPadLeftShoulder, 0},          {kPadBigButton, 0},
    };
    for (const auto& c : cases) {
        // Releases the previous row's button, since the whole button word is compared.
        input.ClearPad();
        input.SetPadButton(c.button, true);
        PadStatus status = Pad();
        EXPECT_EQ(status.button, c.bit) << c.button;
        // The pad reports A and B as pressed or not, so their analog values are either 0 or 255.
        EXPECT_EQ(status.analogA, c.bit == kPadButtonA ? 255 : 0);
        EXPECT_EQ(status.analogB, c.bit == kPadButtonB ? 255 : 0);
        EXPECT_EQ(status.err, 0);
    }
}

TEST_F(PadStatusTest, KeyboardAndMouseFillTheStatusWhenThePadIsNotInUse)
{
    input.UsePad(false);
    input.SetPadButton(kPadA, true); // not read in this mode
    input.SetAxis(kPadLeftThumbX, 1.0f, 1.0f);
    input.SetKey(92, true); // KEY_LSHIFT
    PadStatus status = Pad();
    EXPECT_EQ(status.button, kPadButtonL);
    // A key has no travel, so it counts as a trigger pulled all the way.
    EXPECT_EQ(status.triggerL, 255);
    EXPECT_EQ(status.triggerR, 0);
    EXPECT_EQ(status.stickX, 0);
    // Released so that its L bit does not turn up in the mouse results below.
    input.SetKey(92, false);

    // Mouse buttons count only with the pointer inside the output area, edges included.
    input.width = 640;
    input.height = 480;
    input.SetMouseButton(0, true);
    input.SetMouseButton(2, true);
    // The pointer is cut to whole numbers towards zero before the test: 640.9 becomes 640 and -0.5
    // becomes 0, both inside, while 641 and -1 are outside.
    const struct {
        float x, y;
        bool inside;
    } points[] = {
        {0.0f, 0.0f, true},     {640.0f, 480.0f, true}, {640.9f, 480.9f, true}, {641.0f, 10.0f, false},
        {10.0f, 481.0f, false}, {-1.0f, 10.0f, false},  {-0.5f, 10.0f, true},
    };
    for (const auto& p : points) {
        input.SetPointer(p.x, p.y);
        status = Pad();
        uint16_t expected = p.inside ? uint16_t(kPadButtonA | kPadButtonB) : 0;
        EXPECT_EQ(status.button, expected) << p.x << "," << p.y;
        EXPECT_EQ(status.analogA, p.inside ? 255 : 0);
    }
    // Escape is B wherever the pointer is.
    input.SetKey(48, true);
    // Both mouse buttons are still held, but out here they add nothing; A would show up if they
    // did.
    input.SetPointer(-5.0f, -5.0f);
    EXPECT_EQ(Pad().button, kPadButtonB);
}

TEST_F(PadStatusTest, UnfocusedZeroesThePadAndKeepsTheRemote)
{
    // Both records get contents first, otherwise neither the zeroing nor the keeping could be
    // seen.
    input.SetPadButton(kPadA, true);
    input.SetAxis(kPadLeftThumbX, 1.0f, 1.0f);
    input.Step();
    ASSERT_EQ(EmulateRemoteStatus(), 1);
    EmulatePadStatus();
    ASSERT_NE(gPadStatus.button, 0);
    RemoteStatus kept = gRemoteStatus;

    input.active = false;
    // The held button changes from A to B, so a remote record that was filled again would differ
    // from the kept copy.
    input.SetPadButton(kPadA, false);
    input.SetPadButton(kPadB, true);
    input.Step();
    EmulatePadStatus();
    PadStatus zero{};
    EXPECT_EQ(memcmp(&gPadStatus, &zero, sizeof(zero)), 0);
    // A return of 0 tells the caller that the record was not filled; it still holds the last
    // active frame.
    EXPECT_EQ(EmulateRemoteStatus(), 0);
    EXPECT_EQ(memcmp(&gRemoteStatus, &kept, sizeof(kept)), 0);
}

TEST_F(PadStatusTest, RemoteButtonsSetBothWords)
{
    // The two words number the same button differently: d-pad left is 0x0001 in one and 0x0002 in
    // the other, where 0x0002 in the first means right. Some buttons exist in only one word, and
    // the big button is in neither.
    const struct {
        uint32_t button;
        uint32_t remote;
        uint32_t ext;
    } cases[] = {
        {kPadA, 0x0800, 0x0010},
        {kPadLeftShoulder, 0, 0x2000},
        {kPadDpadLeft, 0x0001, 0x0002},
        {kPadDpadRight, 0x0002, 0x8000},
        {kPadRightShoulder, 0x4000, 0x0200},
        {kPadBack, 0x1000, 0x1000},
        {kPadRightThumb, 0x20000, 0x20000},
        {kPadBigButton, 0, 0},
    };
    input.UsePad(false); // the remote reads the pad whatever the mode
    for (const auto& c : cases) {
        input.ClearPad();
        input.SetPadButton(c.button, true);
        input.Step();
        ASSERT_EQ(EmulateRemoteStatus(), 1);
        EXPECT_EQ(gRemoteStatus.remoteButtons, c.remote) << c.button;
        EXPECT_EQ(gRemoteStatus.extButtons, c.ext) << c.button;
        EXPECT_EQ(gRemoteStatus.deviceType, kRemoteDeviceClassic);
    }
}

TEST_F(PadStatusTest, RemoteSticksAreUpPositiveAndTriggersScaled)
{
    const float d = Settings::kDefaultDeadzoneLS;
    // The sticks get only a raw value and the triggers below only a filtered one, as each is read
    // from just one of the two.
    input.SetAxis(kPadLeftThumbX, 0.5f, 0.0f);
    input.SetAxis(kPadLeftThumbY, 1.0f, 0.0f); // pushed down
    input.SetAxis(kPadRightThumbY, -1.0f, 0.0f);
    input.SetAxis(kPadLeftTrigger, 0.0f, 0.6f);
    input.SetAxis(kPadRightTrigger, 0.0f, 0.6f);
    input.Step();
    ASSERT_EQ(EmulateRemoteStatus(), 1);
    EXPECT_FLOAT_EQ(gRemoteStatus.leftStickX, (0.5f - d) / (1.0f - d));
    // The record holds the left stick twice, and both copies must agree.
    EXPECT_FLOAT_EQ(gRemoteStatus.stickX, gRemoteStatus.leftStickX);
    EXPECT_FLOAT_EQ(gRemoteStatus.leftStickY, -1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.stickY, -1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.rightStickY, 1.0f);
    // The triggers are scaled to the byte range but stay fractional numbers: 0.6 gives about 153.
    EXPECT_FLOAT_EQ(gRemoteStatus.leftTrigger, 0.6f * 255.0f);
    // The left trigger has a bit in both words, the right one only in the second.
    EXPECT_EQ(gRemoteStatus.remoteButtons, uint32_t(kRemoteZ));
    EXPECT_EQ(gRemoteStatus.extButtons, uint32_t(kExtZL | kExtZR));
}

// A pad that is not bound, or that has fewer buttons and axes than the layout, reads neutral where it has
// nothing.
TEST(PadStatusNeutral, MissingPadOrEntriesReadNeutral)
{
    {
        FakeGameInput input; // no pad bound
        input.UsePad(true);
        input.SetPadButton(kPadA, true);
        input.SetAxis(kPadLeftTrigger, 1.0f, 1.0f);
        input.Step();
        // Fills the record with a pattern, so neutral values can only come from the call itself.
        memset(&gRemoteStatus, 0xAB, sizeof(gRemoteStatus));
        ASSERT_EQ(EmulateRemoteStatus(), 1);
        RemoteStatus neutral{};
        // The device type is written even without a pad; everything else must be zero.
        neutral.deviceType = kRemoteDeviceClassic;
        EXPECT_EQ(memcmp(&gRemoteStatus, &neutral, sizeof(neutral)), 0);
        EmulatePadStatus();
        PadStatus zero{};
        EXPECT_EQ(memcmp(&gPadStatus, &zero, sizeof(zero)), 0);
    }
    {
        // With four buttons and two axes, the right stick and the triggers lie past the end of
        // what the pad has and must read as zero.
        FakeGameInput input(4, 2); // d-pad only, one stick
        input.BindPad();
        input.UsePad(true);
        input.SetPadButton(kPadDpadUp, true);
        input.SetAxis(kPadLeftThumbX, 1.0f, 1.0f);
        input.Step();
        ASSERT_EQ(EmulateRemoteStatus(), 1);
        EXPECT_EQ(gRemoteStatus.remoteButtons, uint32_t(kRemoteUp));
        EXPECT_EQ(gRemoteStatus.extButtons, uint32_t(kExtUp));
        EXPECT_FLOAT_EQ(gRemoteStatus.leftStickX, 1.0f);
        EXPECT_EQ(gRemoteStatus.rightStickX, 0.0f);
        EXPECT_EQ(gRemoteStatus.leftTrigger, 0.0f);
        EmulatePadStatus();
        EXPECT_EQ(gPadStatus.button, kPadButtonUp);
        EXPECT_EQ(gPadStatus.stickX, 127);
        EXPECT_EQ(gPadStatus.triggerR, 0);
    }
    {
        // No source registered: the application reads as inactive.
        memset(&gRemoteStatus, 0x11, sizeof(gRemoteStatus));
        RemoteStatus kept = gRemoteStatus;
        EXPECT_EQ(EmulateRemoteStatus(), 0);
        EXPECT_EQ(memcmp(&gRemoteStatus, &kept, sizeof(kept)), 0);
    }
}

TEST(PadStatusDeadZone, WholeRangeDeadZoneGivesZero)
{
    // Stretching divides by one minus the dead zone: 1 would divide by zero, and 2 would turn a
    // full push into (1 - 2) / (1 - 2) = 1. Both must give 0. A dead zone of 0.25 gives 0.75 /
    // 0.75 = 1, with the sign kept.
    EXPECT_EQ(ApplyStickDeadZone(1.0f, 1.0f), 0.0f);
    EXPECT_EQ(ApplyStickDeadZone(-1.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(ApplyStickDeadZone(-1.0f, 0.25f), -1.0f);
}

} // namespace

// Without the pad in use, the keys and mouse buttons press the pad's buttons in the remote record, on top of
// what a bound pad reports; with the pad in use they reach only the pad status.
TEST(PadStatusKeyboardRemote, KeysPressThePadsButtonsOnlyWhileThePadIsNotInUse)
{
    const struct {
        const char* key;
        uint32_t remote, ext;
    } cases[] = {
        {"KEY_SPACE", kRemoteA, kExtA},        {"KEY_ESCAPE", kRemoteB, kExtB},
        {"KEY_E", kRemoteOne, kExtX},          {"KEY_TAB", kRemoteTwo, kExtY},
        {"KEY_ENTER", kRemotePlus, kExtPlus},  {"KEY_BACKSPACE", kRemoteMinus, kExtMinus},
        {"KEY_LSHIFT", kRemoteZ, kExtZL},      {"KEY_LCONTROL", 0, kExtZR},
    };
    for (const auto& c : cases) {
        for (bool padInUse : {false, true}) {
            // A new fake for each combination, so no key stays held from the one before.
            FakeGameInput input;
            input.BindPad();
            input.UsePad(padInUse);
            // Held in both modes, to show that the keys add to the pad's bits and do not replace
            // them.
            input.SetPadButton(kPadDpadUp, true);
            input.SetKey(uint32_t(KeyCodeByName(c.key)), true);
            input.Step();
            ASSERT_EQ(EmulateRemoteStatus(), 1);
            const uint32_t remote = padInUse ? 0 : c.remote, ext = padInUse ? 0 : c.ext;
            EXPECT_EQ(gRemoteStatus.remoteButtons, kRemoteUp | remote) << c.key << " " << padInUse;
            EXPECT_EQ(gRemoteStatus.extButtons, kExtUp | ext) << c.key << " " << padInUse;
        }
    }
}

TEST(PadStatusKeyboardRemote, StickKeysPushTheirAxisFullyAndLeaveTheOtherToThePad)
{
    FakeGameInput input;
    input.BindPad();
    input.UsePad(false);
    input.SetAxis(kPadLeftThumbX, 1.0f, 1.0f);
    input.SetAxis(kPadRightThumbY, -1.0f, -1.0f);
    // S drives the vertical axis of the left stick and the left arrow the horizontal axis of the
    // right one, so each stick has one axis from a key and one from the pad.
    input.SetKey(uint32_t(KeyCodeByName("KEY_S")), true);
    input.SetKey(uint32_t(KeyCodeByName("KEY_LEFT")), true);
    input.Step();
    ASSERT_EQ(EmulateRemoteStatus(), 1);
    EXPECT_FLOAT_EQ(gRemoteStatus.leftStickX, 1.0f); // the pad's, no key on that axis
    EXPECT_FLOAT_EQ(gRemoteStatus.leftStickY, -1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.stickY, -1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.rightStickX, -1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.rightStickY, 1.0f); // the pad's, up positive

    // Opposite keys of one axis cancel and leave the pad's value.
    input.SetKey(uint32_t(KeyCodeByName("KEY_W")), true);
    // S is still held from above. With W it cancels out, and the centred pad axis shows through as
    // 0.
    input.SetAxis(kPadLeftThumbY, 0.0f, 0.0f);
    input.Step();
    ASSERT_EQ(EmulateRemoteStatus(), 1);
    EXPECT_EQ(gRemoteStatus.leftStickY, 0.0f);
}

TEST(PadStatusKeyboardRemote, MouseButtonsPressAAndBOverTheOutputAreaWithoutAPad)
{
    FakeGameInput input; // no pad bound
    input.UsePad(false);
    input.SetMouseButton(kMouseLayoutLeft, true);
    input.SetMouseButton(kMouseLayoutRight, true);
    int32_t width = 0, height = 0;
    input.OutputSize(&width, &height);
    const struct {
        float x, y;
        // The far corner itself still counts as inside; one unit further does not.
        bool inside;
    } cases[] = {{float(width), float(height), true}, {float(width) + 1.0f, 0.0f, false}, {0.0f, -1.0f, false}};
    for (const auto& c : cases) {
        input.SetPointer(c.x, c.y);
        input.Step();
        ASSERT_EQ(EmulateRemoteStatus(), 1);
        EXPECT_EQ(gRemoteStatus.remoteButtons, c.inside ? uint32_t(kRemoteA | kRemoteB) : 0u) << c.x << " " << c.y;
        EXPECT_EQ(gRemoteStatus.extButtons, c.inside ? uint32_t(kExtA | kExtB) : 0u) << c.x << " " << c.y;
    }
}
