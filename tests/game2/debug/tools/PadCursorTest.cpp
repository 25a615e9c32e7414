/*
 * Feeds the pad cursor made-up button states frame by frame and checks its position, repeat
 * timing, edge handling, results and the cells it offers to a callback. Most tests run one frame
 * with nothing held first, because a button that is already down in the cursor's first update does
 * not count as a press. The changed flag and the decide or cancel result outlast a frame: the
 * first is cleared by taking it, the second by ClearResult.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <set>
#include <vector>

#include "game2/debug/tools/PadCursor.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

class PadCursorPad : public ::testing::Test {
protected:
    void SetUp() override { GcPad::ClearButtons(); }
    void TearDown() override { GcPad::ClearButtons(); }

    // One frame with exactly these pad records held.
    static void Frame(PadCursor& cursor, std::initializer_list<int32_t> held)
    {
        // Only hold is set and trigger stays clear, so the cursor has to find presses itself by
        // comparing one frame with the last.
        GcPad::ClearButtons();
        for (int32_t button : held)
            GcPad::State().buttons[button].hold = 1;
        cursor.Update();
    }
};


TEST_F(PadCursorPad, AHeldDirectionActsOnItsPressThenOnTheFifteenthFrameAndEveryFifthAfter)
{
    PadCursor cursor;
    cursor.maxX = 100;
    cursor.maxY = 100;
    Frame(cursor, {});
    std::vector<int> moves;
    for (int frame = 0; frame < 31; ++frame) {
        Frame(cursor, {kGcPadAnyRight});
        // Taking the flag clears it, so a frame is listed only if the cursor moved in that very
        // frame.
        if (cursor.TakeChanged())
            moves.push_back(frame);
    }
    // Frame 0 is the press and 30 the last of the 31 frames. Five moves of one cell bring x to 5.
    EXPECT_EQ(moves, (std::vector<int>{0, 15, 20, 25, 30}));
    EXPECT_EQ(cursor.GetX(), 5);
    EXPECT_EQ(cursor.GetDeltaX(), 1);
    // Another combination restarts the count.
    Frame(cursor, {kGcPadAnyRight, kGcPadAnyDown});
    // Right is still held, but only the newly pressed down acts: y goes to 1 and x stays at 5.
    EXPECT_EQ(cursor.GetY(), 1);
    EXPECT_EQ(cursor.GetX(), 5);
}

TEST_F(PadCursorPad, AButtonAlreadyHeldWhenTheCursorStartsDoesNotAct)
{
    PadCursor cursor;
    cursor.maxX = 9;
    // The usual empty frame is left out on purpose, so both buttons are down in the first update.
    Frame(cursor, {kGcPadAnyRight, kGcPadConfirm});
    EXPECT_EQ(cursor.GetX(), 0);
    EXPECT_EQ(cursor.GetResult(), PadCursor::kResultNone);
}

TEST_F(PadCursorPad, SourceSelectsTheDpadAloneOrTheDpadAndStick)
{
    PadCursor cursor;
    cursor.maxX = 9;
    cursor.maxY = 9;
    cursor.SetSource(1);
    Frame(cursor, {});
    // With source 1 the combined direction record is ignored; the two records held next, for right
    // and up, do move the cursor.
    Frame(cursor, {kGcPadAnyRight});
    EXPECT_EQ(cursor.GetX(), 0);
    Frame(cursor, {kGcPadRight, kGcPadUp});
    EXPECT_EQ(cursor.GetX(), 1);
    EXPECT_EQ(cursor.GetY(), 9); // up from row 0 wraps
}

TEST_F(PadCursorPad, EdgesWrapOrClampAndASingleCellGridNeverMoves)
{
    struct Case {
        int32_t maxX, maxY;
        bool wrap;
        int32_t startX, startY;
        int32_t button;
        int32_t endX, endY;
    };
    // The paging rows use the step of 4 set below: 3 + 4 = 7, while 3 - 4 falls below 0 and
    // becomes 0 without wrapping or the last cell, 20, with it.
    const Case cases[] = {
        {5, 5, true, 0, 0, kGcPadAnyLeft, 5, 0},  {5, 5, true, 5, 0, kGcPadAnyRight, 0, 0},
        {5, 5, false, 0, 0, kGcPadAnyLeft, 0, 0}, {5, 5, false, 5, 5, kGcPadAnyDown, 5, 5},
        {0, 0, true, 0, 0, kGcPadAnyLeft, 0, 0},  {0, 0, true, 0, 0, kGcPadAnyDown, 0, 0},
        {0, 0, false, 0, 0, kGcPadAnyRight, 0, 0},
        // A vertical list pages along y with left and right; a horizontal list along x with up and down.
        {0, 20, false, 0, 3, kGcPadAnyRight, 0, 7}, {0, 20, false, 0, 3, kGcPadAnyLeft, 0, 0},
        {20, 0, true, 3, 0, kGcPadAnyDown, 7, 0},  {20, 0, true, 3, 0, kGcPadAnyUp, 20, 0},
    };
    for (const Case& c : cases) {
        PadCursor cursor;
        cursor.maxX = c.maxX;
        cursor.maxY = c.maxY;
        cursor.SetWrap(c.wrap);
        cursor.SetStep(4);
        cursor.SetPos(c.startX, c.startY);
        Frame(cursor, {});
        Frame(cursor, {c.button});
        EXPECT_EQ(cursor.GetX(), c.endX) << c.maxX << "," << c.maxY << " button " << c.button;
        EXPECT_EQ(cursor.GetY(), c.endY) << c.maxX << "," << c.maxY << " button " << c.button;
        // A press that is clamped at an edge, or made on a single cell, must not raise the flag.
        EXPECT_EQ(cursor.TakeChanged(), c.endX != c.startX || c.endY != c.startY);
    }
}

TEST_F(PadCursorPad, DecideAndCancelActOnlyOnThePressFreezeTheCursorAndCancelWins)
{
    PadCursor cursor;
    cursor.maxX = 9;
    Frame(cursor, {});
    // Twenty frames run past the fifteenth, where a held direction would repeat. The second loop
    // shows that a button still held after ClearResult gives no new result.
    for (int i = 0; i < 20; ++i)
        Frame(cursor, {kGcPadConfirm});
    EXPECT_EQ(cursor.GetResult(), PadCursor::kResultDecide);
    cursor.ClearResult();
    for (int i = 0; i < 20; ++i)
        Frame(cursor, {kGcPadConfirm});
    EXPECT_EQ(cursor.GetResult(), PadCursor::kResultNone);

    Frame(cursor, {});
    Frame(cursor, {kGcPadConfirm, kGcPadCancel});
    EXPECT_EQ(cursor.GetResult(), PadCursor::kResultCancel);
    // The cancel result is still pending here, so a fresh press of right does nothing. The same
    // two frames after ClearResult move the cursor to 1.
    Frame(cursor, {});
    Frame(cursor, {kGcPadAnyRight});
    EXPECT_EQ(cursor.GetX(), 0);
    cursor.ClearResult();
    Frame(cursor, {});
    Frame(cursor, {kGcPadAnyRight});
    EXPECT_EQ(cursor.GetX(), 1);
}

TEST_F(PadCursorPad, RefusedCellsAreSkippedAndAWalkThatFindsNoCellStopsWhereItStarted)
{
    // Reaches the callback through its data pointer, since a lambda passed as a plain function
    // cannot capture. It names the refused columns and logs each one asked about.
    struct Refusals {
        std::set<int32_t> refused;
        std::vector<int32_t> asked;
    };
    const auto accept = [](void* data, int32_t x, int32_t) {
        Refusals& r = *static_cast<Refusals*>(data);
        r.asked.push_back(x);
        return r.refused.count(x) == 0;
    };
    PadCursor cursor;
    cursor.maxX = 5;
    Refusals some{{1, 2}, {}};
    cursor.SetCallback(accept, &some);
    Frame(cursor, {});
    Frame(cursor, {kGcPadAnyRight});
    EXPECT_EQ(cursor.GetX(), 3);
    // One press walks on past 1 and 2 until 3 is accepted. The starting cell is not asked about.
    EXPECT_EQ(some.asked, (std::vector<int32_t>{1, 2, 3}));

    // Everything but the start refused: the walk wraps back to the start and stops there.
    Refusals others{{0, 1, 2, 4, 5}, {}};
    cursor.SetCallback(accept, &others);
    Frame(cursor, {});
    // From 3 the walk meets 4, 5, 0, 1 and 2, all refused, before it is back at 3.
    Frame(cursor, {kGcPadAnyRight});
    EXPECT_EQ(cursor.GetX(), 3);
    EXPECT_FALSE(cursor.TakeChanged());

    // Every cell refused and no way back to the start (clamped at the edge): the walk is bounded.
    Refusals all{{0, 1, 2, 3, 4, 5}, {}};
    cursor.SetWrap(false);
    cursor.SetPos(4, 0);
    // Drops any change left from moving the cursor by hand, so that the last check sees this walk
    // alone.
    cursor.TakeChanged();
    cursor.SetCallback(accept, &all);
    Frame(cursor, {});
    Frame(cursor, {kGcPadAnyRight});
    EXPECT_EQ(cursor.GetX(), 4);
    EXPECT_FALSE(cursor.TakeChanged());
    // At most one question for each of the six cells in the row.
    EXPECT_LE(all.asked.size(), 6u);
}

} // namespace
