/*
 * Checks the save list without drawing it: which slot was saved last, how the cursor moves over
 * the list, and which texts a slot record gives. The cursor shows three rows of a list of slots 0
 * to 50, so top runs from 0 to 48. At rest the selected slot is top plus row; during a scroll,
 * selected and targetTop are ahead and top follows when the timer has run out. Navigate handles a
 * held direction and Scroll runs the delay down once per frame, while Wheel moves without waiting
 * for it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game2/save/SaveFile.h"
#include "game2/save/SaveSlots.h"

namespace {

TEST(SaveSlots, LastSavedSlotIsTheFirstInStateTwo)
{
    // Two different negatives: -2 when there is no image at all, -1 when the image has no slot in
    // the saved-last state.
    EXPECT_EQ(LastSavedSlot(nullptr), -2);
    SaveImage image;
    image.BuildFresh();
    EXPECT_EQ(LastSavedSlot(&image), -1);
    image.SetSlotState(4, kSlotUsed);
    // Two slots carry the saved-last state and the lower index wins. Slot 4 is lower still, but it
    // is merely used.
    image.SetSlotState(9, kSlotSavedLast);
    image.SetSlotState(30, kSlotSavedLast);
    EXPECT_EQ(LastSavedSlot(&image), 9);
}

TEST(SaveSlots, CursorMovesOntoASlotRowsFirstThenScrolling)
{
    struct Case {
        int32_t slot;
        int32_t row, top, selected;
    };
    // Rows fill up before the list scrolls: slot 5 gives row 2 and top 3, since 3 + 2 = 5. Slot
    // -1, the answer for no saved slot, lands on slot 0.
    const Case cases[] = {
        {-1, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 1}, {2, 2, 0, 2}, {5, 2, 3, 5}, {50, 2, 48, 50},
    };
    for (const Case& c : cases) {
        SlotCursor cursor;
        cursor.MoveOnto(c.slot);
        EXPECT_EQ(cursor.row, c.row) << c.slot;
        EXPECT_EQ(cursor.top, c.top) << c.slot;
        EXPECT_EQ(cursor.targetTop, c.top) << c.slot;
        EXPECT_EQ(cursor.selected, c.selected) << c.slot;
    }
}

TEST(SaveSlots, NavigationStopsAtBothEndsOfTheList)
{
    SlotCursor first;
    EXPECT_FALSE(first.Navigate(true, false)) << "up on slot 0";
    EXPECT_EQ(first.selected, 0);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.holdCount, 1) << "the hold counts even without a move";

    SlotCursor last;
    last.MoveOnto(50);
    EXPECT_FALSE(last.Navigate(false, true)) << "down on slot 50";
    EXPECT_EQ(last.selected, 50);
    EXPECT_EQ(last.targetTop, 48);
}

// A caller runs Navigate and then Scroll in each frame. Navigate refuses to move while scrollTimer
// is running, and Scroll counts it down.
TEST(SaveSlots, HeldDirectionRepeatsFasterAndScrollsLandAfterTheirDelay)
{
    SlotCursor cursor;
    // Two row moves, each followed by its repeat delay of 10 frames.
    ASSERT_TRUE(cursor.Navigate(false, true));
    EXPECT_EQ(cursor.scrollTimer, 10);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(cursor.Navigate(false, true)) << "waits for the delay";
        cursor.Scroll();
    }
    ASSERT_TRUE(cursor.Navigate(false, true));
    EXPECT_EQ(cursor.selected, 2);
    // Scroll alone runs the second delay down; the direction does not have to be reported for
    // that.
    for (int frame = 0; frame < 10; ++frame)
        cursor.Scroll();

    // The bottom row scrolls the list: selected follows the target at once, top after the delay.
    ASSERT_TRUE(cursor.Navigate(false, true));
    // Row stays at 2 and the target moves to 1, so selected is 1 + 2 = 3 while top still shows the
    // old list.
    EXPECT_EQ(cursor.selected, 3);
    EXPECT_EQ(cursor.targetTop, 1);
    EXPECT_EQ(cursor.top, 0);
    int frames = 0;
    while (cursor.top != cursor.targetTop) {
        cursor.Scroll();
        if (frames == 0) {
            // One frame of a ten-frame scroll over rows 30 high: 30 / 10 = 3.
            EXPECT_FLOAT_EQ(cursor.ScrollOffset(30.0f), 3.0f) << "a tenth of a row per frame";
        }
        // This line also counts the frames, and it stops the test if top never reaches its target.
        ASSERT_LT(++frames, 20);
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(cursor.scrollTimer, 0);

    cursor.holdCount = 5;
    // A longer hold gives a shorter delay: 4 frames at a count of 5, and 1 frame at 8.
    EXPECT_EQ(cursor.RepeatDelay(), 4);
    cursor.holdCount = 8;
    EXPECT_EQ(cursor.RepeatDelay(), 1);
    cursor.Navigate(false, false);
    EXPECT_EQ(cursor.holdCount, 0) << "letting go resets the hold";
}

TEST(SaveSlots, TheWheelMovesOnlyAwayFromTheEndsAndIgnoresTheTimers)
{
    // Inside the list the wheel moves the row first and scrolls once the row is at the edge. With
    // targetTop at 0 an upward turn does nothing, even from row 2 or while top still reads 1; the
    // same holds downwards at 48.
    const struct {
        const char* what;
        int32_t top, targetTop, row;
        bool up;
        bool moves;
        int32_t selected, newRow, newTargetTop;
    } cases[] = {
        {"top 0, row 2, up: nothing at all", 0, 0, 2, true, false, 2, 2, 0},
        {"top 0, row 0, up", 0, 0, 0, true, false, 0, 0, 0},
        {"top 3, row 0, up scrolls", 3, 3, 0, true, true, 2, 0, 2},
        {"top 3, row 2, up moves the row", 3, 3, 2, true, true, 4, 1, 3},
        {"scrolling to 0, up", 1, 0, 1, true, false, 2, 1, 0},
        {"top 0, row 2, down scrolls", 0, 0, 2, false, true, 3, 2, 1},
        {"top 0, row 0, down moves the row", 0, 0, 0, false, true, 1, 1, 0},
        {"top 48, row 2, down", 48, 48, 2, false, false, 50, 2, 48},
        {"scrolling to 48, row 0, down", 47, 48, 0, false, false, 47, 0, 48},
    };
    for (const auto& c : cases) {
        SlotCursor cursor;
        cursor.top = c.top;
        cursor.targetTop = c.targetTop;
        cursor.row = c.row;
        cursor.selected = c.top + c.row;
        cursor.scrollTimer = 3; // a running delay does not hold the wheel back
        cursor.holdCount = 9;
        EXPECT_EQ(cursor.Wheel(c.up), c.moves) << c.what;
        EXPECT_EQ(cursor.selected, c.selected) << c.what;
        EXPECT_EQ(cursor.row, c.newRow) << c.what;
        EXPECT_EQ(cursor.targetTop, c.newTargetTop) << c.what;
        // The timer was set to 3 above, so a 10 shows that a row move started a new delay.
        if (c.moves && c.newRow != c.row) {
            EXPECT_EQ(cursor.scrollTimer, 10) << c.what;
        }
    }
}

TEST(SaveSlots, PlayTimeShowsHoursMinutesSecondsUpToAHundredHours)
{
    struct Case {
        uint64_t units;
        const char* shown;
    };
    // 6000 units make a second, and a started second is dropped. 360000000 units are 60000
    // seconds, or 16 hours 40 minutes. 2160000000 would be exactly 100 hours and is held at
    // 99:59:59, as is the largest 64-bit count.
    const Case cases[] = {
        {0, "00:00:00"},
        {5999, "00:00:00"},
        {6000 * 61, "00:01:01"},
        {360000000, "16:40:00"},
        {2159994000, "99:59:59"},
        {2160000000, "99:59:59"},
        {~uint64_t(0), "99:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPlayTime(c.units), c.shown) << c.units;
}

TEST(SaveSlots, RowShowsTextsOfTheRecord)
{
    // The vector starts out zeroed, and a zeroed record reads as an empty slot. Its shown number
    // is the index plus one, and -1 marks a text that is not to be shown.
    std::vector<uint8_t> record(kSaveSlotSize);
    SlotRowView empty = DescribeSlot(record.data(), 6);
    EXPECT_FALSE(empty.used);
    EXPECT_EQ(empty.emptyText, 9);
    EXPECT_EQ(empty.slotNumber, 7);
    EXPECT_EQ(empty.clearText, -1);
    EXPECT_EQ(empty.placeText, -1);

    StoreSaveWord(record.data() + kSlotStateOffset, kSlotUsed);
    StoreSaveWord(record.data() + kSlotNumberOffset, 23);
    StoreSaveWord(record.data() + kSlotPlaceOffset, 20);
    StoreSaveWord(record.data() + kSlotDifficultyOffset, 3);
    StoreSaveWord(record.data() + kSlotPlayTimeOffset, 360000000);
    record[kSlotClearMarkOffset] = 1;
    SlotRowView used = DescribeSlot(record.data(), 0);
    EXPECT_TRUE(used.used);
    EXPECT_EQ(used.emptyText, -1);
    EXPECT_EQ(used.numberText, 10);
    EXPECT_EQ(used.number, 23);
    EXPECT_EQ(used.placeText, 30) << "an unlisted place";
    EXPECT_EQ(used.difficultyText, -1) << "difficulty 3 has no text";
    EXPECT_EQ(used.clearText, 31);
    EXPECT_EQ(used.playTime, "16:40:00");

    StoreSaveWord(record.data() + kSlotDifficultyOffset, 2);
    // Only the difficulty word has changed since the last call; 2 has a text where 3 had none.
    EXPECT_EQ(DescribeSlot(record.data(), 0).difficultyText, 169);
    // Pairs of a place and its text. Places without an entry, here 0 and -1 as well as 20 above,
    // fall back to text 30.
    const int32_t places[][2] = {{15, 15}, {18, 16}, {24, 17}, {27, 18}, {30, 19}, {35, 21},
                                 {38, 22}, {44, 25}, {50, 27}, {54, 28}, {-1, 30}, {0, 30}};
    for (const auto& p : places)
        EXPECT_EQ(PlaceText(p[0]), p[1]) << p[0];
}

} // namespace
