/*
 * Turns pad presses, the pointer wheel and pointer buttons into cursor moves and choices, and
 * reports them through OnDecide or OnSelectionChanged. Update drives it: the timer, window and
 * lists advance first, then ReadInput handles the pad and wheel and UpdateButtons the pointer.
 * Both paths share the category cursor, the open category and the open list's own cursor. While a
 * list is open, its exit row is expressed by two values together, the category cursor on ExitRow
 * and the list cursor at -1, so code that moves onto or off that row must change both.
 */
#include <algorithm>

#include "game2/menu/WmMenuManager.h"
#include "game2/menu/WmMenuWorld.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kMenuInputSoundMove = 397;
constexpr int32_t kMenuInputSoundBack = 396;
constexpr int32_t kMenuEntryUp = 2;
constexpr int32_t kMenuEntryDown = 3;
constexpr int32_t kMenuThrottleFrames = 5;
// Any value at or above the throttle lets a repeat through, so pinning the counter here keeps it
// passing without letting it grow while no direction is pressed.
constexpr int32_t kMenuCounterCap = 10;

// Entries 0 to 5 of the pad map: left, right, up, down, decide, back.
constexpr int32_t kMenuPadMapDefaults[6] = {kGcPadAnyLeft, kGcPadAnyRight, kGcPadAnyUp, kGcPadAnyDown, kGcPadA, kGcPadB};

bool MenuPadTrigger(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

} // namespace

// Runs in Update before the pad is read, so a change made to padMap elsewhere lasts only until the
// next Update.
void WmMenuManager::ResetPadMap()
{
    for (int32_t e = 0; e < kPadMapEntries; ++e) {
        for (int32_t& button : padMap[e])
            button = -1;
        if (e < 6)
            padMap[e][0] = kMenuPadMapDefaults[e];
    }
}

bool WmMenuManager::PadPulse(int32_t entry) const
{
    for (int32_t button : padMap[entry]) {
        if (button >= 0 && button < kGcPadButtonCount && GcPad::State().buttons[button].repeat != 0)
            return true;
    }
    return false;
}

void WmMenuManager::Update()
{
    // A click sets the count to 10; the tenth Update after it reaches 0 and clears inputLock
    // before that frame's buttons run.
    if (inputLockFrames > 0)
        --inputLockFrames;
    if (inputLockFrames == 0)
        inputLock = 0;
    ResetPadMap();
    timer.Advance();
    confirmWindow.Update();
    categoryList.Update(openProgress);
    for (std::unique_ptr<WmItemColumn>& list : itemLists)
        list->Update(openProgress);
    pointerTracker.Update();
    if (++repeatCounter >= kMenuThrottleFrames)
        repeatCounter = kMenuCounterCap;
    if (inputEnabled == 1 && !confirmWindow.IsOpen())
        ReadInput();
    if (IsInteractive())
        UpdateButtons();
    BuildHeader();
}

// A new direction passes at once; the same one must wait until the counter is back at 5. After a
// move sets it to 0, the next four Updates leave it at 1 to 4 and block, and the fifth passes.
// Releasing the pad does not reset lastDirection, so quick taps the same way are throttled too.
bool WmMenuManager::TakeMove(int32_t direction, float wheel)
{
    if (PadPulse(direction)) {
        if (lastDirection != direction) {
            lastDirection = direction;
            repeatCounter = 0;
            return true;
        }
        if (repeatCounter >= kMenuThrottleFrames) {
            repeatCounter = 0;
            return true;
        }
        // Held back by the throttle: as if not pressed, so the wheel still counts.
    }
    return direction == kMenuEntryDown ? wheel < 0.0f : wheel > 0.0f;
}

void WmMenuManager::OpenList(int32_t category)
{
    if (category < 0 || category >= kMaxCategories)
        return;
    categoryList.openCategory = category;
    categoryList.BeginListOpen(category);
    itemLists[category]->Open();
}

void WmMenuManager::CloseList()
{
    // Copied first because openCategory becomes -1 below, while the cursor and BeginListClose
    // still need the old index.
    const int32_t open = categoryList.openCategory;
    if (open >= 0 && open < kMaxCategories)
        itemLists[open]->Close();
    categoryList.cursor = open;
    categoryList.lastCategory = open;
    categoryList.openCategory = -1;
    categoryList.BeginListClose(open);
}

// Treats the item rows and the exit row as one ring: with three rows, down goes 0, 1, 2, exit, 0,
// and up runs the other way. Moves are ignored until the list's state is kShown.
void WmMenuManager::MoveInList(bool down)
{
    const int32_t open = categoryList.openCategory;
    if (open < 0 || open >= kMaxCategories)
        return;
    WmItemColumn& list = *itemLists[open];
    if (list.State() != WmItemColumn::kShown)
        return;
    const int32_t last = list.RowCount() - 1;
    const int32_t cursor = list.Cursor();
    if (categoryList.cursor == categoryList.ExitRow()) {
        categoryList.cursor = open;
        list.SetCursor(down ? 0 : last);
        PlayMenuSound(kMenuInputSoundMove);
    } else if (down && cursor == last) {
        if (categoryList.cursor != -1) {
            categoryList.cursor = categoryList.ExitRow();
            PlayMenuSound(kMenuInputSoundMove);
        }
        list.SetCursor(-1);
    } else if (!down && cursor == 0) {
        categoryList.cursor = categoryList.ExitRow();
        PlayMenuSound(kMenuInputSoundMove);
        list.SetCursor(-1);
    } else if (down) {
        if (cursor != -1) {
            list.SetCursor(cursor + 1 > last ? 0 : cursor + 1);
            PlayMenuSound(kMenuInputSoundMove);
        }
    } else {
        list.SetCursor(cursor - 1 < 0 ? last : cursor - 1);
        PlayMenuSound(kMenuInputSoundMove);
    }
}

void WmMenuManager::ReadInput()
{
    WmMenuWorld& world = GetWmMenuWorld();
    // The selection before any move, kept for OnDecide and for the change test at the end.
    // GetSelection writes nothing when no list is open, so item0 then stays -1.
    int32_t row0 = categoryList.cursor, item0 = -1;
    GetSelection(&row0, &item0);

    const float wheel = world.PointerWheel();
    bool down = TakeMove(kMenuEntryDown, wheel);
    // Up is asked only when down did not move, because TakeMove also rewrites lastDirection and
    // the counter.
    bool up = !down && TakeMove(kMenuEntryUp, wheel);
    const bool moved = down || up;
    const bool listOpen = ListOpen();
    if (moved && !listOpen) {
        if (categoryList.DrawnOpenProgress() == 1.0f && categoryList.cursor != -1) {
            if (down)
                categoryList.CursorNext();
            else
                categoryList.CursorPrev();
        }
    } else if (moved) {
        MoveInList(down);
    }

    bool decided = false;
    // A move suppresses confirm and cancel in the same frame, so row0 and item0 are still the
    // current selection whenever something is decided.
    const bool confirmPressed = !moved && MenuPadTrigger(kGcPadConfirm);
    const bool onExit = categoryList.cursor == categoryList.ExitRow();
    if (confirmPressed) {
        if (!CanDecide(categoryList.cursor) || !world.InputAllowed()) {
            PlayMenuSound(kMenuInputSoundBack);
        } else {
            decided = true;
            if (!listOpen && onExit) {
                categoryList.Close();
                PlayMenuSound(kMenuInputSoundBack);
            } else if (!listOpen) {
                OpenList(categoryList.cursor);
            } else if (onExit) {
                CloseList();
                PlayMenuSound(kMenuInputSoundBack);
            }
        }
    } else if (!moved && MenuPadTrigger(kGcPadCancel) && world.InputAllowed()) {
        // Cancel works in two steps: the first press jumps to the exit row, and a press there
        // closes the list or the menu.
        PlayMenuSound(kMenuInputSoundBack);
        if (!listOpen && onExit) {
            categoryList.Close();
            decided = true;
        } else if (!listOpen) {
            categoryList.SelectExitRow();
        } else if (onExit) {
            CloseList();
            decided = true;
        } else {
            categoryList.SelectExitRow();
            const int32_t open = categoryList.openCategory;
            if (open >= 0 && open < kMaxCategories)
                itemLists[open]->SetCursor(-1);
        }
    }

    // The values from before the action are passed, since OpenList and CloseList have already
    // changed the state. Opening a category reports item -1; leaving a list of three rows through
    // its exit row reports the open category with item 3.
    if (decided) {
        OnDecide(row0, item0);
        return;
    }
    int32_t row = categoryList.cursor, item = -1;
    GetSelection(&row, &item);
    if (row != row0 || item != item0)
        OnSelectionChanged(row, item);
}

void WmMenuManager::UpdateButtons()
{
    const bool open = (kind == kKindShop || kind == kKindCloset || kind == kKindCat) && ListOpen();
    // The group is picked once, before the loops, so a click that opens or closes the list does
    // not switch groups halfway through.
    PointerButton* group = open ? OpenGroup() : ClosedGroup();
    const int32_t size = open ? OpenGroupSize() : ClosedGroupSize();
    if (group == nullptr)
        return;
    for (int32_t i = size - 1; i >= 0; --i)
        group[i].UpdatePress();
    for (int32_t i = size - 1; i >= 0; --i)
        group[i].FireIfClicked();
}

// Acts on the row under the cursor, not on the clicked button's index, which is ignored;
// OnButtonHover is what brings the cursor to the pointer.
void WmMenuManager::OnButtonClick(int32_t, int32_t, bool isCategory)
{
    if (confirmWindow.IsOpen() || !CanDecide(categoryList.cursor))
        return;
    const bool wasOpen = ListOpen();
    const bool onExit = categoryList.cursor == categoryList.ExitRow();
    if (isCategory && !wasOpen) {
        if (onExit) {
            categoryList.Close();
            PlayMenuSound(kMenuInputSoundBack);
        } else {
            OpenList(categoryList.cursor);
            inputLock = 1;
            inputLockFrames = kInputLockFrames;
        }
    } else if ((kind == kKindShop || kind == kKindCloset || kind == kKindCat) && wasOpen && onExit) {
        // Unlike the pad path, closing a list by pointer returns without calling OnDecide.
        CloseList();
        inputLock = 1;
        inputLockFrames = kInputLockFrames;
        PlayMenuSound(kMenuInputSoundBack);
        return;
    }
    int32_t row = categoryList.cursor, item = -1;
    // Uses the state from before the click, so a click that has just opened a list still reports
    // item -1.
    if (wasOpen)
        GetSelection(&row, &item);
    OnDecide(row, item);
}

void WmMenuManager::OnButtonHover(int32_t, int32_t index, bool isCategory)
{
    if (confirmWindow.IsOpen())
        return;
    // A resting pointer does not take the cursor, except while the input lock after a list opened or
    // closed runs.
    if (pointerTracker.movedSquared <= 1.0f && inputLock == 0)
        return;
    if (isCategory && !ListOpen()) {
        if (categoryList.cursor != index) {
            categoryList.cursor = index;
            PlayMenuSound(kMenuInputSoundMove);
        }
        return;
    }
    const int32_t open = categoryList.openCategory;
    if (open < 0 || open >= kMaxCategories)
        return;
    WmItemColumn& list = *itemLists[open];
    // Buttons count visible rows, so the scroll offset is added: button 2 with an offset of 5
    // means row 7. An index equal to the row count stands for the exit button instead.
    const int32_t target = index + list.ScrollOffset();
    const int32_t cursor = list.Cursor();
    if (cursor == target || (cursor == -1 && index == list.RowCount()))
        return;
    if (index == list.RowCount()) {
        categoryList.SelectExitRow();
        list.SetCursor(-1);
    } else {
        categoryList.cursor = open;
        list.SetCursor(target);
        PlayMenuSound(kMenuInputSoundMove);
    }
    int32_t row = categoryList.cursor, item = -1;
    GetSelection(&row, &item);
    OnSelectionChanged(row, item);
}
