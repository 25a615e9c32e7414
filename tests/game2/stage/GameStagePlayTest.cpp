// The stage's play services over the game's owners: the actor manager and its player, the actor list,
// the effect maker, the proximity objects, the mission script and the MAIN task's progress record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "game2/effect/EffectSpawnList.h"
#include "game2/stage/GameStagePlay.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ProximityObjects.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/task/TaskManager.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/RecordingActor.h"

namespace {

// Drives the stage's play services and reads the results back from the trace, the actors' own call
// lists and public fields. Player tests go through WithPlayer, which installs an actor manager and
// builds the player in a fake world; the list, effect, proximity and script tests do without a
// manager. The services find their owners through globals such as the installed manager,
// MainScriptId and MainTask::current. A test that changes one must put it back, or the next test
// meets a stale owner.
class CountedProximityObject final : public ProximityObject {
public:
    // The parameter hides the member of the same name; both refer to the caller's counter, so the
    // increment lands there.
    explicit CountedProximityObject(int& alive) : alive(alive) { ++alive; }
    // Counts down in the test's own variable, which must therefore outlive the object.
    ~CountedProximityObject() override { --alive; }
    bool Update(const Vec3&) override { return false; }
    int& alive;
};

class GameStagePlayTest : public testing::Test {
protected:
    // Fixes the step at one frame, in both the integer and the float form, so no test depends on a
    // step left by another.
    void SetUp() override
    {
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
    }
    // Runs before the fixture's members are destroyed, so the global never points to a freed
    // manager.
    void TearDown() override { ActorManager::Install(nullptr); }

    // A published manager whose first player is built.
    FakeActor* WithPlayer()
    {
        // The manager is installed before the player is built, and the fixture keeps ownership;
        // the returned player belongs to the fake world.
        actors = std::make_unique<ActorManager>();
        ActorManager::Install(actors.get());
        // CreatePlayer is repeated until it reports success, so a player that never finishes would
        // hang the test here.
        while (!actors->CreatePlayer()) {
        }
        return world.players.back();
    }

    ScopedGxState gx;
    CallTrace trace;
    // Declared after the trace it writes to and before the manager, so the manager is destroyed
    // first and the trace last.
    FakeActorWorld world{trace};
    std::unique_ptr<ActorManager> actors;
    GameStagePlay play;
};


TEST_F(GameStagePlayTest, WithoutAnActorManagerTheActorsAreNeverGoneAndNothingElseIsReached)
{
    EXPECT_FALSE(play.DestroyAllActors()) << "a change waits until an actor manager removes the actors";
    play.CloseDisplay();
    play.PrepareUnload();
    play.SetObjectDrawDistance(1000.0f);
    play.StageStarted();
    play.ReleasePlayerLockOn();
    play.RecordStage(17);
    play.ResetPlayerForChange();
    EXPECT_TRUE(trace.calls.empty()) << trace.Text();
}

TEST_F(GameStagePlayTest, ThePlayerAndTheActorManagerTakeTheStagesStartLockOnResetAndCameraReset)
{
    FakeActor* player = WithPlayer();
    FakeStatusDisplay hud{trace};
    // The manager gets a plain pointer to a local display, which is why it is cleared again at the
    // end of the test.
    actors->hud = &hud;

    play.SetObjectDrawDistance(1000.0f);
    EXPECT_EQ(actors->objectDrawDistance, 1000.0f);
    play.StageStarted();
    EXPECT_EQ(actors->cameraResetPending, 1) << "the start asks for a camera reset";
    EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "stage-start"), 1);

    // The lock-on is released only when the player holds one.
    play.ReleasePlayerLockOn();
    EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "release-lock-on"), 0);
    RecordingActor target("TARGET", 3);
    // With a target set, the same call that did nothing before must reach the player once and
    // clear the target.
    player->lockOnTarget = &target;
    play.ReleasePlayerLockOn();
    EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "release-lock-on"), 1);
    EXPECT_EQ(player->lockOnTarget, nullptr);

    play.ResetPlayerForChange();
    EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "stage-change"), 1);

    // Drops the calls recorded so far, so the comparison below sees the display's closing alone.
    trace.calls.clear();
    play.CloseDisplay();
    EXPECT_EQ(trace.Text(), "hud-close 0 12") << "every element closes, none excepted";

    // Before the unload the camera goes back behind the player, which clears the pending reset again.
    actors->cameraTarget = &player->position;
    // The camera target was just set and the reset has been pending since StageStarted, so both
    // checks below see a real change.
    play.PrepareUnload();
    EXPECT_EQ(actors->cameraTarget, nullptr);
    EXPECT_EQ(actors->cameraResetPending, 0);
    actors->hud = nullptr;
}

TEST_F(GameStagePlayTest, TheActorsAreGoneOnlyOnceTheListHasUnloadedThem)
{
    FakeActor* player = WithPlayer();
    // A refusing player keeps the answer false; the same call is made again once it agrees, as a
    // caller that polls would do.
    player->unloadAgrees = false;
    EXPECT_FALSE(play.DestroyAllActors());
    player->unloadAgrees = true;
    EXPECT_TRUE(play.DestroyAllActors());
}

TEST_F(GameStagePlayTest, EveryActorOfTheListIsToldOfTheChange)
{
    RecordingActor first("A", 3, &trace);
    RecordingActor second("B", 3, &trace);
    // This test installs no manager, so the actors must be reached through the actor list itself.
    play.StageChanging();
    std::vector<std::string> told;
    for (const std::string& call : trace.calls)
        if (call.find("stage-event") != std::string::npos)
            told.push_back(call);
    EXPECT_EQ(told.size(), 2u) << trace.Text();
}

TEST_F(GameStagePlayTest, TheEffectSpawnerIsAFreshListAndDestroyingItEndsItsEffects)
{
    TaskManager::Init();
    EffectSpawnList* spawner = play.CreateEffectSpawner();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->EntryCount(), 0);
    EffectRecord record;
    record.SetCode("FAB00000");
    spawner->Spawn(&record, nullptr, nullptr);
    ASSERT_EQ(spawner->EntryCount(), 1);
    // The handle is taken while the list still exists; afterwards it is the only way to ask about
    // the effect.
    const TaskHandle fade(spawner->First()->created);
    play.DestroyEffectSpawner(spawner);
    play.DestroyEffectSpawner(nullptr);
    // Checked before the flush, so the effect cannot have been ended by it.
    EXPECT_FALSE(fade.IsValid()) << "a pending effect is freed at once";
    TaskManager::Flush();
}

TEST_F(GameStagePlayTest, TheScriptsProximityObjectsAreAllDeleted)
{
    int alive = 0;
    // Linked out of order (3, 1, 2) and held by nothing but the list, so the service has to delete
    // them.
    for (int32_t priority : {3, 1, 2})
        (new CountedProximityObject(alive))->LinkSorted(&ProximityObjectList(), priority);
    ASSERT_EQ(alive, 3);
    play.DeleteProximityObjects();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(ProximityObjectList().Next(), nullptr);
}

TEST_F(GameStagePlayTest, TheMissionScriptRunsUntilAskedToEndAndTheStageGoesIntoTheProgressRecord)
{
    InitScriptSystem();
    const int32_t saved = MainScriptId;
    MainScriptId = 0;
    EXPECT_FALSE(play.EventScriptRunning()) << "no mission script";
    MainScriptId = ScriptInstance::Create();
    EXPECT_TRUE(play.EventScriptRunning());
    // The instance still exists here, but one that has been asked to end no longer counts as
    // running.
    ScriptInstance::FindById(MainScriptId)->SetLoadState(kScriptEndRequested);
    EXPECT_FALSE(play.EventScriptRunning());
    ScriptInstance::DeleteAll();
    MainScriptId = saved;

    TaskManager::Init();
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    // The record starts zeroed, so the 17 read below can only come from RecordStage.
    main->progress = static_cast<GameProgressRecord*>(std::calloc(1, sizeof(GameProgressRecord)));
    play.RecordStage(17);
    EXPECT_EQ(main->progress->Word(GameProgressRecord::kStageNumber), 17);
    // The global is cleared before the task is killed, so it does not point to a dead one.
    MainTask::current = nullptr;
    main->Kill();
    TaskManager::Flush();
}

} // namespace
