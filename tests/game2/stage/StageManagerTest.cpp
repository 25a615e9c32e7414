// The stage manager: requests and the fade, the state machine of a change, loading a stage list step by
// step, the start, the unload and the save room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/debug/menu/StageLoadPage.h"
#include "game2/enemy/NavGraphs.h"
#include "game2/model/ModelDrawState.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageMainPort.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObjectFilter.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageTable.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptString.h"
#include "game2/system/script/ScriptTask.h"
#include "game2/system/script/ScriptVM.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/Gct0Writer.h"
#include "support/Gm2Writer.h"
#include "support/StrImageWriter.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/OsLogCapture.h"
#include "support/game2/FakeGameSoundControl.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeStageCamera.h"
#include "support/game2/FakeStageGimmick.h"
#include "support/game2/FakeStageServicesOfPlay.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/ravav/RslWriter.h"
#include "support/game2/SceneTexts.h"

namespace {

// Builds a model image with two root nodes, GROUND and EFFECT, where EFFECT has the single child
// SPARK; the load test counts on exactly that one child. A braced list copies its elements, so
// each node has to be complete before it goes into its parent: spark is named before it joins
// effect, and effect has its child before it joins the roots.
Bytes StageModelImage()
{
    Gm2Writer w;
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    Gm2Writer::Node effect;
    effect.name = "EFFECT";
    Gm2Writer::Node spark;
    spark.name = "SPARK";
    effect.children = {spark};
    w.roots = {ground, effect};
    return w.Build(true);
}

// A stage list with its model and what a test adds at the root or under "MODEL".
Bytes StageList(const std::vector<RslWriter::Entry>& root = {}, const std::vector<RslWriter::Entry>& model = {},
                bool withModel = true)
{
    RslWriter modelTable;
    modelTable.stringTable = false; // the files keep one string table, at the root
    // Without the model the list still has a MODEL table, only without STAGE.GM2 in it. The
    // refusal test therefore exercises a missing model, not a missing table.
    if (withModel)
        modelTable.Item("STAGE.GM2", StageModelImage());
    for (const RslWriter::Entry& e : model)
        modelTable.Add(e);
    // MODEL goes in first and the test's own root tables follow it. The root writer keeps its
    // string table, since the nested ones have theirs switched off.
    RslWriter list;
    list.Table("MODEL", modelTable);
    for (const RslWriter::Entry& e : root)
        list.Add(e);
    return list.Build(true);
}

// Wraps a table as a named entry that can be put into another one. The writer is copied, so
// switching off the string table leaves the caller's writer as it was, and items added to it after
// this call do not reach the entry.
RslWriter::Entry TableEntry(const std::string& name, const RslWriter& table)
{
    RslWriter::Entry e;
    e.named = true;
    e.name = name;
    e.flags = 1;
    e.table = std::make_shared<RslWriter>(table);
    e.table->stringTable = false;
    return e;
}

// Fixture for the whole file. The manager is a process-wide singleton and much around it is
// global, so what a test changes there lasts beyond that test unless TearDown or the test itself
// puts it back. The fakes record their calls in one shared trace, which lets a test check the
// order of calls across several services.
class StageManagerTest : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        StartGcCollWorld();
        TaskManager::Init();
        GameSystem = GameSystemRecord{};
        // A stage list must be present in the archive before the manager starts to read it, but
        // its contents here are only filler: the bytes that get parsed are those a test passes to
        // reader.Finish. STG0301 and STG0302 are left out on purpose, as tests rely on their lists
        // being absent.
        for (const char* name : {"STG0300", "STG0200", "STG7000", "STG9999"})
            archive->Add(std::string("STG/") + name + "/" + name + ".BIN", "list");
        SetGameSoundSlots(&sound);
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        // Kind 0 makes an accepted request go straight to kStageLeaving. Tests of the save room
        // set kind 6 instead.
        main->currentTransitionKind = 0;
        // This counter is static and outlives a test. A value left at 2 would make the next test's
        // first two requests fail.
        StageManager::fadeRetry = 0;
        manager = &StageManager::GetInstance();
    }
    // Takes the manager down first, while the tasks and the fake sound it may still use exist. The
    // main task is killed only after MainTask::current no longer points to it, and the flush comes
    // after the kill.
    void TearDown() override
    {
        manager->Teardown();
        EXPECT_EQ(DaRidiziVude::stageManager, nullptr);
        // Makers are kept in a global table. The one set by the gimmick test writes to a log that
        // is local to that test, so it must not stay there for a later stage load.
        for (int32_t i = 0; i < kStageTableRows; ++i)
            SetStageGimmickMaker(i, nullptr);
        ScriptInstance::DeleteAll();
        SetGameSoundSlots(nullptr);
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
        GcRenderFixture::TearDown();
    }

    // Every request made this way carries parameters 7 and 8, which later checks look for, and a
    // default fade request. The default start point, kStageNoSetUp, loads the stage without
    // calling its set-up script.
    bool Request(const char* name, int32_t startPoint = kStageNoSetUp)
    {
        return manager->RequestStage(name, startPoint, 7, 8, StageFadeRequest{});
    }
    // Updates until the state is reached; false past limit updates.
    bool UpdateUntil(int32_t state, int limit = 50)
    {
        // The state is tested before each update, so a state already reached costs no update and
        // the manager is never stepped past the one asked for. After the last allowed update the
        // return below tests once more.
        for (int i = 0; i < limit; ++i) {
            if (manager->state == state)
                return true;
            manager->Update();
        }
        return manager->state == state;
    }
    // From a request in state 0 to the stage list's read, then hands the list over.
    void ChangeTo(const char* name, const Bytes& list, int32_t startPoint = kStageNoSetUp)
    {
        ASSERT_TRUE(Request(name, startPoint));
        ASSERT_TRUE(UpdateUntil(kStageLoading));
        // Reaching kStageLoading does not start the read yet; this further update does.
        manager->Update();
        ASSERT_EQ(manager->loadStep, kLoadWaitList) << "the read started";
        // Finishing the read only delivers the bytes. The list is opened in the caller's next
        // Update, so tests step once more before they look at the stage.
        archiveFixture.reader.Finish(list);
    }

    GlobalArchiveFixture archiveFixture; // the fake streaming reader as the game's file reader
    DeferredCallQueue deferred;
    FakeGameSoundSlots sound;
    FakeStageCamera camera;
    // Must stay declared before the fakes below: members are constructed in order of declaration,
    // and each of these fakes is given the trace at construction.
    CallTrace trace;
    FakeStageHud hud{trace};
    FakeStagePlay play{trace};
    FakeStageWorld world{trace};
    FakeStageSaveRoom saveRoom{trace};
    YbGameTask* main = nullptr;
    StageManager* manager = nullptr;
};

TEST_F(StageManagerTest, ARequestBeginsOnlyInASettledStateAndStoresNothingOtherwise)
{
    // Tries every state from 0 to 24. An accepted request overwrites the pending name, the flag
    // and the load step, so all of them are set back before each round. For example, state 3
    // accepts and moves to kStageLeaving with kLoadChanging, while state 4 refuses and keeps
    // kLoadDone and an empty name.
    for (int32_t state = 0; state <= 24; ++state) {
        manager->state = state;
        manager->nextStagePending = 0;
        manager->pendingName[0] = 0;
        manager->loadStep = kLoadDone;
        const bool settled = state == 0 || state == 3 || state == 24;
        EXPECT_EQ(Request("STG0300"), settled) << state;
        EXPECT_EQ(manager->nextStagePending, settled ? 1 : 0) << state;
        EXPECT_STREQ(manager->pendingName, settled ? "STG0300" : "") << state;
        EXPECT_EQ(manager->state, settled ? int32_t(kStageLeaving) : state) << state;
        EXPECT_EQ(manager->loadStep, settled ? int32_t(kLoadChanging) : int32_t(kLoadDone)) << state;
    }
    // Two requests in a row: the second finds the change under way and the first name is loaded.
    manager->state = kStageIdle;
    EXPECT_TRUE(Request("STG0300", 4));
    // The first request has already moved the state to kStageLeaving, so this one is refused
    // before it can store anything: the start point stays 4 and does not become 5.
    EXPECT_FALSE(Request("STG0200", 5));
    EXPECT_STREQ(manager->pendingName, "STG0300");
    EXPECT_EQ(manager->startPoint, 4);
    EXPECT_EQ(manager->parameterA, 7);
    EXPECT_EQ(manager->parameterB, 8);
}

TEST_F(StageManagerTest, TheDeveloperStageListAsksForItsStageAtStartPointZeroWithoutParameters)
{
    DebugStageRequests& requests = GameDebugStageRequests();
    manager->state = kStageIdle;
    // The start point and parameters get values that differ from the expected ones, so the checks
    // prove that the request writes 0 and -1 and does not merely leave old values alone.
    manager->startPoint = 9;
    manager->parameterA = manager->parameterB = 5;
    ASSERT_TRUE(requests.RequestStage("STG0200"));
    EXPECT_STREQ(manager->pendingName, "STG0200");
    EXPECT_EQ(manager->startPoint, 0);
    EXPECT_EQ(manager->parameterA, -1);
    EXPECT_EQ(manager->parameterB, -1);
    EXPECT_EQ(manager->state, kStageLeaving);
    EXPECT_FALSE(requests.RequestStage("STG0300")) << "a change is under way";
    EXPECT_STREQ(manager->pendingName, "STG0200");
}

TEST_F(StageManagerTest, ARefusedFadeRefusesTheNextTwoCallsAndTheThirdTriesAgain)
{
    MainTask::current = nullptr; // no transition can start
    // The refused fade-out sets the retry count to 2. The count, not the fade, is what turns down
    // the next two calls, and the third finds it used up.
    EXPECT_FALSE(Request("STG0300"));
    EXPECT_EQ(StageManager::fadeRetry, 2);
    // From now on no fade-out is needed, yet the next two calls are refused at once.
    manager->cutsceneStartFlag = 1;
    EXPECT_FALSE(Request("STG0300"));
    EXPECT_FALSE(Request("STG0300"));
    EXPECT_TRUE(Request("STG0300"));
    EXPECT_EQ(manager->state, kStageLeaving);
    MainTask::current = main;
}

TEST_F(StageManagerTest, TheTransitionKindDecidesTheSaveRoomAndTheCutsceneStartFlagSkipsTheFadeOut)
{
    main->transitionsEnabled = 1;
    main->plainBlackTransitions = 1;
    main->currentTransitionKind = 6;
    manager->cutsceneStartFlag = 1;
    // The request asks for kind 2 while the main task's current transition is kind 6. The manager
    // goes by the main task, hence the save room.
    ASSERT_TRUE(manager->RequestStage("STG0300", 0, -1, -1, StageFadeRequest{2}));
    EXPECT_EQ(manager->state, kStageOpeningSaveRoom) << "the request's own kind does not decide it";
    EXPECT_EQ(main->transitionPhase, 0) << "no fade-out under the cut-scene start flag";

    // The first request left the manager in the middle of a change, so the state is put back by
    // hand for the second request to be accepted.
    manager->state = kStageIdle;
    manager->cutsceneStartFlag = 0;
    main->currentTransitionKind = 0;
    ASSERT_TRUE(Request("STG0300"));
    EXPECT_EQ(manager->state, kStageLeaving);
    EXPECT_EQ(main->transitionPhase, 1) << "covering";
    // One closing for each of the two accepted requests, whether or not a fade-out was started.
    EXPECT_EQ(trace.Count("hud-close-all"), 2);
}

TEST_F(StageManagerTest, ASetNextStageIsTakenUpAfterTheCutsceneAndAMovieEndsSettled)
{
    manager->SetNextStage("STG0200", 3, true);
    EXPECT_EQ(manager->cutsceneStartFlag, 1);
    // The state is set directly, which skips the leaving and unloading steps and starts the test
    // at the point where the manager decides what comes next.
    manager->state = kStageChoosing;
    camera.cutsceneLoaded = true;
    manager->Update();
    EXPECT_EQ(manager->state, kStageWaitingForCutscene);
    manager->Update();
    EXPECT_EQ(manager->state, kStageWaitingForCutscene) << "the cut-scene task moves it on";
    // Stands in for the cut-scene task, which is what ends the wait; the manager's own updates
    // would stay in kStageWaitingForCutscene.
    manager->state = kStageAfterCutscene;
    manager->Update();
    EXPECT_EQ(manager->state, kStageNext);
    manager->Update();
    EXPECT_EQ(manager->state, kStageLoading);
    EXPECT_STREQ(manager->currentName, "STG0200");
    // Row 14 of the stage table belongs to STG0200. The gimmick test registers its maker under the
    // same number.
    EXPECT_EQ(manager->stageIndex, 14);
    EXPECT_EQ(manager->loadStep, kLoadReadList);
    EXPECT_EQ(manager->nextStagePending, 0);

    // Left for a movie: 22, 23 (the game flow plays it), 24, where a new request may begin.
    camera.cutsceneLoaded = false;
    manager->movieRequest = 1;
    manager->state = kStageChoosing;
    manager->Update();
    EXPECT_EQ(manager->state, kStageMovieCheck);
    manager->Update();
    EXPECT_EQ(manager->state, kStageMovie);
    manager->Update();
    EXPECT_EQ(manager->state, kStageAfterMovie);
    EXPECT_EQ(main->step, 92);
    EXPECT_TRUE(manager->IsStageSettled());
    // Without a movie or a pending stage the names are cleared and the manager idles.
    manager->movieRequest = 0;
    // The pending stage was used up earlier in this test and the movie request has just been
    // cleared, so nothing is left to choose. Two updates then lead to idle: one leaves the movie
    // check, the next clears the index and the name.
    manager->state = kStageMovieCheck;
    manager->Update();
    manager->Update();
    EXPECT_EQ(manager->state, kStageIdle);
    EXPECT_EQ(manager->stageIndex, -1);
    EXPECT_STREQ(manager->currentName, "");
}

TEST_F(StageManagerTest, EachStageIndexTakesItsPlanesDrawDistanceAndSpecialDraw)
{
    // The three pairs of planes all keep a far to near ratio of 65536: 65536 / 1, 32768 / 0.5 and
    // 16384 / 0.25. The draw distance and the special draw are chosen independently of each other:
    // STG1100 has the distance 1000 without the special draw, and STG4000 has the special draw at
    // 500.
    struct Case {
        const char* name;
        float nearZ, farZ, distance;
        uint8_t special;
    } cases[] = {{"STG0304", 1.0f, 65536, 500, 0},  {"STG1300", 1.0f, 65536, 500, 0},
                 {"STG0803", 0.25f, 16384, 500, 0}, {"STG1401", 0.25f, 16384, 500, 0},
                 {"STG1100", 0.5f, 32768, 1000, 0}, {"STG7000", 0.5f, 32768, 1000, 1},
                 {"STG7500", 0.5f, 32768, 1000, 1}, {"STG4000", 0.5f, 32768, 500, 1},
                 {"STG0300", 0.5f, 32768, 500, 0},  {"NOWHERE", 0.5f, 32768, 500, 0}};
    for (const Case& c : cases) {
        // The name is written straight into the pending field, so BeginPendingStage runs without a
        // request, a fade or a state change.
        std::strcpy(manager->pendingName, c.name);
        // A flash is made to look active, so that the check for -1 shows that starting a stage
        // ends a flash left over from the one before.
        manager->colourFlash.time = 3.0f;
        EXPECT_TRUE(manager->BeginPendingStage());
        EXPECT_EQ(GcRender.nearZ, c.nearZ) << c.name;
        EXPECT_EQ(GcRender.farZ, c.farZ) << c.name;
        EXPECT_EQ(play.drawDistance, c.distance) << c.name;
        EXPECT_EQ(manager->specialDraw, c.special) << c.name;
        EXPECT_EQ(manager->loadStep, kLoadReadList);
        EXPECT_EQ(manager->colourFlash.time, -1.0f);
    }
    // Holds because NOWHERE is the last case. A name that is not in the table still begins, with
    // index -1 and the default planes.
    EXPECT_EQ(manager->stageIndex, -1) << "a name outside the table";
}

TEST_F(StageManagerTest, EachSceneTextSetsTheBloomSwitchesAndTheToonScaleAndKeepsColoursItLacks)
{
    EXPECT_EQ(manager->colourFlash.baseColour, 0xE6E6E600u) << "the threshold colour from construction";
    // Colours are stored as bytes, so 260 becomes 260 - 256 = 4. The threshold colour 4 5 6 is
    // packed from the top byte down with the lowest byte left zero, which gives 0x04050600.
    ReadBloom(*manager, "#FAR_BLOOM_ENABLE 1 #FAR_BLOOM_COLOR 1 2 3 260 #THRESHOLD_BLOOM_ENABLE 1 "
                             "#THRESHOLD_COLOR 4 5 6 #COLOR_SCALE 1 #EOF");
    EXPECT_EQ(manager->stageColourOn, 1);
    EXPECT_EQ(manager->stageColour[3], 4) << "the low byte of 260";
    EXPECT_EQ(manager->colourFlash.persistentTint, 1);
    EXPECT_EQ(manager->colourFlash.baseColour, 0x04050600u);
    // The scale code is 0 for a COLOR_SCALE of 1. The texts in the loop below, with scale 2 and
    // with none, both give 1.
    EXPECT_EQ(ModelDraw.toonScaleCode, 0);
    // A text without the switches turns them off; the colours stay; any other scale, or none, is x2.
    for (const char* text : {"#COLOR_SCALE 2 #EOF", "#EOF"}) {
        ReadBloom(*manager, text);
        EXPECT_EQ(manager->stageColourOn, 0) << text;
        EXPECT_EQ(manager->colourFlash.persistentTint, 0) << text;
        EXPECT_EQ(manager->stageColour[0], 1) << text;
        EXPECT_EQ(manager->colourFlash.baseColour, 0x04050600u) << text;
        EXPECT_EQ(ModelDraw.toonScaleCode, 1) << text;
    }
}

TEST_F(StageManagerTest, TheStageListNameTakesTheLanguageOnlyForTheOneStageWithVariants)
{
    struct Case {
        // For STG7000, languages 0 and 1 use the plain name, while 2, 5, 6 and 7 add a suffix to
        // both the directory and the file name. STG0300 with language 6 shows that the language
        // alone does not add one.
        const char* stage;
        int32_t language;
        const char* file;
    } cases[] = {{"STG7000", 0, "STG/STG7000/STG7000.BIN"},     {"STG7000", 1, "STG/STG7000/STG7000.BIN"},
                 {"STG7000", 2, "STG/STG7000GE/STG7000GE.BIN"}, {"STG7000", 5, "STG/STG7000IT/STG7000IT.BIN"},
                 {"STG7000", 6, "STG/STG7000CS/STG7000CS.BIN"}, {"STG7000", 7, "STG/STG7000CT/STG7000CT.BIN"},
                 {"STG0300", 6, "STG/STG0300/STG0300.BIN"}};
    for (const Case& c : cases) {
        char name[64];
        FormatStageListName(name, sizeof name, c.stage, c.language);
        EXPECT_STREQ(name, c.file) << c.stage << " " << c.language;
    }
}

TEST_F(StageManagerTest, TheStageMotionSlotsComeFromAOneCharacterNameOrTheMaximumTable)
{
    const auto table = [](const char* name) {
        RslWriter w;
        w.Item(name, Bytes(8, 1));
        return w.Build(false);
    };
    // The images stay in local variables because Open is given pointers to their bytes, and the
    // tables are used until the end of the test.
    Bytes three = table("3"), named = table("MOT.GA2"), longNumber = table("12"), max = table("5");
    RslTable* a = RslTable::Open(three.data(), uint32_t(three.size()));
    RslTable* b = RslTable::Open(named.data(), uint32_t(named.size()));
    RslTable* c = RslTable::Open(longNumber.data(), uint32_t(longNumber.size()));
    RslTable* m = RslTable::Open(max.data(), uint32_t(max.size()));
    ASSERT_TRUE(a && b && c && m);
    // The count is read from the name of the table's item: "3" gives 3. A longer name such as
    // "MOT.GA2" gives 1, unless a maximum table is passed, whose item "5" then gives 5. Without
    // any table the count is 1.
    EXPECT_EQ(StageMotionSlots(a, nullptr), 3);
    EXPECT_EQ(StageMotionSlots(b, nullptr), 1);
    EXPECT_EQ(StageMotionSlots(c, nullptr), 1) << "two characters are a name, not a count";
    EXPECT_EQ(StageMotionSlots(b, m), 5);
    EXPECT_EQ(StageMotionSlots(nullptr, nullptr), 1);
}

TEST_F(StageManagerTest, AChangeLeavesUnloadsAndLoadsTheStageListWithItsSoundGroups)
{
    // The old stage is left once the screen is covered, its actors removed, then it is unloaded.
    ASSERT_TRUE(Request("STG0300"));
    manager->Update();
    EXPECT_EQ(manager->state, kStageRemovingActors);
    EXPECT_EQ(trace.Count("lock-on-release"), 1);
    // The fake now reports actors still present, which holds the change. Going on earlier would
    // unload the stage under actors that still use it.
    play.actorsGone = false;
    manager->Update();
    EXPECT_EQ(manager->state, kStageRemovingActors) << "until every actor is gone";
    play.actorsGone = true;
    manager->Update();
    EXPECT_EQ(manager->state, kStageUnloading);
    // The unload waits for five updates even with nothing loading. The sixth would go on, but is
    // held by the busy sound system, so the two conditions are checked separately.
    for (int i = 0; i < 5; ++i)
        manager->Update();
    EXPECT_EQ(manager->state, kStageUnloading) << "five frames first";
    sound.loadBusy = true;
    manager->Update();
    EXPECT_EQ(manager->state, kStageUnloading) << "nor while a group loads";
    sound.loadBusy = false;
    manager->Update();
    EXPECT_EQ(manager->state, kStageWaitingForSound);
    EXPECT_EQ(manager->loadStep, kLoadNothing);
    ASSERT_TRUE(UpdateUntil(kStageLoading));

    // A stage file that does not exist yet keeps the load at its first step.
    std::strcpy(manager->currentName, "STG0301");
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadReadList);
    std::strcpy(manager->currentName, "STG0300");
    manager->Update();
    ASSERT_EQ(manager->loadStep, kLoadWaitList);
    EXPECT_EQ(archiveFixture.reader.paths.back(), "STG/STG0300/STG0300.BIN");
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadWaitList) << "while the reader reads";

    RslWriter map;
    map.Item("M", Bytes(4, 0));
    // Two navigation graphs: one without nodes, and one whose image ends before its node.
    RslWriter path;
    path.Item("N0", Bytes(4, 0)).Item("N1", Bytes{0, 0, 0, 1});
    // MAP goes in at the root, where FindResourceItem looks for it, and PATHFIND goes under MODEL.
    // This single update opens the list, takes the model and builds the navigation graphs.
    archiveFixture.reader.Finish(StageList({TableEntry("MAP", map)}, {TableEntry("PATHFIND", path)}));
    manager->Update();
    EXPECT_NE(manager->stageList, nullptr);
    EXPECT_NE(manager->stage.stageModel, nullptr);
    EXPECT_EQ(manager->loadStep, kLoadGroupA) << "start point 999 goes straight to the stage groups";
    // The refused graph still counts and keeps its place, so the graph numbers go on matching the
    // items of the list.
    ASSERT_EQ(NavGraphCount, 2);
    EXPECT_EQ(NavGraphArray[0].IsLoaded(), 1);
    EXPECT_EQ(NavGraphArray[0].heightLimit, 1) << "the first graph keeps points across height steps";
    EXPECT_EQ(NavGraphArray[1].IsLoaded(), 0) << "a refused image leaves its graph not loaded";
    EXPECT_EQ(NavGraphArray[1].heightLimit, 0);
    EXPECT_EQ(manager->FindResourceItem("MAP", "M"), nullptr) << "only once loaded";

    FakeGameSoundControl control{trace};
    // The sound control is installed only while the stage starts, to catch the volume calls made
    // there. It is a local object, so the global pointer is cleared again right after.
    GamePortSet.sound = &control;
    ASSERT_TRUE(UpdateUntil(kStageRunning));
    GamePortSet.sound = nullptr;
    EXPECT_EQ(manager->loadStep, kLoadDone);
    EXPECT_EQ(trace.Count("option-volume music-duck 128"), 1) << "the ducked levels back to full at the start";
    EXPECT_EQ(trace.Count("option-volume effects-duck 128"), 1);
    // STG0300's groups A 15 and B 9, one at a time.
    std::vector<std::string> loads;
    // Keeps only the calls that begin with "load": rfind with position 0 can match nowhere but at
    // the start. Group A is expected before group B.
    for (const std::string& call : sound.calls)
        if (call.rfind("load", 0) == 0)
            loads.push_back(call);
    EXPECT_EQ(loads, (std::vector<std::string>{"load 15", "load 9"}));
    EXPECT_EQ(manager->stageSoundGroups[0], 15);
    EXPECT_EQ(manager->stageSoundGroups[1], 9);
    // The item was stored as "M" and is found as "m", so the lookup ignores case. The same table
    // gave nothing before the load was done.
    EXPECT_NE(manager->FindResourceItem("MAP", "m"), nullptr);
    EXPECT_EQ(trace.Count("stage-started"), 1);
    EXPECT_EQ(trace.Count("record-stage 17"), 1);
    EXPECT_FALSE(manager->PlayStageModelMotion(nullptr, true)) << "null stops the stage motion";
    EXPECT_EQ(manager->stageEffectCount, 1) << "one child of the EFFECT node";
    EXPECT_STREQ(manager->stageEffects[0].name, "SPARK");

    // An unload while the sound system reloads changes nothing.
    const int clears = camera.pathGroupClears;
    sound.loadBusy = true;
    EXPECT_FALSE(manager->UnloadStage());
    EXPECT_EQ(manager->loadStep, kLoadDone);
    EXPECT_NE(manager->stageList, nullptr);
    EXPECT_EQ(camera.pathGroupClears, clears);
    sound.loadBusy = false;
    const int commits = sound.releaseCommits;
    // Drops the calls of the load and the start, since the order check below compares the entire
    // text of the trace.
    trace.calls.clear();
    // Neither this circle nor the camera is kept or deleted here. Both enter global lists, and the
    // unload is expected to empty them.
    new EventAreaCircle(EventCircleParams{});
    CreateEventCamera(kEventCameraZone, 1.0f, {}, {}, {}, 0, 0, 0, true, -1, false);
    EXPECT_TRUE(manager->UnloadStage());
    EXPECT_EQ(EventAreaCircleList().Next(), nullptr) << "the stage's circles went with it";
    EXPECT_EQ(EventCameraList().Next(), nullptr);
    EXPECT_EQ(sound.releaseCommits, commits + 1) << "the released groups leave the sound heap";
    EXPECT_EQ(trace.Text(), "mini-map-unload balloons-release sky-map-destroy proximity-objects-delete stage-changing player-reset")
        << "the player is reset last, after every actor was told";
    EXPECT_EQ(manager->loadStep, kLoadNothing);
    EXPECT_EQ(manager->stageList, nullptr);
    EXPECT_EQ(manager->FindResourceItem("MAP", "M"), nullptr);
    EXPECT_EQ(manager->stageSoundGroups[0], -1);
    EXPECT_EQ(sound.loaded.size(), 0u) << "both groups released";
    EXPECT_EQ(NavGraphCount, 0) << "the stage's graphs went with it";
    EXPECT_EQ(NavGraphArray.capacity, 0);
    EXPECT_EQ(camera.pathGroupClears, clears + 1) << "the stage's path groups went with it";
}

// The screen stays black meanwhile: the person running the program is the one told, not the log alone.
TEST_F(StageManagerTest, AMissingStageListHoldsTheLoadAtItsFirstStepAndThePersonIsToldOncePerRequest)
{
    OsLogCapture log;
    // Counts only lines equal to the full message with the given path, so repeated messages and
    // messages about another stage can be told apart.
    auto told = [&log](const std::string& path) {
        return std::count(log.userLines.begin(), log.userLines.end(),
                          "StageManager: the stage list " + path + " is not in the data archives; the stage waits for it");
    };
    ASSERT_TRUE(Request("STG0301"));
    ASSERT_TRUE(UpdateUntil(kStageLoading));
    // Five updates look for the file five times, yet the message comes once.
    for (int i = 0; i < 5; ++i)
        manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadReadList);
    EXPECT_TRUE(archiveFixture.reader.paths.empty()) << "nothing to read";
    EXPECT_EQ(told("STG/STG0301/STG0301.BIN"), 1) << testing::PrintToString(log.userLines);

    // The file is looked for again every tick: once there, it is read.
    archive->Add("STG/STG0301/STG0301.BIN", "list");
    manager->Update();
    ASSERT_EQ(manager->loadStep, kLoadWaitList);
    archiveFixture.reader.Finish(StageList());
    ASSERT_TRUE(UpdateUntil(kStageRunning));

    // The next request that misses its list says so again.
    ASSERT_TRUE(Request("STG0302"));
    ASSERT_TRUE(UpdateUntil(kStageLoading));
    manager->Update();
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadReadList);
    EXPECT_EQ(told("STG/STG0302/STG0302.BIN"), 1);
    // The second request reports its own list, and the count for the first stays at 1.
    EXPECT_EQ(told("STG/STG0301/STG0301.BIN"), 1);
}

TEST_F(StageManagerTest, TheEventScriptIsCalledWithItsSetUpUnlessTheStartPointSaysNot)
{
    RslWriter event;
    event.Item("EVENT.SCR", Bytes(16, 0));
    // Runs the same list with and without a set-up call. The script instance is made in both
    // rounds; what differs is whether it gets a thread.
    for (int32_t start : {2, kStageNoSetUp}) {
        manager->state = kStageIdle;
        ChangeTo("STG0300", StageList({TableEntry("EVENT", event)}), start);
        manager->Update();
        ScriptInstance* instance = ScriptInstance::FindById(manager->eventScriptId);
        ASSERT_NE(instance, nullptr) << start;
        const ScriptThread* thread = instance->Thread(0);
        if (start == kStageNoSetUp) {
            EXPECT_EQ(thread, nullptr);
            EXPECT_EQ(manager->loadStep, kLoadGroupA) << "the stage groups still load";
        } else {
            ASSERT_NE(thread, nullptr);
            EXPECT_STREQ(thread->Name(), "StageSetUp");
            // The arguments are the start point, the main mission and parameter B. The 2 comes
            // from this loop and the 8 from Request.
            EXPECT_EQ(thread->ArgInt32(0), 2);
            EXPECT_EQ(thread->ArgInt32(1), -1) << "no main mission";
            EXPECT_EQ(thread->ArgInt32(2), 8) << "parameter B";
            EXPECT_EQ(manager->loadStep, kLoadWaitScript);
            manager->Update();
            EXPECT_EQ(manager->loadStep, kLoadGroupA) << "the set-up thread runs";
        }
        ASSERT_TRUE(UpdateUntil(kStageRunning)) << start;
        // The id is copied before the unload because the instance pointer must not be used after
        // it.
        const int32_t id = instance->Id();
        EXPECT_TRUE(manager->UnloadStage());
        EXPECT_EQ(ScriptInstance::FindById(id), nullptr) << "the unload deletes the instance";
    }

    // A set-up that has run to its end before the load looks (two frames a tick make a thread and run it
    // through in one pass) does not hold the load.
    manager->state = kStageIdle;
    ChangeTo("STG0300", StageList({TableEntry("EVENT", event)}), 2);
    manager->Update();
    ASSERT_EQ(manager->loadStep, kLoadWaitScript);
    // The frame count is global, so it is saved and put back before the manager is updated again.
    // With two frames in one pass, the thread is both created and finished before the load can see
    // it running.
    const int32_t framesPerTick = GameSystem.framesPerTick;
    GameSystem.framesPerTick = 2;
    ScriptTask::UpdateInstances();
    GameSystem.framesPerTick = framesPerTick;
    ASSERT_FALSE(ScriptInstance::HasThreads(manager->eventScriptId)) << "the set-up has ended";
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadGroupA);
}

TEST_F(StageManagerTest, AStageListWithoutItsModelIsRefusedAndAStageWithoutAnEventGoesOn)
{
    ChangeTo("STG0300", StageList({}, {}, false));
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadNothing);
    EXPECT_EQ(manager->stageList, nullptr);
    EXPECT_EQ(manager->state, kStageIdle) << "the change ends; a new request may come";
    // back() on an empty log would be undefined behaviour, so the test stops here if nothing was
    // written.
    ASSERT_FALSE(GlobalArchiveFixture::Log().empty());
    EXPECT_EQ(GlobalArchiveFixture::Log().back(), "StageManager: \"STG0300\" has no stage model; the stage is refused");

    // With a start point but no event script the load does not wait for one.
    ChangeTo("STG0300", StageList(), 3);
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadWaitScript);
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadGroupA);
}

TEST_F(StageManagerTest, TheGimmickHoldsTheLoadUntilReadyAndTheUnloadTermsEveryStageObject)
{
    std::vector<std::string> log;
    // The maker lambda captures nothing, so it reaches the log and hands out the new object
    // through statics. They are set again at the start of the test because statics keep their
    // values between runs, and an old pointer in made would pass for a new gimmick.
    static std::vector<std::string>* gimmickLog;
    static FakeStageGimmick* made;
    gimmickLog = &log;
    made = nullptr;
    ASSERT_TRUE(SetStageGimmickMaker(14, [] {
        made = new FakeStageGimmick("g", *gimmickLog);
        made->ready = false;
        return static_cast<StageObject*>(made);
    }));
    ChangeTo("STG0200", StageList());
    // Steps up to the wait for the gimmick without going past it. The limit of 20 turns a load
    // that gets stuck into a failure and not an endless loop.
    for (int i = 0; i < 20 && manager->loadStep != kLoadGimmickReady; ++i)
        manager->Update();
    ASSERT_EQ(manager->loadStep, kLoadGimmickReady);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CurrentStageGimmick, made);
    manager->Update();
    manager->Update();
    EXPECT_EQ(manager->loadStep, kLoadGimmickReady);
    EXPECT_EQ(std::count(log.begin(), log.end(), "g.Update"), 0) << "nothing runs it while it loads";
    made->ready = true;
    ASSERT_TRUE(UpdateUntil(kStageRunning));
    // The gimmick has had no update on reaching kStageRunning; the first one comes with the first
    // update of the running stage, hence a count of exactly 1.
    manager->Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "g.Update"), 1);

    // A second stage object beside the gimmick: the unload terms and deletes both, the newest first.
    new FakeStageGimmick("h", log);
    // Leaves only the unload's entries to compare. Both objects write to this local log, so they
    // must be deleted before the test returns, which the unload below does.
    log.clear();
    EXPECT_TRUE(manager->UnloadStage());
    EXPECT_EQ(log, (std::vector<std::string>{"h.Term", "h.delete", "g.Term", "g.delete"}));
    EXPECT_EQ(CurrentStageGimmick, nullptr);
}

TEST_F(StageManagerTest, TutorialImagesAreBoundWhileTheStageIsLoaded)
{
    RslWriter tutorial;
    tutorial.Item("T0", Gct0Writer().Build()).Item("T1", Gct0Writer().Build()).Item("T2", Gct0Writer().Build());
    StrImageWriter text;
    text.glyphs = {{'A', 0, 0, 8, 8, 0, 0, 8}};
    tutorial.Item("TEXT", text.Build());
    ChangeTo("STG0300", StageList({TableEntry("TUTOTEX", tutorial)}));
    ASSERT_TRUE(UpdateUntil(kStageRunning));
    EXPECT_EQ(manager->tutorialImagesLoaded, 1);
    // The three items T0 to T2 fill the texture array and TEXT goes to the text image, so every
    // element of the array is expected to be bound.
    for (const GcTexture& texture : manager->tutorialTextures) {
        EXPECT_NE(texture.image, nullptr);
        EXPECT_EQ(texture.width, 8);
        EXPECT_EQ(texture.wrapMode, 0u) << "clamped";
        EXPECT_NE(texture.filter, 0u) << "filtered";
    }
    EXPECT_EQ(manager->tutorialText.loaded, 1);
    EXPECT_EQ(manager->tutorialText.colour[3], 255);
    EXPECT_EQ(manager->tutorialText.spacing, 2.0f) << "the tutorial texts' letter spacing";

    // The unload lets go of them; the text image stays the stage list's to free.
    EXPECT_TRUE(manager->UnloadStage());
    EXPECT_EQ(manager->tutorialImagesLoaded, 0);
    EXPECT_EQ(manager->tutorialTextures[0].image, nullptr);
    EXPECT_EQ(manager->tutorialText.loaded, 0);
}

// The NPC-list commands as a script calls them: the result the script sees.
int32_t CallNpcCommand(const char* name, const char* listName)
{
    ScriptVM vm;
    ScriptCallContext signature;
    // The first letter of the signature is the integer result and T is the text argument, so the
    // lookup finds a command only with the right arguments. The text is pushed before the call,
    // which takes it from the stack.
    signature.InitFromSignature(name, listName != nullptr ? "IT" : "I");
    if (listName != nullptr)
        vm.PushText(ScriptString(listName));
    ScriptFunctionDef* def = ScriptFunctionDef::Lookup(signature);
    EXPECT_NE(def, nullptr) << name;
    // An ASSERT macro cannot be used in a function that returns a value, hence the expectation
    // followed by a plain return. The -1 cannot be mistaken for the 0 or 1 that the tests expect
    // from a command.
    if (def == nullptr || !vm.CallHost(def))
        return -1;
    return vm.PopInt();
}

TEST_F(StageManagerTest, AScriptHasARunningStageLoadItsNpcListWhichItIsSearchedThrough)
{
    InitScriptSystem();
    RefPtr<ResourceLoader> loop = new ResourceLoader();
    RslWriter npcs;
    npcs.Item("NPC01.GM2", Bytes(8, 1));
    // The script gives only "TOWN"; the manager looks for the list in the current stage's
    // directory.
    archive->Add("STG/STG0300/TOWN.RSL", npcs.Build(true));
    ChangeTo("STG0300", StageList());
    ASSERT_TRUE(UpdateUntil(kStageRunning));
    EXPECT_FALSE(manager->LoadedFromRsl());

    // The load step is set back by hand while the state still says running, which shows that the
    // command also looks at the load step. It is put right before the next call.
    manager->loadStep = kLoadWaitList;
    EXPECT_EQ(CallNpcCommand("NpcRslRead", "TOWN"), 0) << "only while the stage is loaded";
    EXPECT_EQ(manager->state, kStageRunning) << "a refused request changes nothing";
    manager->loadStep = kLoadDone;
    // Answers 1 although no list has been read so far and LoadedFromRsl is false. It tells a
    // script that no list is being loaded, not that there is one.
    EXPECT_EQ(CallNpcCommand("IsNpcRslRead", nullptr), 1);
    ASSERT_EQ(CallNpcCommand("NpcRslRead", "TOWN"), 1);
    EXPECT_EQ(manager->state, kStageNpcList);
    EXPECT_EQ(manager->loadStep, kLoadNpcList);
    EXPECT_EQ(CallNpcCommand("IsNpcRslRead", nullptr), 0) << "while the list loads";
    EXPECT_EQ(CallNpcCommand("NpcRslRead", "TOWN"), 0) << "a second request while one loads";
    // The loader and the manager are stepped in turn: one carries the read forward, the other
    // notices that it has finished. The limit ends the loop if the list never arrives.
    for (int i = 0; i < 200 && manager->state == kStageNpcList; ++i) {
        loop->Update();
        manager->Update();
    }
    EXPECT_EQ(CallNpcCommand("IsNpcRslRead", nullptr), 1);
    EXPECT_EQ(manager->state, kStageRunning);
    EXPECT_EQ(manager->loadStep, kLoadDone);
    EXPECT_TRUE(manager->LoadedFromRsl());
    ASSERT_NE(manager->RslList(), nullptr);
    EXPECT_NE(manager->RslList()->FindItem("npc01.gm2"), nullptr);
    // A second list replaces the first (the first let go, not leaked).
    ASSERT_TRUE(manager->RequestNpcList("TOWN"));
    EXPECT_FALSE(manager->LoadedFromRsl());
    for (int i = 0; i < 200 && manager->state == kStageNpcList; ++i) {
        loop->Update();
        manager->Update();
    }
    EXPECT_TRUE(manager->LoadedFromRsl());

    EXPECT_TRUE(manager->UnloadStage());
    EXPECT_FALSE(manager->LoadedFromRsl());
    EXPECT_EQ(manager->RslList(), nullptr);
}

// A list whose read fails gives zeros, never a list: the stage opens it again at the step that opens it, as
// it does while the list is not there, and the log names it once.
TEST_F(StageManagerTest, AnNpcListWhoseReadFailsIsOpenedAgainAsAMissingOneUntilItReads)
{
    InitScriptSystem();
    RefPtr<ResourceLoader> loop = new ResourceLoader();
    RslWriter npcs;
    npcs.Item("NPC02.GM2", Bytes(8, 1));
    archive->Add("STG/STG0300/HARBOUR.RSL", npcs.Build(true));
    // The file stays in the archive and only reading it fails, which is a different case from a
    // list that is not there.
    archive->FailReads("STG/STG0300/HARBOUR.RSL");
    ChangeTo("STG0300", StageList());
    ASSERT_TRUE(UpdateUntil(kStageRunning));
    ASSERT_TRUE(manager->RequestNpcList("HARBOUR"));
    for (int i = 0; i < 20; ++i) {
        loop->Update();
        manager->Update();
    }
    EXPECT_EQ(manager->state, kStageNpcList);
    EXPECT_FALSE(manager->LoadedFromRsl());
    // The 20 rounds above open the list again and again, but the message must come only once. No
    // new request is made after the file is mended; the waiting one completes by itself.
    EXPECT_EQ(std::count(GlobalArchiveFixture::Log().begin(), GlobalArchiveFixture::Log().end(),
                         "GcFile: \"STG/STG0300/HARBOUR.RSL\" is in the data archives but could not be read"),
              1);
    archive->MendReads("STG/STG0300/HARBOUR.RSL");
    for (int i = 0; i < 20 && manager->state == kStageNpcList; ++i) {
        loop->Update();
        manager->Update();
    }
    EXPECT_EQ(manager->state, kStageRunning);
    EXPECT_TRUE(manager->LoadedFromRsl());
    ASSERT_NE(manager->RslList(), nullptr);
    EXPECT_NE(manager->RslList()->FindItem("npc02.gm2"), nullptr);
}

TEST_F(StageManagerTest, TheSkyMapStageMakesItsControllerAtEveryStart)
{
    // Two full rounds show that the unload leaves nothing behind that would keep the second start
    // from making the controller again.
    for (int round = 0; round < 2; ++round) {
        manager->state = kStageIdle;
        ChangeTo("STG7000", StageList());
        ASSERT_TRUE(UpdateUntil(kStageRunning)) << round;
        EXPECT_TRUE(manager->UnloadStage());
    }
    EXPECT_EQ(trace.Count("sky-map"), 2);
    // At least, not exactly: unloading a stage without a sky map records this call as well, so
    // other unloads during a change may add to it.
    EXPECT_GE(trace.Count("sky-map-destroy"), 2);
}

TEST_F(StageManagerTest, WithoutASaveRoomTheSaveTransitionsChangeLeavesTheStageAndSaysSoOnce)
{
    SetStageSaveRoom(nullptr);
    const auto told = [] {
        return std::count_if(GlobalArchiveFixture::Log().begin(), GlobalArchiveFixture::Log().end(),
                             [](const std::string& line) { return line.find("no save room") != std::string::npos; });
    };
    main->currentTransitionKind = 6;
    for (int change = 0; change < 2; ++change) {
        // The first change leaves the state at kStageLeaving, which refuses requests, so each
        // round starts from a running stage.
        manager->state = kStageRunning;
        ASSERT_TRUE(Request("STG0300"));
        ASSERT_EQ(manager->state, kStageOpeningSaveRoom);
        manager->Update();
        EXPECT_EQ(manager->state, kStageLeaving) << "change " << change;
    }
    EXPECT_EQ(told(), 1);
    SetStageSaveRoom(&saveRoom);
}

TEST_F(StageManagerTest, ASaveRoomListWithoutItsModelClosesTheRoomAndTheStageIsLeft)
{
    RefPtr<ResourceLoader> loop = new ResourceLoader();
    RslWriter room;
    // The list can be read and opened, but holds no room model. The failure thus shows while the
    // room is being built and not while its file is being read.
    room.Item("NOTHING", Bytes(8, 0));
    archive->Add("TOVE/TOILET.RSL", room.Build(true));
    main->currentTransitionKind = 6;
    ASSERT_TRUE(Request("STG0300"));
    ASSERT_EQ(manager->state, kStageOpeningSaveRoom);
    manager->Update();
    ASSERT_EQ(manager->state, kStageBuildingSaveRoom);
    for (int i = 0; i < 200 && manager->state == kStageBuildingSaveRoom; ++i) {
        loop->Update();
        manager->Update();
    }
    EXPECT_EQ(manager->state, kStageLeaving);
    EXPECT_EQ(trace.Text().find("save-room-start"), std::string::npos);
    // The room is closed although it was never started, so the change goes on to leave the stage
    // with no room left open.
    EXPECT_EQ(trace.Count("save-room-close"), 1);
}


TEST_F(StageManagerTest, ASaveRoomListWhoseReadFailsIsOpenedAgainAsAMissingOneAndNoRoomIsMadeOfIt)
{
    RefPtr<ResourceLoader> loop = new ResourceLoader();
    // A complete room has the model under ROOM and the paper image under TEXPAPER. It is complete
    // here so that the failing read is the only thing that can hold the room back.
    RslWriter model;
    model.Item("ROOM.GM2", StageModelImage());
    RslWriter paper;
    paper.Item("PAPER.BIN", Bytes(16, 3));
    RslWriter room;
    room.Add(TableEntry("ROOM", model));
    room.Add(TableEntry("TEXPAPER", paper));
    archive->Add("TOVE/TOILET.RSL", room.Build(true));
    archive->FailReads("TOVE/TOILET.RSL");
    main->currentTransitionKind = 6;
    manager->state = kStageRunning;
    ASSERT_TRUE(Request("STG0300"));
    for (int i = 0; i < 20; ++i) {
        loop->Update();
        manager->Update();
    }
    // Retrying may leave the manager in either of these two states after 20 rounds, so both are
    // accepted. What matters is that it has neither opened the room nor given up on it.
    EXPECT_TRUE(manager->state == kStageOpeningSaveRoom || manager->state == kStageBuildingSaveRoom)
        << manager->state;
    EXPECT_EQ(trace.Count("save-room-close"), 0) << "no room made of the zeros, none closed";
    EXPECT_EQ(trace.Text().find("save-room-start"), std::string::npos);
    archive->MendReads("TOVE/TOILET.RSL");
    for (int i = 0; i < 20 && manager->state != kStageSaveRoomOpen; ++i) {
        loop->Update();
        manager->Update();
    }
    EXPECT_EQ(manager->state, kStageSaveRoomOpen);
    EXPECT_NE(saveRoom.model, nullptr);
}

TEST_F(StageManagerTest, TheTransitionsReachTheStageMusicTheCameraResetAndTheSaveRoomsMenuThroughThePort)
{
    // The port is a global pointer. The earlier one is kept and put back at the end, so that
    // installing the manager does not affect other tests.
    MainStagePort* const previous = MainPortSet.stage;
    InstallStageManager();
    MainStagePort& port = *MainPortSet.stage;

    // A copy of the music state, written back after the checks, because starting music 42 changes
    // the global one.
    const StageMusicState music = StageMusic();
    port.StartStageMusic(42);
    EXPECT_EQ(StageMusic().number, 42);
    EXPECT_NE(StageMusic().handle, 0u) << "playing as the stage music";
    StageMusic() = music;

    port.SetCameraReset(); // without an actor manager: nothing to reset
    {
        ActorManager actors;
        // The actor manager is local to this block and must be uninstalled before the block ends,
        // or the global pointer would refer to a destroyed object.
        ActorManager::Install(&actors);
        port.SetCameraReset();
        EXPECT_EQ(actors.cameraResetPending, 1);
        ActorManager::Install(nullptr);
    }

    port.SetLoadMenuState(4);
    EXPECT_EQ(trace.Count("save-room-mode 4"), 0) << "no save room is open";
    // The flag alone decides whether the menu state is passed on. It is set without building a
    // room, and cleared again so that the tear-down does not find a room open.
    manager->saveRoomOpen = 1;
    port.SetLoadMenuState(4);
    EXPECT_EQ(trace.Count("save-room-mode 4"), 1);
    manager->saveRoomOpen = 0;

    // The filtered stage's objects go by the progress record's bits: none without a MAIN task.
    EXPECT_FALSE(IsStageObjectEnabled(201));
    EXPECT_TRUE(IsStageObjectEnabled(200));
    // The filter is global as well and is removed for the tests that follow.
    SetStageObjectFilter(nullptr);
    MainPortSet.stage = previous;
}

TEST_F(StageManagerTest, TheOpenSaveRoomTakesAFrameEachTickFromItsStartUntilTheRevealsWaitEndsIt)
{
    MainStagePort* const previous = MainPortSet.stage;
    InstallStageManager();
    MainStagePort& port = *MainPortSet.stage;
    RefPtr<ResourceLoader> loop = new ResourceLoader();
    RslWriter model;
    model.Item("ROOM.GM2", StageModelImage());
    RslWriter paper;
    paper.Item("PAPER.BIN", Bytes(16, 3));
    RslWriter room;
    room.Add(TableEntry("ROOM", model));
    room.Add(TableEntry("TEXPAPER", paper));
    archive->Add("TOVE/TOILET.RSL", room.Build(true));
    main->currentTransitionKind = 6;
    manager->state = kStageRunning;
    ASSERT_TRUE(Request("STG0300"));
    for (int i = 0; i < 200 && manager->state != kStageSaveRoomOpen; ++i) {
        loop->Update();
        manager->Update();
    }
    ASSERT_EQ(manager->state, kStageSaveRoomOpen);
    EXPECT_NE(trace.Text().find("save-room-start"), std::string::npos);
    EXPECT_NE(saveRoom.model, nullptr) << "the room's model went to the room";

    // Opening the room may already have given it updates, so the later counts are taken relative
    // to this one.
    const int32_t started = saveRoom.updates;
    manager->Update();
    manager->Update();
    EXPECT_EQ(saveRoom.updates, started + 2);
    EXPECT_EQ(manager->state, kStageSaveRoomOpen) << "until the player has finished";
    saveRoom.finished = true;
    // This is the third update since the count was taken, and the manager begins to leave the
    // stage in it. The fourth comes while leaving, which gives started + 4 below.
    manager->Update();
    EXPECT_EQ(manager->state, kStageLeaving);
    manager->Update();
    EXPECT_EQ(saveRoom.updates, started + 4) << "the room goes on across the change";

    port.SetLoadMenuState(4);
    EXPECT_EQ(trace.Count("save-room-mode 4"), 1);
    // The call is a poll: it answers false and leaves the room open until the menu has rolled
    // back. The call that first answers true also closes the room, so the caller has no separate
    // close to make.
    EXPECT_FALSE(port.TakeFinishedLoadMenu()) << "the menu is still rolling back";
    EXPECT_EQ(trace.Count("save-room-close"), 0);
    saveRoom.rolledBack = true;
    EXPECT_TRUE(port.TakeFinishedLoadMenu());
    EXPECT_EQ(trace.Count("save-room-close"), 1);
    manager->Update();
    EXPECT_EQ(saveRoom.updates, started + 4) << "a closed room takes no frames";
    MainPortSet.stage = previous;
}

} // namespace
