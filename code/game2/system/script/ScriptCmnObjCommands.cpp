// The common-object commands: scripts register the stage's props, boxes and switches in the actor
// manager's common-object table, choose how they appear, let the player lock on to or hit them, damage
// them, give them the plane they break along, and read a switch. Objects are named by object number and
// stage name (at most 15 characters) or by entry number; a name or number that names nothing does nothing.
#include <cmath>

#include "game2/actor/CommonCharacter.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptActorAccess.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

constexpr float kObj095Range = 500.0f;
constexpr float kScriptLockOnRange = 10000.0f;
// Flag bits: the player may lock on (first word); takes no damage, lock-on set by script (second word).
constexpr uint32_t kNoDamageBit = kActor2Destroyed;
constexpr uint32_t kScriptLockOnBit = kActor2SeenThroughWalls;
constexpr int32_t kSwitchMaterial = 70;

struct CmnObjStageName {
    CmnObjStageName(const ScriptCallContext& call, uint32_t arg) { call.CopyArgText(arg, text, sizeof text); }
    char text[kScriptStageNameBytes] = {};
};

CommonCharacter* AsCommonObject(Actor* actor)
{
    return dynamic_cast<CommonCharacter*>(actor);
}

// Registered here rather than by the manager: the entry's type stays as the reset left it and its
// no-collision byte as its last registration left it.
bool SetObj095(ScriptCallContext& call)
{
    ActorManager* manager = ScriptActors();
    if (manager == nullptr)
        return true;
    int32_t index = -1;
    for (int32_t i = 0; i < manager->cmnObjCapacity && index < 0; ++i) {
        if (manager->cmnObjs[i].objectId == -1)
            index = i;
    }
    call.SetResultInt32(index);
    if (index < 0)
        return true;
    CmnObjEntry& entry = manager->cmnObjs[index];
    entry.objectId = call.ArgInt32(0);
    entry.actorSlot = -1;
    entry.spawnsLeft = 1;
    entry.respawnDelay = 0;
    entry.position = ScriptArgVec3(call, 1);
    entry.rotation = {0.0f, call.ArgFloat(4), 0.0f};
    entry.spawnMode = 1;
    entry.spawnFlag = 1;
    entry.spawnStyle = 0;
    entry.spawnRange = kObj095Range;
    entry.actorRange = kObj095Range;
    entry.eventBit = call.ArgInt32(5);
    entry.extra = call.ArgInt32(6);
    entry.motionParam = -1;
    ++manager->registeredCount;
    return true;
}

// The stage-object rules of the manager apply (a picked-up pickup is refused).
bool SetCmnObjInitDat(ScriptCallContext& call)
{
    ActorManager* manager = ScriptActors();
    if (manager == nullptr)
        return true;
    const int32_t appear = call.ArgInt32(5);
    const int32_t index =
        manager->AddStageCmnObj(call.ArgInt32(0), ScriptArgVec3(call, 1), {0.0f, call.ArgFloat(4), 0.0f},
                                call.ArgInt32(6) != 0 ? 1 : 0, "NULL", nullptr, call.ArgInt32(7), call.ArgInt32(8));
    if (index >= 0) {
        manager->cmnObjs[index].spawnMode = appear;
        if (appear == 1)
            manager->cmnObjs[index].spawnFlag = 1;
    }
    call.SetResultInt32(index);
    return true;
}

bool SetCmnObjPopType(ScriptCallContext& call)
{
    if (ActorManager* manager = ScriptActors()) {
        const CmnObjStageName name(call, 1);
        manager->SetCmnObjMode(manager->FindCmnObjIndex(call.ArgInt32(0), name.text), call.ArgInt32(2));
    }
    call.SetResultInt32(1);
    return true;
}

// Only an object already spawned; it is then seen from anywhere.
bool SetCmnObjEnableLockOn(ScriptCallContext& call)
{
    const CmnObjStageName name(call, 2);
    Actor* object = ScriptFindCmnObj(call.ArgInt32(1), name.text);
    if (object == nullptr)
        return true;
    object->lockOnRange = object->lockOnHeightAbove = object->lockOnHeightBelow = kScriptLockOnRange;
    object->flags2 |= kScriptLockOnBit;
    if (call.ArgInt32(0) != 0)
        object->flags |= kActorLockable;
    else
        object->flags &= ~kActorLockable;
    return true;
}

bool SetCmnObjEnableAttack(ScriptCallContext& call)
{
    const CmnObjStageName name(call, 2);
    Actor* object = ScriptSpawnCmnObj(call.ArgInt32(1), name.text);
    if (object == nullptr)
        return true;
    if (call.ArgInt32(0) == 0)
        object->flags2 |= kNoDamageBit;
    else
        object->flags2 &= ~kNoDamageBit;
    return true;
}

// The damage lands even on an object that refuses hits; its refusal comes back afterwards, except that an
// object the hit broke keeps refusing, so that it is not broken (and its drops given) a second time.
bool SetDamageCmnObjByRot(ScriptCallContext& call)
{
    const CmnObjStageName name(call, 1);
    CommonCharacter* object = AsCommonObject(ScriptSpawnCmnObj(call.ArgInt32(0), name.text));
    if (object == nullptr)
        return true;
    const uint32_t refused = object->flags2 & kNoDamageBit;
    const bool brokenBefore = object->motionId == CommonCharacter::kDestroyedMotion;
    object->flags2 &= ~kNoDamageBit;
    object->ReceiveHit(call.ArgFloat(2), -1, -1, -1, call.ArgFloat(3), 0, {0.0f, 0.0f, 0.0f}, false, nullptr,
                       call.ArgFloat(4));
    const bool brokenNow = !brokenBefore && object->motionId == CommonCharacter::kDestroyedMotion;
    object->flags2 = (object->flags2 & ~kNoDamageBit) | refused | (brokenNow ? kNoDamageBit : 0u);
    return true;
}

// The plane through (px, py, pz) with the normal (dx, dy, dz), which is made unit; a normal without length
// sets no plane.
bool SetBreakCmnObjGround(ScriptCallContext& call)
{
    const int32_t entry = call.ArgInt32(0);
    if (entry == -1)
        return true;
    CommonCharacter* object = AsCommonObject(ScriptSpawnEntry(entry));
    const Vec3 point = ScriptArgVec3(call, 1);
    const Vec3 normal = ScriptArgVec3(call, 4);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (object == nullptr || !(length > 0.0f) || !std::isfinite(length))
        return true;
    const Vec3 unit = {normal.x / length, normal.y / length, normal.z / length};
    object->breakDirection = {unit.x, unit.y, unit.z, unit.x * point.x + unit.y * point.y + unit.z * point.z};
    object->useBreakDirection = 1;
    call.SetResultInt32(1);
    return true;
}

// While the player is held by a hit, nothing is spawned and the switch reads 0.
bool GetCmnObjSwitchFlag(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    if (MainTask::current != nullptr && player != nullptr && player->enemyHitsIgnored != 0)
        return true;
    const CmnObjStageName name(call, 1);
    const CommonCharacter* object = AsCommonObject(ScriptSpawnCmnObj(call.ArgInt32(0), name.text));
    call.SetResultInt32(object != nullptr && object->material == kSwitchMaterial &&
                                object->motionId == CommonCharacter::kDestroyedMotion
                            ? 1
                            : 0);
    return true;
}

constexpr uint8_t kObj095[] = {I, F, F, F, F, I, I};
constexpr uint8_t kInitDat[] = {I, F, F, F, F, I, I, I, I};
constexpr uint8_t kPopType[] = {I, S, I};
constexpr uint8_t kSwitchOfObject[] = {I, I, S};
constexpr uint8_t kDamageByRot[] = {I, S, F, F, F};
constexpr uint8_t kBreakGround[] = {I, F, F, F, F, F, F};
constexpr uint8_t kCmnObjNameArgs[] = {I, S};

constexpr ScriptCommandInfo kCmnObjRows[] = {
    {I, 7, "SetObj095", kObj095, SetObj095},
    {I, 5, "SetDamageCmnObjByRot", kDamageByRot, SetDamageCmnObjByRot},
    {I, 9, "SetCmnObjInitDat", kInitDat, SetCmnObjInitDat},
    {I, 7, "SetBreakCmnObjGround", kBreakGround, SetBreakCmnObjGround},
    {I, 3, "SetCmnObjEnableLockOn", kSwitchOfObject, SetCmnObjEnableLockOn},
    {I, 3, "SetCmnObjEnableAttack", kSwitchOfObject, SetCmnObjEnableAttack},
    {I, 2, "GetCmnObjSwitchFlag", kCmnObjNameArgs, GetCmnObjSwitchFlag},
    {I, 3, "SetCmnObjPopType", kPopType, SetCmnObjPopType},
};

} // namespace

ScriptCommandRows ScriptCmnObjCommands()
{
    return kCmnObjRows;
}
