// The MAIN task's port to the actor manager: it makes and publishes the one manager, drives its build and
// step, and frees it; the manager reads the main task through the flow link.
#include <gtest/gtest.h>

#include "game2/enemy/QELsTask.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorManagerMainPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/flow/YbGameTask.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Uses a bare TEST because the usual fixture publishes a manager of its own, and here the port has
// to be seen making it. The fakes are built before Create so that they are in place when the
// manager starts calling out.
TEST(ActorManagerMainPort, TheMainTaskMakesBuildsStepsAndFreesTheOneManager)
{
    ScopedGxState gx;
    CallTrace trace;
    FakeActorWorld world(trace);
    ActorManagerMainPort port;
    EXPECT_FALSE(port.Exists());
    EXPECT_EQ(port.SetupState(), 0);
    ASSERT_TRUE(port.Create());
    ActorManager* manager = ActorManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(DaRidiziVude::actorManager, manager);
    // Create may be repeated: it reports success and keeps the existing manager.
    // CreateAttackCoordinator below follows the same rule.
    EXPECT_TRUE(port.Create());
    EXPECT_EQ(ActorManager::Instance(), manager) << "one manager";

    port.CreateAttackCoordinator();
    QELsTask* coordinator = QELsTask::Instance();
    ASSERT_NE(coordinator, nullptr);
    port.CreateAttackCoordinator();
    EXPECT_EQ(QELsTask::Instance(), coordinator) << "one coordinator task";
    // Set-up runs in order: the display and effects take the state from 0 to 1, then the player is
    // built over as many calls as it needs, CreatePlayer returning false until it is done. The
    // caller sets state 2 itself, after which Step brings stepState to 1.
    port.CreateHudAndEffects();
    EXPECT_EQ(port.SetupState(), 1);
    while (!port.CreatePlayer()) {
    }
    port.SetSetupState(2);
    port.ParkPlayer();
    EXPECT_FALSE(world.players.back()->visible);
    port.Step();
    EXPECT_EQ(manager->stepState, 1);
    // The two calls leave neighbouring entries in the trace, so the single search text below
    // checks both of them and their order.
    port.HandCameraToPlayer();
    port.InitPlayerCamera();
    EXPECT_FALSE(port.AreEnemiesRegistered());
    EXPECT_NE(trace.Text().find("display"), std::string::npos) << trace.Text();
    EXPECT_NE(trace.Text().find("camera-to-player camera-mode 1 0"), std::string::npos) << trace.Text();

    // The coordinator is a task of its own and is ended separately, before the manager goes.
    // Destroy then has to clear each published way to the manager, including the pad input that is
    // reached through a static call.
    coordinator->Kill();
    EXPECT_EQ(QELsTask::Instance(), nullptr);
    port.Destroy();
    EXPECT_FALSE(port.Exists());
    EXPECT_EQ(DaRidiziVude::actorManager, nullptr);
    EXPECT_EQ(ActorManager::GamePadInput(), nullptr);
}

TEST(ActorManagerMainPort, WithoutAMainTaskTheFlowLinkAnswersNo)
{
    MainTaskFlowLink flow;
    // An assertion and not an expectation, because the answers below mean something only with no
    // main task around. Each query has to return false instead of reading through the null
    // pointer.
    ASSERT_EQ(MainTask::current, nullptr);
    EXPECT_FALSE(flow.MainTaskExists());
    EXPECT_FALSE(flow.DeathMatchMode());
    EXPECT_FALSE(flow.DeathMatchEndRequest());
    EXPECT_FALSE(flow.EventBit(1023));
}

using ActorManagerFlowLinkTest = MainTaskFixture;

TEST_F(ActorManagerFlowLinkTest, TheFlowLinkReadsTheMainTaskAndItsEventBits)
{
    MainTaskFlowLink flow;
    EXPECT_TRUE(flow.MainTaskExists());
    // The bit is read before it is set, which shows that the later true comes from Set and was not
    // left over.
    EXPECT_FALSE(flow.EventBit(1023));
    EventBits::Set(1023);
    main->deathMatchMode = 1;
    main->deathMatchEndRequest = 1;
    EXPECT_TRUE(flow.EventBit(1023));
    EXPECT_TRUE(flow.DeathMatchMode());
    EXPECT_TRUE(flow.DeathMatchEndRequest());
}

TEST(ActorManagerMainPort, TheGameInstallsThePortAndTheLink)
{
    // Both port sets are global and the installation overwrites them, so copies are taken first
    // and put back at the end for the tests that follow.
    const MainPorts savedMain = MainPortSet;
    const ActorPorts savedActors = ActorPortSet;
    InstallActorManagerPorts();
    ASSERT_NE(MainPortSet.actors, nullptr);
    ASSERT_NE(ActorPortSet.flow, nullptr);
    MainPortSet.actors->Create();
    EXPECT_NE(ActorManager::Instance(), nullptr);
    MainPortSet.actors->Destroy();
    EXPECT_EQ(ActorManager::Instance(), nullptr);
    EXPECT_FALSE(ActorPortSet.flow->MainTaskExists());
    MainPortSet = savedMain;
    ActorPortSet = savedActors;
}

TEST(ActorManagerMainPort, TheInstalledMusicLinkDucksTheStageMusicAtOnceAndBringsItBackOverTheFade)
{
    const ActorPorts savedActors = ActorPortSet;
    const MainPorts savedMain = MainPortSet;
    // This is a copy by value, while StageMusic() itself gives access to the shared state that the
    // test changes.
    const StageMusicState savedMusic = StageMusic();
    InstallActorManagerPorts();
    ASSERT_NE(ActorPortSet.music, nullptr);
    FakeGameSoundSlots sounds;
    SetGameSoundSlots(&sounds);

    // A handle of 0 means that no music plays, so the duck must not reach the sound slots.
    StageMusic().handle = 0;
    ActorPortSet.music->DuckMusic(0.25f);
    EXPECT_TRUE(sounds.calls.empty()) << "no music, nothing to duck";

    // The fake slots must already be installed when the music starts, as they supply the handle.
    // The call list is emptied so that it holds just the duck, which takes effect with fade 0, and
    // the return to volume 1 over the caller's 100.
    StageMusic().handle = sounds.Play(40, 1);
    sounds.calls.clear();
    ActorPortSet.music->DuckMusic(0.25f);
    ActorPortSet.music->RestoreMusic(100);
    EXPECT_EQ(sounds.calls, (std::vector<std::string>{"volume 0.25 fade 0", "volume 1 fade 100"}));

    // The fake is a local, so the global pointer to it is cleared before it goes out of scope.
    SetGameSoundSlots(nullptr);
    StageMusic() = savedMusic;
    MainPortSet = savedMain;
    ActorPortSet = savedActors;
}

} // namespace

TEST(ActorManagerMainPort, TheFlowClearsAndAppliesTheCarriedPlayerStateAndDropsItsFlags)
{
    CallTrace trace;
    FakeActorWorld world(trace);
    ActorManagerMainPort port;
    ASSERT_TRUE(port.Create());
    ActorManager* manager = ActorManager::Instance();
    port.CreateHudAndEffects();
    while (!port.CreatePlayer()) {
    }
    // The fake player reports the first byte of the state it takes over, so 7 shows that the
    // snapshot arrived. Clearing empties the snapshot and not the player, which is why it is
    // applied a second time before 0 can be seen.
    manager->playerSnapshot[0] = 7;
    port.ApplyCarriedPlayerState();
    EXPECT_EQ(world.players.back()->takenOver, 7);
    port.ClearCarriedPlayerState();
    port.ApplyCarriedPlayerState();
    EXPECT_EQ(world.players.back()->takenOver, 0);

    // 0xFF without bit 2 is 0xFB: the cut-scene flag goes and the seven other bits stay. Other
    // parts of the manager keep their own bits in the same word.
    manager->flags = 0xFF;
    port.ClearCutsceneFlag();
    EXPECT_EQ(manager->flags, 0xFBu);
    manager->enemyActionFlag = 1.0f;
    port.ClearEnemyHold();
    EXPECT_EQ(manager->enemyActionFlag, 0.0f);
    port.Destroy();
}
