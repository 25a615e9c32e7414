// The tutorial window: its list loading, the page timeline with and without confirm, the pictures laid out
// on the window's own copy of the lines, and the three lessons with their health floors and busy cap.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game2/system/task/TaskManager.h"
#include "game2/ui/TutorialWindowFlags.h"
#include "game2/ui/messages/BwTutorialMes.h"
#include "game2/ui/messages/MessageWindowFixture.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeResultListFile.h"
#include "support/game2/FakeTutorialWorld.h"
#include "support/game2/TutorialListWriter.h"

namespace {

// Groups G0 to G19 of one one-line page each, then the labels MOVE (20) and PICS (21), more single
// pages up to G26, and group 27, MOVE's lesson seven groups after its label (PICS has none).
MessageText TutorialTestText()
{
    // A group's index is its position in this list, so the order of the pushes matters. The tests
    // rely on the numbers: the gym lesson shows group 0 and the combat lesson groups 10 to 19.
    MessageText text;
    for (int g = 0; g < 20; ++g)
        text.groups.push_back({"G" + std::to_string(g), {{0, 0, {u"LESSON"}, {}}}});
    text.groups.push_back({"MOVE", {{0, 0, {u"LABEL"}, {}}}});
    // The pages of PICS hold the picture codes, a star and one character. They never appear as a
    // lesson, since 21 + 7 is 28 and the last group is 27, so the picture test lays them out
    // directly.
    text.groups.push_back({"PICS",
                           {{0, 0, {u"AB*aCD"}, {}},
                            {0, 0, {u"*u", u"*d"}, {}},
                            {0, 0, {u"X*z", u"Y", u"ZZ*1"}, {}},
                            {0, 0, {u"*a*b*c*s*x"}, {}}}});
    for (int g = 22; g < 27; ++g)
        text.groups.push_back({"G" + std::to_string(g), {{0, 0, {u"LESSON"}, {}}}});
    // Two pages, so that a page turn can be seen as well as the closing.
    text.groups.push_back({"MOVELESSON", {{0, 0, {u"FIRST"}, {}}, {0, 0, {u"SECOND"}, {}}}});
    return text;
}

// Runs a real tutorial window against a fake list file, fake drawing and a fake player and target.
// The tests drive the window by calling Update themselves through the helpers below, and every
// helper that updates goes through Run, so the update numbers kept with the sounds stay continuous
// within a test.
class TutorialWindow : public MessageWindowFixture {
protected:
    void SetUp() override
    {
        MessageWindowFixture::SetUp();
        SetResultListFileMaker(MakeFakeResultListFile);
        // The fake file keeps its record, its refusal switch and its contents in static state
        // shared by all tests, so each test sets them afresh.
        FakeResultListFile::Opened().clear();
        FakeResultListFile::refuseOpen = false;
        FakeResultListFile::Contents() = TutorialListFile(TutorialTestText());
        world.options[uint32_t(SoundOption::Music)] = 100;
        world.hudMusicVolume = 100;
    }
    void TearDown() override
    {
        // A test may stop at a failed assertion with its window still alive. The window goes
        // first, while the file maker and the base fixture are still in place.
        if (BwTutorialMes* window = BwTutorialMes::Instance())
            window->Kill();
        SetResultListFileMaker(nullptr);
        FakeResultListFile::Contents().clear();
        // The gym lesson sets this flag and killing its window does not take it back, so it must
        // not reach the next test.
        TutorialWindowFlags::gymTutorialDone = 0;
        MessageWindowFixture::TearDown();
    }

    // A window of the kind, loaded.
    BwTutorialMes* Start(int32_t kind, const char* label = "", uint8_t lock = 1)
    {
        BwTutorialMes* window = StartTutorialWindow(kind, label, lock);
        TaskManager::Flush();
        // Three updates are enough to load a list that opens. The limit also lets the tests with a
        // refused or failing file return with the window still loading instead of looping forever.
        for (int n = 0; n < 3 && window != nullptr && window->mode == BwTutorialMes::kLoading; ++n)
            window->Update();
        return window;
    }
    // Updates the window n times (pressing confirm on each when press), keeping each played sound with the
    // number of the update that played it; stops early once the window has ended.
    void Run(BwTutorialMes* window, int n, bool press)
    {
        // A window can remove itself inside Update. Only its address is compared here, so the loop
        // ends without reading a window that is gone.
        for (int i = 0; i < n && BwTutorialMes::Instance() == window; ++i) {
            // Counted before the update, so the first one is number 1. Tests note the value when
            // the pages appear and give later sounds as offsets from it.
            ++updates;
            if (press)
                Press(kGcPadConfirm);
            // The fake's list of played sounds only grows during a run, so the entries from this
            // index on are the ones this update added.
            const size_t before = world.played.size();
            window->Update();
            Release();
            for (size_t s = before; s < world.played.size(); ++s)
                sounds.push_back({updates, world.played[s]});
        }
    }
    // Updates until the window shows pages (at most limit updates); the updates it took, -1 when it never did.
    int UntilShowing(BwTutorialMes* window, int limit)
    {
        // The window has to survive these updates, since its mode is read after each one. Use this
        // only where pages are sure to appear or the window keeps running.
        for (int i = 1; i <= limit; ++i) {
            Run(window, 1, false);
            if (window->mode == BwTutorialMes::kShowing)
                return i;
        }
        return -1;
    }
    // Presses confirm until the pages have closed; the updates it took.
    int UntilClosed(BwTutorialMes* window, int limit = 200)
    {
        for (int i = 1; i <= limit; ++i) {
            Run(window, 1, true);
            // The instance is compared first, because the mode may be read only while the window
            // still exists.
            if (BwTutorialMes::Instance() != window || window->mode != BwTutorialMes::kShowing)
                return i;
        }
        return -1;
    }

    FakeGameDraw2D draw;
    FakeTutorialWorld tutorial;
    int updates = 0;
    std::vector<std::pair<int, int>> sounds; // update, sound
};

TEST_F(TutorialWindow, TheListFollowsTheKindAndAMissingFileIsRetriedEveryUpdate)
{
    EXPECT_STREQ(BwTutorialMes::ListName(0), "QeTutorial/QeTuto_SKE.RSL");
    EXPECT_STREQ(BwTutorialMes::ListName(1), "QeTutorial/QeTuto_GYN.RSL");
    EXPECT_STREQ(BwTutorialMes::ListName(2), "QeTutorial/QeTuto_ETC.RSL");
    EXPECT_EQ(BwTutorialMes::ListName(3), nullptr);
    // A kind without a list makes no window at all. That also leaves the single place free for the
    // window started next.
    EXPECT_EQ(StartTutorialWindow(-1, "", 0), nullptr);

    FakeResultListFile::refuseOpen = true;
    BwTutorialMes* window = Start(2, "MOVE");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TutorialWindowFlags::windowExists, 1);
    // The result is -1 while the list loads, 0 while the lesson runs and 1 once it is done.
    EXPECT_EQ(TutorialWindowFinished(), -1);
    EXPECT_EQ(StartTutorialWindow(2, "MOVE", 1), nullptr) << "one window at a time";
    Run(window, 5, false);
    EXPECT_EQ(window->loadState, 1);
    EXPECT_EQ(window->mode, BwTutorialMes::kLoading);
    // Start made three updates and Run five more. Those eight brought seven tries at the file, so
    // the window keeps trying and does not give up after the first refusal.
    EXPECT_EQ(FakeResultListFile::Opened().size(), 7u);

    FakeResultListFile::refuseOpen = false;
    Run(window, 2, false);
    EXPECT_EQ(FakeResultListFile::Opened().back(), "QeTutorial/QeTuto_ETC.RSL");
    EXPECT_EQ(window->mode, BwTutorialMes::kRunning);
    EXPECT_EQ(TutorialWindowFinished(), 0);
    EXPECT_NE(window->messageSet, 0);
    for (GameTexture* texture : window->textures)
        EXPECT_NE(texture, nullptr);
    EXPECT_EQ(window->panels[0].y, -120.0f);
    EXPECT_EQ(window->panels[0].visible, 0);

    window->Kill();
    EXPECT_EQ(TutorialWindowFlags::windowExists, 0);
    EXPECT_EQ(draw.released.size(), 3u);
}

TEST_F(TutorialWindow, AListWhoseReadFailsIsOpenedAgainAsAMissingOneAndNothingShows)
{
    BwTutorialMes* window = nullptr;
    {
        // Reads fail for as long as this object lives. The end of the block lifts that, and the
        // two updates after it then load the list.
        FakeResultListFile::FailingReads failing;
        window = Start(2, "MOVE");
        ASSERT_NE(window, nullptr);
        Run(window, 6, false);
        EXPECT_EQ(window->mode, BwTutorialMes::kLoading);
        EXPECT_EQ(window->messageSet, 0);
        EXPECT_EQ(TutorialWindowFinished(), -1);
        EXPECT_GE(FakeResultListFile::Opened().size(), 4u) << "opened again after each failed read";
    }
    Run(window, 2, false);
    EXPECT_EQ(window->mode, BwTutorialMes::kRunning);
    EXPECT_NE(window->messageSet, 0);
}

TEST_F(TutorialWindow, ATwoPageGroupWithConfirmDropsWaitsTurnsAndClosesThenTheLabelWindowEnds)
{
    BwTutorialMes* window = Start(2, "MOVE", 1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(UntilShowing(window, 5), 2) << "the first step starts the lesson, the second shows it";
    // MOVE is group 20, and 20 + 7 is 27.
    EXPECT_EQ(window->group, 27) << "the lesson seven groups after its label";
    EXPECT_EQ(world.messageLock, 1);
    // The count leaves out the page on show, so it is 1 for the first of two.
    EXPECT_EQ(window->remainingPages, 1);
    const int shownAt = updates;

    // The panel drops by 20 from -120 and rests at 40 on the eighth update.
    std::vector<float> drops;
    for (int i = 0; i < 8; ++i) {
        Run(window, 1, false);
        drops.push_back(window->panels[0].y);
    }
    EXPECT_EQ(drops, (std::vector<float>{-100, -80, -60, -40, -20, 0, 20, 40}));
    EXPECT_EQ(window->panelState, BwTutorialMes::kWaitConfirm);
    EXPECT_EQ(TutorialWindowFlags::pagesShowing, 1);
    EXPECT_EQ(tutorial.hold, 1);

    // Confirm held from now on: the mark shows 11 updates later and that press turns the page.
    Run(window, 10, true);
    // Ten presses came before the mark was up, and none of them turned the page.
    EXPECT_EQ(window->markShown, 0);
    EXPECT_EQ(window->page, 0);
    const int closedAfter = UntilClosed(window);
    // The panel takes 8 updates to drop and the mark 11 more, which puts the first turn at 19. The
    // second page follows 16 updates later, at 35, and its closing sound again comes 19 after its
    // opening one, at 54.
    const std::vector<std::pair<int, int>> expected = {{shownAt, 416},       {shownAt + 19, 400}, {shownAt + 19, 417},
                                                       {shownAt + 35, 416},  {shownAt + 46, 400},
                                                       {shownAt + 54, 417}};
    EXPECT_EQ(sounds, expected);
    // Eight updates of dropping and ten early presses make 18, and 18 + 36 is 54, the update of
    // the last sound.
    EXPECT_EQ(closedAfter, 36);
    EXPECT_EQ(window->mode, BwTutorialMes::kRunning);
    EXPECT_EQ(window->page, 0);
    EXPECT_EQ(world.messageLock, 0);
    EXPECT_EQ(tutorial.hold, 0);
    EXPECT_EQ(window->panels[0].visible, 0);

    Run(window, 1, false);
    EXPECT_EQ(BwTutorialMes::Instance(), nullptr) << "the label lesson ends itself once its pages closed";
    EXPECT_EQ(TutorialWindowFlags::windowExists, 0);
}

TEST_F(TutorialWindow, WithoutConfirmEachPageStaysNinetyOneUpdatesAndTheWindowRemovesItself)
{
    BwTutorialMes* window = Start(2, "MOVE", 0);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(UntilShowing(window, 5), 2);
    EXPECT_EQ(window->confirmNeeded, 0);
    const int shownAt = updates;
    // Far more updates than needed: Run stops by itself when the window has gone, so the counter
    // afterwards tells when that happened.
    Run(window, 300, false);
    EXPECT_EQ(BwTutorialMes::Instance(), nullptr);
    // Eight updates of dropping and 91 of staying make 99. The second page opens 16 later, at 115,
    // and closes at 115 + 99 = 214. The window removes itself on the update after that, 215.
    const std::vector<std::pair<int, int>> expected = {
        {shownAt, 416}, {shownAt + 99, 417}, {shownAt + 115, 416}, {shownAt + 214, 417}};
    EXPECT_EQ(sounds, expected);
    EXPECT_EQ(updates, shownAt + 215);
}

TEST_F(TutorialWindow, PicturesSitOnBlanksOfTheWindowsCopyAndTheLoadedLinesKeepTheirCodes)
{
    // The three lists hold the visible pictures only, in the order of their slots.
    struct PictureCase {
        int32_t language;
        int32_t page;
        std::vector<float> ys;
        std::vector<float> xs;
        std::vector<int16_t> types;
    };
    // The test font advances 10 per character and measures a line as 10 per character.
    const PictureCase cases[] = {
        {1, 0, {41}, {411}, {2}},
        {0, 0, {40}, {417}, {2}},
        {1, 1, {20, 62}, {411, 411}, {0, 1}},
        {1, 2, {13, 69}, {416, 421}, {5, 9}},
        {0, 2, {12, 68}, {422, 427}, {5, 9}},
        {1, 3, {41, 41, 41, 41}, {371, 391, 411, 431}, {2, 3, 4, 7}},
    };
    // Lines are centred on 421 in language 1 and on 427 in language 0. "AB*aCD" is 60 wide, so it
    // starts at 391 and its code, two characters in, sits at 411. "X*z" is 30 wide, starts at 406
    // and puts its code at 416. Rows lie 42 apart on a page of two lines and 28 apart on one of
    // three, so 13 and 69 are the first and third rows.
    for (const PictureCase& c : cases) {
        GameSystem.gameLanguage = c.language;
        BwTutorialMes* window = Start(2, "PICS", 1);
        ASSERT_NE(window, nullptr);
        // This is the label's own group, 21, and not the lesson seven further on. It is set by
        // hand because LayOutPage works on the window's current group.
        window->group = MessageSet::FindGroupIndex(window->messageSet, "PICS");
        window->LayOutPage(0, c.page);
        std::vector<float> ys, xs;
        std::vector<int16_t> types;
        for (const BwTutorialMes::Picture& p : window->pictures[0]) {
            // Slots that the page does not use stay in the array as invisible pictures and must
            // not enter the comparison.
            if (p.visible == 0)
                continue;
            ys.push_back(p.y);
            xs.push_back(p.x);
            types.push_back(p.type);
        }
        EXPECT_EQ(ys, c.ys) << "language " << c.language << " page " << c.page;
        EXPECT_EQ(xs, c.xs) << "language " << c.language << " page " << c.page;
        EXPECT_EQ(types, c.types) << "language " << c.language << " page " << c.page;
        // Only one window may exist, so this one has to go before the next case can start its own.
        window->Kill();
        TaskManager::Flush();
    }

    GameSystem.gameLanguage = 1;
    BwTutorialMes* window = Start(2, "PICS", 1);
    ASSERT_NE(window, nullptr);
    window->group = MessageSet::FindGroupIndex(window->messageSet, "PICS");
    window->LayOutPage(0, 3);
    // Four pictures at most: the fifth code stays in the text.
    EXPECT_EQ(std::u16string(window->texts[0].lines[0]), u"        *x");
    // Laying out again replaces the text of the slot. Each code becomes two blanks, so the line
    // keeps its six characters and its width, and the letters after the picture stay where they
    // were.
    window->LayOutPage(0, 0);
    EXPECT_EQ(std::u16string(window->texts[0].lines[0]), u"AB  CD");
    EXPECT_EQ(std::u16string(MessageSet::GetLineText(window->messageSet, window->group, 0, 0)), u"AB*aCD")
        << "the loaded message block keeps its codes for the next showing";
}

TEST_F(TutorialWindow, TheCombatLessonTeachesItsGroupsInOrderAndEndsWithTheFinishingBlow)
{
    BwTutorialMes* window = Start(0);
    ASSERT_NE(window, nullptr);
    // The lesson puts its own value here for as long as the window lives. Killing the window at
    // the end of the test brings back 0.25.
    EXPECT_EQ(tutorial.chargeOffset, -0.5f);
    std::vector<int32_t> groups;
    std::vector<int> waits;
    for (int lesson = 0; lesson < 8; ++lesson) {
        // The limit must lie above the 241 updates that pass between two lessons, or the helper
        // would return -1.
        waits.push_back(UntilShowing(window, 400));
        groups.push_back(window->group);
        UntilClosed(window);
    }
    EXPECT_EQ(groups, (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 17}));
    // The first lesson needs one update to start and one to show. Each later one appears on the
    // 241st update after the pages before it closed.
    EXPECT_EQ(waits, (std::vector<int>{2, 241, 241, 241, 241, 241, 241, 241}));
    EXPECT_EQ(window->step, 8);
    EXPECT_EQ(TutorialWindowFlags::stunLesson, 0) << "the hit is wanted only after the recharge lesson";

    // Step 8 drains the charge after 90 updates, which starts the recharge lesson.
    EXPECT_EQ(UntilShowing(window, 200), 91);
    EXPECT_EQ(tutorial.charge, 700);
    // The recharge lesson is group 19 although it comes before group 18, so the groups do not run
    // in order here.
    EXPECT_EQ(window->group, 19);
    UntilClosed(window);

    // Then a hit on the target is wanted; the player is held until it lands.
    Run(window, 5, false);
    EXPECT_EQ(TutorialWindowFlags::stunLesson, 1);
    EXPECT_EQ(tutorial.hold, 1);
    EXPECT_EQ(window->mode, BwTutorialMes::kRunning);
    // The window learns of a hit from the target's health alone, so lowering the number is all it
    // takes to land one.
    tutorial.targetHealth = 90.0f;
    Run(window, 1, false);
    EXPECT_EQ(window->group, 18);
    EXPECT_EQ(window->mode, BwTutorialMes::kShowing);
    UntilClosed(window);
    Run(window, 90, false);
    EXPECT_EQ(TutorialWindowFlags::stunLesson, 0);
    EXPECT_EQ(window->step, 20);

    // A hit hands the target to the finishing blow; once it runs the lesson is over.
    tutorial.targetHealth = 80.0f;
    // With effects running there is something to stop, and the counter below shows that they are
    // stopped once when the blow is started.
    tutorial.effects = true;
    Run(window, 1, false);
    EXPECT_EQ(tutorial.effectStops, 1);
    EXPECT_EQ(tutorial.finishingStarts, 1);
    // From here the fake reports the finishing blow as running. The window waits for that report
    // before it sets its event bit and calls the lesson done.
    tutorial.finishing = true;
    Run(window, 1, false);
    EXPECT_EQ(tutorial.eventBits, std::vector<int32_t>{1023});
    EXPECT_EQ(window->mode, BwTutorialMes::kDone);
    EXPECT_EQ(TutorialWindowFinished(), 1);

    // Unlike a label lesson, a finished combat lesson stays in the done state until someone kills
    // it, so its result can still be read.
    window->Kill();
    EXPECT_EQ(tutorial.chargeOffset, 0.25f) << "the charge factor comes back";
}

TEST_F(TutorialWindow, ABusyPlayerCapsTheWaitAndADrainedChargeBringsTheRechargeLessonAtOnce)
{
    BwTutorialMes* window = Start(0);
    ASSERT_NE(window, nullptr);
    UntilShowing(window, 5);
    UntilClosed(window);
    // Busy for 300 updates: the count stays at 180, so 61 free updates pass before the next lesson.
    tutorial.bound = true;
    Run(window, 300, false);
    // The count stops at 180 while the player is busy. The lesson shows on update 241, which
    // leaves the 61 free updates expected below.
    EXPECT_EQ(window->stepCounter, 180);
    EXPECT_EQ(window->mode, BwTutorialMes::kRunning);
    tutorial.bound = false;
    EXPECT_EQ(UntilShowing(window, 400), 61);
    EXPECT_EQ(window->group, 11);
    UntilClosed(window);

    // Only 20 of the 241 updates have passed, so the lesson that follows can come from the drained
    // charge alone.
    Run(window, 20, false);
    tutorial.charge = 650;
    EXPECT_EQ(UntilShowing(window, 5), 1);
    EXPECT_EQ(window->group, 19);
    EXPECT_EQ(window->rechargeShown, 1);
}

TEST_F(TutorialWindow, TheCombatLessonKeepsPlayerAndTargetAtSeventyPercent)
{
    struct FloorCase {
        float health, maximum, expected;
    };
    // The floor is 0.7 of the maximum. Of 100 that is 70, so 10 and 69 are raised to it and 80 is
    // left as it is. With a maximum of 0 the floor is 0 and a health of 0.5 stays.
    const FloorCase cases[] = {{10, 100, 70}, {69, 100, 70}, {80, 100, 80}, {0.5f, 0, 0.5f}};
    BwTutorialMes* window = Start(0);
    ASSERT_NE(window, nullptr);
    for (const FloorCase& c : cases) {
        tutorial.health = tutorial.targetHealth = c.health;
        tutorial.maxHealth = tutorial.targetMaxHealth = c.maximum;
        Run(window, 1, false);
        EXPECT_EQ(tutorial.health, c.expected) << c.health << " of " << c.maximum;
        EXPECT_EQ(tutorial.targetHealth, c.expected) << c.health << " of " << c.maximum;
    }
    tutorial.health = tutorial.maxHealth = tutorial.targetMaxHealth = 100.0f;
    // Health below zero is raised too, so the target cannot be beaten during the lesson.
    tutorial.targetHealth = -5.0f;
    Run(window, 1, false);
    EXPECT_EQ(tutorial.targetHealth, 70.0f);
    // A label lesson leaves health alone.
    window->Kill();
    TaskManager::Flush();
    BwTutorialMes* label = Start(2, "MOVE");
    ASSERT_NE(label, nullptr);
    tutorial.maxHealth = 100.0f;
    tutorial.health = 10.0f;
    Run(label, 1, false);
    EXPECT_EQ(tutorial.health, 10.0f);
}

TEST_F(TutorialWindow, TheGymLessonWaitsForTheReelThenFinishesAndMarksTheRecord)
{
    BwTutorialMes* window = Start(1);
    ASSERT_NE(window, nullptr);
    tutorial.gymCount = 4;
    // The reel has not reached the wanted phase, so five updates show no page. The hold is taken
    // and the gauge filled once, not on every update.
    Run(window, 5, false);
    EXPECT_EQ(tutorial.gymHolds, 1);
    EXPECT_EQ(tutorial.gauges, std::vector<float>{1.0f}) << "the gauge fills once";
    EXPECT_EQ(window->mode, BwTutorialMes::kRunning);

    tutorial.reelPhase = -2;
    EXPECT_EQ(UntilShowing(window, 3), 1);
    EXPECT_EQ(window->group, 0);
    UntilClosed(window);
    // The pages have closed, but the lesson needs one more update to notice that and finish.
    Run(window, 1, false);
    EXPECT_EQ(TutorialWindowFinished(), 1);
    // The hold taken while waiting has been given back, so the count is at zero again.
    EXPECT_EQ(tutorial.gymHolds, 0);
    EXPECT_EQ(TutorialWindowFlags::gymTutorialDone, 1);
    ASSERT_EQ(tutorial.progressBits.size(), 1u);
    EXPECT_EQ(tutorial.progressBits[0].byte, 165);
    EXPECT_EQ(tutorial.progressBits[0].bits, 4);

    window->Kill();
    TaskManager::Flush();
    BwTutorialMes* fallen = Start(1);
    ASSERT_NE(fallen, nullptr);
    tutorial.health = 0.0f;
    Run(fallen, 1, false);
    EXPECT_EQ(TutorialWindowFinished(), 1) << "a fallen player ends the gym lesson at once";
}

TEST_F(TutorialWindow, ALongLabelIsCutAndALabelWithoutALessonEndsTheWindow)
{
    const std::string longLabel(80, 'Q');
    BwTutorialMes* window = Start(2, longLabel.c_str(), 1);
    ASSERT_NE(window, nullptr);
    // The window keeps the first 30 characters of the label.
    EXPECT_EQ(std::string(window->label), std::string(30, 'Q'));
    // No group carries this label, so there is no lesson to start. The window removes itself, and
    // the empty sound record shows that no page was opened.
    Run(window, 3, false);
    EXPECT_EQ(BwTutorialMes::Instance(), nullptr);
    EXPECT_EQ(TutorialWindowFlags::windowExists, 0);
    EXPECT_TRUE(world.played.empty());

    // A label whose lesson lies past the last group ends the same way.
    window = Start(2, "PICS", 1);
    ASSERT_NE(window, nullptr);
    Run(window, 3, false);
    EXPECT_EQ(BwTutorialMes::Instance(), nullptr);
    EXPECT_TRUE(world.played.empty());
}

TEST_F(TutorialWindow, TheMusicFallsWhilePagesShowAndRisesWhileTheLessonRuns)
{
    BwTutorialMes* window = Start(2, "MOVE", 1);
    ASSERT_NE(window, nullptr);
    UntilShowing(window, 5);
    std::vector<int32_t> volumes;
    for (int i = 0; i < 6; ++i) {
        Run(window, 1, false);
        volumes.push_back(world.options[uint32_t(SoundOption::Music)]);
    }
    // The volume falls by 12 an update: 88, 76, 64, 52. The next step would give 40, but it stops
    // at 50.
    EXPECT_EQ(volumes, (std::vector<int32_t>{88, 76, 64, 52, 50, 50}));
    // Nothing runs under the pause menu or while the player is taken.
    tutorial.pauseMenu = true;
    // The panel is still dropping after six updates, so an unchanged height proves that the window
    // stood still.
    const float y = window->panels[0].y;
    Run(window, 3, false);
    EXPECT_EQ(window->panels[0].y, y);
    tutorial.pauseMenu = false;
    tutorial.miniDemo = true;
    Run(window, 1, false);
    // While the player is taken the message lock is let go, though the panel stays where it was.
    EXPECT_EQ(world.messageLock, 0);
    EXPECT_EQ(window->panels[0].y, y);
    tutorial.miniDemo = false;
    window->Kill();
    EXPECT_EQ(world.options[uint32_t(SoundOption::Music)], 100) << "the music comes back when the window goes";
}

} // namespace
