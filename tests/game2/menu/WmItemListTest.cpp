/*
 * Drives a WmItemList directly, without a running menu, and checks the labels it builds and the
 * fills and clips it draws. Rows are made first, then handed over by Setup, and Open only takes
 * effect through later updates, so tests step the list frame by frame before reading it. Updates
 * move the opening, closing and scrolling, while Draw places and colours the labels for a given
 * menu progress. The frame time and the scroll arrow are shared globals, which the fixture puts
 * back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/menu/WmItemList.h"
#include "game2/menu/WmMenuManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/ScopedGameLanguage.h"

namespace {

class WmItemListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFrames = GameFrame;
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
    }
    void TearDown() override
    {
        // The arrow can be a texture local to a test body, which is gone by now, so the shared
        // pointer must not outlive it.
        SetSharedScrollArrow(nullptr);
        GameFrame = savedFrames;
    }

    // n rows named "ROW<i>", numbered from 1, with the given status and value.
    void MakeRows(int32_t n, int32_t status = 0, int32_t value = 100)
    {
        // Both vectors get their full size before the loop because each row keeps a raw pointer
        // into its name's string. Growing names afterwards could move the strings and leave
        // earlier rows pointing at freed text. A second call invalidates the previous rows in the
        // same way.
        rows.assign(size_t(n), WmMenuRow{});
        names.assign(size_t(n), std::string());
        for (int32_t i = 0; i < n; ++i) {
            names[size_t(i)] = "ROW" + std::to_string(i);
            rows[size_t(i)] = {names[size_t(i)].c_str(), status, value, WmMenuRow::kDefaultCode, i + 1};
        }
    }
    // Set up, opened and stepped until shown.
    void OpenShown(int32_t kind) { OpenShownList(list, kind); }
    void OpenShownList(WmItemList& target, int32_t kind)
    {
        target.Setup(rows.data(), int32_t(rows.size()), kind, 400.0f);
        target.Open();
        // One update takes the opening, 24 run it to a full fraction and one more moves the state
        // to shown, which makes 26.
        for (int32_t i = 0; i < 26; ++i)
            target.Update(1.0f);
        // A fatal assertion leaves only this helper, so the calling test carries on even when the
        // list was never shown.
        ASSERT_EQ(target.State(), WmItemColumn::kShown);
    }
    static std::vector<std::string> Texts(const WmItemList& of)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < of.labelCount; ++i)
            out.emplace_back(of.labels[i].text);
        return out;
    }

    WmItemList list;
    std::vector<WmMenuRow> rows;
    std::vector<std::string> names;
    GameFrameTime savedFrames{};
};

TEST_F(WmItemListTest, EachKindFormatsItsRowsLabels)
{
    struct Case {
        int32_t kind;
        int32_t status;
        int32_t value;
        std::vector<std::string> labels;
    };
    const ScopedGameLanguage english(1);
    const std::string done = "DONE";
    const std::string fresh = "NEW";
    const std::string soldOut = "SOLD OUT";
    // Kinds 0 and 8 show the name alone, and kind 1 adds the value, with -1 turned into the done
    // word. Kinds 2 and 7 make four labels, where status 1 or 2 adds a dash to the number and
    // fills the tag. Kind 3 ignores status 1 and leaves the price out.
    const Case cases[] = {
        {0, 0, 5, {"ROW0"}},
        {8, 2, 5, {"ROW0"}},
        {1, 0, 12, {"ROW0", "12"}},
        {1, 0, -1, {"ROW0", done}},
        {2, 0, 300, {"001", "", "ROW0", "300"}},
        {2, 1, 300, {"001-", fresh, "ROW0", "300"}},
        {7, 2, 300, {"001-", soldOut, "ROW0", "-----"}},
        {3, 1, 300, {"001", "ROW0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        WmItemList one;
        MakeRows(1, c.status, c.value);
        OpenShownList(one, c.kind);
        EXPECT_EQ(Texts(one), c.labels);
        EXPECT_EQ(one.labels[0].align, TextLabel::kAlignLeft);
        // The last label is right-aligned only when it holds a value. Kind 3 has two labels too,
        // but its last one is the name, so it stays left-aligned.
        EXPECT_EQ(one.labels[c.labels.size() - 1].align,
                  c.labels.size() == 4 || c.kind == 1 ? TextLabel::kAlignRight : TextLabel::kAlignLeft);
    }
}

TEST_F(WmItemListTest, SevenRowsGetAScrollBarWhoseThumbIsSixSeventhsOfTheTrackAndSixDoNot)
{
    GameTexture arrow;
    arrow.height = 20;
    SetSharedScrollArrow(&arrow);
    MakeRows(6);
    OpenShown(0);
    EXPECT_EQ(list.hasScrollBar, 0);
    // Row 5 is the last of six and already visible, so ten updates must leave the scroll
    // untouched.
    list.SetCursor(5);
    for (int32_t i = 0; i < 10; ++i)
        list.Update(1.0f);
    EXPECT_EQ(list.scroll, 0.0f) << "six rows never scroll";

    WmItemList seven;
    MakeRows(7);
    seven.Setup(rows.data(), 7, 0, 400.0f);
    EXPECT_EQ(seven.hasScrollBar, 1);
    // The track is 237 less two arrows of 20 and a further 12, which gives 185. Six visible rows
    // out of seven make the thumb about 158.6 long.
    EXPECT_FLOAT_EQ(seven.scrollBar.thumbLength, (237.0f - 2.0f * 20.0f - 12.0f) * 6.0f / 7.0f);
    EXPECT_EQ(seven.scrollBar.arrow, &arrow);
    EXPECT_FLOAT_EQ(seven.scrollBar.x, 400.0f - 33.0f);
}

TEST_F(WmItemListTest, TheCursorBelowTheSixthVisibleRowScrollsExactlyOneRowOverSeveralFrames)
{
    MakeRows(10);
    OpenShown(0);
    EXPECT_EQ(list.FirstBuiltRow(), 0);
    EXPECT_EQ(list.BuiltRowCount(), 8) << "the six visible rows, one above and one below";
    list.SetCursor(5);
    list.Update(1.0f);
    EXPECT_EQ(list.scroll, 0.0f) << "the sixth row is still visible";

    list.SetCursor(6);
    float last = 0.0f;
    int32_t frames = 0;
    // The cap of 100 frames ends the loop if the scroll stalls, and the strict growth check inside
    // reports the stall.
    while (list.scroll < 1.0f && frames < 100) {
        list.Update(1.0f);
        ++frames;
        EXPECT_GT(list.scroll, last);
        last = list.scroll;
        if (list.scroll < 1.0f) {
            EXPECT_EQ(list.scrollState, 0);
        }
    }
    EXPECT_GT(frames, 5) << "eased, not jumped";
    EXPECT_EQ(list.scroll, 1.0f);
    EXPECT_EQ(list.scrollState, 2) << "arrived this frame";
    EXPECT_EQ(list.ScrollOffset(), 1);
    list.Update(1.0f);
    EXPECT_EQ(list.scrollState, 3);
    // Row 0 is now the spare row above the window, so building still begins there although row 1
    // is on top.
    EXPECT_EQ(list.FirstBuiltRow(), 0);
    EXPECT_FLOAT_EQ(list.RowY(1), 157.0f) << "row 1 is now the top visible row";
    // Ten rows with six visible leave four steps to scroll, and one of them is done.
    EXPECT_FLOAT_EQ(list.scrollBar.position, 1.0f / 4.0f);

    // Back above the window: the target follows the cursor up.
    list.SetCursor(0);
    list.Update(1.0f);
    EXPECT_EQ(list.scrollState, 1);
    EXPECT_EQ(list.ScrollOffset(), 0);
}

TEST_F(WmItemListTest, TagsAndRowsTakeTheirColoursAndFadeWithTheList)
{
    FakeGameDraw2D draw;
    MakeRows(3, 0, 50);
    // Statuses are changed before OpenShown hands the rows to Setup, giving one plain, one new and
    // one sold-out row.
    rows[1].status = 1;
    rows[2].status = 2;
    OpenShown(WmMenuManager::kKindShop);
    list.SetColours(0xC4121EFFu, 0x31A550FFu);
    list.Draw(1.0f);
    // Labels per row: number, tag, name, price.
    EXPECT_EQ(list.labels[0].colour, WmItemList::kBlack) << "the cursor row";
    // With four labels per row, row 1 starts at index 4 with its tag at 5, and row 2 starts at 8
    // with its tag at 9.
    EXPECT_EQ(list.labels[4].colour, 0xC4121EFFu);
    EXPECT_EQ(list.labels[5].colour, WmItemList::kYellow) << "a new tag";
    EXPECT_EQ(list.labels[9].colour, WmItemList::kRed) << "a sold-out tag";
    for (int32_t n : {8, 10, 11})
        EXPECT_EQ(list.labels[n].colour, WmItemList::kGrey) << "the rest of a sold-out row";
    ASSERT_FALSE(draw.fills.empty());
    EXPECT_EQ(draw.fills[0].colour, 0x31A550FFu) << "the cursor bar";
    EXPECT_FLOAT_EQ(draw.fills[0].y0, 152.0f);
    EXPECT_FLOAT_EQ(draw.fills[0].y1, 192.0f);
    EXPECT_FLOAT_EQ(draw.fills[0].x1 - draw.fills[0].x0, 400.0f - 42.0f);
    ASSERT_GE(draw.clips.size(), 2u);
    EXPECT_EQ(draw.clips[0].rect, (std::array<int32_t, 4>{0, 151, int32_t(ScreenWidth()), 240}));
    EXPECT_EQ(draw.clips.back().rect[3], 480) << "the full screen comes back";

    // The lab's sold-out rows are dark red, and halfway through closing every alpha is halved.
    list.Setup(rows.data(), 3, WmMenuManager::kKindLab, 400.0f);
    // With no cursor row, row 0 shows the list's own colour below instead of the cursor's black.
    list.SetCursor(-1);
    list.Close();
    // The first update only takes the close and the other nine each remove 1/18, so the fraction
    // is 0.5 and an alpha of 0xFF becomes 0x7F.
    for (int32_t i = 0; i < 10; ++i)
        list.Update(1.0f);
    EXPECT_EQ(list.State(), WmItemColumn::kClosing);
    EXPECT_FLOAT_EQ(list.openFraction, 1.0f - 9.0f / 18.0f);
    EXPECT_EQ(list.RowColour(2), 0x57111A7Fu);
    EXPECT_EQ(list.RowColour(0), 0xC4121E7Fu);
}

TEST_F(WmItemListTest, RowsSlideInFromTheLeftLaterDownTheListWhileTheMenuOpens)
{
    FakeGameDraw2D draw;
    MakeRows(4);
    OpenShown(0);
    list.Draw(1.0f);
    EXPECT_FLOAT_EQ(list.labels[0].anchorX, 67.0f) << "open: no slide";
    EXPECT_FLOAT_EQ(list.labels[3].anchorX, 67.0f);
    list.Draw(0.5f);
    float previous = list.labels[0].anchorX;
    // Half open, the top row sits 0.5 * 1.8 * 400 = 360 left of its place, at -293.
    EXPECT_FLOAT_EQ(previous, 67.0f - 0.5f * 1.8f * 400.0f);
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_LT(list.labels[i].anchorX, previous) << "row " << i << " trails the one above";
        previous = list.labels[i].anchorX;
    }
}

TEST_F(WmItemListTest, AListOpensShowsClosesAndBuildsLabelsOnlyWhileShownWithinItsLimit)
{
    // Twelve rows are more than the eight that get built, and kind shop gives each four labels, so
    // the 32 labels fill the list exactly.
    MakeRows(12, 1);
    list.Setup(rows.data(), 12, WmMenuManager::kKindShop, 400.0f);
    EXPECT_EQ(list.State(), WmItemColumn::kNeverOpened);
    list.Update(1.0f);
    EXPECT_EQ(list.labelCount, 0) << "never opened: nothing built";
    FakeGameDraw2D draw;
    list.Draw(1.0f);
    EXPECT_TRUE(draw.fills.empty());

    // The cursor is moved off the first row so that the check after Open proves it was reset.
    list.SetCursor(4);
    list.Open();
    EXPECT_EQ(list.Cursor(), 0);
    list.Update(1.0f);
    EXPECT_EQ(list.State(), WmItemColumn::kOpening);
    for (int32_t i = 0; i < 24; ++i)
        list.Update(1.0f);
    EXPECT_FLOAT_EQ(list.openFraction, 1.0f) << "24 frames after the opening was taken";
    list.Update(1.0f);
    EXPECT_EQ(list.State(), WmItemColumn::kShown);
    EXPECT_EQ(list.labelCount, WmItemList::kMaxLabels) << "eight built rows of four labels";
    // A full list answers with null instead of writing beyond its last label.
    EXPECT_EQ(list.AddLabel("X", 0, 0), nullptr);

    list.Close();
    // Twenty updates cover the one that takes the close, the 18 that run it down and the step to
    // closed.
    for (int32_t i = 0; i < 20; ++i)
        list.Update(1.0f);
    EXPECT_EQ(list.State(), WmItemColumn::kClosed);
    list.Open();
    list.Update(1.0f);
    EXPECT_EQ(list.State(), WmItemColumn::kOpening);
}

TEST_F(WmItemListTest, AnEmptyListBuildsNothingAndDrawsOnlyTheCursorBar)
{
    FakeGameDraw2D draw;
    // A null row pointer goes with a count of zero, and the list must still open and draw without
    // reading a row.
    list.Setup(nullptr, 0, 0, 300.0f);
    list.Open();
    for (int32_t i = 0; i < 26; ++i)
        list.Update(1.0f);
    EXPECT_EQ(list.labelCount, 0);
    list.Draw(1.0f);
    EXPECT_EQ(draw.fills.size(), 1u);
}

} // namespace
