// The developer menu's page base: the pad step's cursor movement, wrapping and repeat, the list drawing into
// the debug text grid, and the main page built from the pages of its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/debug/menu/DebugMenuPage.h"
#include "game2/debug/menu/DebugMenuPages.h"
#include "support/ravav/DebugGridCapture.h"
#include "support/ravav/ScriptedGcPad.h"

namespace {

// A page with the given number of items, named "I00", "I01" and so on.
class NumberedPage final : public DebugMenuPage {
public:
    // The page and item constructors take a count that names the items by position: item 9 is
    // "I09" and item 10 is "I10", so the text on a row tells which index was drawn there.
    explicit NumberedPage(int32_t count, GcNode* head = nullptr) : DebugMenuPage(head, 9, "NUMBERED")
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i)
            names.push_back((i < 10 ? "I0" : "I") + std::to_string(i));
        // The pointers are gathered in a second loop, after names is full. A vector that grows
        // moves its strings, and a short string keeps its characters inside itself, so a pointer
        // taken during the first loop could dangle.
        std::vector<const char*> texts;
        for (const std::string& name : names)
            texts.push_back(name.c_str());
        SetItems(texts.data(), count);
    }
    explicit NumberedPage(std::vector<const char*> texts) : DebugMenuPage(nullptr, 9, "LISTED")
    {
        SetItems(texts.data(), int32_t(texts.size()));
    }
};

// The debug text grid outlives a test, so it is reset on both sides and text from one test can't
// satisfy another. The tests drive the pad through static calls; pad is a member only so that it
// lives as long as the test. The aliases below give one fixture three suite names.
class DebugMenuPageFixture : public ::testing::Test {
protected:
    void SetUp() override { GcDebugTextReset(); }
    void TearDown() override { GcDebugTextReset(); }
    ScriptedGcPad pad;
};

using DebugMenuPad = DebugMenuPageFixture;
using DebugMenuList = DebugMenuPageFixture;
using MainMenuPageList = DebugMenuPageFixture;


// A plain step wraps by one item. A large step covers 20 items, and one that would pass an end
// goes to the item at the far end without keeping the remainder: from 5 up in 76 items gives 75,
// not 61, and from 70 down gives 0, not 14.
TEST_F(DebugMenuPad, TheCursorWrapsAtEitherEndAndALargeStepPastAnEndLandsOnThatEnd)
{
    struct Case {
        int32_t count;
        int32_t cursor;
        bool up;
        bool down;
        bool large;
        int32_t expected;
    };
    // The last three large steps mark the boundary: 55 + 20 is 75, the last index, and is taken as
    // it is, while 56 + 20 is 76, one past it, and wraps to 0.
    const Case cases[] = {
        {7, 0, true, false, false, 6},   {7, 6, false, true, false, 0},  {7, 3, true, false, false, 2},
        {76, 5, true, false, true, 75},  {76, 70, false, true, true, 0}, {76, 30, true, false, true, 10},
        {76, 30, false, true, true, 50}, {76, 55, false, true, true, 75}, {76, 56, false, true, true, 0},
        // Both directions act in one frame, up first.
        {7, 3, true, true, false, 3},    {7, 0, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items from " << c.cursor << " up " << c.up << " down "
                                        << c.down << " large " << c.large);
        // Hold state is kept in the page, so a new page for each case makes its single Update the
        // frame of the press.
        NumberedPage page(c.count);
        page.cursor = c.cursor;
        // Holds add up on the shared pad, so the previous case's buttons must be let go first.
        ScriptedGcPad::Rest();
        if (c.up)
            ScriptedGcPad::Hold(kDebugButtonUp);
        if (c.down)
            ScriptedGcPad::Hold(kDebugButtonDown);
        if (c.large)
            ScriptedGcPad::Hold(kDebugButtonLarger);
        page.Update();
        EXPECT_EQ(page.GetCursor(), c.expected);
    }
}

// holdCounter goes up once for each frame with a direction held. It is 1 on frame 0, the new
// press, and reaches 16 on frame 15, where the repeat begins and then moves the cursor on every
// frame.
TEST_F(DebugMenuPad, AHeldDirectionActsOnItsPressThenOnEveryFrameFromTheSixteenth)
{
    NumberedPage page(76);
    std::vector<int> moves;
    ScriptedGcPad::Hold(kDebugButtonDown);
    for (int frame = 0; frame < 20; ++frame) {
        // Only a changed cursor is recorded. That is enough here because 76 items leave room for
        // all the moves without wrapping back to the same index.
        const int32_t before = page.GetCursor();
        page.Update();
        if (page.GetCursor() != before)
            moves.push_back(frame);
    }
    EXPECT_EQ(moves, (std::vector<int>{0, 15, 16, 17, 18, 19}));
    EXPECT_EQ(page.holdCounter, 20);
    EXPECT_EQ(page.frameCounter, 20);

    // Left and right count as held directions too, but move no cursor; a let-go restarts the count.
    ScriptedGcPad::Rest();
    page.Update();
    EXPECT_EQ(page.holdCounter, 0);
    ScriptedGcPad::Hold(kDebugButtonLeft);
    page.Update();
    EXPECT_EQ(page.newPress, 1);
    // The six moves above took the cursor from 0 to 6, and the press of left leaves it there.
    EXPECT_EQ(page.GetCursor(), 6);
    // Left is still held when up joins it. One count serves all directions, so up is no new press,
    // and a count of 2 is far short of the repeat.
    ScriptedGcPad::Hold(kDebugButtonUp);
    page.Update();
    EXPECT_EQ(page.GetCursor(), 6) << "already held: neither a new press nor a repeat yet";
}

// The title is on row 5 and the items follow from row 6, all from column 1. "STG0101" fills
// columns 1 to 7, so its note begins at column 9, after one space.
TEST_F(DebugMenuList, PrintsTheTitleTheItemsAndTheNotesOfStageItemsInTheirColours)
{
    NumberedPage page({"STG0101", "FOG NEAR", "STG0000X"});
    page.cursor = 1;
    page.Draw();
    EXPECT_EQ(debug_grid::Row(5, 1), "LISTED");
    EXPECT_EQ(debug_grid::Colour(5, 1), DebugMenuPage::kTitleColour);
    EXPECT_EQ(debug_grid::Row(6, 1), "STG0101 area 01, part 01");
    EXPECT_EQ(debug_grid::Colour(6, 1), DebugMenuPage::kItemColour);
    EXPECT_EQ(debug_grid::Colour(6, 9), DebugMenuPage::kDescriptionColour);
    EXPECT_EQ(debug_grid::Row(7, 1), "FOG NEAR");
    EXPECT_EQ(debug_grid::Colour(7, 1), DebugMenuPage::kCursorColour);
    EXPECT_EQ(debug_grid::Row(8, 1), "STG0000X") << "only an exact stage name gets a note";
    EXPECT_EQ(debug_grid::Row(9), "");
    // The colour it leaves behind is the items' one.
    GcDebugPrintAt(0, 20, "x");
    // The print call takes column then row, while the capture helpers take row then column, so the
    // text printed at (0, 20) is looked up at (20, 0).
    EXPECT_EQ(debug_grid::Colour(20, 0), DebugMenuPage::kItemColour);
}

// With the cursor past item 19 the first item shown is the cursor less 19. Cursor 20 puts "I01" on
// row 6 and "I20" on row 25; cursor 29 puts "I10" and "I29" there.
TEST_F(DebugMenuList, ShowsTwentyRowsAndKeepsTheCursorOnTheLastRowOncePastItemNineteen)
{
    struct Case {
        int32_t count;
        int32_t cursor;
        const char* firstRow;
        const char* lastRow; // row 25, the twentieth
        int32_t cursorRow;
    };
    const Case cases[] = {
        {18, 17, "I00", "", 23}, {30, 0, "I00", "I19", 6}, {30, 19, "I00", "I19", 25},
        {30, 20, "I01", "I20", 25}, {30, 29, "I10", "I29", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, cursor " << c.cursor);
        GcDebugTextReset();
        NumberedPage page(c.count);
        // The cursor is set directly and no Update runs, so Draw has to work out the visible rows
        // from the cursor alone, with no scroll position carried over from earlier frames.
        page.cursor = c.cursor;
        page.Draw();
        EXPECT_EQ(debug_grid::Row(6, 1), c.firstRow);
        EXPECT_EQ(debug_grid::Row(25, 1), c.lastRow);
        EXPECT_EQ(debug_grid::Row(26, 1), "");
        EXPECT_EQ(debug_grid::Colour(c.cursorRow, 1), DebugMenuPage::kCursorColour);
        EXPECT_EQ(debug_grid::Row(c.cursorRow, 1), page.GetItem(c.cursor));
    }
}

// Each page links itself directly after the head, so the list runs from the newest page to the
// oldest. The main page reads it while being built, which is why it must be made last, and it
// doesn't list itself.
TEST_F(MainMenuPageList, ListsThePagesMadeBeforeItByTitleAndIdNewestFirst)
{
    GcNode* head = new GcNode();
    new ExitPage(head);
    new FogTypePage(head);
    new FilterParamPage(head);
    auto* main = new MainMenuPage(head);
    EXPECT_EQ(head->Next(), main);
    ASSERT_EQ(main->GetItemCount(), 3);
    EXPECT_STREQ(main->GetItem(0), "FILTER PARAM EDIT");
    EXPECT_STREQ(main->GetItem(1), "FOG TYPE EDIT");
    EXPECT_STREQ(main->GetItem(2), "EXIT");
    // pageIds runs parallel to the items: the cursor's index picks both the title shown and the id
    // returned.
    EXPECT_EQ(main->pageIds, (std::vector<int32_t>{kDebugPageFilterParam, kDebugPageFogType, kDebugPageExit}));

    // Confirm marks it done with the id under the cursor; the owner clears it.
    ScriptedGcPad::Press(kDebugButtonDown);
    ScriptedGcPad::Press(kDebugButtonConfirm);
    // Both presses arrive in one frame, and the cursor moves before confirm is read, so the choice
    // is item 1 and not item 0.
    main->Update();
    EXPECT_TRUE(main->IsDone());
    EXPECT_EQ(main->ChosenPageId(), kDebugPageFogType);
    main->ClearDone();
    EXPECT_FALSE(main->IsDone());
    delete head; // every page goes with the head
}

TEST_F(MainMenuPageList, WithNoOtherPagesItHasNoItemsAndOneIdAndNoCursorLeavesItsRange)
{
    for (bool withHead : {false, true}) {
        SCOPED_TRACE(withHead);
        GcNode head;
        // The page is on the stack and declared after head, so it is destroyed first. The order
        // matters because a head takes the pages still linked to it along when it goes.
        MainMenuPage main(withHead ? &head : nullptr);
        EXPECT_EQ(main.IsLinked(), withHead);
        EXPECT_EQ(main.GetItemCount(), 0);
        EXPECT_EQ(main.pageIds.size(), 1u);
        // Up on no items leaves the cursor before the first; the chosen page is then the main page itself.
        ScriptedGcPad::Press(kDebugButtonUp);
        ScriptedGcPad::Press(kDebugButtonConfirm);
        main.Update();
        EXPECT_EQ(main.ChosenPageId(), kDebugPageMain);
        ScriptedGcPad::Rest();
    }
}

} // namespace
