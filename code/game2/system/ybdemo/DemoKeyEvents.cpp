/*
 * Turns an open input window of the event tracks into a prompt and a pad test, run once per frame.
 * The first frame of a window arms the event and shows the prompt, and later frames only test the
 * input. Once it is made, tracks and objects jump together to the next whole frame.
 */
#include "game2/system/ybdemo/DemoKeyEvents.h"

#include "game2/system/ybdemo/DemoEventTracks.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kNoGesture = 7;
constexpr int32_t kNoMainTaskButton = 20;

bool Held(int32_t record)
{
    return GcPad::State().buttons[record].hold != 0;
}

bool Pressed(int32_t record)
{
    return GcPad::State().buttons[record].trigger != 0;
}

// The four face-button codes: a press of the first record while the first counter is low, else of the
// second while the second is.
struct FaceCode {
    int32_t iconKind;
    int32_t firstRecord;
    int32_t secondRecord;
};
// Indexed by code - 1: code 1 shows icon 3 and accepts record 16 or 12.
constexpr FaceCode kFaceCodes[4] = {{3, 16, 12}, {1, 15, 11}, {0, 14, 10}, {2, 13, 9}};

// Key guides of the codes 20 to 23 and the button each waits for.
constexpr int32_t kGuideOfCode[4] = {4, 5, 6, 7};
constexpr int32_t kButtonOfCode[4] = {25, 26, 22, 23};

void ShowPrompt(int32_t code, DemoKeyEventHost& host)
{
    if (code >= 1 && code <= 4)
        host.ShowBattleIcon(kFaceCodes[code - 1].iconKind);
    else if (code == 10) {
        host.ResetPadInput();
        host.HideBattleIcon();
    } else if (code >= 20 && code <= 23)
        host.ShowKeyGuide(kGuideOfCode[code - 20]);
    else if (code == 29)
        host.ShowKeyGuide(9);
    else if (code == 30)
        host.ShowBattleIconValues(1, 1);
    else if (code == 31)
        host.ShowBattleIconValues(2, 2);
}

bool InputMade(int32_t code, DemoKeyEventHost& host)
{
    if (code >= 1 && code <= 4) {
        host.SetShakeGain(1.0f);
        const FaceCode& face = kFaceCodes[code - 1];
        // Both limits mean the same, a count of 0 or 1. Each counter gates its own record, so a
        // high count on one still leaves the other usable.
        return (host.PressCount(0) < 2 && Pressed(face.firstRecord)) ||
               (host.PressCount(1) <= 1 && Pressed(face.secondRecord));
    }
    if (code == 10)
        return host.PressCount(1) >= 3 || host.PressCount(0) != 0;
    if (code >= 20 && code <= 23)
        return Held(kButtonOfCode[code - 20]);
    if (code == 29)
        return Held(20) && Held(21) && Held(22) && Held(23);
    if (code == 30 || code == 31)
        return host.GestureState(0) != kNoGesture && host.GestureState(1) != kNoGesture;
    return false;
}

} // namespace

void DemoKeyEvents::Update(DemoEventTracks& tracks, DemoKeyEventHost& host)
{
    if (!tracks.inputWindowOpen) {
        if (host.HasMainTask() && host.HasPlayer()) {
            host.ClearPrompts();
            if (host.KeyEventArmed())
                host.CloseKeyGuide();
            host.SetKeyEventArmed(false);
        }
        return;
    }
    const int32_t code = tracks.inputCode;
    host.SetKeyEventCode(code);
    bool made;
    // Without the MAIN task no prompt is shown, and one fixed button answers every code.
    if (!host.HasMainTask()) {
        made = Held(kNoMainTaskButton);
    } else {
        // The armed flag keeps the prompt from being put up again on every frame of the window.
        if (!host.KeyEventArmed()) {
            host.SetKeyEventArmed(true);
            ShowPrompt(code, host);
        }
        made = InputMade(code, host);
    }
    if (!made)
        return;
    // Marked before the jump, so that reads at the new time already take the after-input channel.
    tracks.MarkInputDone();
    const int32_t time = tracks.TimeAsInt();
    host.RequestSeek(float(100 - time % 100) / 100.0f);
    // At time 1234 the skipped fraction is 0.66 and the target 1300; at exactly 1200 a full frame
    // is skipped, also to 1300. The 64-bit step keeps the sum from overflowing near the top of the
    // range.
    const float next = float((int64_t(time) / 100 + 1) * 100);
    tracks.JumpTo(next);
    host.SeekObjects(next);
    host.SetSpeed(1.0f);
}
