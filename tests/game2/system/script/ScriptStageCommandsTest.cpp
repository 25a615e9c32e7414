// The stage commands as scripts call them: stage changes with their request and fade values, the
// readiness query in its order, the stage state, and leaving a sub-mission's stage set, over a MAIN task
// and the real stage manager with its area records set by the test.
#include <cstring>

#include "../flow/MainTaskFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/model/Model.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageTable.h"
#include "game2/system/flow/ScreenTransition.h"
#include "support/game2/FakeScriptStageWorld.h"

namespace {

// Script commands are called by name and signature letters through ScriptCommandCall, and the
// checks read what they left in the StageManager singleton, the main task and the recorded loading
// screens. SetUp swaps in a fake world for the player and the sub-mission and saves two globals,
// which TearDown puts back. Settle brings the manager and the main task to a point where a fading
// change is accepted; it has to run again before the next one, because a change under way refuses
// another. Area fills in one area record by hand, so readiness can be tested without loading a
// stage.
class ScriptStageCommands : public MainTaskFixtureOver<ScriptRuntimeTest> {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the main task that the last line here writes
        // to.
        MainTaskFixtureOver<ScriptRuntimeTest>::SetUp();
        SetScriptStageWorld(&stageWorld);
        manager = &StageManager::GetInstance();
        StageManager::fadeRetry = 0;
        savedWaitCounter = Stage::WaitCounter();
        Stage::WaitCounter() = 0;
        savedMark = TransitionLoadingMark();
        main->currentTransitionKind = 0;
    }
    void TearDown() override
    {
        for (StageArea& area : manager->stage.areas)
            area.model = nullptr; // the tests' stand-ins are not the stage's to release
        // Area counted these records by hand, so the count is cleared by hand before the manager
        // tears its stage down.
        manager->stage.areaCount = 0;
        manager->Teardown();
        Stage::WaitCounter() = savedWaitCounter;
        TransitionLoadingMark() = savedMark;
        StageManager::fadeRetry = 0;
        // The world is a member of this fixture, so the global pointer to it has to go before the
        // fixture does.
        SetScriptStageWorld(nullptr);
        MainTaskFixtureOver<ScriptRuntimeTest>::TearDown();
    }
    // A loaded, running stage the next change may leave.
    void Settle()
    {
        manager->state = kStageRunning;
        manager->loadStep = kLoadDone;
        manager->nextStagePending = 0;
        ports.screens.loadingExists = false;
        // Emptying the record lets a test expect exactly one screen after its own change, whatever
        // earlier changes created.
        ports.screens.created.clear();
        main->transitionsEnabled = 1;
        main->transitionPhase = 0;
        main->plainBlackTransitions = 0;
    }
    // Marks the record as defined, requested and loaded but does not touch its model; the bounds
    // are the x range, then the z range. It returns the record itself, so a caller can take one
    // flag back, as in Area(30, ...).loaded = 0. Use a number once between resets, because a call
    // raises areaCount even for a record that is already counted.
    StageArea& Area(int32_t number, int32_t minX, int32_t maxX, int32_t minZ, int32_t maxZ)
    {
        StageArea& area = manager->stage.areas[number];
        area.defined = area.requested = area.loaded = 1;
        area.minX = minX, area.maxX = maxX, area.minZ = minZ, area.maxZ = maxZ;
        ++manager->stage.areaCount;
        return area;
    }

    FakeScriptStageWorld stageWorld;
    ScriptCommandCall call;
    StageManager* manager = nullptr;
    int32_t savedWaitCounter = 0;
    LoadingMarkFlags savedMark;
};

TEST_F(ScriptStageCommands, EachStageChangeHandsItsNameStartParametersAndFadeValuesToTheManager)
{
    const struct {
        const char* name;
        // The result's letter comes first, then one per argument: ITIF returns an integer and
        // takes a text, an integer and a float.
        const char* letters;
        std::initializer_list<ScriptArg> args;
        // The manager holds -1 in both when the command has no such parameters; in this table only
        // SetStageParam passes them, as 7 and 8.
        int32_t parameterA, parameterB;
        uint8_t fadeArgument;
        float fadeTime;
        // The second value is 1 just for the two BgmPause commands; the first carries the fourth
        // argument of SetStage2BgmPause2, here 9.
        int32_t fadeArgumentA, fadeArgumentB;
    } cases[] = {
        {"SetStage2", "ITI", {"STG0100", 3}, -1, -1, 0, 0.0f, 0, 0},
        {"SetStage3", "ITII", {"STG0100", 3, 0}, -1, -1, 0, 0.0f, 0, 0},
        {"SetStageParam", "ITIII", {"STG0100", 3, 7, 8}, 7, 8, 0, 0.0f, 0, 0},
        {"StartBossInfoSetStage", "ITI", {"STG0100", 3}, -1, -1, 1, 0.0f, 0, 0},
        {"SetStage2BgmPause", "ITIF", {"STG0100", 3, 2.5f}, -1, -1, 0, 2.5f, 0, 1},
        {"SetStage2BgmPause2", "ITIFI", {"STG0100", 3, 2.5f, 9}, -1, -1, 0, 2.5f, 9, 1},
    };
    for (const auto& c : cases) {
        Settle();
        EXPECT_EQ(call.Int(c.name, c.letters, c.args), 1) << c.name;
        EXPECT_STREQ(manager->pendingName, "STG0100") << c.name;
        EXPECT_EQ(manager->startPoint, 3) << c.name;
        EXPECT_EQ(manager->parameterA, c.parameterA) << c.name;
        EXPECT_EQ(manager->parameterB, c.parameterB) << c.name;
        EXPECT_EQ(manager->nextStagePending, 1) << c.name;
        // Fade kind 0 covers with the loading screen, which carries the fade's further values.
        ASSERT_EQ(ports.screens.created.size(), 1u) << c.name;
        const LoadingScreenArgs& loading = ports.screens.created[0];
        EXPECT_EQ(loading.callerFlag, c.fadeArgument) << c.name;
        EXPECT_EQ(loading.argB, c.fadeTime) << c.name;
        EXPECT_EQ(loading.time, c.fadeArgumentA) << c.name;
        EXPECT_EQ(loading.argC, c.fadeArgumentB) << c.name;
    }

    // "SetStage3" takes its fade kind: kind 3 is the loading screen's third variant.
    Settle();
    EXPECT_EQ(call.Int("SetStage3", "ITII", {"STG0200", 1, 3}), 1);
    ASSERT_EQ(ports.screens.created.size(), 1u);
    EXPECT_EQ(ports.screens.created[0].thirdFlag, 1);

    // A script that gives "SetStage2BgmPause2" only three values passes 0 for the fourth.
    Settle();
    // The context is built by hand because its count has to be 3 while the command is registered
    // with four argument letters.
    ScriptCallContext three;
    three.Init("SetStage2BgmPause2", kScriptInt32, 3);
    three.SetArgType(0, kScriptString);
    three.SetArgType(1, kScriptInt32);
    three.SetArgType(2, kScriptFloat);
    three.SetArgText(0, ScriptString("STG0300"));
    three.SetArgInt32(1, 2);
    three.SetArgFloat(2, 1.0f);
    // The lookup still needs the full letters ITIFI; the handler itself is then run on the shorter
    // context.
    ASSERT_TRUE(ScriptCommandCall::Find("SetStage2BgmPause2", "ITIFI")->Handler()(three));
    EXPECT_EQ(three.ResultInt32(), 1);
    ASSERT_EQ(ports.screens.created.size(), 1u);
    EXPECT_EQ(ports.screens.created[0].time, 0);
    EXPECT_EQ(ports.screens.created[0].argC, 1);
}

TEST_F(ScriptStageCommands, SetStageTakesOnlyRowsOfTheStageTableAndARefusedChangeKeepsTheRequest)
{
    Settle();
    // A row number takes the place of the name, so pendingName must come out as the name in row
    // 90. That is the last row the command accepts, since 91 is refused below.
    EXPECT_EQ(call.Int("SetStage", "III", {90, 4}), 1);
    EXPECT_STREQ(manager->pendingName, StageTableRowOf(90)->name);
    EXPECT_EQ(manager->startPoint, 4);

    // The change now runs: another is refused and leaves the first request as it was.
    EXPECT_EQ(call.Int("SetStage2", "ITI", {"STG0100", 1}), 0);
    EXPECT_STREQ(manager->pendingName, StageTableRowOf(90)->name);

    // These are one step past each end of the table, then the extremes of the type.
    for (int32_t index : {-1, 91, INT32_MIN, INT32_MAX}) {
        Settle();
        // A marker in the request buffer makes visible any write the command does before it
        // refuses the row.
        std::strcpy(manager->pendingName, "KEPT");
        EXPECT_EQ(call.Int("SetStage", "III", {index, 0}), 0) << index;
        EXPECT_STREQ(manager->pendingName, "KEPT") << index;
        EXPECT_EQ(manager->state, kStageRunning) << "no fade began for " << index;
        EXPECT_TRUE(ports.screens.created.empty()) << index;
    }
}

TEST_F(ScriptStageCommands, GetStageNamesTheStageOnlyWhileItIsLoaded)
{
    // The name stays in place through all the steps below, so an empty answer can only come from
    // the load step.
    std::strcpy(manager->currentName, "STG0500");
    manager->loadStep = kLoadDone;
    EXPECT_EQ(call.Text("GetStage", "T"), "STG0500");
    for (int32_t step : {kLoadReadList, kLoadChanging, kLoadNothing}) {
        manager->loadStep = step;
        EXPECT_EQ(call.Text("GetStage", "T"), "") << step;
    }
}

// Each row starts from a settled stage with area 7 as the only record, applies its change and asks
// once. The expected answers show which check depends on a player: area 7 without a model gives 0
// when the player stands in it and 1 when there is no player.
TEST_F(ScriptStageCommands, StageIsLoadTestsTheManagerThePlayerTheAreasAndTheAreaUnderThePlayerInOrder)
{
    Model* standIn = reinterpret_cast<Model*>(&call); // compared with null only
    enum Change { kNone, kStep, kState, kPlayerNotSetUp, kRebuild, kPendingArea, kAreaWait, kUnderModelless,
                  kUnderModel, kOnEdge, kRiding };
    const struct {
        Change change;
        int32_t state;
        bool player;
        int32_t ready;
    } cases[] = {
        {kNone, kStageRunning, false, 1},     {kNone, kStageIdle, false, 1},
        {kNone, kStageAfterMovie, false, 1},  {kState, kStageLeaving, false, 0},
        {kStep, kStageRunning, false, 0},     {kNone, kStageRunning, true, 1},
        {kPlayerNotSetUp, kStageRunning, true, 0}, {kRebuild, kStageRunning, false, 0},
        {kPendingArea, kStageRunning, false, 0},   {kAreaWait, kStageRunning, false, 0},
        {kUnderModelless, kStageRunning, true, 0}, {kUnderModel, kStageRunning, true, 1},
        {kOnEdge, kStageRunning, true, 1},         {kRiding, kStageRunning, true, 1},
        {kUnderModelless, kStageRunning, false, 1},
    };
    for (const auto& c : cases) {
        Settle();
        manager->state = c.state;
        Stage& stage = manager->stage;
        stage.rebuilding = 0;
        stage.areaCount = 0;
        // The records belong to the singleton, so area 30 or 31 from one row would otherwise still
        // be there in the next.
        for (StageArea& area : stage.areas)
            area = StageArea{};
        Stage::WaitCounter() = 0;
        stageWorld.hasPlayer = c.player;
        // The player is set up, waits for its area and stands in the middle of area 7, which spans
        // 0 to 100 in x and z.
        stageWorld.player = StageReadyPlayer{1, false, {50.0f, 0.0f, 50.0f}};
        StageArea& home = Area(7, 0, 100, 0, 100);
        switch (c.change) {
        case kNone: home.model = standIn; break;
        case kStep: manager->loadStep = kLoadChanging; break;
        // The row's state column, applied above, is the whole change here.
        case kState: break;
        case kPlayerNotSetUp: stageWorld.player.stageSetUpDone = 0; break;
        // The command itself arms the rebuild, so its effect on the readiness answer is tested
        // along with it.
        case kRebuild: call.Int("AreaAllRelease", "I"); break;
        // The area is asked for but not loaded; that alone gives 0, with no player near it.
        case kPendingArea: Area(30, 500, 600, 500, 600).loaded = 0; break;
        case kAreaWait:
            // A defined area not asked for keeps the count short: the armed wait answers false.
            Area(31, 500, 600, 500, 600).requested = 0;
            Stage::WaitCounter() = 3;
            break;
        // Area 7 keeps loaded at 1 with a null model, so the flag alone does not satisfy a player
        // standing in it.
        case kUnderModelless: break;
        case kUnderModel: home.model = standIn; break;
        // x = 0 equals area 7's minX, and the model is null. The answer 1 therefore means that the
        // edge does not count as inside: at x = 50 the same area gives 0.
        case kOnEdge: stageWorld.player.position = {0.0f, 0.0f, 50.0f}; break;
        // The player stands in the middle of an area without a model, yet the answer is 1, because
        // areaNotWaited skips that check.
        case kRiding: stageWorld.player.areaNotWaited = true; break;
        }
        EXPECT_EQ(call.Int("StageIsLoad", "I"), c.ready) << "change " << c.change << " state " << c.state;
        home.model = nullptr;
    }
    EXPECT_EQ(manager->stage.rebuilding, 0) << "the cases reset it";
}

TEST_F(ScriptStageCommands, StageStateCommandsReadThePlayerAndTheMainTask)
{
    EXPECT_EQ(call.Int("IsPcStageSetUp", "I"), 0) << "no player";
    EXPECT_EQ(call.Int("IsPcStageTerm", "I"), 0);
    stageWorld.hasPlayer = true;
    stageWorld.player.stageSetUpDone = 1;
    stageWorld.tornDown = 1;
    EXPECT_EQ(call.Int("IsPcStageSetUp", "I"), 1);
    EXPECT_EQ(call.Int("IsPcStageTerm", "I"), 1);

    // The command answers 0 although it has stored the value, so the field is what has to be
    // checked.
    EXPECT_EQ(call.Int("SetLoadingWallType", "II", {12}), 0);
    EXPECT_EQ(main->loadingWallType, 12);
    // The save point's fourth byte, which only the title's continue sets; the other three do not count.
    main->savePointRequest[0] = main->savePointRequest[1] = main->savePointRequest[2] = 1;
    EXPECT_EQ(call.Int("TestChangeStageFromLoadProcess", "I"), 0);
    main->savePointRequest[3] = 1;
    EXPECT_EQ(call.Int("TestChangeStageFromLoadProcess", "I"), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(call.Int("CheckRegion", "I"), 2);
}

TEST_F(ScriptStageCommands, LeavingASubMissionSetNamesTheNextStageOnlyOnceTheSubMissionHasEnded)
{
    manager->stageIndex = 41;
    // The sub-mission has not ended yet, so the answer is 0 and a script has to call again; until
    // then no stage is named and no loading mark is shown.
    EXPECT_EQ(call.Int("DeleteSubMissionStageSet", "ITI", {"STG0300", 2}), 0);
    EXPECT_EQ(manager->nextStagePending, 0);
    EXPECT_EQ(TransitionLoadingMark().shown, 0);

    stageWorld.subMissionEnds = true;
    EXPECT_EQ(call.Int("DeleteSubMissionStageSet", "ITI", {"STG0300", 2}), 1);
    EXPECT_STREQ(manager->pendingName, "STG0300");
    EXPECT_EQ(manager->startPoint, 2);
    EXPECT_EQ(manager->cutsceneStartFlag, 0) << "with the fade";
    EXPECT_EQ(TransitionLoadingMark().shown, 1);
    EXPECT_EQ(TransitionLoadingMark().complement, 0);
    // There is one entry per call: the first call, which answered 0, also asked the sub-mission to
    // end.
    EXPECT_TRUE(stageWorld.calls == std::vector<std::string>({"end sub-mission", "end sub-mission"}));

    // The storing variant changes without a fade or loading mark and keeps the bike only on three stages.
    const struct {
        // 40 and 73 lie directly beside 41 and 72 and store the player alone, as does the index
        // -1.
        int32_t stage;
        const char* stored;
    } cases[] = {{41, "store player+bike"}, {46, "store player+bike"}, {72, "store player+bike"},
                 {40, "store player"},      {73, "store player"},      {-1, "store player"}};
    for (const auto& c : cases) {
        manager->stageIndex = c.stage;
        // The fading call above left shown at 1, so the mark is cleared for the check below to
        // mean something.
        TransitionLoadingMark() = LoadingMarkFlags{};
        stageWorld.calls.clear();
        // No Settle stands between the rows: this variant answers 1 again although the stage named
        // by the row before was not loaded.
        EXPECT_EQ(call.Int("DeleteSubMissionStageSetPcPosStore", "ITI", {"STG0400", 5}), 1);
        EXPECT_EQ(manager->cutsceneStartFlag, 1);
        EXPECT_EQ(TransitionLoadingMark().shown, 0);
        // The order counts here: the storing call comes after the request to end the sub-mission.
        EXPECT_TRUE(stageWorld.calls == std::vector<std::string>({"end sub-mission", c.stored})) << c.stage;
    }
    stageWorld.subMissionEnds = false;
    stageWorld.calls.clear();
    EXPECT_EQ(call.Int("DeleteSubMissionStageSetPcPosStore", "ITI", {"STG0400", 5}), 0);
    EXPECT_TRUE(stageWorld.calls == std::vector<std::string>({"end sub-mission"})) << "nothing stored";
}

TEST_F(ScriptStageCommands, ASubMissionSetIsBeingLeftUntilTheStageIsPlayableAndNoFadeRuns)
{
    // Sets up a state for which the command answers 0: a settled stage, play mode and step 48.
    const auto playable = [&] {
        Settle();
        main->mode = YbGameTask::kModePlay;
        main->step = 48;
    };
    playable();
    EXPECT_EQ(call.Int("IsDeleteSubMissionStageSet", "I"), 0);

    // Each entry breaks one condition, and one is enough for the answer 1. std::function gives the
    // differently typed lambdas one array type.
    const std::function<void()> breaks[] = {
        [&] { manager->nextStagePending = 1; },
        [&] { manager->loadStep = kLoadChanging; },
        [&] { main->mode = YbGameTask::kModeFrontEnd; },
        [&] { main->step = 47; },
        [&] { manager->state = kStageLeaving; },
        [&] {
            // A plane fade-out runs (even in game phase 6).
            main->transitionsEnabled = 1;
            ScreenFadeOutArgs args;
            args.kind = 7;
            args.remember = true;
            // An assertion that fails here leaves the lambda only, so the loop below would still
            // go on to its own check.
            ASSERT_TRUE(StartScreenFadeOut(args));
            ASSERT_TRUE(IsScreenFadeOutBusy(-1));
        },
    };
    int n = 0;
    for (const auto& spoil : breaks) {
        // This undoes the entry before, so that one condition at a time is broken.
        playable();
        spoil();
        EXPECT_EQ(call.Int("IsDeleteSubMissionStageSet", "I"), 1) << "condition " << n++;
    }
}

} // namespace
