// The title screen: its load and slide-in, the result codes chosen by pad and by pointer, the rows and
// frame with and without DEATH MATCH, the load menu over it, the logo's two animations and a list that is
// not there yet.
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "game2/effect/EffectTask.h"
#include "game2/frontend/BwTitle.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/ui/messages/LocalizedText.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"

namespace {

// Holds the one live screen in title. Make creates it, FramesInState and ToMenu step it through
// the fixture's Frame, and the tests read its fields directly. A test that kills the screen itself
// and does not make another sets title back to null.
class TitleScreen : public FrontEndFixture {
protected:
    // The screen goes before the base teardown, whose Flush clears out killed tasks and which also
    // takes away the system-text task and the list file maker. The null check covers tests that
    // have already killed their screen.
    void TearDown() override
    {
        if (title != nullptr)
            TaskHandle(title).Kill();
        FrontEndFixture::TearDown();
    }

    // The header words are written before Setup, so the screen meets the unlock flag and mission
    // number from its first moment. Calling Make again needs the previous screen killed first; the
    // Flush in here then removes it.
    BwTitle& Make(bool unlocked = false, uint32_t mission = 0)
    {
        world.headerWords[BwTitle::kHeaderUnlockWord] = unlocked ? 1 : 0;
        world.headerWords[BwTitle::kHeaderMissionWord] = mission;
        title = BwTitle::Create();
        title->Setup();
        // Active, so that a screen ending itself stays readable until the next flush.
        TaskManager::Flush();
        return *title;
    }
    // Frames until the state changes from the one it is in; -1 after limit.
    int32_t FramesInState(int32_t limit = 200)
    {
        const int32_t from = title->state;
        for (int32_t n = 1; n <= limit; ++n) {
            Frame(*title);
            if (title->state != from)
                return n;
        }
        return -1;
    }
    // Returns void because ASSERT_NE needs it. A failed assert leaves this helper but not the
    // calling test, which carries on with the failure recorded. It also ends the loop when a state
    // never changes.
    void ToMenu()
    {
        while (title->state == BwTitle::kLoading || title->state == BwTitle::kSlideIn)
            ASSERT_NE(FramesInState(), -1);
    }

    BwTitle* title = nullptr;
};

TEST_F(TitleScreen, LoadsItsListStartsTheMusicAndSnapsIntoTheMenuOnTheThirtyFirstSlideFrame)
{
    BwTitle& screen = Make();
    EXPECT_EQ(screen.GetResult(), BwTitle::kResultNone);
    EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"filters-off"});
    EXPECT_EQ(FramesInState(), 3) << "make the file, open and read it, build";
    EXPECT_EQ(FakeResultListFile::Opened(), std::vector<std::string>{"QeTitle/QeTitle.RSL"});
    EXPECT_EQ(screen.GetResult(), BwTitle::kResultLoaded);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{BwTitle::kTitleMusic});
    EXPECT_EQ(world.soundCategories, std::vector<int32_t>{1});
    EXPECT_EQ(draw.textures.size(), size_t(BwTitle::kTextures));

    EXPECT_EQ(FramesInState(), 31);
    EXPECT_EQ(screen.state, BwTitle::kMenu);
    EXPECT_FLOAT_EQ(screen.logo.x, 548.0f);
    EXPECT_FLOAT_EQ(screen.frame.x, 107.0f);
    EXPECT_FLOAT_EQ(screen.bottomImage.x, 135.0f);
    EXPECT_FLOAT_EQ(screen.labels[BwTitle::kTitleLine].x, 113.0f);
    EXPECT_FLOAT_EQ(screen.labels[BwTitle::kSubtitleLine].x, 113.0f);
    EXPECT_FLOAT_EQ(screen.labels[BwTitle::kNewGame].x, 150.0f);
    EXPECT_FLOAT_EQ(screen.labels[BwTitle::kCursorArrow].x, 127.0f);
    EXPECT_FLOAT_EQ(screen.labels[BwTitle::kCursorArrow].y, 235.0f) << "the cursor starts on LOAD GAME";
    EXPECT_EQ(screen.cursor, BwTitle::kRowLoadGame);
    EXPECT_EQ(screen.GetResult(), BwTitle::kResultLoaded) << "nothing is chosen by sliding in";

    // One more frame in the menu: Frame first drops text items that were not set again, so the
    // texts found below come from this frame's draw.
    Frame(screen);
    for (const char* word : {GetLocalizedText(158), GetLocalizedText(159), "NEW GAME", "LOAD GAME", "QUIT GAME"})
        EXPECT_TRUE(ShowsText(word)) << word;
    EXPECT_FALSE(ShowsText("DEATH MATCH")) << "DEATH MATCH is locked";
    EXPECT_EQ(TextItem(GetLocalizedText(158))->colour, 0xFF0000FFu);
}

TEST_F(TitleScreen, ItsLoadedListIsTheEffectsResourceListUntilTheScreenEnds)
{
    // The effects' list depends on there being no stage manager, so the test stops here if another
    // one is set.
    ASSERT_EQ(DaRidiziVude::stageManager, nullptr) << "no stage: the front end's list serves the effects";
    BwTitle& screen = Make();
    EXPECT_EQ(GetEffectResourceList(), nullptr) << "nothing before the list is loaded";
    ASSERT_EQ(FramesInState(), 3);
    ASSERT_NE(screen.list.table, nullptr);
    EXPECT_EQ(GetEffectResourceList(), screen.list.table);
    // Kill alone does not free the screen; the Flush after it does. Clearing title then keeps
    // TearDown from touching the freed task.
    TaskHandle(title).Kill();
    TaskManager::Flush();
    title = nullptr;
    EXPECT_EQ(GetEffectResourceList(), nullptr) << "its block is freed with the screen";
}

TEST_F(TitleScreen, APadChoiceGivesItsResultOnceTheDecideSoundHasEnded)
{
    // A number of ups and downs pressed from LOAD GAME, where the cursor starts, and the result
    // that A must then give.
    struct Case {
        bool unlocked;
        int32_t ups;
        int32_t downs;
        int32_t result;
    };
    // Locked rows are NEW GAME 0, LOAD GAME 1, QUIT GAME 2; unlocking puts DEATH MATCH at 2 and
    // QUIT GAME at 3. Two downs when locked go 1, 2, 0 and so wrap to NEW GAME, while two ups when
    // unlocked go 1, 0, 3 to QUIT GAME. No case ends on LOAD GAME, which opens the load menu
    // instead.
    const Case cases[] = {
        {false, 1, 0, BwTitle::kResultNewGame},    {false, 0, 1, BwTitle::kResultQuit},
        {false, 0, 2, BwTitle::kResultNewGame},    {false, 2, 0, BwTitle::kResultQuit},
        {true, 0, 1, BwTitle::kResultDeathMatch},  {true, 0, 2, BwTitle::kResultQuit},
        {true, 2, 0, BwTitle::kResultQuit},        {true, 0, 3, BwTitle::kResultNewGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " up " << c.ups << " down " << c.downs);
        if (title != nullptr)
            TaskHandle(title).Kill();
        BwTitle& screen = Make(c.unlocked);
        ToMenu();
        // Drops what loading logged, such as the title music, so the exact comparisons below see
        // just the moves and the choice.
        world.TakeSounds();
        world.TakeCalls();
        for (int32_t i = 0; i < c.ups; ++i)
            Frame(screen, {kGcPadAnyUp});
        for (int32_t i = 0; i < c.downs; ++i)
            Frame(screen, {kGcPadAnyDown});
        // Marks the decide sound as playing before A is pressed, which holds the screen in its
        // leaving state until the list is cleared.
        world.playingIds = {395};
        Frame(screen, {kGcPadA});
        // One 397 for each cursor move, then a single 395 for the choice: two downs and A give
        // 397, 397, 395.
        std::vector<int32_t> sounds(size_t(c.ups + c.downs), 397);
        sounds.push_back(395);
        EXPECT_EQ(world.TakeSounds(), sounds);
        EXPECT_EQ(screen.state, BwTitle::kLeaving);
        EXPECT_EQ(world.TakeCalls(), std::vector<std::string>{"stop 79"}) << "the music stops at once";
        Frame(screen);
        Frame(screen);
        EXPECT_EQ(screen.GetResult(), BwTitle::kResultLoaded) << "waits for the decide sound";
        world.playingIds.clear();
        // The first frame after the sound ends delivers the result. No Flush runs in between, so
        // the screen can still be read even if it has ended itself.
        Frame(screen);
        EXPECT_EQ(screen.GetResult(), c.result);
    }
}

TEST_F(TitleScreen, TheRowsFrameAndButtonsFollowTheUnlockAndTheLanguage)
{
    struct Case {
        int32_t language;
        bool unlocked;
        int32_t frameTiles; // quads of the frame's batch
        float quitY;
        int32_t buttonWidth;
        // The left edge stays at 140 while the width grows, so the centre moves by half the extra
        // width: 140 + 250 / 2 = 265, 140 + 340 / 2 = 310, and 140 + 305 / 2 = 292 in whole
        // numbers.
        int32_t buttonX;
    };
    // Locked in language 1 the frame takes 2 * (18 + 9) = 54 quads. The extra row makes both sides
    // two tiles taller, giving 58, and moves QUIT GAME down one 35-unit row from 270 to 305.
    // Language changes the width but not the height.
    const Case cases[] = {
        {1, false, 2 * (18 + 9), 270.0f, 250, 265}, {1, true, 2 * (18 + 11), 305.0f, 250, 265},
        {3, false, 2 * (23 + 9), 270.0f, 340, 310}, {2, true, 2 * (20 + 11), 305.0f, 290, 285},
        {5, false, 2 * (21 + 9), 270.0f, 305, 292}, {7, false, 2 * (18 + 9), 270.0f, 250, 265},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << " unlocked " << c.unlocked);
        if (title != nullptr)
            TaskHandle(title).Kill();
        world.selectedLanguage = c.language;
        BwTitle& screen = Make(c.unlocked);
        ToMenu();
        // Emptied so that the last batch is known to come from the next frame. The sprites need no
        // clearing, since they are counted from the batch's own first index.
        draw.batches.clear();
        Frame(screen);
        ASSERT_FALSE(draw.batches.empty());
        EXPECT_EQ(draw.batches.back().count, c.frameTiles);
        EXPECT_EQ(draw.sprites.size() - draw.batches.back().firstSprite, size_t(c.frameTiles) + 1)
            << "the frame's tiles, then the bottom image";
        EXPECT_FLOAT_EQ(screen.labels[BwTitle::kQuitGame].y, c.quitY);
        EXPECT_EQ(ShowsText("DEATH MATCH"), c.unlocked);
        EXPECT_EQ(screen.buttons[0].width, c.buttonWidth);
        EXPECT_EQ(screen.buttons[0].centreX, c.buttonX);
        EXPECT_EQ(screen.buttons[3].centreY, 335) << "the fourth button lies below the last row when locked";
        // The last row holds QUIT GAME: the cursor wraps there from NEW GAME.
        Frame(screen, {kGcPadAnyUp});
        // The first up went from LOAD GAME to NEW GAME; this one wraps to the last row, whose
        // index depends on the unlock.
        Frame(screen, {kGcPadAnyUp});
        EXPECT_EQ(screen.cursor, c.unlocked ? 3 : 2);
        EXPECT_FLOAT_EQ(screen.labels[BwTitle::kCursorArrow].y, c.quitY);
    }
}

TEST_F(TitleScreen, APointerMovingOverARowSelectsItAndAClickChoosesAtOnce)
{
    FakeGameInput input;
    FakePointerContext pointer;
    BwTitle& screen = Make();
    ToMenu();
    world.TakeSounds();
    pointer.x = screen.buttons[0].centreX;
    pointer.y = screen.buttons[0].centreY;
    Frame(screen);
    EXPECT_EQ(screen.cursor, BwTitle::kRowNewGame);
    EXPECT_FLOAT_EQ(screen.labels[BwTitle::kCursorArrow].y, 200.0f);
    EXPECT_TRUE(world.TakeSounds().empty()) << "a hover plays nothing";
    // Moves the cursor away behind the pointer's back. Were the row chosen by the pointer's
    // position and not by its movement, the next frame would pull the cursor back to NEW GAME and
    // pad moves could not last.
    screen.cursor = BwTitle::kRowLoadGame;
    Frame(screen);
    EXPECT_EQ(screen.cursor, BwTitle::kRowLoadGame) << "a resting pointer moves nothing";

    // The third button, with DEATH MATCH locked, is QUIT GAME.
    pointer.y = screen.buttons[2].centreY;
    Frame(screen);
    EXPECT_EQ(screen.cursor, BwTitle::kRowQuitGame);
    // The decide sound counts as still playing, the condition that delays a pad choice, yet the
    // click below must give its result on the same frame.
    world.playingIds = {395};
    input.SetMouseButton(0, true);
    input.Step();
    Frame(screen);
    EXPECT_EQ(screen.GetResult(), BwTitle::kResultQuit) << "a click does not wait for the sound";
    EXPECT_EQ(world.TakeSounds(), std::vector<int32_t>{395});
    EXPECT_FALSE(world.Called("stop 79")) << "the music stops when the flow kills the screen";
    // The music stop comes from Kill itself, before any Flush.
    TaskHandle(title).Kill();
    EXPECT_TRUE(world.Called("stop 79"));
    title = nullptr;
}

TEST_F(TitleScreen, LoadGameRunsTheLoadMenuOverTheTitleAndReportsALoadedSlot)
{
    BwTitle& screen = Make();
    ToMenu();
    world.TakeCalls();
    Frame(screen, {kGcPadA});
    EXPECT_EQ(screen.state, BwTitle::kLoadGameMenu);
    EXPECT_EQ(screen.logo.visible, 0);
    EXPECT_EQ(screen.labels[BwTitle::kCursorArrow].visible, 0);
    // The fade starts on the frame of the press: 255 - 20 = 235.
    EXPECT_EQ(screen.alpha, 235) << "the screen fades out by 20 a frame";
    Frame(screen);
    // Covers both frames since the press: the first logs nothing for the load menu, and the second
    // opens and draws it without an update. Updates begin on the frame after.
    EXPECT_EQ(world.TakeCalls(), (std::vector<std::string>{"load-open table", "load-draw"}));
    Frame(screen);
    EXPECT_EQ(world.TakeCalls(), (std::vector<std::string>{"load-update", "load-draw"}));
    world.loadResult = 2;
    Frame(screen);
    // The frame that sees the loaded slot installs it and stops the music but no longer draws the
    // menu. Closing is left to Kill, as checked at the end.
    EXPECT_EQ(world.TakeCalls(), (std::vector<std::string>{"load-update", "load-install", "stop 79"}));
    EXPECT_EQ(screen.GetResult(), BwTitle::kResultContinue);
    EXPECT_EQ(screen.state, BwTitle::kLoadGameMenu) << "the flow takes over";
    TaskHandle(title).Kill();
    EXPECT_TRUE(world.Called("load-close"));
    title = nullptr;
}

TEST_F(TitleScreen, LeavingTheLoadMenuReturnsToTheMenuOnLoadGameFadingBackIn)
{
    // Three different load menu results that must all lead back to the title in the same way.
    for (int32_t left : {3, 4, 6}) {
        SCOPED_TRACE(left);
        if (title != nullptr)
            TaskHandle(title).Kill();
        BwTitle& screen = Make();
        ToMenu();
        Frame(screen, {kGcPadA});
        // From 235, steps of 20 reach zero on the twelfth frame (235 - 11 * 20 = 15, then 0). The
        // remaining frames show that alpha stops there and does not wrap.
        for (int32_t i = 0; i < 20; ++i)
            Frame(screen);
        EXPECT_EQ(screen.alpha, 0);
        world.TakeCalls();
        world.loadResult = left;
        Frame(screen);
        // The exact list also shows that the music is not stopped when no slot was loaded.
        EXPECT_EQ(world.TakeCalls(), (std::vector<std::string>{"load-update", "load-close"}));
        EXPECT_EQ(screen.state, BwTitle::kMenu);
        EXPECT_EQ(screen.cursor, BwTitle::kRowLoadGame);
        EXPECT_EQ(screen.GetResult(), BwTitle::kResultLoaded);
        Frame(screen);
        EXPECT_EQ(screen.alpha, 20);
        EXPECT_FLOAT_EQ(screen.logo.x, 548.0f) << "nothing slides again";
        // The fake world outlives each pass, so a result left set would close the next pass's load
        // menu during its fade-out.
        world.loadResult = 0;
    }
}

TEST_F(TitleScreen, TheLogoAnimatesFromItsSheetByTheHoldTable)
{
    struct Case {
        uint32_t mission;
        bool alternate;
        // The cut-outs after each change and the frames each step shows (hold + 1).
        std::vector<std::pair<int32_t, std::pair<float, float>>> changes;
    };
    // Missions 7 and 8 use the alternate logo and 9 goes back to the normal one. The first two
    // cases run a whole cycle back to the cut-out at 0, 0; the last two check just enough to tell
    // which animation runs. A hold of 60 shows as 61 frames.
    const Case cases[] = {
        {0, false, {{61, {160, 0}}, {31, {320, 0}}, {91, {160, 0}}, {13, {0, 0}}}},
        {7, true, {{31, {160, 0}}, {13, {0, 256}}, {13, {160, 256}}, {31, {0, 256}}, {13, {160, 0}}, {13, {0, 0}}}},
        {8, true, {{31, {160, 0}}, {13, {0, 256}}}},
        {9, false, {{61, {160, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        if (title != nullptr)
            TaskHandle(title).Kill();
        BwTitle& screen = Make(false, c.mission);
        ToMenu();
        EXPECT_EQ(screen.alternateLogo != 0, c.alternate);
        // The first count begins on entering the menu, so the full 61 or 31 frames also show that
        // the slide-in uses up none of the first hold.
        for (const auto& [showFor, cut] : c.changes) {
            const float u = screen.logo.u, v = screen.logo.v;
            int32_t frames = 0;
            // Either coordinate may change alone, as from (0, 256) to (160, 256), so both are
            // watched. The limit of 200 lies well above the longest step of 91 and ends the loop
            // if the logo stands still.
            while (screen.logo.u == u && screen.logo.v == v && frames < 200) {
                // Cleared before each frame so that front() below is the first sprite of the
                // latest frame, which is the logo.
                draw.sprites.clear();
                Frame(screen);
                ++frames;
            }
            EXPECT_EQ(frames, showFor);
            EXPECT_FLOAT_EQ(screen.logo.u, cut.first);
            EXPECT_FLOAT_EQ(screen.logo.v, cut.second);
            ASSERT_FALSE(draw.sprites.empty());
            EXPECT_EQ(draw.sprites.front().texture, screen.list.Texture(c.alternate ? 1 : 0));
        }
    }
}

TEST_F(TitleScreen, AListThatCannotBeOpenedIsTriedEveryFrameWhileNothingShows)
{
    FakeResultListFile::refuseOpen = true;
    BwTitle& screen = Make();
    for (int32_t i = 0; i < 5; ++i)
        Frame(screen);
    EXPECT_EQ(screen.state, BwTitle::kLoading);
    EXPECT_EQ(screen.GetResult(), BwTitle::kResultNone);
    // Five frames give four tries because the first frame makes the file and does not open it yet.
    EXPECT_EQ(FakeResultListFile::Opened().size(), size_t(4));
    EXPECT_TRUE(draw.sprites.empty());
    EXPECT_EQ(sysMes->Items(), nullptr);
    EXPECT_TRUE(world.sounds.empty());
    FakeResultListFile::refuseOpen = false;
    // The file made earlier is still in use, so two frames suffice, one to open and read and one
    // to build, against three for a fresh screen.
    Frame(screen);
    Frame(screen);
    EXPECT_EQ(screen.state, BwTitle::kSlideIn);
}

TEST_F(TitleScreen, MissingImagesLeaveTheirTexturesEmptyAndTheScreenRuns)
{
    // Replaces the fixture's four images before the screen is made, leaving textures 2 and 3
    // without data.
    SetListImages(2);
    BwTitle& screen = Make();
    ToMenu();
    // All the texture entries exist even without images, so the lookups by index below stay valid
    // and a missing image shows as zero width.
    ASSERT_EQ(draw.textures.size(), size_t(BwTitle::kTextures));
    EXPECT_GT(screen.list.Texture(1)->width, 0);
    EXPECT_EQ(screen.list.Texture(2)->width, 0);
    EXPECT_EQ(screen.list.Texture(3)->width, 0);
    draw.batches.clear();
    Frame(screen);
    EXPECT_TRUE(draw.batches.empty()) << "no frame tiles without their sheet";
    EXPECT_TRUE(ShowsText("LOAD GAME"));
}

} // namespace
