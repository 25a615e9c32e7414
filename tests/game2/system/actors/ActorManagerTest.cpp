// The actor manager's step, its player replacement, whole-stage removal and its shared services: time
// scale, light flash, kill statistic and hiding actors next to the camera.
#include <gtest/gtest.h>

#include <cstring>

#include "ActorManagerFixture.h"
#include "engine/app/AchievementReports.h"
#include "engine/app/DeferredCallQueue.h"
#include "engine/app/StoreClient.h"
#include "game2/model/Lighting.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "support/FakeStoreStats.h"
#include "support/TempFolder.h"
#include "support/game2/FakeBike.h"

namespace {

using ActorManagerTest = ActorManagerFixture;

// Marks the pad's previous sample; a sample copies the current one over it.
void MarkPad()
{
    memset(ActorManager::GamePadInput()->previousSample.get(), 0xAB, sizeof(RemoteStatus));
    // The current sample is zeroed so that its first byte differs from the 0xAB mark; otherwise a
    // copy could not be told from no copy.
    memset(ActorManager::GamePadInput()->currentSample.get(), 0, sizeof(RemoteStatus));
}
// One byte is enough: it is still 0xAB if no sample was taken and 0 once the current sample has
// been copied over it.
bool PadSampled()
{
    return reinterpret_cast<const uint8_t*>(ActorManager::GamePadInput()->previousSample.get())[0] != 0xAB;
}

TEST_F(ActorManagerTest, DuringHitStopNothingMovesAndNoPadIsSampledOnlyTheCountersRunDown)
{
    FakeActor* player = BuildPlayer();
    manager->AddMarkerObject(); // would spawn at once if the common objects ran
    // With no delay set, a counter above zero stops the frame at once. The counter loses 1 per
    // step, while the shake timer loses 100 per frame and goes from 250 to 150.
    player->hitStopCounter = 3;
    player->shakeTimer = 250;
    MarkPad();
    trace.calls.clear();
    EXPECT_TRUE(manager->Step());
    EXPECT_EQ(trace.Text(), "");
    EXPECT_FALSE(PadSampled());
    EXPECT_EQ(player->hitStopCounter, 2);
    EXPECT_EQ(player->shakeTimer, 150);
    EXPECT_TRUE(world.orders.empty());

    // A hit-stop still delayed counts its delay down and lets the frame run.
    player->hitStopDelay = 2;
    // The counter is still 2 here, but a delay that has not run out comes first, so this frame
    // runs in full. The pad is marked again to catch its sample, and the marker object that waited
    // through the hit-stop now places its order.
    MarkPad();
    manager->Step();
    EXPECT_EQ(player->hitStopDelay, 1);
    EXPECT_TRUE(PadSampled());
    EXPECT_EQ(trace.Text(), "camera-mode 1 0 actors camera") << "the player camera leaves a rail-less rail path";
    EXPECT_EQ(world.orders.size(), 1u);
}

TEST_F(ActorManagerTest, ActorsMoveBeforeTheGameCameraExceptDuringAMiniDemo)
{
    struct Case {
        const char* name;
        int32_t mode;
        bool bike;
        bool miniDemo;
        uint32_t flags;
        const char* order;
    };
    // The player camera's drive normally runs first, then the actors, then the game camera. On the
    // bike or in mode 5 the drive waits until the actors have moved, so that it follows the bike's
    // new place. A running mini-demo puts the game camera before the actors.
    const Case cases[] = {
        {"on foot", 0, false, false, 0, "camera-mode 1 0 actors camera"},
        {"mini-demo", 0, false, true, 0, "camera-mode 1 0 camera actors"},
        {"riding", 0, true, false, 0, "actors camera-mode 1 0 camera"},
        {"mode 5", 5, false, false, 0, "actors bike-view camera-mode 1 0 bike-view-settled camera"},
        {"mode 6 skips the camera", 6, false, false, 0, "camera-mode 1 0 actors"},
        {"camera steps suspended", 0, false, false, 1, "actors"},
    };
    FakeActor* player = BuildPlayer();
    FakeBike bike;
    // The mode 5 case reads the bike for its view, so one has to be attached before the loop.
    player->bike = &bike;
    for (const Case& c : cases) {
        world.cameraMode = 4; // the player camera's drive re-initialises it: "camera-mode 1 0"
        player->mode = c.mode;
        player->ridesBike = c.bike;
        world.hasMiniDemo = c.miniDemo;
        world.miniDemoState = 3;
        // Bit 0 suspends both the player camera's drive and the game camera's step, and the actors
        // still move. Assigning the whole word keeps the bit from carrying over between cases.
        manager->flags = c.flags;
        trace.calls.clear();
        manager->Step();
        EXPECT_EQ(trace.Text(), c.order) << c.name;
    }
}

TEST_F(ActorManagerTest, TheCurrentMiniDemosModelAndValueAreNullAndZeroWithoutOne)
{
    Model* model = reinterpret_cast<Model*>(&world); // only compared, never used as a model
    world.miniDemoModel = model;
    world.miniDemoValue = 2.5f;
    world.hasMiniDemo = true;
    EXPECT_EQ(MiniDemoLink::GetCurrentModel(), model);
    EXPECT_FLOAT_EQ(MiniDemoLink::GetCurrentValue(), 2.5f);
    MiniDemoLink::SetCurrentValue(4.0f);
    EXPECT_FLOAT_EQ(world.miniDemoValue, 4.0f);

    // The world still holds the model and the value. The link must ask whether a mini-demo exists
    // before it hands them out.
    world.hasMiniDemo = false;
    EXPECT_EQ(MiniDemoLink::GetCurrentModel(), nullptr);
    EXPECT_FLOAT_EQ(MiniDemoLink::GetCurrentValue(), 0.0f);
    MiniDemoLink::SetCurrentValue(9.0f);
    EXPECT_FLOAT_EQ(world.miniDemoValue, 4.0f) << "no mini-demo: the write is dropped";

    // The mini-demo exists again, so the null pointer in the port set is the one reason left for
    // the empty answers. The link goes back before the last check because the port set is global.
    world.hasMiniDemo = true;
    MiniDemoLink* installed = ActorPortSet.miniDemo;
    ActorPortSet.miniDemo = nullptr;
    EXPECT_EQ(MiniDemoLink::GetCurrentModel(), nullptr);
    EXPECT_FLOAT_EQ(MiniDemoLink::GetCurrentValue(), 0.0f);
    MiniDemoLink::SetCurrentValue(9.0f);
    ActorPortSet.miniDemo = installed;
    EXPECT_FLOAT_EQ(world.miniDemoValue, 4.0f) << "no link installed: nothing is reached";
}

TEST_F(ActorManagerTest, SelectingTheSameCharacterNeedsForceAndRebuildsThroughTheStepStates)
{
    FakeActor* old = BuildPlayer();
    // The first step after set-up takes stepState from 0 to 1, the normal running state in which a
    // change of character can be requested.
    manager->Step();
    ASSERT_EQ(manager->stepState, 1);
    EXPECT_FALSE(manager->SelectPlayerCharacter(0, false));
    EXPECT_EQ(manager->stepState, 1);

    // A player that refuses to unload keeps the manager in state 2, which makes the waiting
    // visible. The replacement goes through state 2 (unload the old one) and state 3 (build the
    // new one) back to 1.
    old->unloadAgrees = false;
    old->position = {1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(manager->SelectPlayerCharacter(0, true));
    EXPECT_EQ(manager->stepState, 2);
    EXPECT_EQ(old->displayEnable, 0);
    EXPECT_EQ(manager->savedPlayerPosition.y, 2.0f);
    EXPECT_EQ(manager->playerSnapshot[0], 0x5A) << "the ready manager saves the player's state";

    // The request to unload is repeated in each step until the player agrees. Only then is it
    // deleted, so nothing of it is freed while it is still in use.
    manager->Step();
    EXPECT_EQ(manager->stepState, 2) << "the old player still refuses to unload";
    EXPECT_EQ(old->unloading, 1);
    old->unloadAgrees = true;
    manager->Step();
    EXPECT_EQ(manager->stepState, 3);
    EXPECT_TRUE(world.WasDeleted(old));

    // One pending equipment load costs one extra step: the first constructs, the second finds the
    // load unfinished, and the third completes the player and returns to state 1.
    world.playerEquipmentLoads = 1;
    manager->Step(); // constructs
    manager->Step(); // loads; equipment still loading
    EXPECT_EQ(manager->stepState, 3);
    manager->Step();
    EXPECT_EQ(manager->stepState, 1);
    // The fake world keeps its entry for the deleted player, hence the count of 2 with the new one
    // last. The 0x5A saved from the old player has reached the new one, and its stage start comes
    // after that.
    FakeActor* fresh = world.players.back();
    EXPECT_EQ(world.players.size(), 2u);
    EXPECT_EQ(fresh->takenOver, 0x5A);
    EXPECT_EQ(fresh->calls.back(), "stage-start");
}

TEST_F(ActorManagerTest, TheThirdCharacterIsMadeAndAFreshPlayerSkipsTheCarryOver)
{
    BuildPlayer();
    manager->SelectPlayerCharacter(2, false);
    // Selecting another character needs no force. The skip is set after the selection and before
    // the new player is built, so it governs just this replacement; the manager clears it once
    // used.
    manager->skipCarryOver = 1;
    while (manager->stepState != 1)
        manager->Step();
    EXPECT_NE(trace.Text().find("make-player 2"), std::string::npos) << trace.Text();
    EXPECT_EQ(world.players.back()->takenOver, -1);
    EXPECT_EQ(manager->skipCarryOver, 0);

    // Asking for a fresh player also returns from character 2 to character 0, and it starts at the
    // same unloading state as a selection does.
    manager->SetFreshPlayer(true);
    EXPECT_EQ(manager->playerCharacter, 0);
    EXPECT_EQ(manager->stepState, 2);
}

TEST_F(ActorManagerTest, AWholeStageOfActorsIsDeletedEightFramesLaterAndOnlyOnceAllHaveUnloaded)
{
    // The deletions are put into this queue, so it has to exist before the removal starts and is
    // ticked by hand further down.
    DeferredCallQueue queue;
    FakeActor* a = world.Join(3);
    FakeActor* b = world.Join(1000);
    manager->actorSlots[0] = a;
    // The slots are not neighbours, so the removal has to look past the empty ones between them.
    manager->actorSlots[5] = b;
    manager->AddMarkerObject();
    b->unloadAgrees = false;
    // State 4 is the removal of the stage's actors. Step returns true while it is waiting and
    // false in the step that finishes it.
    manager->stepState = 4;
    EXPECT_TRUE(manager->Step()) << "still working";
    // Actor a would agree to unload but stays in its slot while b refuses: either all are taken
    // out together or none.
    EXPECT_EQ(manager->actorSlots[0], a);
    EXPECT_EQ(manager->cmnObjs[0].objectId, -1) << "the table is reset first";

    b->unloadAgrees = true;
    EXPECT_FALSE(manager->Step()) << "done";
    EXPECT_EQ(manager->actorSlots[0], nullptr);
    EXPECT_EQ(manager->actorSlots[5], nullptr);
    EXPECT_EQ(manager->registeredCount, 0);
    // Seven ticks delete nothing and the eighth deletes both. The slots are empty from the start
    // of this wait, so the manager no longer reaches actors that are about to go.
    for (int frame = 1; frame < 8; ++frame)
        queue.Tick();
    EXPECT_TRUE(world.deleted.empty());
    queue.Tick();
    EXPECT_TRUE(world.WasDeleted(a));
    EXPECT_TRUE(world.WasDeleted(b));
}

TEST_F(ActorManagerTest, TheMainTaskBuildsTheDisplayObjectsThenTheFirstPlayerWhichItParksThenTeardownKillsThem)
{
    // The task manager is set up first because the tasks created below are entered into it and are
    // later ended through it.
    TaskManager::Init();
    FakeStatusDisplay display(trace);
    display.task = new Task(kTaskClassBlackPlane);
    world.display = &display;
    world.shutterTask = new Task(kTaskClassBlackPlane);
    world.smokeTask = new Task(kTaskClassBlackPlane);
    // Handles are taken while the tasks live. A plain pointer could not be examined once teardown
    // has ended its task, whereas a handle can still say that it is no longer valid.
    const TaskHandle tasks[] = {TaskHandle(display.task), TaskHandle(world.shutterTask), TaskHandle(world.smokeTask)};

    manager->BuildDisplayObjects();
    EXPECT_EQ(trace.Text(), "display shutter 6 6 smoke 200 money 50");
    EXPECT_EQ(manager->setUpState, 1);
    EXPECT_EQ(manager->hud, &display);
    FakeActor* player = BuildPlayer();
    trace.calls.clear();
    // Parking closes and disables the display, sets the player on the ground and hides it, so a
    // built player can wait unseen until the stage starts.
    manager->ParkPlayer();
    EXPECT_EQ(trace.Text(), "hud-close 1 12 player:on-ground");
    EXPECT_EQ(player->displayEnable, 0);
    EXPECT_FALSE(player->visible);

    // The display is a local that goes away before the manager does, so teardown must drop the
    // manager's pointer to it along with ending its task.
    ASSERT_TRUE(manager->Teardown());
    EXPECT_EQ(manager->hud, nullptr);
    for (const TaskHandle& task : tasks)
        EXPECT_FALSE(task.IsValid());
}

TEST_F(ActorManagerTest, TeardownWaitsForEveryUnloadThenDeletesAndStartsOver)
{
    FakeActor* player = BuildPlayer();
    FakeActor* actor = world.Join(50);
    manager->actorSlots[2] = actor;
    manager->AddMarkerObject();
    // One refusal is enough to stop the whole teardown. It returns false with the player and the
    // slot untouched, so the caller can simply try again.
    player->unloadAgrees = false;
    EXPECT_FALSE(manager->Teardown());
    EXPECT_EQ(manager->player, player);
    EXPECT_EQ(manager->actorSlots[2], actor);

    player->unloadAgrees = true;
    manager->instantFinishTimer = 120000; // a bonus mode the stage's end cut short
    EXPECT_TRUE(manager->Teardown());
    EXPECT_EQ(manager->instantFinishTimer, 0) << "no player is left to end it";
    EXPECT_TRUE(world.WasDeleted(player));
    EXPECT_TRUE(world.WasDeleted(actor));
    EXPECT_EQ(manager->player, nullptr);
    EXPECT_EQ(manager->setUpState, 0);
    // An object id of -1 marks a free entry, and a flash priority of 4 is the value at rest.
    // Together with set-up state 0 they leave the manager ready for another build.
    EXPECT_EQ(manager->cmnObjs[0].objectId, -1);
    EXPECT_EQ(manager->flashPriority, 4);
}

TEST_F(ActorManagerTest, GameTimeScaleTakesTheFirstMatchingRule)
{
    struct Case {
        const char* name;
        void (*set)(ActorManager&, FakeActor&);
        float scale;
    };
    // Several rows set more than one condition so that their order shows: the slow byte, then mode
    // 13, the second timer, the first timer, and last the throw and finisher motions. A first
    // timer of an unlisted kind also ends the search, giving 1.0 even though the throw at 0.025
    // would have matched.
    const Case cases[] = {
        {"plain", [](ActorManager&, FakeActor&) {}, 1.0f},
        {"slow byte over everything", [](ActorManager& m, FakeActor& p) { p.slow = 1; p.mode = 13; m.SetSlowMotion2(100); }, 0.03f},
        {"mode 13", [](ActorManager& m, FakeActor& p) { p.mode = 13; m.SetSlowMotion2(100); }, 0.3f},
        {"second timer", [](ActorManager& m, FakeActor&) { m.SetSlowMotion2(100); m.SetSlowMotion(100, 1); }, 0.02f},
        {"first timer kind 0", [](ActorManager& m, FakeActor&) { m.SetSlowMotion(100, 0); }, 0.02f},
        {"first timer kind 1", [](ActorManager& m, FakeActor&) { m.SetSlowMotion(100, 1); }, 0.1f},
        {"first timer other kind", [](ActorManager& m, FakeActor& p) { m.SetSlowMotion(100, 7); p.throwMotion = true; p.motionSpeed = 0.025f; }, 1.0f},
        {"throw at 0.025", [](ActorManager&, FakeActor& p) { p.throwMotion = true; p.motionSpeed = 0.025f; }, 0.025f},
        {"throw at another speed", [](ActorManager&, FakeActor& p) { p.throwMotion = true; p.motionSpeed = 0.5f; }, 1.0f},
        {"finisher at 0.02 beats 0.17",
         [](ActorManager&, FakeActor& p) {
             p.finishMotion = true;
             p.motionSpeed = 0.02f;
             p.finisher = 1;
             p.timingValue = 1.0f;
         },
         0.02f},
        {"finisher before its frame",
         [](ActorManager&, FakeActor& p) {
             // With a timing value of 1.0 the finisher's 0.17 lasts up to frame 200: frame 199 is
             // still slowed and frame 200 runs at full speed. The second finisher byte lifts the
             // slow-down as well.
             p.finishMotion = true;
             p.finisher = 1;
             p.timingValue = 1.0f;
             p.motionFrame = 199.0f;
         },
         0.17f},
        {"finisher at its frame",
         [](ActorManager&, FakeActor& p) {
             p.finishMotion = true;
             p.finisher = 1;
             p.timingValue = 1.0f;
             p.motionFrame = 200.0f;
         },
         1.0f},
        {"second finisher byte",
         [](ActorManager&, FakeActor& p) {
             p.finishMotion = true;
             p.finisher = 1;
             p.finisher2 = 1;
             p.timingValue = 1.0f;
         },
         1.0f},
    };
    for (const Case& c : cases) {
        // Timers set by one case would decide the next one, so each gets a new manager.
        Renew();
        // This player is a local that the manager does not own. The pointer is taken back before
        // the end of the round, so that no later use or destruction of the manager meets a player
        // that is gone.
        FakeActor player(1);
        manager->player = &player;
        c.set(*manager, player);
        EXPECT_EQ(manager->GetGameTimeScale(), c.scale) << c.name;
        manager->player = nullptr;
    }
}

TEST_F(ActorManagerTest, SlowMotionTimersRunOutAndCloseTheButtonGuide)
{
    BuildPlayer();
    manager->SetSlowMotion(150, 0);
    manager->spareTimer = 50;
    // Two frames take off 200, more than either timer has left. Both must stop at 0 instead of
    // going negative, and the guide closes once.
    GameFrame.frames = 2;
    manager->UpdateTimers();
    EXPECT_EQ(manager->slowMotionLeft, 0);
    EXPECT_EQ(manager->slowMotionLength, 0);
    EXPECT_EQ(manager->spareTimer, 0);
    EXPECT_EQ(trace.Count("guide-close"), 1);
    EXPECT_EQ(manager->GetGameTimeScale(), 1.0f);
}

TEST_F(ActorManagerTest, TheFinisherTimersAreTheFirstSlowMotionTimerSoAWaitingPromptSlowsTheGame)
{
    BuildPlayer();
    // A finishing blow's prompt (kind 0) and a death scene's or revenge result's slow-down (kind 1).
    for (int32_t kind : {0, 1}) {
        // The finisher has no timer of its own. This call fills the first slow-motion timer, and
        // the kind selects the scale: 0 gives 0.02 and 1 gives 0.1.
        manager->SetFinisherTimers(9000, kind);
        EXPECT_EQ(manager->slowMotionLength, 9000) << kind;
        EXPECT_EQ(manager->slowMotionLeft, 9000) << kind;
        EXPECT_TRUE(manager->IsFinisherRunning()) << kind;
        EXPECT_EQ(manager->GetGameTimeScale(), kind == 0 ? 0.02f : 0.1f) << kind;
        trace.calls.clear();
        manager->EndFinisher();
        EXPECT_EQ(manager->slowMotionLeft, 0) << kind;
        EXPECT_FALSE(manager->IsFinisherRunning()) << kind;
        EXPECT_EQ(trace.Count("guide-close"), 1) << kind;
        EXPECT_EQ(manager->GetGameTimeScale(), 1.0f) << kind;
    }

    // A prompt nobody answers runs out with the timer; any slow-down of the timer counts as a finisher.
    manager->SetFinisherTimers(200, 0);
    // At one frame per update a length of 200 lasts two updates: 100 is left after the first and
    // nothing after the second.
    GameFrame.frames = 1;
    manager->UpdateTimers();
    EXPECT_TRUE(manager->IsFinisherRunning());
    manager->UpdateTimers();
    EXPECT_FALSE(manager->IsFinisherRunning());
    manager->SetSlowMotion(2400, 0);
    EXPECT_TRUE(manager->IsFinisherRunning());
    // The first timer is cleared before the second is started, so that the second alone is asked
    // about.
    manager->ClearSlowMotion();
    manager->SetSlowMotion2(2400);
    EXPECT_FALSE(manager->IsFinisherRunning()) << "the second slow-motion timer is none of the finisher's";
    manager->ClearSlowMotion2();
}

TEST_F(ActorManagerTest, ALightFlashOfAHigherPriorityNumberIsDroppedWhileOneRuns)
{
    Lighting::Init();
    // A lower number is more important. A running flash of priority 3 turns away one of 5
    // completely, leaving its colour and light position as they were.
    manager->StartLightFlash(10.0f, {1, 2, 3}, 0xFF000000, 1000, 1.0f, 3);
    manager->StartLightFlash(20.0f, {4, 5, 6}, 0x00FF0000, 1000, 1.0f, 5);
    EXPECT_EQ(manager->flashPriority, 3);
    EXPECT_EQ(manager->flashColour, 0xFF000000u);
    EXPECT_EQ(Lighting::GetState().point.position.x, 1.0f);

    // A new manager has no flash running, so the first request is accepted even at priority 5. The
    // request at 3 then takes over.
    Renew();
    manager->StartLightFlash(10.0f, {1, 2, 3}, 0xFF000000, 1000, 1.0f, 5);
    manager->StartLightFlash(20.0f, {4, 5, 6}, 0x00FF0000, 1000, 1.0f, 3);
    EXPECT_EQ(manager->flashPriority, 3);
    EXPECT_EQ(manager->flashColour, 0x00FF0000u);
    EXPECT_EQ(Lighting::GetState().point.position.x, 4.0f);
    EXPECT_EQ(Lighting::GetState().point.enabled, 1);
}

TEST_F(ActorManagerTest, ALightFlashFadesTowardsDistanceSixAndSwitchesTheLightOff)
{
    Lighting::Init();
    // The flash lasts 400 and each update of two frames uses 200. The strength is taken before the
    // time is subtracted, so it is 400/400 = 1 in the first update and 200/400 = 0.5 in the
    // second.
    manager->StartLightFlash(30.0f, {0, 0, 0}, 0xC8643200, 400, 1.0f, 1);
    GameFrame.frames = 2;
    manager->UpdateTimers(); // m = 1: the full colour
    uint32_t rgba = 0;
    float radius = 0.0f;
    Lighting::GetPointLight(nullptr, nullptr, &radius, &rgba);
    EXPECT_EQ(rgba, 0xC86432FFu);
    EXPECT_EQ(radius, 30.0f);
    manager->UpdateTimers(); // m = 0.5
    Lighting::GetPointLight(nullptr, nullptr, &radius, &rgba);
    // Half of C8, 64 and 32 is 64, 32 and 19 in hexadecimal. The alpha is set to FF, although the
    // flash was started with 00. The distance shrinks towards 6 and not to 0: 6 + (30 - 6) x 0.5 =
    // 18.
    EXPECT_EQ(rgba, 0x643219FFu);
    EXPECT_EQ(radius, 18.0f);
    EXPECT_EQ(manager->flashLeft, 0);
    // The light goes off in the same update that uses up the time, so no further update is needed
    // to end the flash.
    EXPECT_EQ(Lighting::GetState().point.enabled, 0);
}

TEST_F(ActorManagerTest, ActorsNextToTheCameraAreHiddenExceptTheirOwnKindsAndDuringCameraMotion)
{
    struct Case {
        int32_t kind;
        float distance;
        int32_t cameraMode;
        bool drawn;
    };
    // The limit is exclusive: 6.9 hides and 7.0 does not. Kinds 1 and 1000 stay drawn at any of
    // the distances tried, and camera mode 2, a camera motion, leaves even an actor at 6.9
    // visible.
    const Case cases[] = {
        {3, 6.9f, 0, false}, {3, 7.0f, 0, true}, {3, 6.9f, 2, true}, {1, 1.0f, 0, true}, {1000, 1.0f, 0, true},
    };
    for (const Case& c : cases) {
        FakeActor* actor = world.Join(c.kind);
        // The distance is measured from prevPosition. With x and y equal to the camera's, z alone
        // is the distance.
        actor->prevPosition = {0.0f, 10.0f, c.distance};
        world.cameraPosition = {0.0f, 10.0f, 0.0f};
        world.cameraMode = c.cameraMode;
        manager->UpdateTimers();
        EXPECT_EQ(actor->flag4, c.drawn) << c.kind << " at " << c.distance;
        // Moving out again shows a hidden actor.
        actor->prevPosition = {0.0f, 10.0f, 100.0f};
        manager->UpdateTimers();
        EXPECT_TRUE(actor->flag4);
        // The actor is removed at the end of its round, so just one actor stands near the camera
        // at a time.
        delete actor;
    }
}

TEST_F(ActorManagerTest, MusicDuckedForALengthComesBackWhenItRunsOut)
{
    BuildPlayer();
    // A step takes 100 off the length: 150 becomes 50, and the next step stops at 0 and asks for
    // the music back over a fade of 100. The duck itself is sent once, when requested, and not
    // again in the steps.
    manager->DuckMusic(0.25f, 150);
    manager->Step();
    EXPECT_EQ(manager->duckTimer, 50);
    EXPECT_EQ(trace.Count("music-back 100"), 0);
    manager->Step();
    EXPECT_EQ(manager->duckTimer, 0);
    EXPECT_EQ(trace.Count("music-back 100"), 1);
    EXPECT_EQ(trace.Count("duck 0.250000"), 1);
}

// Runs the kill statistic against a real store client whose user statistics are answered by a
// fake. The achievement and the statistic must be known to the fake before the client is created,
// since the client asks for them.
class ActorManagerKillStatTest : public ActorManagerFixture {
protected:
    void SetUp() override
    {
        // Static because its address is handed to the store interface, which may look at it after
        // SetUp has returned.
        static constexpr StoreProduct kProduct = {0x00ABCDEF, nullptr, 0, nullptr, 0};
        ASSERT_TRUE(StoreAPI_Init(&kProduct, folder.WinPath().c_str()));
        store.answerGameId = kProduct.appId;
        store.achievements.push_back({"ACH_MASS_KILL", false});
        store.stats["ST_MASS_KILL"] = 0;
        StoreContext context = StoreAPI_Context();
        context.userStats = &store;
        ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
        // Delivers the answers that are waiting for the new client, so the statistics are there
        // before the first kill is counted.
        StoreClient::RunCallbacks();
    }
    // Runs before the members are destroyed, so the client is gone while the fake store and the
    // folder it was given still exist.
    void TearDown() override { StoreClient::Shutdown(); }

    TempFolder folder;
    FakeStoreStats store;
};

TEST_F(ActorManagerKillStatTest, EverySeventyFifthKillReportsProgressAndTheCapUnlocksWithoutGoingAbove)
{
    for (int kill = 1; kill <= 75; ++kill)
        manager->AddMassKillStat();
    EXPECT_EQ(store.stats["ST_MASS_KILL"], 75);
    // Exactly one report in 75 kills: the statistic is raised with every kill, the progress
    // against the cap of 510 just at the 75th.
    EXPECT_EQ(store.progressCalls, (std::vector<FakeStoreStats::Progress>{{"ACH_MASS_KILL", 75, 510}}));
    EXPECT_EQ(manager->recentKills, 75);

    // The three kills bring the total to 510, 511 and 512. The total keeps counting while the
    // stored statistic stays at 510. Since 510 is no multiple of 75 (450 and 525 are the nearest),
    // reaching the cap has to unlock the achievement apart from the progress reports.
    manager->totalKills = 509;
    for (int kill = 0; kill < 3; ++kill)
        manager->AddMassKillStat();
    EXPECT_EQ(manager->totalKills, 512);
    EXPECT_EQ(store.stats["ST_MASS_KILL"], 510);
    EXPECT_TRUE(StoreClient::IsAchievementUnlocked("ACH_MASS_KILL"));
}

} // namespace
