// The boss-rematch menu: list names by language, the load with its best times, the grid's wrapping moves
// and the character each boss brings, the pointer's leave click, the fade-in that holds the pad, the
// decide animation into the battle images, and the game flow's Resume and leave.
#include <string>
#include <vector>

#include "RematchFixture.h"
#include "game2/frontend/FrontScreens.h"
#include "support/engine/FakeGameInput.h"
#include "support/engine/FakePointerContext.h"

namespace rematch_menu_test {

using Rematch = RematchFixture;

// The suffix is worked out when the screen is made, so the language is set before each Make.
// Languages 0, 2, 5 and 7 get their own list. Language 1 gives the English suffix, and 8 and -3,
// which lie outside the table, fall back to that same name rather than to the plain one.
TEST_F(Rematch, ListNamesTakeTheLanguageSuffixAndEnglishForUnknownLanguages)
{
    const struct {
        int32_t language;
        const char* menu;
    } cases[] = {
        {0, "DeathMatch/DeathMatch_Menu.RSL"},     {1, "DeathMatch/DeathMatch_Menu_EEN.RSL"},
        {2, "DeathMatch/DeathMatch_Menu_EGR.RSL"}, {5, "DeathMatch/DeathMatch_Menu_EIT.RSL"},
        {7, "DeathMatch/DeathMatch_Menu_ECT.RSL"}, {8, "DeathMatch/DeathMatch_Menu_EEN.RSL"},
        {-3, "DeathMatch/DeathMatch_Menu_EEN.RSL"},
    };
    for (const auto& c : cases) {
        rematch.language = c.language;
        BwDeathMatch& screen = Make();
        EXPECT_STREQ(screen.menuListName, c.menu) << c.language;
        // "DeathMatch/DeathMatch_Menu" is 26 characters long, so substr(26) leaves just the suffix
        // and extension. Language 2 leaves "_EGR.RSL" and expects
        // DeathMatch/DeathMatch_Battle_EGR.RSL, while language 0 leaves ".RSL". Both names
        // therefore have to agree on the language.
        EXPECT_EQ(std::string(screen.battleListName),
                  std::string("DeathMatch/DeathMatch_Battle") + (std::string(c.menu).substr(26)))
            << c.language;
        // The names are fixed per screen, so the old task goes before the next language is tried.
        // Clearing the pointer keeps the killed task from being used again.
        TaskHandle(task).Kill();
        task = nullptr;
    }
}

TEST_F(Rematch, LoadsTheMenuItsSoundGroupsAndTheBestTimesBeforeTheMenuTakesInput)
{
    // The time is stored before the screen exists, because the load copies it into bestTimes. It
    // is a frame count at 60 a second.
    SetBest(3, 5405);
    rematch.groupsAccepted = false;
    BwDeathMatch& screen = Make();
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowSetUp);
    // Ten frames are far more than the list alone needs, so a screen still in kLoadMenu is being
    // held by the refused sound group and not by the file.
    for (int32_t n = 0; n < 10; ++n)
        Frame(screen);
    EXPECT_EQ(screen.state, BwDeathMatch::kLoadMenu) << "waits for sound group 78";
    EXPECT_EQ(FakeResultListFile::Opened(), std::vector<std::string>{"DeathMatch/DeathMatch_Menu_EEN.RSL"});
    rematch.groupsAccepted = true;
    // Drops the group requests refused so far, so that the calls read below belong to the accepted
    // attempt.
    rematch.TakeCalls();
    ASSERT_TRUE(RunWhile(BwDeathMatch::kLoadMenu));
    const std::vector<std::string> calls = rematch.TakeCalls();
    // Guards the iterator arithmetic below: end() - 3 on a shorter vector would be undefined
    // behaviour.
    ASSERT_GE(calls.size(), 3u);
    // Comparing the last three calls fixes their order: group 78 must be accepted before group 65
    // is asked for, and the film noise starts after both.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"group 78", "group 65", "noise"}));
    EXPECT_EQ(rematch.noiseTint, BwDeathMatch::kFilmNoiseTint);
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowMenu);
    EXPECT_EQ(rematch.TakeSounds(), std::vector<int32_t>{116});
    EXPECT_EQ(screen.bestTimes[3], 5405u);
    // A boss with no stored time reads kNotBeaten when a save header exists. This differs from
    // kNoSaveBest, which stands in when there is no header.
    EXPECT_EQ(screen.bestTimes[0], BwDeathMatch::kNotBeaten);
    ASSERT_NE(screen.statusWindow, nullptr);

    // The menu fades in from black, the pad held off until it has.
    screen.selectedBoss = 3;
    // Right is sent on each of the fade's 51 frames. Boss 3 must stay selected and no sound may
    // play, which shows that input is dropped during the fade and not saved up for later. The cap
    // of 100 ends the loop if the fade never finishes.
    int32_t frames = 0;
    while (screen.screenFadeActive && frames < 100) {
        Frame(screen, {kGcPadAnyRight});
        ++frames;
    }
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(screen.selectedBoss, 3);
    EXPECT_TRUE(rematch.TakeSounds().empty());
    Frame(screen);
    // 5405 frames are 90 seconds with 5 frames over, and 5 * 100 / 60 rounds down to 8 hundredths,
    // hence 01:30:08.
    EXPECT_TRUE(ShowsText("01:30:08"));
    Frame(screen, {kGcPadAnyRight});
    EXPECT_EQ(screen.selectedBoss, 4);
    EXPECT_EQ(rematch.TakeSounds(), std::vector<int32_t>{517});
}

TEST_F(Rematch, WithoutASaveHeaderEveryBestTimeIsSixtyMinutes)
{
    // Must be set before ToMenu, since the best times are filled in while the menu loads.
    rematch.hasHeader = false;
    BwDeathMatch& screen = ToMenu();
    for (const uint64_t best : screen.bestTimes)
        EXPECT_EQ(best, BwDeathMatch::kNoSaveBest);
    Frame(screen);
    EXPECT_TRUE(ShowsText("60:00:00"));
}

// The fifteen bosses sit in three rows of five, so an index is row * 5 + column. Up from 2 wraps
// within column 2 to 12, and left from 5 wraps within row 1 to 9 instead of stepping back to 4.
TEST_F(Rematch, TheGridWrapsInItsColumnsAndRowsAndEachBossBringsItsCharacter)
{
    const struct {
        int32_t from;
        int32_t button;
        int32_t to;
        // Among the targets here, bosses 7 and 8 bring character 1 and boss 10 brings character 2.
        // The last case moves off boss 10 to 11 and so checks that the character goes back to 0.
        int32_t character;
    } cases[] = {
        {2, kGcPadAnyUp, 12, 0},     {12, kGcPadAnyDown, 2, 0},  {7, kGcPadAnyUp, 2, 0},
        {6, kGcPadAnyDown, 11, 0},   {5, kGcPadAnyLeft, 9, 0},   {9, kGcPadAnyRight, 5, 0},
        {6, kGcPadAnyRight, 7, 1},   {9, kGcPadAnyLeft, 8, 1},   {11, kGcPadAnyLeft, 10, 2},
        {10, kGcPadAnyRight, 11, 0},
    };
    BwDeathMatch& screen = ToMenu();
    for (const auto& c : cases) {
        // Setting the start by hand makes the cases independent of the moves before them.
        screen.selectedBoss = c.from;
        Frame(screen, {c.button});
        EXPECT_EQ(screen.selectedBoss, c.to) << c.from << " by " << c.button;
        EXPECT_EQ(screen.character, c.character) << c.from << " by " << c.button;
        // The cursor is placed from the new index. Boss 12 is column 2, row 2, which gives x = 503
        // + 116 = 619 and y = 139 + 144 = 283.
        EXPECT_FLOAT_EQ(screen.slots[BwDeathMatch::kSlotCursor].x, float(503 + 58 * (c.to % 5)));
        EXPECT_FLOAT_EQ(screen.slots[BwDeathMatch::kSlotCursor].y, float(139 + 72 * (c.to / 5)));
    }
}

TEST_F(Rematch, AClickOfTheOtherPointerButtonAnywhereLeavesAndAPlainClickOnNothingDoesNot)
{
    FakeGameInput input;
    FakePointerContext pointer;
    BwDeathMatch& screen = ToMenu();
    // This point lies over no boss, so neither click below can be taken as a choice of one.
    pointer.x = 100;
    pointer.y = 300;
    Frame(screen);
    input.SetMouseButton(0, true);
    input.Step();
    Frame(screen);
    EXPECT_EQ(screen.state, BwDeathMatch::kMenu) << "the plain button on no boss";
    // The plain button is released and stepped before button 2 goes down, so the leave can only
    // come from the second button.
    input.SetMouseButton(0, false);
    input.Step();
    input.SetMouseButton(2, true);
    input.Step();
    rematch.TakeSounds();
    Frame(screen);
    EXPECT_EQ(screen.state, BwDeathMatch::kLeave);
    EXPECT_EQ(rematch.TakeSounds(), std::vector<int32_t>{396});

    // The screen goes black before the flow may kill the task.
    int32_t frames = 0;
    // The flow state must stay kFlowMenu on each frame of the fade-out. Reporting kFlowLeft early
    // would let the flow kill the task while the picture is still partly visible.
    while (screen.GetFlowState() != BwDeathMatch::kFlowLeft && frames < 100) {
        EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowMenu);
        Frame(screen);
        ++frames;
    }
    EXPECT_EQ(screen.screenFadeAlpha, 255);
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(screen.state, BwDeathMatch::kDone);
    // Leaving stops sound 116 with 0, whereas deciding on a boss stops it with 3000.
    EXPECT_TRUE(rematch.Called("stop 116 0"));
}

TEST_F(Rematch, APointerOverABossSelectsItAndItsClickDecides)
{
    FakeGameInput input;
    FakePointerContext pointer;
    BwDeathMatch& screen = ToMenu();
    pointer.x = screen.buttons[13].centreX;
    pointer.y = screen.buttons[13].centreY;
    // Hovering alone moves the selection to 13, before any button is pressed.
    Frame(screen);
    EXPECT_EQ(screen.selectedBoss, 13);
    input.SetMouseButton(0, true);
    input.Step();
    // Discards what the hover played, so that the two sounds checked below are the decision's own.
    rematch.TakeSounds();
    Frame(screen);
    EXPECT_EQ(screen.state, BwDeathMatch::kDecideFade);
    EXPECT_EQ(screen.GetSelectedBoss(), 13);
    EXPECT_EQ(rematch.TakeSounds(), (std::vector<int32_t>{518, 117}));
    EXPECT_TRUE(rematch.Called("stop 116 3000"));
}

TEST_F(Rematch, TheDecideAnimationEndsWithTheBattleImagesAndTheFlowLoadingTheStage)
{
    BwDeathMatch& screen = ToMenu();
    // The fake's texture list keeps entries after their release: 61 images are given back below,
    // yet the count still grows by exactly the seven new ones. New textures are therefore counted
    // as a difference and releases in their own list.
    const size_t texturesBefore = draw.textures.size();
    ToBattle(10);
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowChosen);
    EXPECT_FLOAT_EQ(screen.slots[BwDeathMatch::kSlotSplash].scale, 1.75f);
    EXPECT_EQ(screen.slots[BwDeathMatch::kSlotBossPortrait].visible, 0);
    EXPECT_EQ(screen.screenFadeAlpha, 255);
    EXPECT_FALSE(screen.backgroundShown);
    EXPECT_EQ(screen.listKind, BwDeathMatch::kListBattle);
    // The banner of boss 10 and the six battle images; the menu's every image (portraits, names, the
    // bosses' three sets, the nine-image table, the background) given back.
    EXPECT_EQ(draw.textures.size(), texturesBefore + 7);
    // That makes 3 + 3 + 45 + 9 + 1 = 61 releases. A lower count means a menu image outlived the
    // switch to the battle list, and a higher one means something was given back twice or too
    // early.
    EXPECT_EQ(draw.released.size(), size_t(3 + 3 + 3 * 15 + 9 + 1));
    ASSERT_NE(screen.banner, nullptr);
    EXPECT_EQ(screen.banner->width, draw.atlasWidth);
}

// Retry goes straight back to a chosen fight without the menu. Menu and Won both open the menu
// with a fade, and Quit goes to kLeave. With no choice the state stays kPrepareNext while the flow
// state still returns to kFlowMenu.
TEST_F(Rematch, ResumeTakesTheChoiceThatEndedTheFight)
{
    const struct {
        int32_t choice;
        int32_t state;
        int32_t flow;
        bool fade;
    } cases[] = {
        {BwDeathMatch::kChoiceRetry, BwDeathMatch::kWait, BwDeathMatch::kFlowChosen, false},
        {BwDeathMatch::kChoiceMenu, BwDeathMatch::kMenu, BwDeathMatch::kFlowMenu, true},
        {BwDeathMatch::kChoiceWon, BwDeathMatch::kMenu, BwDeathMatch::kFlowMenu, true},
        {BwDeathMatch::kChoiceQuit, BwDeathMatch::kLeave, BwDeathMatch::kFlowMenu, false},
        {BwDeathMatch::kChoiceNone, BwDeathMatch::kPrepareNext, BwDeathMatch::kFlowMenu, false},
    };
    BwDeathMatch& screen = Make();
    for (const auto& c : cases) {
        // One screen serves all five cases, so what Resume changes is put back first. The fade and
        // input flags start false, so a true afterwards must come from Resume.
        screen.state = BwDeathMatch::kPrepareNext;
        screen.flowState = BwDeathMatch::kFlowReady;
        screen.screenFadeActive = false;
        screen.menuInputEnabled = false;
        screen.choice = c.choice;
        screen.Resume();
        EXPECT_EQ(screen.state, c.state) << c.choice;
        EXPECT_EQ(screen.GetFlowState(), c.flow) << c.choice;
        EXPECT_EQ(screen.screenFadeActive, c.fade) << c.choice;
        EXPECT_TRUE(screen.menuInputEnabled);
        // Resume uses the choice up, so a later call without a new choice cannot repeat it.
        EXPECT_EQ(screen.choice, BwDeathMatch::kChoiceNone);
    }
}

TEST_F(Rematch, ALostFightsMenuChoiceFadesOutAndComesBackToTheReloadedMenu)
{
    BwDeathMatch& screen = ToMenu();
    ToBattle(4);
    ToFight();
    screen.ClearTimeDisplay();
    EXPECT_EQ(screen.texts[BwDeathMatch::kTextTime].visible, 0);
    screen.OnGameOverChoice(BwDeathMatch::kChoiceMenu);
    // The flow sees the fight as ended at once, before any frame has run. The fade-out and the
    // reload of the menu list happen in the frames after that.
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowEnded);
    rematch.TakeCalls();
    for (int32_t n = 0; n < 80 && screen.GetFlowState() != BwDeathMatch::kFlowReady; ++n)
        Frame(screen);
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowReady);
    EXPECT_EQ(screen.state, BwDeathMatch::kPrepareNext);
    EXPECT_EQ(screen.listKind, BwDeathMatch::kListMenu);
    EXPECT_EQ(screen.clock, 0u);
    EXPECT_TRUE(rematch.Called("noise"));
    EXPECT_EQ(rematch.sounds.back(), 116);
    // A further frame in kPrepareNext must neither reload the list nor move the flow state on. The
    // screen waits there until Resume is called.
    Frame(screen);
    EXPECT_EQ(screen.GetFlowState(), BwDeathMatch::kFlowReady) << "prepared once per entry";
    screen.Resume();
    EXPECT_EQ(screen.state, BwDeathMatch::kMenu);
    // RunWhile gives false when the state has not changed within the limit, so the menu holds for
    // 60 frames. That outlasts the 51-frame fade-in, which is why the fade must be over on the
    // next line.
    EXPECT_TRUE(RunWhile(BwDeathMatch::kMenu, 60) == false);
    EXPECT_FALSE(screen.screenFadeActive);
    EXPECT_EQ(screen.selectedBoss, 4) << "the menu keeps the fought boss";
}

// A creator for the port has to do both steps, since Create alone leaves Setup to its caller.
FrontScreenTask* MakeRematchForPort()
{
    BwDeathMatch* made = BwDeathMatch::Create();
    made->Setup();
    return made;
}

TEST_F(Rematch, TheScreensPortHandsTheFlowsCallsToTheLiveRematch)
{
    FrontScreensPort& port = ProgramFrontScreens();
    EXPECT_EQ(port.RematchChosenFight(), -1) << "no screen";
    SetFrontScreenCreator(FrontScreen::Rematch, MakeRematchForPort);
    ASSERT_TRUE(port.Create(FrontScreen::Rematch));
    TaskManager::Flush();
    // The cast is valid because the creator registered above makes nothing but a BwDeathMatch.
    auto* screen = static_cast<BwDeathMatch*>(LiveFrontScreen(FrontScreen::Rematch));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(port.Result(FrontScreen::Rematch), BwDeathMatch::kFlowSetUp);
    screen->selectedBoss = 7;
    EXPECT_EQ(port.RematchChosenFight(), 7);

    // The text and clock are switched on by hand so that the two port calls below have something
    // visible to switch off.
    screen->texts[BwDeathMatch::kTextTime].visible = 1;
    screen->clockRunning = true;
    port.RematchStopTimer();
    EXPECT_FALSE(screen->clockRunning);
    port.RematchFightLost();
    EXPECT_EQ(screen->texts[BwDeathMatch::kTextTime].visible, 0);
    // Setting the outcome stores the choice, starts kEndFade and reports kFlowEnded within the
    // call itself, with no frame run.
    port.RematchSetOutcome(BwDeathMatch::kChoiceRetry);
    EXPECT_EQ(screen->state, BwDeathMatch::kEndFade);
    EXPECT_EQ(screen->choice, BwDeathMatch::kChoiceRetry);
    EXPECT_EQ(port.Result(FrontScreen::Rematch), BwDeathMatch::kFlowEnded);
    // Gives the same state and flow state as Resume does for a retry: kWait with kFlowChosen.
    port.RematchResetForNextFight();
    EXPECT_EQ(screen->state, BwDeathMatch::kWait);
    EXPECT_EQ(port.Result(FrontScreen::Rematch), BwDeathMatch::kFlowChosen);
    port.RematchEnd();
    EXPECT_EQ(screen->state, BwDeathMatch::kResultIntro);
    EXPECT_EQ(screen->choice, BwDeathMatch::kChoiceWon);

    port.Kill(FrontScreen::Rematch);
    // The port stops finding the screen as soon as it is killed, without waiting for the flush.
    EXPECT_EQ(port.RematchChosenFight(), -1);
    // The registration outlives the screen, so it is taken back here to keep it out of later
    // tests.
    SetFrontScreenCreator(FrontScreen::Rematch, nullptr);
    TaskManager::Flush();
}

} // namespace rematch_menu_test
