#pragma once
// The slots of the save image as the save menu shows and moves over them: the last saved slot, the
// selection cursor over the three visible rows, and what a slot's row shows.
#include <cstdint>
#include <string>

class SaveImage;

// The first slot whose state is 2; -1 when none has it; -2 without an image.
int32_t LastSavedSlot(const SaveImage* image);

// The cursor over the 51 slots, three rows visible. selected = top + row once a scroll has finished
// (target top + row while it runs).
struct SlotCursor {
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kLastTop = 48;

    int32_t selected = 0;
    int32_t row = 0;
    int32_t top = 0;
    int32_t targetTop = 0;
    int32_t scrollTimer = 0; // non-zero while the list scrolls or a repeat delay runs
    int32_t holdCount = 0;   // moves made while a direction is held

    // Frames a move waits, and a scroll lasts, for the current hold count: 10, 4 from 5 on, 1 from 8 on.
    int32_t RepeatDelay() const;
    // Moves onto slot n the way the player would, one step at a time: rows first, then scrolling the list
    // (which then jumps at once). n of 0 or less leaves the cursor.
    void MoveOnto(int32_t n);
    // One frame of held directions (both released resets the hold count). True when the cursor moved, which
    // the menu answers with its move sound. Waits while the scroll timer runs.
    bool Navigate(bool up, bool down);
    // One wheel notch (up positive): moves only while top and target top are above 0 (up) or target top is
    // below the last top (down), ignoring the timer and hold count; a row move sets the timer to 10. True
    // when the cursor moved.
    bool Wheel(bool up);
    // One frame of the scroll: counts up to the delay while the list moves, then lands; otherwise counts a
    // running delay down.
    void Scroll();
    // How far the list is drawn shifted while it scrolls, for rows rowHeight apart.
    float ScrollOffset(float rowHeight) const;
};

// What a slot's row shows (texts by their number in the menu's localized texts; -1 for none).
struct SlotRowView {
    int32_t labelText = 33;   // with the slot number 1..51 through "%s.%02d"
    int32_t slotNumber = 0;
    int32_t clearText = -1;   // 31 when the clear mark is set
    bool used = false;
    int32_t emptyText = -1;   // 9, centred, for an empty slot
    int32_t numberText = -1;  // 10, beside the number field through "%d"
    int32_t number = 0;
    int32_t placeText = -1;
    int32_t difficultyText = -1;
    std::string playTime;     // "%02d:%02d:%02d", at most "99:59:59"
};

SlotRowView DescribeSlot(const uint8_t* record, int32_t index);
// The place text of a place code: 15 -> 15, 18 -> 16, 24 -> 17, 27 -> 18, 30 -> 19, 35 -> 21, 38 -> 22,
// 44 -> 25, 50 -> 27, 54 -> 28, any other code -> 30.
int32_t PlaceText(int32_t placeCode);
// Play time in 1/6000 s as the row shows it: converted to single precision, divided by 6000 there and
// truncated to whole seconds; 99:59:59 from 100 hours on.
std::string FormatPlayTime(uint64_t units);
