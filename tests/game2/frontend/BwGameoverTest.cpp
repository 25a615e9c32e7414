// The game-over screen: the wash, slide and cursor of both layouts, the choice's sounds and result after
// the closing fade and the voice, the world freeze after 150 menu frames and its release on the kill, the
// per-language positions, and a pointer press that chooses the pressed option.
#include <algorithm>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "game2/frontend/BwGameover.h"
#include "game2/system/sysmes/SysFont.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"

namespace {

// Unlike the other screens' fixtures, this one does not ask whether the screen is dying. A test
// that kills the screen itself must clear the pointer, or TearDown would kill it again.
class GameOverScreen : public FrontEndFixture {
protected:
    void TearDown() override
    {
        if (over != nullptr)
            TaskHandle(over).Kill();
        FrontEndFixture::TearDown();
    }

    // The rematch flag is set before Create and Setup, because the layout and its starting state
    // are already chosen when Make returns.
    BwGameover& Make(bool rematch = false)
    {
        if (over != nullptr)
            TaskHandle(over).Kill();
        world.rematch = rematch;
        over = BwGameover::Create();
        over->Setup();
        // Active, so that a screen ending itself stays readable until the next flush.
        TaskManager::Flush();
        return *over;
    }
    // Counts the frame on which the state changes, so a state left on the first frame gives 1. -1
    // means it did not change within the limit.
    int32_t FramesInState(int32_t limit = 400)
    {
        const int32_t from = over->state;
        for (int32_t n = 1; n <= limit; ++n) {
            Frame(*over);
            if (over->state != from)
                return n;
        }
        return -1;
    }
    void ToMenu()
    {
        // Passes through the wash and slide of whichever layout was made. The -1 check stops the
        // loop if a state never ends, but it leaves this helper alone and not the calling test.
        while (over->state != BwGameover::kStoryMenu && over->state != BwGameover::kRematchMenu)
            ASSERT_NE(FramesInState(), -1);
    }
    // Frames until the result leaves "running"; -1 after limit.
    int32_t FramesToResult(int32_t limit = 200)
    {
        for (int32_t n = 1; n <= limit; ++n) {
            Frame(*over);
            if (over->GetResult() != BwGameover::kResultRunning)
                return n;
        }
        return -1;
    }

    BwGameover* over = nullptr;
};

TEST_F(GameOverScreen, TheStoryLayoutWashesForAHundredFramesThenSlidesRetryAndQuitIn)
{
    BwGameover& screen = Make();
    EXPECT_EQ(screen.GetResult(), BwGameover::kResultRunning);
    EXPECT_EQ(screen.state, BwGameover::kStoryWash);
    EXPECT_EQ(screen.activeButtons, 2);
    EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"notices"});
    ASSERT_EQ(draw.targets.size(), size_t(1));
    EXPECT_EQ(draw.targets[0].copyFormat, 3u);
    EXPECT_EQ(screen.capture->width, 640);

    // The wash rises by 2 a frame, so 100 frames reach 200 exactly. The 101st would make 202, and
    // that is the frame on which the slide takes over.
    for (int32_t i = 0; i < 100; ++i)
        Frame(screen);
    EXPECT_EQ(screen.washAlpha, 200);
    EXPECT_EQ(screen.state, BwGameover::kStoryWash) << "the wash goes on until it would pass 200";
    // The captured frame, washed red at the wash alpha, then the closing fade's black.
    EXPECT_NE(std::find(draw.ops.begin(), draw.ops.end(), "copy target0 filter 100"), draw.ops.end());
    ASSERT_FALSE(draw.sprites.empty());
    EXPECT_EQ(draw.sprites.back().texture, screen.capture);
    // The low byte 0xC8 is the wash alpha of 200.
    EXPECT_EQ(draw.sprites.back().colour, 0xFF7F7FC8u);
    // The closing fade is already drawn during the wash, at alpha 0, so it covers nothing until a
    // choice raises it.
    EXPECT_EQ(draw.fills.back().colour, 0x00000000u);
    Frame(screen);
    EXPECT_EQ(screen.state, BwGameover::kStorySlide);

    const int32_t slide = FramesInState();
    // From -100, 23 steps of 21.35 come to 391.05. The 5.95 still missing is less than a step, so
    // x is set to 397 on that frame and no 24th is needed.
    EXPECT_EQ(slide, 23) << "(397 + 100) / 21.35, the last step snapping";
    EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotRetry].x, 397.0f);
    EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotQuit].x, 397.0f);
    // The cursor rests 20 to the left of the options.
    EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotCursor].x, 377.0f);
    Frame(screen);
    EXPECT_TRUE(ShowsText("RETRY"));
    EXPECT_TRUE(ShowsText("QUIT"));
    EXPECT_FALSE(ShowsText("MENU"));
    EXPECT_FLOAT_EQ(TextItem("QUIT")->y, 252.0f);
    EXPECT_EQ(TextItem("RETRY")->colour, 0xC4121EFFu);
}

TEST_F(GameOverScreen, TheOptionsComeToRestByLanguageAndTheButtonsBySelectedLanguage)
{
    struct Case {
        int32_t language;
        float finalX;
        // QUIT comes in from the right, mirroring RETRY across the 854-wide screen, less an amount
        // that depends on the language. For language 2 that is 854 + 78.65 - 240 = 692.65.
        float quitStartX; // QUIT's x after the first slide frame
        int32_t buttonWidth;
        int32_t buttonX;
    };
    const Case cases[] = {
        {0, 397, 854 - (-100 + 21.35f) - 32, 120, 427}, {1, 397, 854 - (-100 + 21.35f) - 32, 120, 427},
        {2, 307, 854 - (-100 + 21.35f) - 240, 360, 447}, {3, 357, 854 - (-100 + 21.35f) - 128, 220, 437},
        {4, 307, 854 - (-100 + 21.35f) - 208, 330, 427}, {5, 387, 854 - (-100 + 21.35f) - 48, 150, 432},
        {6, 397, 854 - (-100 + 21.35f) - 32, 120, 427}, {7, 397, 854 - (-100 + 21.35f) - 32, 120, 427},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Both are set together because the option positions follow one and the pointer buttons
        // follow the other. Setting just one would leave half of the row's expectations on the old
        // language.
        world.language = world.selectedLanguage = c.language;
        BwGameover& screen = Make();
        EXPECT_EQ(screen.buttons[0].width, c.buttonWidth);
        EXPECT_EQ(screen.buttons[1].centreX, c.buttonX);
        EXPECT_EQ(screen.buttons[0].centreY, 225);
        EXPECT_EQ(screen.buttons[1].centreY, 269);
        EXPECT_EQ(screen.buttons[1].height, 35);
        while (screen.state == BwGameover::kStoryWash)
            Frame(screen);
        // One slide frame moves RETRY's side from -100 to -78.65, the value the expected QUIT
        // positions are built from.
        Frame(screen);
        // Compared with a tolerance, since the screen reaches its value in float steps and need
        // not match the table's rounding.
        EXPECT_NEAR(screen.slots[BwGameover::kSlotQuit].x, c.quitStartX, 1e-3);
        ToMenu();
        EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotRetry].x, c.finalX);
        EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotCursor].x, c.finalX - 20.0f);
    }
}

TEST_F(GameOverScreen, AChoiceClosesInThirtySevenFramesPlusItsVoiceAndGivesItsResult)
{
    struct Case {
        int32_t character;
        bool down; // moves the selection to QUIT first
        // The character's voice line first, then 422, which plays for each choice. Characters 3
        // and -1 have no voice line and so play 422 alone.
        std::vector<int32_t> sounds;
        int32_t result;
    };
    const Case cases[] = {
        {0, false, {657, 422}, BwGameover::kResultRetry}, {1, false, {726, 422}, BwGameover::kResultRetry},
        {2, false, {818, 422}, BwGameover::kResultRetry}, {0, true, {658, 422}, BwGameover::kResultQuit},
        {1, true, {721, 422}, BwGameover::kResultQuit},   {2, true, {807, 422}, BwGameover::kResultQuit},
        {3, false, {422}, BwGameover::kResultRetry},      {-1, true, {422}, BwGameover::kResultQuit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " down " << c.down);
        world.character = c.character;
        // Keeps the voice playing until the test ends it, which separates waiting for the fade
        // from waiting for the voice.
        world.soundsStayLive = true;
        BwGameover& screen = Make();
        ToMenu();
        if (c.down) {
            Frame(screen, {kGcPadAnyDown});
            EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotCursor].y, 252.0f);
        }
        world.TakeSounds();
        world.TakeCalls();
        Frame(screen, {kGcPadA});
        EXPECT_EQ(world.TakeSounds(), c.sounds);
        EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"screen-effect"});
        EXPECT_EQ(screen.state, BwGameover::kClosing);
        const bool voiced = c.sounds.size() == 2;
        // Without a voice the result comes on frame 37. With one, 60 frames pass without a result
        // although the fade is long finished, so the voice alone is holding it back.
        EXPECT_EQ(FramesToResult(voiced ? 60 : 200), voiced ? -1 : 37) << "a voice is waited for";
        EXPECT_EQ(screen.fadeAlpha, 255);
        if (voiced) {
            // Ends the voice. The very next frame must notice, give the result and reset the
            // handle to -1.
            world.liveHandles.clear();
            Frame(screen);
        }
        EXPECT_EQ(screen.GetResult(), c.result);
        EXPECT_EQ(screen.voiceHandle, -1);
        world.soundsStayLive = false;
    }
}

TEST_F(GameOverScreen, TheRematchLayoutShowsYouLoseThenCyclesThreeOptions)
{
    BwGameover& screen = Make(true);
    EXPECT_EQ(screen.state, BwGameover::kRematchWash);
    EXPECT_EQ(screen.activeButtons, 3);
    const float youLoseX = 427.0f - MeasureSysText("YOU LOSE", 0, 1.0f, 0) / 2.0f;
    EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotYouLose].x, youLoseX);
    Frame(screen);
    ASSERT_TRUE(ShowsText("YOU LOSE"));
    EXPECT_EQ(TextItem("YOU LOSE")->colour, 0xC4121EFFu);
    EXPECT_FLOAT_EQ(TextItem("YOU LOSE")->y, 220.0f);
    ToMenu();
    // YOU LOSE belongs to the phases before the menu and must be gone once the options can be
    // chosen.
    EXPECT_EQ(screen.slots[BwGameover::kSlotYouLose].visible, 0);
    Frame(screen);
    for (const char* word : {"RETRY", "MENU", "QUIT"})
        EXPECT_TRUE(ShowsText(word)) << word;
    EXPECT_FLOAT_EQ(TextItem("MENU")->y, 238.0f);
    EXPECT_FLOAT_EQ(TextItem("QUIT")->y, 288.0f);

    // Up runs RETRY, QUIT, MENU; down the other way; the cursor follows.
    const std::vector<std::pair<int32_t, int32_t>> moves = {
        {kGcPadAnyUp, BwGameover::kQuit}, {kGcPadAnyUp, BwGameover::kMenu}, {kGcPadAnyUp, BwGameover::kRetry},
        {kGcPadAnyDown, BwGameover::kMenu}, {kGcPadAnyDown, BwGameover::kQuit}, {kGcPadAnyDown, BwGameover::kRetry},
        {kGcPadAnyDown, BwGameover::kMenu},
    };
    for (const auto& [button, selection] : moves) {
        Frame(screen, {button});
        EXPECT_EQ(screen.selection, selection);
        EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotCursor].y, screen.CursorY(selection));
    }
    world.TakeSounds();
    world.TakeCalls();
    Frame(screen, {kGcPadA});
    // Choosing MENU plays 395 where RETRY and QUIT would play the character's voice.
    EXPECT_EQ(world.TakeSounds(), (std::vector<int32_t>{395, 422}));
    EXPECT_TRUE(world.TakeCalls().empty()) << "the rematch layout leaves the screen effect alone";
    // The sounds are not kept alive in this test, so the fade's 37 frames decide alone.
    EXPECT_EQ(FramesToResult(), 37);
    EXPECT_EQ(screen.GetResult(), BwGameover::kResultMenu);
}

TEST_F(GameOverScreen, TheWorldFreezesAfterAHundredFiftyMenuFramesUntilTheKill)
{
    BwGameover& screen = Make();
    ToMenu();
    // The 151st idle frame must still leave the world running, and the 152nd freezes it.
    for (int32_t i = 0; i < 151; ++i)
        Frame(screen);
    EXPECT_FALSE(world.frozen);
    Frame(screen);
    EXPECT_TRUE(world.frozen);
    Frame(screen, {kGcPadA});
    EXPECT_TRUE(world.frozen) << "it stays frozen through the closing";
    // The kill itself lifts the freeze: the flag is read straight afterwards, with no flush in
    // between. A screen removed without this would leave the world standing still.
    TaskHandle(over).Kill();
    // Keeps TearDown from killing the same task a second time.
    over = nullptr;
    EXPECT_FALSE(world.frozen);
    EXPECT_TRUE(world.Called("filters-off"));
    EXPECT_EQ(draw.released.size(), size_t(1)) << "the capture";
}

TEST_F(GameOverScreen, APointerPressChoosesThePressedOptionEvenWithoutAMove)
{
    for (bool rematch : {false, true}) {
        SCOPED_TRACE(rematch);
        FakeGameInput input;
        FakePointerContext pointer;
        BwGameover& screen = Make(rematch);
        ToMenu();
        // QUIT is the last button in both layouts: index 2 of three in a rematch, index 1 of two
        // in the story.
        const int32_t quitButton = rematch ? 2 : 1;
        pointer.x = screen.buttons[quitButton].centreX;
        pointer.y = screen.buttons[quitButton].centreY;
        input.Step();
        Frame(screen);
        EXPECT_EQ(screen.selection, BwGameover::kQuit) << "a hover that moved selects";
        // Back to RETRY by pad while the pointer rests on QUIT, then a press there.
        Frame(screen, {kGcPadAnyDown});
        // Down from QUIT wraps to RETRY in both layouts. The pointer still lies on QUIT but has
        // not moved, so it does not pull the selection back.
        ASSERT_EQ(screen.selection, BwGameover::kRetry);
        world.TakeSounds();
        input.SetMouseButton(0, true);
        input.Step();
        Frame(screen);
        EXPECT_EQ(screen.state, BwGameover::kClosing);
        // 658 is the QUIT line of character 0. Had the press confirmed the pad's selection,
        // RETRY's 657 would play here instead.
        EXPECT_EQ(world.TakeSounds(), (std::vector<int32_t>{658, 422})) << "QUIT's voice";
        // The cursor jumps to the pressed option too, so the closing picture agrees with the
        // result.
        EXPECT_FLOAT_EQ(screen.slots[BwGameover::kSlotCursor].y, screen.CursorY(BwGameover::kQuit));
        EXPECT_EQ(FramesToResult(), 37);
        EXPECT_EQ(screen.GetResult(), BwGameover::kResultQuit) << "not the option selected before";
        input.SetMouseButton(0, false);
        input.Step();
    }
}

} // namespace
