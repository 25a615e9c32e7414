/*
 * Takes one pad from a fake XInput state through XInputPad and the frame's readers into both
 * console records, which checks that the button order and axis directions agree along the whole
 * path.
 */
#include <gtest/gtest.h>

#include "console/pad/PadStatus.h"
#include "engine/input/InputWindowState.h"
#include "engine/input/XInputPad.h"
#include "support/engine/FakeGameInput.h"
#include "support/FakeXInputPads.h"

namespace {

// An XInput pad bound to the frame's pad readers fills both records in the layout they expect.
TEST(PadStatusXInput, XInputPadFillsBothRecords)
{
    // The query is global, so the previous one is kept and put back at the end.
    WindowActiveQuery previous = SetWindowActiveQuery([] { return true; });
    FakeXInputPads pads;
    uint32_t id = pads.Plug();
    pads[id].state.wButtons = 0x1000 | 0x0100; // A, left shoulder
    pads[id].state.sThumbLX = 32767;
    pads[id].state.sThumbLY = 32767; // up
    pads[id].state.bRightTrigger = 255;

    ComPtr<XInputPad> pad(new XInputPad(0));
    pad->Update(FakeGameInput::kFrame); // connects
    pad->Update(FakeGameInput::kFrame); // reads
    FakeGameInput input;
    input.UsePad(true);
    input.frame.padButtons.SetDevice(pad.Get());
    input.frame.padAxes.SetDevice(pad.Get());
    input.Step();

    ASSERT_EQ(EmulateRemoteStatus(), 1);
    EXPECT_EQ(gRemoteStatus.remoteButtons, uint32_t(kRemoteA));
    // The right trigger arrives as the ZR bit; the left shoulder appears only in this word.
    EXPECT_EQ(gRemoteStatus.extButtons, uint32_t(kExtA | kExtL | kExtZR));
    EXPECT_FLOAT_EQ(gRemoteStatus.leftStickX, 1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.leftStickY, 1.0f);
    EXPECT_FLOAT_EQ(gRemoteStatus.rightTrigger, 255.0f);
    EmulatePadStatus();
    // R comes from the trigger at 255; the left shoulder has no bit in this record.
    EXPECT_EQ(gPadStatus.button, kPadButtonA | kPadButtonR);
    EXPECT_EQ(gPadStatus.stickX, 127);
    EXPECT_EQ(gPadStatus.stickY, 127);
    EXPECT_EQ(gPadStatus.triggerR, 255);
    SetWindowActiveQuery(previous);
}

} // namespace
