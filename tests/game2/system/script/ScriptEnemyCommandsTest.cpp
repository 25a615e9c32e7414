// The enemy commands as a script's call reaches them: the existence check and its gate, the cars' speed
// and registration, a grunt's waypoint modes and route, the stage objects it breaks or waits in, and the
// mass actions that pause, kill and release the enemies.
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "../../enemy/ZakoCombatFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/enemy/ZakoPopCar.h"
#include "game2/system/script/ScriptCameraWorldOfPlay.h"
#include "game2/system/flow/YbGameTask.h"

namespace {

// Tests place actors straight into the manager's entry and slot tables, then run each command by
// its script name and check what it changed. An entry leads to its actor through actorSlot, so
// both tables have to agree. The fixture owns whatever is still in a slot at the end, apart from
// the player. An actor that lives on a test's stack must therefore be taken out of its slot before
// the test returns.
class ScriptEnemyCommands : public ScriptRuntimeOver<ZakoCombatFixture> {
protected:
    ~ScriptEnemyCommands() override
    {
        // The slot is taken by reference so that clearing it changes the table itself. The base
        // destructors run after this one and then find no pointer to a deleted actor.
        for (ManagedActor*& slot : manager->actorSlots) {
            if (slot != player)
                delete slot;
            slot = nullptr;
        }
    }

    // actor made the spawn of entry (a registered entry of its kind) in actor slot `slot`.
    template <typename A>
    A* Spawned(int32_t entry, int32_t slot, A* actor)
    {
        // An objectId of 0 makes the entry count as registered, while -1 marks a free one. Neither
        // index is checked here, and an actor already in the slot is overwritten without being
        // deleted, so pick an unused slot.
        manager->cmnObjs[entry].objectId = 0;
        manager->cmnObjs[entry].kind = actor->Kind();
        manager->cmnObjs[entry].actorSlot = slot;
        manager->actorSlots[slot] = actor;
        return actor;
    }
    FakeZako* Grunt(int32_t entry, int32_t slot)
    {
        FakeZako* grunt = Spawned(entry, slot, new FakeZako());
        grunt->SetupStates();
        return grunt;
    }
    // The MAIN task in play at step 48 (or another step).
    void InPlay(int32_t step)
    {
        MainTask::current->mode = YbGameTask::kModePlay;
        MainTask::current->step = step;
    }

    ScriptCommandCall call;
};

TEST_F(ScriptEnemyCommands, EnemiesCountAsPresentOutsideQuietPlayAndInPlayOnlyWhenOneIsRegistered)
{
    struct Case {
        int32_t step;
        int32_t objectId, kind;
        int32_t exists;
    };
    // At step 48 the kind of a registered entry decides: 5 and 20 count as enemies, 40 and 50 do
    // not.
    const Case cases[] = {
        {47, -1, 0, 1}, {47, 0, 5, 1}, // not at step 48: always
        {48, -1, 0, 0}, {48, 0, 5, 1}, {48, 0, 20, 1}, {48, 0, 50, 0}, {48, 0, 40, 0},
        {48, -1, 5, 0}, // a free entry's type is not looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.objectId << " " << c.kind);
        InPlay(c.step);
        // Every row rewrites both fields of the same entry, so no row depends on what the one
        // before it left behind.
        manager->cmnObjs[9].objectId = c.objectId;
        manager->cmnObjs[9].kind = c.kind;
        EXPECT_EQ(call.Int("CheckExistEnemy", "I"), c.exists);
    }
    // The step is still 48 from the last row and entry 9 is now empty, which in play would answer
    // 0. The 1 can only come from the mode.
    MainTask::current->mode = 0;
    manager->cmnObjs[9].Reset();
    EXPECT_EQ(call.Int("CheckExistEnemy", "I"), 1) << "out of the play phase";

    EXPECT_EQ(call.Int("CheckTameDamageEnemy", "I"), 0);
    manager->flags |= 8;
    EXPECT_EQ(call.Int("CheckTameDamageEnemy", "I"), 1);
    EXPECT_EQ(call.Int("CheckEnemyLockOn", "I"), -1) << "fails without the player";
}

TEST_F(ScriptEnemyCommands, CarsAreRegisteredByKindAndTheirSpeedIsHalvedWithAStoppingDistanceThatAlwaysEnds)
{
    struct Kind {
        int32_t kind, type;
    };
    // Kind 0 gives type 41 and kind 1 gives type 40. The other two rows, one above and one below
    // that range, give type 0.
    for (const Kind& k : {Kind{0, 41}, Kind{1, 40}, Kind{2, 0}, Kind{-7, 0}}) {
        SCOPED_TRACE(k.kind);
        manager->Init();
        // The first letter of a signature is the result and the rest are the arguments, so
        // "IIIFFFF" takes two ints and four floats. The last float comes back as rotation.y.
        const int32_t entry = call.Int("CreateZakoPopCar", "IIIFFFF", {k.kind, 99, 1.0f, 2.0f, 3.0f, 0.5f});
        ASSERT_EQ(entry, 0);
        const CmnObjEntry& e = manager->cmnObjs[0];
        EXPECT_EQ(e.kind, k.type);
        EXPECT_EQ(e.objectId, 0);
        EXPECT_EQ(e.spawnsLeft, 1);
        EXPECT_EQ(e.rotation.y, 0.5f);
        EXPECT_EQ(e.spawnRange, 0.0f);
        EXPECT_EQ(e.actorRange, 0.0f);
        if (k.type != 0) {
            // The slot number is used as an index just below, so a value of -1 has to end the test
            // here.
            ASSERT_NE(e.actorSlot, -1) << "spawned by the one pass the command runs";
            // The car is removed by hand before the next round's Init, so no round starts with the
            // previous car still in a slot.
            delete manager->actorSlots[e.actorSlot];
            manager->actorSlots[e.actorSlot] = nullptr;
        }
    }

    manager->Init();
    // Entry 2 and slot 3 differ on purpose of the lookup: a command that took the entry number for
    // a slot number would miss the car.
    ZakoPopCar* car = Spawned(2, 3, new ZakoPopCar(ZakoPopCar::kWagon));
    struct Speed {
        float given, speed, stopping;
    };
    // The distances fit a sum of the halved speed, lowered by 0.1 per step while it stays
    // positive. For 0.3 that is 0.15 + 0.05 = 0.2. A negative speed contributes its first term
    // alone, so -1.0 gives -0.5.
    for (const Speed& s : {Speed{0.3f, 0.15f, 0.2f}, Speed{-1.0f, -0.5f, -0.5f}, Speed{0.0f, 0.0f, 0.0f}}) {
        call.Int("SetCarSpeed", "IIF", {2, s.given});
        EXPECT_FLOAT_EQ(car->speed, s.speed) << s.given;
        EXPECT_NEAR(car->brakingDistance, s.stopping, 1e-6f) << s.given;
    }
    // Half of 3.0e38 is so large that taking 0.1 from a float of that size leaves it unchanged, so
    // a plain step-by-step sum would never end. FLT_MAX is the expected answer instead.
    call.Int("SetCarSpeed", "IIF", {2, 3.0e38f});
    EXPECT_EQ(car->brakingDistance, FLT_MAX) << "a speed beyond any stage still gives an answer";
    call.Int("SetCarSpeed", "IIF", {2, 2.0e4f});
    // This is the closed form of the same sum: 1.0e4 falling by 0.1 has about 100001 terms with a
    // mean of 5000, or roughly 5.0e8. The tolerance of 1.0e4 leaves room for float rounding along
    // the way.
    EXPECT_NEAR(car->brakingDistance, 1.0e4f * (1.0e4f / 0.1f + 1.0f) / 2.0f, 1.0e4f);

    EXPECT_EQ(call.Int("IsReachGoalZakoPopCar", "II", {2}), 0);
    // The flag is kept as 0 or 1, so the 5 given here is read back as 1.
    call.Int("SetCarAttackFlag", "III", {2, 5});
    EXPECT_EQ(car->attackFlag, 1);
    call.Int("SetDepartureZakoPopCar", "II", {2});
    EXPECT_EQ(call.Int("IsReachGoalZakoPopCar", "II", {2}), 1) << "without waypoints it has arrived at once";
    call.Int("AddZakoCarWayPoint", "IIFFF", {2, 4.0f, 5.0f, 6.0f});
    call.Int("AddZakoCarWayPoint", "IIFFF", {2, 7.0f, 8.0f, 9.0f});
    ASSERT_EQ(car->wayPoints.count, 2);
    EXPECT_EQ(car->wayPoints.capacity, 2) << "grown by exactly one each time";
    EXPECT_EQ(car->wayPoints[1].z, 9.0f);
    // The first departure ended at once for lack of points. Now that two exist, departing again
    // puts the car into its driving state.
    call.Int("SetDepartureZakoPopCar", "II", {2});
    EXPECT_EQ(car->state, ZakoPopCar::kDriving);
    EXPECT_EQ(call.Int("IsReachGoalZakoPopCar", "II", {1000}), 0);

    FakeZako* rider = Grunt(5, 6);
    // The arguments are the car's entry, the rider's entry and the door. One call changes both
    // actors: the rider learns its release and door, and the car opens that door.
    call.Int("GetOffZakoFromCar", "IIII", {2, 5, 4});
    EXPECT_EQ(rider->carRelease, 1);
    EXPECT_EQ(rider->carDoor, 4);
    EXPECT_TRUE(car->IsDoorOpen(4));
    // Clearing the flag first lets the next check tell a call that did nothing from one that set
    // it again.
    rider->carRelease = 0;
    call.Int("GetOffZakoFromCar", "IIII", {7, 5, 4});
    EXPECT_EQ(rider->carRelease, 0) << "no car in that entry";
}

TEST_F(ScriptEnemyCommands, TheProgramsCameraWorldAsksOnlyACarToGoOnceOutOfView)
{
    PlayScriptCameraWorld cameraWorld;
    // The camera world installed below is a local object, so the previous one has to be put back
    // before this test returns. The checks in between are all EXPECTs, which do not leave the
    // function early.
    ScriptCameraWorld* const previous = GetScriptCameraWorld();
    SetScriptCameraWorld(&cameraWorld);
    ZakoPopCar* car = Spawned(2, 3, new ZakoPopCar(ZakoPopCar::kFourDoor));
    Grunt(5, 6);
    call.Int("RequestDeleteZakoCarOutOfCamera", "II", {5});
    EXPECT_EQ(car->deleteOutOfCamera, 0) << "a grunt's entry asks nothing of the car";
    call.Int("RequestDeleteZakoCarOutOfCamera", "II", {2});
    EXPECT_EQ(car->deleteOutOfCamera, 1);
    SetScriptCameraWorld(previous);
}

TEST_F(ScriptEnemyCommands, EachWaypointModeEmptiesTheGruntsWaypointsTheFirstTimeItIsUsed)
{
    // Both modes share one waypoint list, so the order of calls decides which points survive. The
    // count goes to 2 with two lead points, back to 1 with the first after-pop point, and to 2
    // again with the second.
    FakeZako* grunt = Grunt(4, 5);
    call.Int("SetZakoLeadPcWayPointMove", "IIFFF", {4, 1.0f, 0.0f, 0.0f});
    call.Int("SetZakoLeadPcWayPointMove", "IIFFF", {4, 2.0f, 0.0f, 0.0f});
    EXPECT_EQ(grunt->wayPoints.count, 2);
    EXPECT_EQ(grunt->leadFlag, 1);
    call.Int("AddZakoWayPointAfterPop", "IIFFF", {4, 3.0f, 0.0f, 0.0f});
    ASSERT_EQ(grunt->wayPoints.count, 1) << "the other mode's first point starts afresh";
    EXPECT_EQ(grunt->wayPoints[0].x, 3.0f);
    EXPECT_EQ(grunt->popFlag, 1);
    call.Int("AddZakoWayPointAfterPop", "IIFFF", {4, 4.0f, 0.0f, 0.0f});
    EXPECT_EQ(grunt->wayPoints.count, 2);
    EXPECT_EQ(grunt->wayPoints[1].x, 4.0f);

    call.Int("SetZakoJumpOffPos", "IIFFF", {4, 7.0f, 8.0f, 9.0f});
    EXPECT_EQ(grunt->entranceTarget.y, 8.0f);

    // With no graph and no stage the goal is seen directly: the route is the goal alone.
    EXPECT_EQ(call.Int("SetZakoWayPointGoal", "IIFFF", {4, 30.0f, 0.0f, 40.0f}), 0);
    // Two after-pop points were still in the list, so a count of 1 also shows that setting a goal
    // replaces the old route instead of adding to it.
    ASSERT_EQ(grunt->wayPoints.count, 1);
    EXPECT_EQ(grunt->wayPoints[0].z, 40.0f);
    EXPECT_EQ(grunt->stateIndex, kZakoStateWayPointMove);

    grunt->hiddenInObject = 1;
    EXPECT_EQ(call.Int("ReleaseWaitOrderIdleZako", "II", {4}), 0);
    EXPECT_EQ(grunt->hiddenInObject, 0);
    // Entry 3 was never filled, and -1 and 1000 were never given to a grunt. The commands with a
    // checked result answer -1, and adding a waypoint merely has to return.
    for (int32_t missing : {3, -1, 1000}) {
        EXPECT_EQ(call.Int("SetZakoWayPointGoal", "IIFFF", {missing, 1.0f, 0.0f, 1.0f}), -1) << missing;
        EXPECT_EQ(call.Int("ReleaseWaitOrderIdleZako", "II", {missing}), -1) << missing;
        call.Int("AddZakoWayPointAfterPop", "IIFFF", {missing, 1.0f, 0.0f, 1.0f});
    }
}

TEST_F(ScriptEnemyCommands, AGruntBreaksTheStageObjectsItIsGivenAndWaitsInItsSyncObject)
{
    FakeZako* grunt = Grunt(4, 5);
    // These two actors live on the stack although they are entered in the slot table, which is why
    // their slots are cleared at the end of the test.
    RecordingActor box("box", Actor::kKindCommonObject);
    RecordingActor crate("crate", Actor::kKindCommonObject);
    for (auto [entry, slot, actor] : {std::tuple{10, 6, &box}, std::tuple{11, 7, &crate}}) {
        // Both entries carry object id 31, so the node name alone tells the box from the crate.
        manager->cmnObjs[entry].objectId = 31;
        manager->cmnObjs[entry].actorSlot = slot;
        manager->actorSlots[slot] = actor;
    }
    std::strcpy(manager->cmnObjs[10].nodeName, "A1");
    // "NULL" is ordinary text here, not a null pointer. It is matched like any other name and
    // finds the crate.
    std::strcpy(manager->cmnObjs[11].nodeName, "NULL");

    call.Int("AddRequestCmnObj2AttackPopCmnObjZako", "IIIT", {4, 31, "A1"});
    call.Int("AddRequestCmnObj2AttackPopCmnObjZako", "IIIT", {4, 31, "NULL"});
    call.Int("AddRequestCmnObj2AttackPopCmnObjZako", "IIIT", {4, 31, "B7"});
    ASSERT_EQ(grunt->breakList.count, 2) << "an unknown name adds nothing";
    EXPECT_EQ(grunt->breakList[0], &box);
    EXPECT_EQ(grunt->breakList[1], &crate);
    EXPECT_EQ(manager->cmnObjs[10].spawnMode, 1) << "named objects are made to appear";

    call.Int("SetPopZakoSyncCmnOBj", "IIIT", {4, 31, "NULL"});
    EXPECT_EQ(grunt->objectActor, &crate);
    EXPECT_EQ(grunt->breakSignal, 0);
    call.Int("StartAttackPopCmnObjZako", "II", {4});
    EXPECT_EQ(grunt->breakSignal, 1);
    // The fixture's destructor deletes what it finds in the slots, and deleting a stack object
    // would be undefined behaviour.
    manager->actorSlots[6] = manager->actorSlots[7] = nullptr;
}

TEST_F(ScriptEnemyCommands, PauseKillAndReleaseTakeTheEnemiesAndWaitForThoseNotReady)
{
    FakeZako* first = Grunt(1, 1);
    FakeZako* second = Grunt(2, 2);
    // The boss and the npc are never put in a slot, yet the boss is paused below. The pause
    // therefore reaches actors without going through the slot table, and their kind decides: 20 is
    // taken and 50 is left alone.
    RecordingActor boss("boss", 20);
    RecordingActor npc("npc", 50);
    EXPECT_EQ(call.Int("AllSearchPiyoZako", "I"), 0);
    // The stun flag and the stun timer are each set alone, since either one is enough for the
    // search to answer 1.
    second->stunFlag = 1;
    EXPECT_EQ(call.Int("AllSearchPiyoZako", "I"), 1) << "a dizzy grunt";
    second->stunFlag = 0;
    first->stunTimer = 300;
    EXPECT_EQ(call.Int("AllSearchPiyoZako", "I"), 1);
    first->stunTimer = 0;

    call.Int("PauseAllEnemy", "II", {1});
    EXPECT_NE(first->flags & kActorInactive, 0u);
    EXPECT_NE(boss.flags & kActorInactive, 0u);
    EXPECT_EQ(npc.flags & kActorInactive, 0u);
    call.Int("PauseAllEnemy", "II", {0});
    EXPECT_EQ(first->flags & kActorInactive, 0u);

    // The newest actor comes first in the list: the second grunt dies, then the held first one stops the
    // command until it is let go.
    second->flags |= kActorLockable;
    first->flags |= kActorHeld;
    EXPECT_EQ(call.Int("AllEnemyDie", "I"), 0) << "the held grunt cannot go yet";
    EXPECT_EQ(second->lifeState, 3);
    EXPECT_EQ(second->life, 0.0f);
    EXPECT_EQ(second->flags & kActorLockable, 0u);
    EXPECT_NE(second->flags & kActorNoKillStat, 0u);
    EXPECT_NE(second->flags & kActorNoCmnObjBookkeeping, 0u);
    EXPECT_NE(first->lifeState, 3);
    first->flags &= ~kActorHeld;
    // The bit is set between the two calls, so the second grunt died with the bookkeeping mark and
    // the first one dies without it.
    manager->flags |= 2;
    EXPECT_EQ(call.Int("AllEnemyDie", "I"), 1);
    EXPECT_EQ(first->lifeState, 3);
    EXPECT_EQ(first->flags & kActorNoCmnObjBookkeeping, 0u) << "battle-event bit 1 keeps the mark off";
    EXPECT_EQ(boss.lifeState, 0) << "only grunts";

    // The release asks the slot actors to unload; one that refuses keeps every actor.
    FakeActor* unloading = Spawned(3, 3, ActorManagerFixture::world.Join(6));
    unloading->unloadAgrees = false;
    // A release works in two parts. The entries are freed even when an actor refuses to unload,
    // while the slots keep all their actors until a later call finds them ready.
    call.Int("ReleaseAllEnemy", "I");
    EXPECT_EQ(manager->cmnObjs[1].objectId, -1) << "the enemies' entries go at once";
    EXPECT_EQ(manager->actorSlots[1], first);
    EXPECT_EQ(manager->actorSlots[3], unloading);
    unloading->unloadAgrees = true;
    // Both grunts are marked finished before the second release. From that call on, the actors may
    // be gone, so the test no longer reads through their pointers and uses the last one just to
    // ask whether it was deleted.
    first->finished = second->finished = 1;
    call.Int("ReleaseAllEnemy", "I");
    EXPECT_EQ(manager->actorSlots[3], nullptr);
    EXPECT_TRUE(ActorManagerFixture::world.WasDeleted(unloading));
}

} // namespace
