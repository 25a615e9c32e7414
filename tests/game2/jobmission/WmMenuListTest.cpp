// The menus' category column: rows folding, fading and unfolding around a confirmation, the fixed back
// row, the selection flash and its sound, the cursor bar and the cursor moves.
#include <cmath>

#include "JobFixture.h"
#include "game2/jobmission/WmMenuList.h"

namespace {

class WmMenuListTest : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        DaRidiziVude::gameTimeScale = 1.0f;
        list.rowWidth = 320.0f;
        list.SetItems(kItems, 4);
    }
    // Starts an animation and lays the rows out for frames frames at slide fraction 1.
    void Animate(int32_t state, float duration, int frames)
    {
        list.RequestAnimation(state, duration);
        for (int i = 0; i < frames; ++i)
            list.Layout(1.0f);
    }
    uint8_t Alpha(int32_t row) const { return uint8_t(list.RowAlpha(row) & 0xFF); }

    static constexpr const char* kItems[4] = {"STAMINA", "MUSCLE", "OTHER", "BACK"};
    WmMenuList list;
};

TEST_F(WmMenuListTest, RowsFoldAndFadeAroundTheChosenRowWhileTheBackRowStays)
{
    list.chosen = 1;
    list.previous = 2;
    struct Case {
        const char* what;
        int32_t state;
        float duration;
        int frames;
        float y2;     // row 2
        uint8_t a0;   // row 0's alpha
        uint8_t a1;   // the chosen row's
        uint8_t a2;   // the previous row's
    };
    for (const Case& c : {
             Case{"at rest", WmMenuList::kRest, 0.0f, 2, 178.0f, 255, 255, 255},
             Case{"half collapsed", WmMenuList::kCollapsing, 10.0f, 6, 146.0f, 31, 255, 31},
             Case{"collapsed", WmMenuList::kCollapsed, 0.0f, 2, 114.0f, 0, 255, 0},
             Case{"collapsing without a duration", WmMenuList::kCollapsing, 0.0f, 2, 114.0f, 0, 255, 0},
             Case{"half expanded", WmMenuList::kExpanding, 10.0f, 6, 146.0f, 31, 31, 255},
             Case{"expanded", WmMenuList::kExpanding, 10.0f, 20, 178.0f, 255, 255, 255},
         }) {
        SCOPED_TRACE(c.what);
        Animate(c.state, c.duration, c.frames);
        EXPECT_FLOAT_EQ(list.RowY(0), 114.0f);
        EXPECT_FLOAT_EQ(list.RowY(2), c.y2);
        EXPECT_EQ(Alpha(0), c.a0);
        EXPECT_EQ(Alpha(1), c.a1);
        EXPECT_EQ(Alpha(2), c.a2);
        // The back row never moves nor fades.
        EXPECT_FLOAT_EQ(list.RowY(3), 411.0f);
        EXPECT_EQ(list.RowAlpha(3), WmMenuList::kTextColour);
        EXPECT_FLOAT_EQ(list.labels[3].anchorY, 411.0f);
    }
    Animate(WmMenuList::kCollapsed, 0.0f, 2);
    EXPECT_EQ(list.RowAlpha(0), 0xFFFFFF00u) << "invisible white while collapsed";
}

TEST_F(WmMenuListTest, LaterRowsSlideInFromFurtherOut)
{
    list.Layout(0.5f);
    EXPECT_FLOAT_EQ(list.labels[0].anchorX, 67.0f - 1.6f * 320.0f * 0.5f);
    EXPECT_FLOAT_EQ(list.labels[2].anchorX, 67.0f - 2.0f * 320.0f * 0.5f);
    list.Layout(1.0f);
    EXPECT_FLOAT_EQ(list.labels[2].anchorX, 67.0f);
    EXPECT_STREQ(list.labels[1].text, "MUSCLE");
}

TEST_F(WmMenuListTest, TheFlashRisesWhileCollapsedAndSoundsOnceAtSixTenths)
{
    list.cursor = 1;
    list.chosen = 1;
    list.RequestAnimation(WmMenuList::kCollapsed, 0.0f);
    std::vector<float> levels;
    for (int i = 0; i < 8; ++i) {
        list.Layout(1.0f);
        levels.push_back(list.flash);
        EXPECT_EQ(Played(WmMenuList::kSoundFlash), i >= 2 ? 1 : 0) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(levels[0], 0.2f);
    EXPECT_FLOAT_EQ(levels[4], 1.0f);
    EXPECT_FLOAT_EQ(levels[7], 1.0f);
    // Drawn: the cursor bar, the first row's bar out to the cursor bar's end, the chosen row's highlight.
    list.Draw(1.0f);
    ASSERT_EQ(draw.fills.size(), 3u);
    EXPECT_FLOAT_EQ(draw.fills[0].y0, 114.0f + 8.0f) << "rows folded onto the first";
    EXPECT_FLOAT_EQ(draw.fills[0].x1 - draw.fills[0].x0, 62.0f);
    EXPECT_FLOAT_EQ(draw.fills[1].y0, 122.0f);
    EXPECT_FLOAT_EQ(draw.fills[1].y1, 142.0f);
    EXPECT_EQ(draw.fills[2].colour & 0xFF, 255u) << "full while collapsed";

    // Unfolding, the flash follows the time left; at rest it is gone and only the cursor bar is drawn.
    Animate(WmMenuList::kExpanding, 10.0f, 5);
    EXPECT_FLOAT_EQ(list.flash, 0.6f);
    EXPECT_EQ(Played(WmMenuList::kSoundFlash), 1);
    Animate(WmMenuList::kRest, 0.0f, 2);
    draw.fills.clear();
    list.Draw(1.0f);
    EXPECT_EQ(draw.fills.size(), 1u);
}

TEST_F(WmMenuListTest, CursorMovesWrapSoundEachTimeAndWaitForTheMenuToSlideIn)
{
    list.Draw(0.5f);
    list.CursorNext();
    EXPECT_EQ(list.cursor, -1) << "no cursor yet";
    list.ResetCursor();
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(Played(WmMenuList::kSoundReset), 1);
    list.CursorNext();
    EXPECT_EQ(list.cursor, 0) << "the menu is still sliding in";
    list.CursorLast();
    EXPECT_EQ(list.cursor, 3) << "the back row at any slide";
    list.Draw(1.0f);
    list.CursorNext();
    EXPECT_EQ(list.cursor, 0);
    list.CursorPrev();
    EXPECT_EQ(list.cursor, 3);
    EXPECT_EQ(Played(WmMenuList::kSoundCursor), 3);

    const char* one[] = {"BACK"};
    list.SetItems(one, 1);
    list.cursor = 0;
    list.CursorNext();
    list.CursorPrev();
    list.CursorLast();
    EXPECT_EQ(list.cursor, 0) << "a single row keeps the cursor";
    EXPECT_EQ(Played(WmMenuList::kSoundCursor), 6);
    list.PlayListSound();
    EXPECT_EQ(Played(WmMenuList::kSoundList), 1);
}

} // namespace
