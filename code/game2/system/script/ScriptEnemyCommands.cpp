// The enemy commands: scripts ask whether enemies exist, are hurt, dizzy or locked on to, pause, kill and
// release them all, send a grunt along a path or give it waypoints, and drive the enemy delivery cars that
// bring grunts in. Grunts and cars are named by their common-object entry; a number outside the table, an
// entry without an actor or an actor of another class does nothing (the rows that fail say so).
#include "game2/actor/ActorList.h"
#include "game2/enemy/NavPath.h"
#include "game2/enemy/Zako.h"
#include "game2/enemy/ZakoPopCar.h"
#include "game2/player/Player.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/script/ScriptActorAccess.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

// The battle-event bits: a charged attack damaged an enemy; the kill command keeps its victims' death
// unmarked while bit 1 is set.
constexpr uint32_t kChargedHitEventBit = 1u << 3;
constexpr uint32_t kQuietKillEventBit = 1u << 1;
constexpr int32_t kDeadState = 3;
// The action of a grunt hit while already down: it does not count as hurt.
constexpr int32_t kDownedHitAction = 119;
// A planned route is tested this far above the ground.
constexpr float kRouteTestHeight = 5.0f;
constexpr int32_t kWagonKind = 0;
constexpr int32_t kFourDoorKind = 1;
constexpr int32_t kWagonType = 41;
constexpr int32_t kFourDoorType = 40;

int32_t EnemyTruth(bool value)
{
    return value ? 1 : 0;
}

Zako* EntryGrunt(int32_t entry)
{
    return dynamic_cast<Zako*>(ScriptEntryActor(entry));
}

Zako* SpawnedGrunt(int32_t entry)
{
    return dynamic_cast<Zako*>(ScriptSpawnEntry(entry));
}

ZakoPopCar* EntryCar(int32_t entry)
{
    return dynamic_cast<ZakoPopCar*>(ScriptEntryActor(entry));
}

// A grunt may be taken off at once: nothing of its death still runs (a thrown head in flight, the cut
// body) and the player does not hold it.
bool ReadyToRemove(const Zako& grunt)
{
    if ((grunt.flags & kActorHeld) != 0)
        return false;
    if (grunt.headModel != nullptr && grunt.headLanded == 0)
        return false;
    return !grunt.cutBodyTask.IsValid();
}

// --- queries ---

// Outside quiet play every check passes, so a script waiting for the enemies to go does not end early.
bool CheckExistEnemy(ScriptCallContext& call)
{
    const ActorManager* manager = ScriptActors();
    bool exists = !IsPlayReady(true);
    if (!exists && manager != nullptr) {
        for (const CmnObjEntry& entry : manager->cmnObjs)
            exists = exists || (entry.objectId != -1 && IsGruntOrBossKind(entry.kind));
    }
    call.SetResultInt32(EnemyTruth(exists));
    return true;
}

bool CheckDamageEnemy(ScriptCallContext& call)
{
    int32_t hurt = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr && hurt == 0; actor = ActorList::Next(actor)) {
        if (Actor::IsGruntKind(actor->kind) && actor->lifeState != 0 && actor->IsRecoveryMotion() &&
            actor->motionId != kDownedHitAction)
            hurt = 1;
    }
    call.SetResultInt32(hurt);
    return true;
}

bool CheckTameDamageEnemy(ScriptCallContext& call)
{
    const ActorManager* manager = ScriptActors();
    call.SetResultInt32(EnemyTruth(manager != nullptr && (manager->flags & kChargedHitEventBit) != 0));
    return true;
}

// The player's own lock-on point (its embedded target for free aiming) is no enemy.
bool CheckEnemyLockOn(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    call.SetResultInt32(EnemyTruth(player->lockTarget != nullptr && !player->IsLockedOnDummy()));
    return true;
}

bool AllSearchPiyoZako(ScriptCallContext& call)
{
    int32_t dizzy = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr && dizzy == 0; actor = ActorList::Next(actor)) {
        const Zako* grunt = dynamic_cast<const Zako*>(actor);
        if (grunt != nullptr && (grunt->stunTimer != 0 || grunt->stunFlag != 0))
            dizzy = 1;
    }
    call.SetResultInt32(dizzy);
    return true;
}

bool IsReachGoalZakoPopCar(ScriptCallContext& call)
{
    const ZakoPopCar* car = EntryCar(call.ArgInt32(0));
    call.SetResultInt32(EnemyTruth(car != nullptr && car->HasReachedGoal()));
    return true;
}

// --- mass actions ---

bool PauseAllEnemy(ScriptCallContext& call)
{
    const bool on = call.ArgInt32(0) != 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!IsGruntOrBossKind(actor->kind))
            continue;
        if (on)
            actor->flags |= kActorInactive;
        else
            actor->flags &= ~kActorInactive;
    }
    return true;
}

// Polled: deletes nothing until every enemy has agreed to unload.
bool ReleaseAllEnemy(ScriptCallContext&)
{
    if (ActorManager* manager = ScriptActors())
        manager->ReleaseAllEnemies();
    return true;
}

// Stops at the first grunt that cannot go yet (those before it are already dead) and answers 0; the script
// asks again on a later frame.
bool AllEnemyDie(ScriptCallContext& call)
{
    const ActorManager* manager = ScriptActors();
    if (manager == nullptr)
        return true;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = dynamic_cast<Zako*>(actor);
        if (grunt == nullptr || grunt->lifeState == kDeadState)
            continue;
        if (!ReadyToRemove(*grunt))
            return true;
        grunt->life = 0.0f;
        grunt->lifeState = kDeadState;
        grunt->flags &= ~kActorLockable;
        grunt->flags |= kActorNoKillStat;
        if ((manager->flags & kQuietKillEventBit) == 0)
            grunt->flags |= kActorNoCmnObjBookkeeping;
    }
    call.SetResultInt32(1);
    return true;
}

// --- a grunt's path ---

// Every leg from the grunt along the route is clear of the stage.
bool RouteClear(const Zako& grunt, const Vec3* route, int32_t lastIndex)
{
    Vec3 from = grunt.position;
    for (int32_t i = 0; i <= lastIndex; ++i) {
        if (TestLineAgainstStageWithoutBodies(from, route[i], false, false, nullptr, kRouteTestHeight))
            return false;
        from = route[i];
    }
    return true;
}

bool SetZakoWayPointGoal(ScriptCallContext& call)
{
    Zako* grunt = EntryGrunt(call.ArgInt32(0));
    if (grunt == nullptr)
        return false;
    int32_t lastIndex = 0;
    const Vec3* route =
        grunt->navPath != nullptr ? grunt->navPath->FindPath(grunt->position, ScriptArgVec3(call, 1), &lastIndex)
                                  : nullptr;
    if (route == nullptr || lastIndex < 0 || !RouteClear(*grunt, route, lastIndex))
        return true;
    if (!grunt->wayPoints.Reserve(lastIndex + 1, "STLWPA"))
        return true;
    grunt->wayPoints.count = 0;
    for (int32_t i = 0; i <= lastIndex; ++i) {
        Vec3 point = route[i];
        grunt->wayPoints.Append(std::move(point));
    }
    grunt->wayPointIndex = 0;
    grunt->framesNearPoint = 0;
    grunt->stuck = 0;
    grunt->ChangeState(kZakoStateWayPointMove);
    return true;
}

bool ReleaseWaitOrderIdleZako(ScriptCallContext& call)
{
    Zako* grunt = EntryGrunt(call.ArgInt32(0));
    if (grunt == nullptr)
        return false;
    grunt->hiddenInObject = 0;
    return true;
}

// The first point given in a mode starts the grunt's waypoints afresh; each mode keeps its own byte.
template <uint8_t Zako::*Mode>
bool AddModeWayPoint(ScriptCallContext& call)
{
    Zako* grunt = SpawnedGrunt(call.ArgInt32(0));
    if (grunt == nullptr)
        return true;
    if (grunt->*Mode == 0) {
        grunt->ClearWayPoints();
        grunt->*Mode = 1;
    }
    grunt->AddWayPoint(ScriptArgVec3(call, 1));
    return true;
}

bool SetZakoJumpOffPos(ScriptCallContext& call)
{
    if (Zako* grunt = SpawnedGrunt(call.ArgInt32(0)))
        grunt->entranceTarget = ScriptArgVec3(call, 1);
    return true;
}

// --- enemy cars ---

bool CreateZakoPopCar(ScriptCallContext& call)
{
    ActorManager* manager = ScriptActors();
    if (manager == nullptr)
        return true;
    const int32_t kind = call.ArgInt32(0);
    const int32_t type = kind == kWagonKind ? kWagonType : kind == kFourDoorKind ? kFourDoorType : 0;
    const int32_t entry = manager->AddCmnObjWithRange(0, type, 1, ScriptArgVec3(call, 2),
                                                      {0.0f, call.ArgFloat(5), 0.0f}, 1, 0, 0.0f, 0.0f);
    manager->UpdateCmnObjs();
    call.SetResultInt32(entry);
    return true;
}

bool AddZakoCarWayPoint(ScriptCallContext& call)
{
    if (ZakoPopCar* car = EntryCar(call.ArgInt32(0)))
        car->AddWayPoint(ScriptArgVec3(call, 1));
    return true;
}

bool SetDepartureZakoPopCar(ScriptCallContext& call)
{
    if (ZakoPopCar* car = EntryCar(call.ArgInt32(0)))
        car->Depart();
    return true;
}

// The script's speed is twice the car's per-frame speed.
bool SetCarSpeed(ScriptCallContext& call)
{
    if (ZakoPopCar* car = EntryCar(call.ArgInt32(0)))
        car->SetSpeed(call.ArgFloat(1) / 2.0f);
    return true;
}

bool SetCarAttackFlag(ScriptCallContext& call)
{
    if (ZakoPopCar* car = EntryCar(call.ArgInt32(0)))
        car->SetAttackFlag(call.ArgInt32(1));
    return true;
}

bool GetOffZakoFromCar(ScriptCallContext& call)
{
    ZakoPopCar* car = EntryCar(call.ArgInt32(0));
    if (car == nullptr)
        return true;
    if (Zako* grunt = SpawnedGrunt(call.ArgInt32(1)))
        car->LetGruntOff(*grunt, call.ArgInt32(2));
    return true;
}

// --- stage objects a grunt breaks on its way in, or waits in ---

bool AddRequestCmnObj2AttackPopCmnObjZako(ScriptCallContext& call)
{
    Zako* grunt = SpawnedGrunt(call.ArgInt32(0));
    if (grunt == nullptr)
        return true;
    char stageName[kScriptStageNameBytes] = {};
    call.CopyArgText(2, stageName, sizeof stageName);
    Actor* object = ScriptSpawnCmnObj(call.ArgInt32(1), stageName);
    if (object != nullptr && grunt->breakList.Reserve(grunt->breakList.count + 1, "ZkAtPop"))
        grunt->breakList.Append(std::move(object));
    return true;
}

bool SetPopZakoSyncCmnOBj(ScriptCallContext& call)
{
    Zako* grunt = SpawnedGrunt(call.ArgInt32(0));
    if (grunt == nullptr)
        return true;
    char stageName[kScriptStageNameBytes] = {};
    call.CopyArgText(2, stageName, sizeof stageName);
    grunt->objectActor = ScriptSpawnCmnObj(call.ArgInt32(1), stageName);
    return true;
}

bool StartAttackPopCmnObjZako(ScriptCallContext& call)
{
    if (Zako* grunt = EntryGrunt(call.ArgInt32(0)))
        grunt->breakSignal = 1;
    return true;
}

bool EnemyAiIgnored(ScriptCallContext&)
{
    return true;
}

constexpr uint8_t kCarSpeedArgs[] = {I, F};
constexpr uint8_t kEnemyPointArgs[] = {I, F, F, F};
constexpr uint8_t kPopCarArgs[] = {I, I, F, F, F, F};
constexpr uint8_t kPopObjectArgs[] = {I, I, S};

constexpr ScriptCommandInfo kEnemyRows[] = {
    {I, 0, "CheckExistEnemy", nullptr, CheckExistEnemy},
    {I, 0, "CheckDamageEnemy", nullptr, CheckDamageEnemy},
    {I, 0, "CheckTameDamageEnemy", nullptr, CheckTameDamageEnemy},
    {I, 0, "CheckEnemyLockOn", nullptr, CheckEnemyLockOn},
    {I, 0, "AllSearchPiyoZako", nullptr, AllSearchPiyoZako},
    {I, 0, "AllEnemyDie", nullptr, AllEnemyDie},
    {I, 1, "ZakoAiKyouseiUpGuard", kOneInt, EnemyAiIgnored},
    {I, 1, "SetIkasamaThrowDownCount", kOneInt, EnemyAiIgnored},
    {I, 1, "SetKyouseiGuardOnly", kOneInt, EnemyAiIgnored},
    {I, 1, "ZakoAiKyouseiDownGuard", kOneInt, EnemyAiIgnored},
    {I, 1, "ZakoAiKyouseiRash", kOneInt, EnemyAiIgnored},
    {I, 1, "SetIkasamaTsubazeriai", kOneInt, EnemyAiIgnored},
    {I, 4, "SetZakoWayPointGoal", kEnemyPointArgs, SetZakoWayPointGoal},
    {I, 1, "ReleaseWaitOrderIdleZako", kOneInt, ReleaseWaitOrderIdleZako},
    {I, 6, "CreateZakoPopCar", kPopCarArgs, CreateZakoPopCar},
    {I, 4, "AddZakoCarWayPoint", kEnemyPointArgs, AddZakoCarWayPoint},
    {I, 1, "SetDepartureZakoPopCar", kOneInt, SetDepartureZakoPopCar},
    {I, 1, "IsReachGoalZakoPopCar", kOneInt, IsReachGoalZakoPopCar},
    {I, 3, "GetOffZakoFromCar", kThreeInts, GetOffZakoFromCar},
    {I, 2, "SetCarAttackFlag", kTwoInts, SetCarAttackFlag},
    {I, 2, "SetCarSpeed", kCarSpeedArgs, SetCarSpeed},
    {I, 4, "SetZakoLeadPcWayPointMove", kEnemyPointArgs, AddModeWayPoint<&Zako::leadFlag>},
    {I, 4, "AddZakoWayPointAfterPop", kEnemyPointArgs, AddModeWayPoint<&Zako::popFlag>},
    {I, 4, "SetZakoJumpOffPos", kEnemyPointArgs, SetZakoJumpOffPos},
    {I, 3, "AddRequestCmnObj2AttackPopCmnObjZako", kPopObjectArgs, AddRequestCmnObj2AttackPopCmnObjZako},
    {I, 3, "SetPopZakoSyncCmnOBj", kPopObjectArgs, SetPopZakoSyncCmnOBj},
    {I, 1, "StartAttackPopCmnObjZako", kOneInt, StartAttackPopCmnObjZako},
    {I, 0, "ReleaseAllEnemy", nullptr, ReleaseAllEnemy},
    {I, 1, "PauseAllEnemy", kOneInt, PauseAllEnemy},
};

} // namespace

ScriptCommandRows ScriptEnemyCommands()
{
    return kEnemyRows;
}
