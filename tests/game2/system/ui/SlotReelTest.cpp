/*
 * Runs the slot reels update by update, then checks what they draw for hand-set states. A spin
 * counts three stop timers, plays a sound as each reel stops, and on a win goes on to a banner
 * with its own counter before the reels slide out. The counter is -1 while no banner runs, and the
 * phase is 0 while the reels are idle. The drawing tests skip the updates and write these fields
 * directly, so each expected position follows from a few numbers. Sounds and sprites go to fakes
 * that record them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ui/SlotReel.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class SlotReelTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameSoundSlots(&sounds);
        // One frame per update makes the stop timers equal to update numbers.
        GameFrame.frames = 1;
        reel.Init(nullptr);
    }
    void TearDown() override { SetGameSoundSlots(nullptr); }
    // A spin as the display starts it.
    void Spin(bool win, bool reach, bool bonus)
    {
        // The three reels get different times so that they stop one after another, at updates 8,
        // 16 and 32.
        reel.stopTimers[0] = 8;
        reel.stopTimers[1] = 16;
        reel.stopTimers[2] = 32;
        reel.phase = 1;
        reel.win = win ? 1 : 0;
        reel.reach = reach ? 1 : 0;
        reel.bonusPending = bonus ? 1 : 0;
    }
    // The plays of the updates, as "update: sound".
    std::vector<std::string> Run(int32_t updates)
    {
        std::vector<std::string> plays;
        for (int32_t u = 1; u <= updates; ++u) {
            // Clearing before each update is what lets a sound be assigned to the update that
            // played it.
            sounds.calls.clear();
            reel.Update();
            for (const std::string& call : sounds.calls)
                if (call.rfind("play ", 0) == 0)
                    plays.push_back(std::to_string(u) + ": " + call.substr(5, 3));
        }
        return plays;
    }

    FakeGameSoundSlots sounds;
    SlotReel reel;
};

TEST_F(SlotReelTest, ReelsStopAt8_16And32WithTheirSoundsByTheSpinsFlags)
{
    // The middle reel's sound tells how the spin stands: 434 for a win, 437 if a reach or a
    // pending bonus is set, and 436 for neither.
    const struct {
        bool win, reach, bonus;
        const char* second;
    } cases[] = {{true, false, false, "434"}, {false, false, false, "436"}, {false, true, false, "437"},
                 {false, false, true, "437"}};
    for (const auto& c : cases) {
        // A fresh Init keeps the phase and flags of one case out of the next.
        reel.Init(nullptr);
        Spin(c.win, c.reach, c.bonus);
        EXPECT_EQ(Run(32), (std::vector<std::string>{"8: 433", std::string("16: ") + c.second, "32: 435"}))
            << c.win << c.reach << c.bonus;
        EXPECT_EQ(reel.reach, 0);
    }
}

TEST_F(SlotReelTest, AWinningSpinPlaysTheBannerFor85UpdatesAndTheReelsSlideOut)
{
    Spin(true, false, true);
    Run(32);
    // All reels have stopped by now, but the banner still waits for the phase to advance.
    ASSERT_EQ(reel.bonusCounter, -1);
    int32_t updates = 0;
    while (reel.bonusCounter < 0 && updates < 100) {
        reel.Update();
        ++updates;
    }
    ASSERT_EQ(reel.bonusCounter, 1) << "started once the phase reached 18, and counted in the same update";
    EXPECT_EQ(reel.bannerFlags[0], 1);
    // The record has not been cleared since the last update of Run, so the newest entry is the one
    // that counts.
    EXPECT_EQ(sounds.calls.back(), "play 438 category 0");
    // Starts at 1 because the update that started the banner also counted a frame. The 84 updates
    // of the loop bring it to 85.
    int32_t banner = 1;
    while (reel.bonusCounter >= 0 && banner < 200) {
        reel.Update();
        ++banner;
    }
    EXPECT_EQ(banner, 85);
    EXPECT_EQ(reel.bannerEnded, 1);
    EXPECT_EQ(reel.bannerFlags[0], 0);
    for (int32_t i = 0; i < 100 && reel.phase != 0; ++i)
        reel.Update();
    EXPECT_EQ(reel.phase, 0) << "slid out";
    // The ended mark outlasts the slide-out and stays set until it is cleared by this call.
    reel.ClearBannerEnded(0);
    EXPECT_EQ(reel.bannerEnded, 0);
}

// The banner's end reaches the player through the actor manager.
class SlotReelPlayerTest : public ActorManagerFixture {
protected:
    void SetUp() override { SetGameSoundSlots(&sounds); }
    void TearDown() override { SetGameSoundSlots(nullptr); }

    FakeGameSoundSlots sounds;
    SlotReel reel;
};

TEST_F(SlotReelPlayerTest, TheBannersEndClearsThePlayersBannerMark)
{
    FakeActor* player = BuildPlayer();
    player->bannerMark = 1;
    reel.Init(nullptr);
    // Setting the counter by hand skips most of the banner, and calling UpdateBanner directly
    // keeps the reel phases out of the test.
    reel.bonusCounter = SlotReel::kBannerFrames - 1;
    reel.UpdateBanner();
    EXPECT_EQ(player->bannerMark, 1) << "the counter has not yet passed the last frame";
    reel.UpdateBanner();
    EXPECT_EQ(reel.bannerEnded, 1);
    EXPECT_EQ(player->bannerMark, 0);
}

TEST_F(SlotReelTest, ClearingBonusFlagsByKind)
{
    const struct {
        int32_t kind;
        // Starting from binary 1111, kind 1 clears bit 1, kind 3 clears bit 3 and kind 4 clears
        // bit 0. Kind 2 leaves these four bits alone, and the two kinds outside 1 to 4 clear bit
        // 2.
        uint32_t left;
    } cases[] = {{1, 0x0D}, {2, 0x0F}, {3, 0x07}, {4, 0x0E}, {0, 0x0B}, {9, 0x0B}};
    for (const auto& c : cases) {
        reel.bonusFlags = 0x0F;
        reel.ClearBonusFlag(c.kind);
        EXPECT_EQ(reel.bonusFlags, c.left) << c.kind;
    }
}

// The display's slot images: symbols 50 x 40, the reel frame 200 x 60, the light 20 x 10.
class SlotReelDrawing : public testing::Test {
protected:
    SlotReelDrawing()
    {
        for (int i = 0; i < 10; ++i) {
            images[i].width = 50;
            images[i].height = 40;
            pointers[i] = &images[i];
        }
        // The pointers were stored in the loop above, but they refer to these same elements, so
        // the new sizes reach the reel.
        images[8] = {200, 60, 0};
        images[9] = {20, 10, 0};
        reel.Init(pointers);
        // The aspect setting is shared with other tests, so the destructor puts it back.
        savedAspect = GcRender.aspectIndex;
        GcRender.aspectIndex = 1; // 854 wide
    }
    ~SlotReelDrawing() override { GcRender.aspectIndex = savedAspect; }

    // The subtraction gives a slot number only for a texture that lies in this array.
    int Index(const GameTexture* texture) const { return int(texture - images); }

    GameTexture images[10];
    GameTexture* pointers[10];
    FakeGameDraw2D draw;
    SlotReel reel;
    int32_t savedAspect;
};

TEST_F(SlotReelDrawing, NothingIsDrawnWhileIdle)
{
    EXPECT_FALSE(reel.Draw());
    EXPECT_TRUE(draw.sprites.empty());
    EXPECT_TRUE(draw.fills.empty());
}

TEST_F(SlotReelDrawing, ReelsShowTheirStripPositionRaisedByTheTimersEighthsInsideTheWindow)
{
    reel.symbols[0] = 2; // strip place 0
    reel.symbols[1] = 1; // strip place 3
    reel.symbols[2] = 0; // strip place 2
    // The timer is split into whole strip places and eighths. 13 is 1 place and 5 eighths, and 5 /
    // 8 of the 40-pixel symbol height raises the reel by 25.
    reel.stopTimers[0] = 13;
    reel.stopTimers[1] = 0;
    reel.stopTimers[2] = 8;
    reel.phase = 6;
    ASSERT_TRUE(reel.Draw());
    // Fully in: the window's top at 362, the colour's alpha 192.
    ASSERT_EQ(draw.clips.size(), 2u);
    // The window is one symbol high and starts 3 below the frame's top. Each reel draws two
    // neighbouring symbols 40 apart, so the window stays filled while the strip is raised; the
    // clip hides the rest.
    EXPECT_EQ(draw.clips[0].rect, (std::array<int32_t, 4>{0, 365, 854, 40}));
    EXPECT_EQ(draw.clips[1].rect, (std::array<int32_t, 4>{0, 0, 854, 480}));
    ASSERT_EQ(draw.sprites.size(), 7u);
    struct Expected {
        int image;
        float x, y;
    };
    const Expected expected[] = {
        {3, 331, 365 - 25}, {0, 331, 365 + 15}, // timer 13: place 1, raised 5/8 of 40
        {1, 394, 365}, {2, 394, 405},           // stopped: its symbol exactly in the window
        {1, 457, 365}, {2, 457, 405},           // timer 8: one place on, not raised
        {8, 330, 362},                          // the frame on top
    };
    for (size_t i = 0; i < 7; ++i) {
        const FakeGameDraw2D::Sprite& sprite = draw.sprites[i];
        EXPECT_EQ(Index(sprite.texture), expected[i].image) << i;
        EXPECT_FLOAT_EQ(sprite.x0, expected[i].x) << i;
        EXPECT_FLOAT_EQ(sprite.y0, expected[i].y) << i;
        EXPECT_EQ(sprite.colour, 0xFFFFFFC0u) << i;
    }
    EXPECT_EQ(draw.clips[1].spritesBefore, 6u) << "the frame is drawn unclipped";

    struct Slide {
        int16_t phase;
        int32_t top;
        uint32_t alpha;
    };
    // The sign of the phase does not affect the position. The values fit a drop of 100 x ((6 -
    // |phase|) / 6) squared and an alpha of 64 + 128 x |phase| / 6: phase 1 gives 69 below 362,
    // which is 431, and 64 + 21 = 85.
    const Slide slides[] = {{3, 387, 128}, {-3, 387, 128}, {-6, 362, 192}, {1, 431, 85}};
    for (const Slide& slide : slides) {
        draw.ClearRecords();
        reel.phase = slide.phase;
        reel.Draw();
        EXPECT_EQ(draw.clips[0].rect[1], slide.top + 3) << slide.phase;
        EXPECT_FLOAT_EQ(draw.sprites.back().y0, float(slide.top)) << slide.phase;
        EXPECT_EQ(draw.sprites.back().colour & 0xFF, slide.alpha) << slide.phase;
    }
}

TEST_F(SlotReelDrawing, TheBannerWidensOverSixteenFramesFlashesEveryFourteenAndShowsTheResultsSymbol)
{
    reel.resultCode = 54;
    // Zero is already a running banner, at its first frame.
    reel.bonusCounter = 0;
    ASSERT_TRUE(reel.Draw());
    ASSERT_EQ(draw.fills.size(), 2u);
    EXPECT_EQ(draw.fills[0].colour, 0x00000098u) << "grey 0 on the first frame";
    EXPECT_FLOAT_EQ(draw.fills[0].x1, 854.0f);
    EXPECT_FLOAT_EQ(draw.fills[1].x0, 427.0f) << "a band of width 0";
    EXPECT_FLOAT_EQ(draw.fills[1].x1, 427.0f);
    EXPECT_FLOAT_EQ(draw.fills[1].y1, 317.0f);
    ASSERT_EQ(draw.blendPresets.size(), 2u);
    EXPECT_EQ(draw.blendPresets[0].preset, 0);
    EXPECT_EQ(draw.blendPresets[0].fillsBefore, 0u);
    EXPECT_EQ(draw.blendPresets[1].preset, 3);
    EXPECT_EQ(draw.blendPresets[1].fillsBefore, 1u);
    ASSERT_EQ(draw.batches.size(), 2u);
    EXPECT_EQ(draw.batches[0].count, 2) << "one light above and one below";
    // The light is centred: half of its width of 20 taken from the middle, 427, gives 417. The
    // lower one sits inside the band, its height of 10 above the edge at 317.
    EXPECT_FLOAT_EQ(draw.sprites[0].x0, 417.0f);
    EXPECT_FLOAT_EQ(draw.sprites[1].y0, 307.0f);
    EXPECT_EQ(draw.batches[1].count, 3);
    const FakeGameDraw2D::Sprite& symbol = draw.sprites[2];
    EXPECT_EQ(Index(symbol.texture), 5) << "result 54";
    EXPECT_TRUE(symbol.rotated);
    EXPECT_FLOAT_EQ(symbol.x0, 147.0f);
    EXPECT_FLOAT_EQ(symbol.y0, 237.0f);
    EXPECT_FLOAT_EQ(symbol.scaleX, 3.4f);
    EXPECT_EQ(symbol.colour, 0xC4121E00u) << "hidden outside the flash";

    draw.ClearRecords();
    reel.bonusCounter = 27; // 27 mod 14 = 13: flashing, at full width
    reel.Draw();
    EXPECT_EQ(draw.fills[0].colour, 0xB9B9B998u) << "grey 13 x 200 / 14 = 185";
    EXPECT_FLOAT_EQ(draw.fills[1].x0, 0.0f);
    EXPECT_FLOAT_EQ(draw.fills[1].x1, 854.0f);
    // The quotient is 16.68 and is cut to 16. With the middle light that makes 33 in a row, for
    // two rows.
    EXPECT_EQ(draw.batches[0].count, 2 * 33) << "k = (427 - 10) / 25 = 16 lights each side of the middle";
    EXPECT_EQ(draw.sprites.back().colour, 0xC4121EFFu);

    draw.ClearRecords();
    // The counter is unchanged, so the batch that remains is the lights.
    reel.resultCode = 50;
    reel.Draw();
    EXPECT_EQ(draw.batches.size(), 1u) << "no symbol for a code outside 51 to 55";
}

} // namespace
