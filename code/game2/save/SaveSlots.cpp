/*
 * Finds the last saved slot, moves the selection over the list and turns a slot record into the
 * texts of its row. Navigate and Wheel change the row or set a new target top, and Scroll, run
 * once per frame, brings top to that target. The scroll timer serves both: it counts up while the
 * list moves and down while a repeat delay runs. DescribeSlot only reads the record and leaves
 * texts that do not apply at -1.
 */
#include "game2/save/SaveSlots.h"

#include <cstdio>

#include "game2/save/SaveFile.h"

int32_t LastSavedSlot(const SaveImage* image)
{
    if (image == nullptr)
        return -2;
    for (int32_t i = 0; i < kSaveSlotCount; ++i) {
        if (image->SlotState(i) == kSlotSavedLast)
            return i;
    }
    return -1;
}

int32_t SlotCursor::RepeatDelay() const
{
    if (holdCount < 5)
        return 10;
    return holdCount < 8 ? 4 : 1;
}

void SlotCursor::MoveOnto(int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        // A scroll already under way blocks every step, since row and top would otherwise be
        // changed against an old target.
        const bool scrolling = targetTop != top;
        if (row == kRows - 1) {
            if (top != kLastTop && !scrolling) {
                // From a fresh cursor, n = 5 takes two row steps and three scroll steps: row 2,
                // top 3, selected 5. From elsewhere n counts steps from the present position.
                targetTop += 1;
                top = targetTop;
                selected = top + kRows - 1;
            }
        } else if (!scrolling) {
            row += 1;
            selected = top + row;
        }
    }
}

bool SlotCursor::Navigate(bool up, bool down)
{
    if (!up && !down) {
        holdCount = 0;
        return false;
    }
    if (scrollTimer != 0)
        return false;
    ++holdCount;
    bool moved = false;
    bool rowMove = false;
    // Up wins when both directions are held.
    if (up) {
        if (row == 0) {
            if (top > 0) {
                // Only the target moves here. The selection follows it at once, while top stays
                // behind until Scroll lands, so the list can be drawn sliding.
                targetTop -= 1;
                selected = targetTop + row;
                moved = true;
            }
        } else {
            row -= 1;
            selected = top + row;
            moved = rowMove = true;
        }
    } else if (row == kRows - 1) {
        if (top < kLastTop) {
            targetTop += 1;
            selected = targetTop + row;
            moved = true;
        }
    } else {
        row += 1;
        selected = top + row;
        moved = rowMove = true;
    }
    // A list move leaves the timer at 0 because Scroll counts it up from there; setting the delay
    // now would end the scroll almost at once.
    if (rowMove)
        scrollTimer = RepeatDelay();
    return moved;
}

bool SlotCursor::Wheel(bool up)
{
    constexpr int32_t kWheelDelay = 10;
    if (up) {
        // At the top of the list the wheel does nothing, not even move within the page.
        if (top <= 0 || targetTop <= 0)
            return false;
        if (row == 0) {
            targetTop -= 1;
            selected = targetTop + row;
        } else {
            row -= 1;
            scrollTimer = kWheelDelay;
            selected = top + row;
        }
        return true;
    }
    if (targetTop >= kLastTop)
        return false;
    if (row == kRows - 1) {
        // Reached with a target below the last top while the list is still scrolling up from its
        // end; the notch is dropped until that scroll lands.
        if (top == kLastTop)
            return false;
        targetTop += 1;
        selected = targetTop + row;
    } else {
        row += 1;
        scrollTimer = kWheelDelay;
        selected = top + row;
    }
    return true;
}

void SlotCursor::Scroll()
{
    if (targetTop != top) {
        scrollTimer += 1;
        if (scrollTimer >= RepeatDelay()) {
            top = targetTop;
            scrollTimer = 0;
        }
    } else if (scrollTimer > 0) {
        scrollTimer -= 1;
    }
}

float SlotCursor::ScrollOffset(float rowHeight) const
{
    // Grows from 0 as the timer counts up. With rows 40 apart, a delay of 10 and a target one
    // below top, a timer of 5 gives 20.
    return rowHeight / float(RepeatDelay()) * float(targetTop - top) * float(scrollTimer);
}

int32_t PlaceText(int32_t placeCode)
{
    static constexpr int32_t kPlaces[][2] = {{15, 15}, {18, 16}, {24, 17}, {27, 18}, {30, 19},
                                             {35, 21}, {38, 22}, {44, 25}, {50, 27}, {54, 28}};
    for (const auto& place : kPlaces) {
        if (place[0] == placeCode)
            return place[1];
    }
    return 30;
}

std::string FormatPlayTime(uint64_t units)
{
    // 22,350,000 units are 3725 seconds, shown as 01:02:05.
    const float seconds = float(units) / 6000.0f;
    constexpr float kHundredHours = 100.0f * 3600.0f;
    // Compared as a float first: a stored count can be far beyond what an integer of seconds holds.
    if (!(seconds < kHundredHours))
        return "99:59:59";
    const int32_t whole = int32_t(seconds);
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole % 3600 / 60, whole % 60);
    return text;
}

SlotRowView DescribeSlot(const uint8_t* record, int32_t index)
{
    SlotRowView view;
    view.slotNumber = index + 1;
    // Read before the empty test, so an empty slot can show the clear mark too.
    if (record[kSlotClearMarkOffset] != 0)
        view.clearText = 31;
    view.used = LoadSaveWord(record + kSlotStateOffset) != kSlotEmpty;
    if (!view.used) {
        view.emptyText = 9;
        return view;
    }
    view.numberText = 10;
    view.number = int32_t(LoadSaveWord(record + kSlotNumberOffset));
    view.placeText = PlaceText(int32_t(LoadSaveWord(record + kSlotPlaceOffset)));
    const int32_t difficulty = int32_t(LoadSaveWord(record + kSlotDifficultyOffset));
    // Values 0 to 2 give texts 167 to 169; any other word from the record leaves the text at -1
    // rather than naming an unrelated one.
    if (difficulty >= 0 && difficulty <= 2)
        view.difficultyText = 167 + difficulty;
    view.playTime = FormatPlayTime(LoadSaveWord64(record + kSlotPlayTimeOffset));
    return view;
}
