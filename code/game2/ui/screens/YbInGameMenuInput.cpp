/*
 * Turns pad, pointer and wheel input into cursor moves, setting changes and closing requests. The
 * static tables give the item a direction leads to; the Move, Decide and Back methods apply them,
 * play the sound and call ClosePage where the page must change. previousItem remembers where the
 * cursor came from, so DATA can return to the row it was left on. Setting changes go into the
 * snapshot first and ApplySettings then writes them to the game.
 */
#include "game2/ui/screens/YbInGameMenu.h"

#include "game2/ui/screens/PauseMenuWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kPauseSoundMove = 397;
constexpr int32_t kPauseSoundBack = 396;
constexpr int32_t kPauseSoundDecide = 395;
constexpr int32_t kPauseSoundSwitch = 411;
constexpr int32_t kPauseSoundMapOn = 410;
constexpr int32_t kPauseRumbleFrames = 6;

// The pad's logical buttons the menu reads.
constexpr int32_t kPausePadLeft = kGcPadAnyLeft;
constexpr int32_t kPausePadRight = kGcPadAnyRight;
constexpr int32_t kPausePadDown = kGcPadAnyDown;
constexpr int32_t kPausePadUp = kGcPadAnyUp;
constexpr int32_t kPausePadDecide = kGcPadA;
constexpr int32_t kPausePadBack = kGcPadB;
constexpr int32_t kPausePadClose = kGcPadStartAgain;

bool PausePressed(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

bool PauseRepeating(int32_t button)
{
    return GcPad::State().buttons[button].repeat != 0;
}

void PausePlay(int32_t sound)
{
    GetPauseMenuWorld().PlaySound(sound);
}

} // namespace

// Tabs form a ring that skips the rows of their pages, the configuration rows form a ring of their
// own, and the data rows stop at the last one. Other items, such as NO and YES, map to themselves.
// UpOf must mirror each change made here.
int32_t YbInGameMenu::DownOf(int32_t at)
{
    switch (at) {
    case kMap:
        return kStatus;
    case kStatus:
        return kData;
    case kData:
        return kConfig;
    case kLastDataRow:
        return kLastDataRow;
    case kConfig:
        return kTitle;
    case kDefaultRow:
        return kMusicRow;
    case kTitle:
        return kClose;
    case kClose:
        return kMap;
    default:
        if ((at >= kFirstDataRow && at < kLastDataRow) || (at >= kMusicRow && at < kDefaultRow))
            return at + 1;
        return at;
    }
}

int32_t YbInGameMenu::UpOf(int32_t at)
{
    switch (at) {
    case kMap:
        return kClose;
    case kStatus:
        return kMap;
    case kData:
        return kStatus;
    case kFirstDataRow:
        return kFirstDataRow;
    case kConfig:
        return kData;
    case kMusicRow:
        return kDefaultRow;
    case kTitle:
        return kConfig;
    case kClose:
        return kTitle;
    default:
        if ((at > kFirstDataRow && at <= kLastDataRow) || (at > kMusicRow && at <= kDefaultRow))
            return at - 1;
        return at;
    }
}

// Rows lead to their own tab, NO and YES to TITLE SCREEN, and a tab to CLOSE. It thus takes two
// presses to close the menu from a tab and three from a row.
int32_t YbInGameMenu::BackOf(int32_t at)
{
    if (IsDataRow(at))
        return kData;
    if (at >= kMusicRow && at <= kDefaultRow)
        return kConfig;
    if (at == kNo || at == kYes)
        return kTitle;
    if (at == kMap || at == kStatus || at == kData || at == kConfig || at == kTitle || at == kClose)
        return kClose;
    return at;
}

// The ranges are tested in rising order, so each test relies on the ones before it. CLOSE (27)
// lies between TITLE SCREEN (26) and its answers (28, 29), hence its own test ahead of the final
// 4.
int32_t YbInGameMenu::TabRowOf(int32_t at)
{
    if (at <= 1)
        return 0;
    if (at <= 3)
        return 1;
    if (at <= 16)
        return 2;
    if (at <= kDefaultRow)
        return 3;
    if (at == kClose)
        return 5;
    return 4;
}

bool YbInGameMenu::IsTab(int32_t at)
{
    return at == kMap || at == kStatus || at == kData || at == kConfig || at == kTitle || at == kClose;
}

void YbInGameMenu::RunButtonGroup(PointerButton* buttons, int32_t count)
{
    // Two passes, so no click fires before UpdatePress has run for every button of the group.
    for (int32_t i = count - 1; i >= 0; --i)
        buttons[i].UpdatePress();
    for (int32_t i = count - 1; i >= 0; --i)
        buttons[i].FireIfClicked();
}

void YbInGameMenu::RunTabButtons()
{
    RunButtonGroup(tabButtons, kTabs);
}

void YbInGameMenu::OnHover(int32_t group, int32_t index)
{
    if (group == 0) {
        // Without this a pointer resting on a tab would pull the cursor back after each pad move.
        if (PointerMoved())
            HoverTab(index);
    } else if (group == 1) {
        if (PointerMoved())
            item = index == 0 ? kYes : kNo;
    } else {
        // Not held back by pointer movement, because the wheel must work while the pointer rests
        // on a level row; the row change inside makes that test itself.
        HoverConfigRow(index);
    }
}

void YbInGameMenu::OnPress(int32_t group, int32_t index)
{
    if (window.state != kWindowShown)
        return;
    if (group == 0) {
        // The other tabs need no press, as hovering already opens their pages.
        if (index == kTabs - 1) {
            PausePlay(kPauseSoundBack);
            StartClosing();
            ClosePage();
        }
    } else if (group == 1) {
        if (index == 0)
            ReturnToTitle();
    } else {
        // Rows 2..6 are switches 0..4, so row 4 toggles switch 2, the mini map.
        if (index >= 2 && index <= 6)
            ToggleSwitch(index - 2);
        else if (index == 7)
            ResetSettings();
        ApplySettings();
    }
}

void YbInGameMenu::HoverTab(int32_t tab)
{
    int32_t target = item;
    switch (tab) {
    case 0:
        if (mapAvailable == 0 || item == kMap)
            return;
        target = kMap;
        break;
    case 1:
        target = kStatus;
        break;
    case 2:
        // Hovering DATA goes straight to its first row, so both the tab and that row count as
        // being there already; otherwise the page would close and reopen while the pointer moves
        // over the tab.
        if (dataAvailable == 0 || item == kData || item == kFirstDataRow)
            return;
        target = kFirstDataRow;
        break;
    case 3:
        target = kConfig;
        break;
    case 4:
        target = kTitle;
        break;
    default:
        target = kClose;
        break;
    }
    if (target == item)
        return;
    PausePlay(kPauseSoundMove);
    previousItem = item;
    item = target;
    scroll = scrollTarget = 0.0f;
    ClosePage();
    if (target == kMap) {
        // Starts the slide and the closing of the display's map at once; Update repeats both later
        // in the same frame.
        StepSlide();
        HandOverMiniMap();
    }
}

void YbInGameMenu::HoverConfigRow(int32_t row)
{
    if (row == 0 || row == 1) {
        const float wheel = GetPauseMenuWorld().PointerWheel();
        int32_t* level = row == 0 ? &musicLevel : &effectLevel;
        if (wheel < 0.0f)
            SetLevel(level, -1);
        else if (wheel > 0.0f)
            SetLevel(level, 1);
        ApplySettings();
    }
    if (PointerMoved() && item != kMusicRow + row) {
        PausePlay(kPauseSoundMove);
        previousItem = item;
        item = kMusicRow + row;
    }
}

// One chain, so a frame carries out one action at most and earlier tests win: the close button
// beats the directions, and the wheel is read only when no button acted.
void YbInGameMenu::ReadPad()
{
    if (PausePressed(kPausePadClose)) {
        StartClosing();
        previousItem = item;
        item = kClose;
        ClosePage();
    } else if (PauseRepeating(kPausePadDown)) {
        MoveDown();
    } else if (PauseRepeating(kPausePadUp)) {
        MoveUp();
    } else if (PausePressed(kPausePadDecide)) {
        Decide();
    } else if (PausePressed(kPausePadBack)) {
        Back();
    } else if (PausePressed(kPausePadLeft)) {
        StepLeft();
    } else if (PausePressed(kPausePadRight)) {
        StepRight();
    } else if (page.state == 7 && IsDataRow(item)) {
        // The wheel walks the data rows as the pad does.
        const float wheel = GetPauseMenuWorld().PointerWheel();
        if (wheel < 0.0f)
            MoveDown();
        else if (wheel > 0.0f)
            MoveUp();
    }
}

void YbInGameMenu::MoveDown()
{
    // The last row leads to itself, so the press stays silent.
    if (item != kLastDataRow)
        PausePlay(kPauseSoundMove);
    previousItem = item;
    item = DownOf(item);
    Land();
}

void YbInGameMenu::MoveUp()
{
    if (item != kFirstDataRow)
        PausePlay(kPauseSoundMove);
    previousItem = item;
    item = UpOf(item);
    Land();
}

// Moving between configuration rows matches neither branch and leaves the page as it is. For data
// rows the target counts in rows: row item 8 gives 3, and StepEases moves scroll there over the
// next frames.
void YbInGameMenu::Land()
{
    if (IsTab(item)) {
        scroll = scrollTarget = 0.0f;
        ClosePage();
    } else if (IsDataRow(item)) {
        scrollTarget = float(item - kFirstDataRow);
    }
}

void YbInGameMenu::Decide()
{
    switch (item) {
    case kData:
        if (dataAvailable == 0)
            break;
        PausePlay(kPauseSoundDecide);
        // Leaving row 8 with Back sets previousItem to 8, so deciding on DATA again returns to row
        // 8. Coming from another tab, the cursor starts at the first row.
        if (IsDataRow(previousItem)) {
            item = previousItem;
            previousItem = kData;
        } else {
            previousItem = kData;
            item = kFirstDataRow;
        }
        break;
    case kConfig:
        PausePlay(kPauseSoundDecide);
        item = kMusicRow;
        break;
    case kDefaultRow:
        ResetSettings();
        break;
    case kTitle:
        PausePlay(kPauseSoundDecide);
        // The cursor starts on NO, so pressing decide twice does not leave for the title.
        item = kNo;
        break;
    case kClose:
        PausePlay(kPauseSoundBack);
        StartClosing();
        ClosePage();
        break;
    case kYes:
        ReturnToTitle();
        break;
    case kNo:
        Back();
        break;
    default:
        break;
    }
}

void YbInGameMenu::Back()
{
    PausePlay(kPauseSoundBack);
    // Must be tested before item changes: Back from any other tab lands on CLOSE, and testing
    // afterwards would close the menu on that first press.
    if (item == kClose)
        StartClosing();
    previousItem = item;
    item = BackOf(item);
    if (item == kClose || item == kMap)
        ClosePage();
}

// Left lowers a level, switches on and selects YES; right does the opposite. Both set a fixed
// value instead of toggling, so pressing the same side again changes nothing. Items without a
// setting return before ApplySettings.
void YbInGameMenu::StepLeft()
{
    if (item == kNo || item == kYes) {
        if (item != kYes)
            PausePlay(kPauseSoundMove);
        item = kYes;
        return;
    }
    if (item == kMusicRow || item == kEffectsRow)
        SetLevel(item == kMusicRow ? &musicLevel : &effectLevel, -1);
    else if (item >= kSubtitlesRow && item <= kInvertYRow)
        SetSwitch(item - kSubtitlesRow, true);
    else
        return;
    ApplySettings();
}

void YbInGameMenu::StepRight()
{
    if (item == kNo || item == kYes) {
        if (item != kNo)
            PausePlay(kPauseSoundMove);
        item = kNo;
        return;
    }
    if (item == kMusicRow || item == kEffectsRow)
        SetLevel(item == kMusicRow ? &musicLevel : &effectLevel, 1);
    else if (item >= kSubtitlesRow && item <= kInvertYRow)
        SetSwitch(item - kSubtitlesRow, false);
    else
        return;
    ApplySettings();
}

// At 0 or kMaxLevel a further step is ignored without a sound.
void YbInGameMenu::SetLevel(int32_t* level, int32_t delta)
{
    if (delta < 0 && *level > 0) {
        PausePlay(kPauseSoundSwitch);
        --*level;
    } else if (delta > 0 && *level < kMaxLevel) {
        PausePlay(kPauseSoundSwitch);
        ++*level;
    }
}

void YbInGameMenu::SetSwitch(int32_t s, bool on)
{
    const uint8_t value = on ? 1 : 0;
    // Vibration skips the comparison with the old value: choosing on again repeats the sound and
    // the test rumble.
    if (s == kVibration) {
        PausePlay(kPauseSoundSwitch);
        switches[s] = value;
        if (on) {
            StartTestRumble();
        } else if (GcPad::IsRumbleEnabled()) {
            GcPad::SetRumbleEnabled(false);
            GcPad::UpdateRumble();
        }
        return;
    }
    if (switches[s] != value)
        PausePlay(s == kMiniMap && on ? kPauseSoundMapOn : kPauseSoundSwitch);
    switches[s] = value;
}

void YbInGameMenu::ToggleSwitch(int32_t s)
{
    const bool on = switches[s] == 0;
    // Goes through SetSwitch because the pad's rumble must change along with the snapshot; the
    // other switches only need their value flipped here.
    if (s == kVibration) {
        SetSwitch(s, on);
        return;
    }
    PausePlay(s == kMiniMap && on ? kPauseSoundMapOn : kPauseSoundSwitch);
    switches[s] = on ? 1 : 0;
}

void YbInGameMenu::StartTestRumble()
{
    // Rumble has to be enabled before the start below, or the test would stay still when vibration
    // was off until now.
    if (!GcPad::IsRumbleEnabled()) {
        GcPad::SetRumbleEnabled(true);
        GcPad::UpdateRumble();
    }
    // The pad layer starts the motor only while rumble is enabled and the device allows it.
    GcPad::StartRumble(kPauseRumbleFrames);
}
