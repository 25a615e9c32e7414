// The MAIN task: its first update's set-up, the set-up mode's player build, the draw by flow step with
// the movie cover, the tear-down, and how the base set-up and the game step reach it.
#include <gtest/gtest.h>

#include "console/gx/GxContext.h"
#include "console/os/OsReport.h"
#include "game2/save/QeSave.h"
#include "game2/system/flow/MainTaskMaker.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/main/GameInit.h"
#include "game2/system/task/TaskRegistry.h"
#include "MainTaskFixture.h"

namespace {

using Record = GameProgressRecord;
using YbGameTaskTest = MainTaskFixture;
using YbGameTaskClearColour = MainTaskRenderFixture;

TEST_F(YbGameTaskTest, TheFirstUpdateSetsUpTheRecordsAndThePlayStateAndMakesTheSingletons)
{
    // The fixture's first update ran the set-up; run it again on a fresh task to see its calls.
    main->Kill();
    ports.trace.calls.clear();
    // Made through the registry's entry for the class, the way the task system makes it, and not
    // by calling the constructor. The new task must already be the current one before its first
    // update.
    main = static_cast<YbGameTask*>(TaskRegistry[kTaskClassMain].create());
    ASSERT_EQ(MainTask::current, main);
    main->Update();
    EXPECT_EQ(ports.trace.Text(), "script-create actors-create stage-create-reset attack-coordinator");
    EXPECT_EQ(main->mode, YbGameTask::kModeSetUp);
    // One update does the whole first step and leaves the task waiting at the player build. No
    // player call appears in the trace yet.
    EXPECT_EQ(main->step, YbGameTask::kSetUpBuild);
    EXPECT_EQ(MainTask::firstSetUpDone, 1);

    ASSERT_NE(main->saveHeader, nullptr);
    // The header must lie on a 16-byte boundary, so it cannot come from an allocation with weaker
    // alignment.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(main->saveHeader) % 16, 0u);
    EXPECT_EQ(LoadSaveWord(main->saveHeader + 308), 0xFFFFFFFFu) << "the header's defaults";
    ASSERT_NE(main->progress, nullptr);
    ASSERT_NE(main->backupProgress, nullptr);
    const Record& r = Progress();
    EXPECT_EQ(r.Word(Record::kOptionVolume1), 102);
    EXPECT_EQ(r.Word(Record::kOptionVolume2), 102);
    EXPECT_EQ(r.bytes[Record::kVibration], 1);
    EXPECT_EQ(r.bytes[Record::kDisplayOption], 1);
    EXPECT_EQ(r.Word(Record::kSubtitles), 1);
    EXPECT_EQ(r.Word(Record::kFurtherValues), -1);
    EXPECT_EQ(r.Word(Record::kFurtherValues + 4), -1);
    EXPECT_EQ(r.Word(Record::kMainMission), 15);
    EXPECT_EQ(r.Word(Record::kRank), 0) << "the full reset zeroes the rank; only a selection sets it";
    // Entries at the start, in the middle and high up are sampled, so a reset loop that stops
    // early would show.
    for (int32_t n : {0, 31, 55}) {
        const uint32_t entry = Record::SideEntry(n);
        EXPECT_EQ(r.bytes[entry + 4], 255) << n;
        EXPECT_EQ(r.bytes[entry + 5], 255) << n;
        EXPECT_EQ(r.Word(entry + Record::kSideCountdown), -1) << n;
    }
    // The option values are kept twice, in the record and in static copies, and the set-up must
    // bring both into step.
    EXPECT_EQ(MainTask::optionVolume1, 102) << "the options reach their live copies";
    EXPECT_EQ(MainTask::displayOption, 1);
    EXPECT_TRUE(ports.script.subtitles);

    EXPECT_EQ(main->entryKind, YbGameTask::kEntryNew);
    EXPECT_EQ(main->transitionsEnabled, 1);
    EXPECT_EQ(main->plainBlackTransitions, 1);
    EXPECT_EQ(main->currentTransitionKind, -1);
    EXPECT_EQ(main->currentSideMission, -1);
    EXPECT_EQ(main->newGameLevel, 1);
    EXPECT_EQ(main->deathMatchOutcome, 3);
    EXPECT_EQ(main->mission12Events, 12);
    EXPECT_EQ(main->lastSaveStep, 5);
    EXPECT_TRUE(plane->IsDone());
    EXPECT_EQ(plane->Level(), 1.0f) << "the screen is black at once";
}

TEST_F(YbGameTaskTest, ARecordThatCannotBeHadLeavesTheSetUpToTheNextUpdateWithAReport)
{
    main->Kill();
    ports.trace.calls.clear();
    std::vector<std::string> reports;
    static std::vector<std::string>* sink = &reports;
    OsSetLogObserver([](const char* message) { sink->push_back(message); });
    static int calls = 0;
    calls = 0;
    SetGameBlockAllocator([](size_t alignment, size_t size) -> void* {
        // Calls 1 and 2 succeed and call 3 is refused. The count then runs on past 3, so the
        // second update gets all it asks for and the retry can succeed.
        return ++calls == 3 ? nullptr : aligned_alloc(alignment, size); // the backup record
    });
    main = static_cast<YbGameTask*>(CreateYbGameTask());
    main->Update();
    // The step does not advance on failure, which is what makes the next update try the whole
    // set-up again. The two blocks already obtained are given back, so the retry starts from
    // nothing.
    EXPECT_EQ(main->step, YbGameTask::kSetUpFirst);
    EXPECT_EQ(main->progress, nullptr) << "what was had is given back";
    EXPECT_EQ(main->saveHeader, nullptr);
    EXPECT_EQ(ports.trace.Text(), "") << "nothing of play was set up";
    EXPECT_EQ(reports, std::vector<std::string>{"YbGameTask::SetUp: out of memory for the progress records"});
    main->Update();
    EXPECT_EQ(main->step, YbGameTask::kSetUpBuild);
    ASSERT_NE(main->backupProgress, nullptr);
    // Both hooks are global, so they are taken out again before later tests run.
    SetGameBlockAllocator(nullptr);
    OsSetLogObserver(nullptr);
}

TEST_F(YbGameTaskTest, PlayBeginsOnlyOnceThePlayerIsBuiltAndReady)
{
    // The fake needs two create calls before it has a player, which is why create-player appears
    // twice below before the player is parked.
    ports.actors.playerCreateCalls = 2;
    std::vector<int32_t> steps;
    for (int tick = 0; tick < 6; ++tick) {
        main->Update();
        steps.push_back(main->step);
    }
    // Each of the six updates ends with stage-update. The first sets up the HUD and effects, the
    // second and third create the player, the fourth parks it and moves on to step 48, and the
    // last two step the actors while they wait.
    EXPECT_EQ(ports.trace.Text(),
              "hud-and-effects stage-update create-player stage-update create-player stage-update park-player "
              "stage-update actors-step stage-update actors-step stage-update");
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 1, 1, 48, 48, 48}));
    EXPECT_EQ(main->mode, YbGameTask::kModeSetUp) << "the player is not ready";

    // Readiness takes two more updates to become play: one moves to the done step, the next
    // changes the mode and resets the step to 0. The flow first runs on the update after that.
    ports.player.ready = true;
    main->Update();
    EXPECT_EQ(main->step, YbGameTask::kSetUpDone);
    main->Update();
    EXPECT_EQ(main->mode, YbGameTask::kModePlay);
    EXPECT_EQ(main->step, 0);
    ports.trace.calls.clear();
    main->Update();
    EXPECT_EQ(ports.trace.Text(), "flow-step") << "play runs the game flow";
}

TEST_F(YbGameTaskTest, WithoutAnActorManagerTheSetUpWaitsInThePlayerBuild)
{
    MainPortSet.actors = nullptr;
    for (int tick = 0; tick < 3; ++tick)
        main->Update();
    // Without the manager the step stays put and nothing fails. The stage is still updated on
    // every wait, and the HUD and effects are not set up either.
    EXPECT_EQ(main->step, YbGameTask::kSetUpBuild);
    EXPECT_EQ(ports.trace.Text(), "stage-update stage-update stage-update");
}

TEST_F(YbGameTaskTest, OnlyTheKnownModesRunTheFlowAndDraw)
{
    for (int32_t mode : {1, 2, 3, 6, 7}) {
        ports.trace.calls.clear();
        main->mode = mode;
        // Step 48 draws in play, so a missing stage call must come from the mode and not from the
        // step.
        main->step = 48;
        main->Update();
        main->Draw();
        const bool known = mode == 1 || mode == 2 || mode == 6;
        EXPECT_EQ(ports.trace.Count("flow-step"), known ? 1 : 0) << mode;
        EXPECT_EQ(ports.trace.Count("stage"), known ? 1 : 0) << mode;
    }
}

TEST_F(YbGameTaskTest, AMovieCoversItsFramesAndTheFrameAfterItStops)
{
    Play(48);
    std::vector<std::string> frames;
    std::vector<int> covering;
    // The fourth frame is the case to watch. The movie has stopped, but the covering flag from the
    // third frame still stands, so that frame draws nothing. The flag drops on the fifth, when the
    // areas are drawn again.
    for (bool playing : {false, true, true, false, false}) {
        ports.movie.playing = playing;
        ports.trace.calls.clear();
        main->Draw();
        frames.push_back(ports.trace.calls.empty() ? "" : ports.trace.calls.front());
        covering.push_back(main->movieCovering);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"areas", "movie-draw", "movie-draw", "", "areas"}));
    EXPECT_EQ(covering, (std::vector<int>{0, 1, 1, 1, 0}));
}

TEST_F(YbGameTaskTest, ThePlayDrawOrdersTheModelPassesByTheDrawOrderSwitch)
{
    // A flow step, the draw-order switch, whether a cutscene is on, and the exact run of draw
    // calls expected for them.
    struct Case {
        int32_t step;
        int32_t order;
        bool cutscene;
        const char* calls;
    };
    // Orders 0 and 1 swap the two model lists, each behind its own shadow pass. The cutscene row,
    // with order 2, leaves out the areas, shadows and lists. Step 13 has a fixed order of its own:
    // order 1 does not swap its lists, and they share one shadow pass. Steps 12, 51 and 95 draw
    // nothing.
    const Case cases[] = {
        {48, 0, false, "areas stage script-objects script shadow list1 shadow list2 utilities stage-late"},
        {94, 1, false, "areas stage script-objects script shadow list2 shadow list1 utilities stage-late"},
        {36, 2, true, "stage script-objects script utilities stage-late"},
        {13, 1, false, "areas utilities stage shadow list1 list2"},
        {12, 0, false, ""},
        {51, 0, false, ""},
        {95, 0, false, ""},
    };
    for (const Case& c : cases) {
        Play(c.step);
        ports.draw.order = c.order;
        ports.draw.cutscene = c.cutscene;
        ports.trace.calls.clear();
        main->Draw();
        EXPECT_EQ(ports.trace.Text(), c.calls) << "step " << c.step;
    }
    // The step is still 95 from the last row, which draws nothing in play either, so this adds
    // only that changing the mode brings no drawing back.
    main->mode = YbGameTask::kModeSetUp;
    ports.trace.calls.clear();
    main->Draw();
    EXPECT_EQ(ports.trace.Text(), "") << "the set-up draws nothing";
}

TEST_F(YbGameTaskTest, TheSaveMenuDrawsLateExceptInTheSavePointAnimation)
{
    ports.saveMenu.exists = true;
    struct Case {
        int32_t step;
        int32_t saveMode;
        float frame;
        bool drawn;
    };
    // At step 48 the menu is held back only by save mode 5 together with frame 1.0. Changing the
    // mode to 0, or the frame to 0.0 or 1.5, lets it draw, and step 3 draws it even with both
    // values. Step 12 draws no menu at all.
    const Case cases[] = {
        {3, 5, 1.0f, true}, {67, 0, 0, true}, {48, 0, 1.0f, true}, {48, 5, 1.0f, false},
        {48, 5, 0.0f, true}, {48, 5, 1.5f, true}, {12, 0, 0, false},
    };
    for (const Case& c : cases) {
        Play(c.step);
        SaveMode.store(c.saveMode);
        ports.player.savePointFrame = c.frame;
        ports.saveMenu.drawsQueued = 0;
        main->Draw();
        EXPECT_EQ(ports.saveMenu.drawsQueued, c.drawn ? 1 : 0)
            << "step " << c.step << " mode " << c.saveMode << " frame " << c.frame;
    }
    ports.saveMenu.exists = false;
    Play(3);
    ports.saveMenu.drawsQueued = 0;
    main->Draw();
    EXPECT_EQ(ports.saveMenu.drawsQueued, 0) << "no menu, nothing queued";
    // The save mode is a global that outlives the fixture, so it is put back to 0 for the tests
    // that follow.
    SaveMode.store(0);
}

TEST_F(YbGameTaskTest, TheTearDownFreesTheRecordsAndTheActorsButKeepsTheStage)
{
    // Filled first, so that the empty list seen after the kill proves it was cleared.
    snprintf(MainTask::currentEventList, 64, "EVENT/SM03.RSL");
    TaskManager::Flush(); // active, so the kill keeps the task until the next flush
    main->Kill();
    // The movie is stopped first, then the script and the actors go. No stage call appears, which
    // is how the trace shows that the stage is kept.
    EXPECT_EQ(ports.trace.Text(), "movie-stop script-kill actors-destroy");
    EXPECT_FALSE(ports.actors.exists);
    EXPECT_EQ(main->progress, nullptr);
    EXPECT_EQ(main->saveHeader, nullptr);
    EXPECT_EQ(MainTask::currentEventList[0], 0);
    EXPECT_EQ(MainTask::current, nullptr) << "nothing reaches the freed task";
}

TEST_F(YbGameTaskTest, ModeChangesStartAtStepZeroAndSetStepGivesTheOldStep)
{
    main->step = 40;
    // Asking for the mode already running must not restart it, so a step in progress survives.
    // Only a real change of mode resets the step.
    main->SetMode(YbGameTask::kModeSetUp);
    EXPECT_EQ(main->step, 40) << "the same mode keeps its step";
    main->SetMode(YbGameTask::kModePlay);
    EXPECT_EQ(main->step, 0);
    EXPECT_EQ(main->SetStep(13), 0);
    EXPECT_EQ(main->step, 13);
}

TEST_F(YbGameTaskClearColour, DropsTheAccessoryBitOnlyWithBothBitsSet)
{
    // Bit 0x10 is the one dropped, and only when 0x08 is set as well: 0x18 becomes 0x08 and 0x1F
    // becomes 0x0F, while 0x10 or 0x08 alone is left as it was.
    const std::pair<uint32_t, uint32_t> cases[] = {{0x18, 0x08}, {0x1F, 0x0F}, {0x10, 0x10}, {0x08, 0x08}};
    for (const auto& [before, after] : cases) {
        ports.player.accessoryFlags = before;
        // Set again for every case because the call clears it to 0, and a single setting would
        // prove that only once.
        MainTask::bloomOverride = 1;
        main->SetClearColour(true);
        EXPECT_EQ(ports.player.accessoryFlags, after) << before;
        EXPECT_EQ(MainTask::bloomOverride, 0);
    }
    EXPECT_EQ(ports.trace.Count("stage-display-flags-off"), 4);
    // This points into the live context, so the same pointer reads white after the call with true
    // and opaque black after the call with false.
    const float* clear = GxCtx().copyClearColor;
    EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{1, 1, 1, 1}));
    main->SetClearColour(false);
    EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0, 0, 0, 1}));
}

TEST_F(YbGameTaskTest, ThePlayerIsFreeInItsQuietStatesWithoutABusyOrBoundMotion)
{
    struct Case {
        int32_t state;
        bool busy;
        bool bound;
        bool free;
    };
    // States 0, 2 and 4 are free and 1 and 5 are not, even with no motion in the way. The two rows
    // for state 3 show that a busy motion or a bound one is enough by itself to hold the player.
    const Case cases[] = {{0, false, false, true}, {2, false, false, true}, {4, false, false, true},
                          {1, false, false, false}, {5, false, false, false}, {3, true, false, false},
                          {3, false, true, false}};
    for (const Case& c : cases) {
        ports.player.stateNumber = c.state;
        ports.player.motionBusy = c.busy;
        ports.player.boundMotion = c.bound;
        EXPECT_EQ(IsPlayerFree(), c.free) << c.state << c.busy << c.bound;
    }
}

TEST_F(YbGameTaskTest, TheSideMissionTimerEndsOnceItsStateIsSixAndTheBlackPlaneIsDone)
{
    Play(48);
    ASSERT_TRUE(StartSideMissionTask(nullptr));
    Task* timer = ports.sideTimer.made;
    ports.sideTimer.state = 6;
    // A long fade towards black keeps the plane from being done, so state 6 by itself must not end
    // the timer. The zero duration further down finishes the plane at once and meets the second
    // condition.
    plane->Start(1, 6000);
    main->Update();
    EXPECT_EQ(main->sideMissionTask, timer) << "the plane is still fading";
    plane->Start(1, 0);
    main->Update();
    EXPECT_EQ(main->sideMissionTask, nullptr);
    // The main task drops its pointer and asks for the kill. The timer object can still be read
    // here because the request does not free it on the spot.
    EXPECT_EQ(timer->killRequest, 1);
}

TEST_F(YbGameTaskTest, TheStartUpsPortMakesTheMainTaskAndReadsItsStatus)
{
    MainTaskMaker maker;
    MainTaskStatus status = {};
    Play(57);
    // Values that differ from one another, so a status field filled from the wrong member would
    // show.
    main->actorCueHold = 2;
    main->movieCovering = 1;
    ASSERT_TRUE(maker.Status(&status));
    EXPECT_EQ(status.mode, 6);
    EXPECT_EQ(status.flowStep, 57);
    EXPECT_EQ(status.actorCueHold, 2);
    EXPECT_EQ(status.movieCovering, 1);
    main->Kill();
    // The maker keeps no task of its own to report on: once the current one is gone it answers
    // false, and the struct must not be relied on.
    EXPECT_FALSE(maker.Status(&status));
    Task* made = maker.CreateMainTask();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, MainTask::current);
    EXPECT_EQ(made->classIndex, kTaskClassMain);
    // The group and priority place the task among the others for updating and drawing, so changing
    // either would alter when it runs.
    EXPECT_EQ(made->updateGroup, 128);
    EXPECT_EQ(made->drawPriority, 64);
}

} // namespace
