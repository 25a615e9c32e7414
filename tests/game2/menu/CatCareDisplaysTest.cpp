// The cat care's banner, prompt icon and weight texts.
#include <cstring>
#include <string>
#include <vector>

#include "WmMenuFixture.h"
#include "game2/menu/CatBanner.h"
#include "game2/menu/CatPromptIcon.h"
#include "game2/menu/CatWeightText.h"

namespace {

// Drives the banner, the prompt icon and the weight texts one call at a time and compares what
// they hold after it. The banner tests share one CatBanner that lives for a whole test, so each
// phase continues from where the last one left it. TakeSounds empties the fixture's list, which
// makes every check cover the sounds since the previous one. The icon and text tests need no
// fixture and build their objects on the spot.
class CatBannerSlide : public WmMenuFixture {
protected:
    // Updates until the state changes (at most limit frames); the frames it took.
    int32_t RunUntilStateLeaves(int32_t state, bool confirm, int32_t limit = 200)
    {
        // A result equal to limit means the state was still held when the loop gave up, which the
        // waiting test uses on purpose.
        int32_t frames = 0;
        while (banner.state == state && frames < limit) {
            banner.Update(confirm);
            ++frames;
        }
        return frames;
    }
    CatBanner banner;
};

TEST_F(CatBannerSlide, SlidesInWaitsForConfirmThenSlidesOutAndFades)
{
    // Reset comes before kind is set: after Reset alone the banner has nothing to show, as the
    // next test checks.
    banner.Reset();
    banner.kind = CatBanner::kWeightLoss;
    banner.Start();
    // This first update only plays the sound and enters state 2, so the counts below hold slide
    // steps alone.
    banner.Update(false);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{CatBanner::kSoundIn});
    EXPECT_EQ(banner.state, 2);

    // -800 in steps of 35: the 23rd step passes 0 and is held there.
    EXPECT_EQ(RunUntilStateLeaves(2, false), 23);
    EXPECT_EQ(banner.x1, 0.0f);
    // x2 starts after x1 has landed and takes as long: 22 x 35 = 770 falls short of 800, the 23rd
    // step gets there.
    EXPECT_EQ(RunUntilStateLeaves(3, false), 23);
    EXPECT_EQ(banner.x2, 0.0f);

    EXPECT_EQ(RunUntilStateLeaves(4, false, 300), 300) << "it waits for the confirm button";
    EXPECT_EQ(banner.alpha, 255);
    EXPECT_TRUE(TakeSounds().empty());
    banner.Update(true);
    EXPECT_EQ(banner.state, 5);
    EXPECT_EQ(TakeSounds(), (std::vector<int32_t>{CatBanner::kSoundConfirm, CatBanner::kSoundConfirm2}));

    // The fade takes 40 off per update, 255 to 215. Six such steps leave 15, so the seventh would
    // reach -25 without the clamp checked below.
    banner.Update(false);
    EXPECT_EQ(banner.alpha, 215);
    // The halves leave one after the other: x2 is out when state 5 ends, x1 when state 6 ends.
    RunUntilStateLeaves(5, false);
    EXPECT_EQ(banner.x2, CatBanner::kOutRight);
    EXPECT_EQ(TakeSounds(), std::vector<int32_t>{CatBanner::kSoundOut});
    RunUntilStateLeaves(6, false);
    EXPECT_EQ(banner.state, CatBanner::kFinished);
    EXPECT_EQ(banner.alpha, 0) << "clamped, never negative";
    EXPECT_EQ(banner.x1, CatBanner::kOutRight);

    // Confirm is held on purpose here: a finished banner must neither sound nor start again.
    banner.Update(true);
    EXPECT_EQ(banner.x1, CatBanner::kOffScreen) << "a finished banner rests off screen";
    EXPECT_EQ(banner.x2, CatBanner::kOffScreen);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(CatBannerSlide, AKindlessOrInvisibleBannerShowsNothingWhileItsSlideRuns)
{
    banner.Reset();
    banner.Start();
    // One update enters state 2, 23 bring x1 in, and the remaining 6 are too few to end state 3.
    for (int32_t i = 0; i < 30; ++i)
        banner.Update(false);
    EXPECT_EQ(banner.state, 3) << "the slide runs";
    EXPECT_FALSE(banner.Shows());
    // Kind and invisible are changed in mid-slide because Shows must answer from their present
    // values, not from those at Start.
    banner.kind = CatBanner::kSuccess;
    EXPECT_TRUE(banner.Shows());
    banner.invisible = 1;
    EXPECT_FALSE(banner.Shows());
}

// Draws frames of a prompt, the timer stepping by one after each, and returns the cells drawn.
std::vector<int32_t> PromptCells(int32_t kind, int32_t startTimer, int32_t frames)
{
    CatPromptIcon icon;
    // The expected cells count from this timer although SetKind follows, so SetKind has to leave
    // the timer alone.
    icon.timer = startTimer;
    icon.SetKind(kind);
    std::vector<int32_t> cells;
    for (int32_t i = 0; i < frames; ++i) {
        // Drawing comes before the timer's step because TakeCell itself moves the index on.
        // Swapped, every change would come one frame early.
        cells.push_back(icon.TakeCell());
        icon.Advance(1);
    }
    return cells;
}

TEST(CatPromptIcon, EachKindPlaysItsCellsAtItsPeriod)
{
    std::vector<int32_t> countDown = PromptCells(0, 1, 36);
    std::vector<int32_t> expected;
    // Timer 1..4 show 7; the index moves after a drawing finds the timer at 4, 8, ...
    for (int32_t cell : {7, 6, 5, 4, 3, 2, 1, 0, 7})
        for (int32_t i = 0; i < 4; ++i)
            expected.push_back(cell);
    EXPECT_EQ(countDown, expected);

    // Round brackets make nine copies of 10; braces would make a list of the two numbers.
    EXPECT_EQ(PromptCells(4, 0, 9), std::vector<int32_t>(9, 10)) << "kind 4 never changes";
    EXPECT_EQ(PromptCells(5, 0, 5), std::vector<int32_t>(5, 11));
    std::vector<int32_t> push = PromptCells(3, 1, 48);
    EXPECT_EQ(push[0], 8);
    EXPECT_EQ(push[15], 8);
    EXPECT_EQ(push[16], 9) << "kind 3 moves on after timer 16";
    EXPECT_EQ(push[31], 9);
    EXPECT_EQ(push[32], 8) << "and wraps after 32";
    std::vector<int32_t> up = PromptCells(1, 1, 33);
    EXPECT_EQ(up[3], 0);
    EXPECT_EQ(up[4], 1);
    EXPECT_EQ(up[31], 7);
    EXPECT_EQ(up[32], 0) << "kind 1 counts 0..7 and starts again";
    // From timer 0 the cell changes on timers 8 and 16 themselves, as in timer / 8 modulo 2, not
    // after them as with kinds 0, 1 and 3.
    EXPECT_EQ(PromptCells(6, 0, 18),
              (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(PromptCells(-1, 0, 3), std::vector<int32_t>(3, -1));
    EXPECT_EQ(PromptCells(7, 0, 2), std::vector<int32_t>(2, -1)) << "no such kind draws nothing";
}

TEST(CatPromptIcon, AnInvisibleIconKeepsItsTimerAndCellsLieRowByRow)
{
    CatPromptIcon icon;
    icon.invisible = 1;
    // The five steps are lost, not saved up: the next Advance(2) gives 2, not 7.
    icon.Advance(5);
    EXPECT_EQ(icon.timer, 0);
    icon.invisible = 0;
    icon.Advance(2);
    EXPECT_EQ(icon.timer, 2);

    struct Origin {
        int32_t cell, width, size, x, y;
    };
    // Width / size gives the cells per row: 256 / 64 = 4, so cell 10 is column 2, row 2, at 128,
    // 128. The last case is narrower than one cell, which makes zero per row, and must still
    // answer 0, 0.
    for (const Origin& c : {Origin{10, 256, 64, 128, 128}, Origin{7, 512, 64, 448, 0}, Origin{3, 128, 64, 64, 64},
                            Origin{1, 256, 128, 128, 0}, Origin{5, 32, 64, 0, 0}}) {
        // Starting at -1 proves that an origin of 0 was really written.
        int32_t x = -1, y = -1;
        CatPromptIcon::CellOrigin(c.cell, c.width, c.size, &x, &y);
        EXPECT_EQ(x, c.x) << c.cell << " " << c.width;
        EXPECT_EQ(y, c.y) << c.cell << " " << c.width;
    }
    icon.SetKind(6);
    EXPECT_EQ(icon.TextureIndex(), 3);
    EXPECT_EQ(icon.CellSize(), 128);
    icon.SetKind(2);
    EXPECT_EQ(icon.TextureIndex(), 0);
    EXPECT_EQ(icon.CellSize(), 64);
}

TEST(CatWeightText, GramsOrPoundsByLanguageCutToTheirBuffer)
{
    struct Case {
        int32_t grams;
        int32_t language;
        const char* text;
    };
    // Pounds are cut to four characters, not rounded: 299 g is about 0.659 and shows 0.65, and
    // 99999 g is about 220.46 and keeps only its point. Language 1 alone gets pounds here; grams
    // are printed whole.
    for (const Case& c : {Case{5000, 1, "11.0"}, Case{5000, 0, "5000"}, Case{5000, 2, "5000"}, Case{299, 1, "0.65"},
                          Case{99999, 1, "220."}, Case{0, 1, "0.00"}, Case{-4, 0, "-4"}}) {
        char text[32];
        CatWeightText(c.grams, c.language, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.grams << " " << c.language;
    }
    // Three bytes hold two characters and the terminator, so 11.0 becomes 11.
    char small[3];
    CatPoundsText(5000, small, sizeof small);
    EXPECT_STREQ(small, "11");
    CatGramsText(123456, small, sizeof small);
    EXPECT_STREQ(small, "12");
    // With size 0 not even a terminator may be written, so the bytes are compared directly.
    char untouched[2] = {'x', 'y'};
    CatPoundsText(5000, untouched, 0);
    EXPECT_EQ(untouched[0], 'x') << "an empty buffer is never written";
}

} // namespace
