// The player commands that force motions on it, switch its special walks, hang script models on its nodes
// and change its equipment. The player is the actor manager's; without one a command does nothing (and the
// two walk commands fail the call). Motion numbers and item codes come from scripts: a motion slot outside
// the script's table, or an item without a slot, does nothing.
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"

namespace {

constexpr uint8_t I = kScriptInt32;
constexpr uint8_t F = kScriptFloat;
constexpr uint8_t S = kScriptString;

constexpr int32_t kBladeSwitchMotion = 34;
constexpr int32_t kNodeNameBytes = 16;
// The items the last battle equips after its blade, in this order.
constexpr int32_t kLastBattleParts[] = {1037, 2071, 7332, 4140, 5174, 3106};
constexpr int32_t kLastBattleBlade = 1;

Player* ThePlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

Motion* SlotMotion(const ScriptInstance* instance, int32_t n)
{
    if (instance == nullptr || n < 0 || n >= int32_t(ScriptInstance::kMotionSlots))
        return nullptr;
    return instance->motions[n];
}

ScriptInstance* CallingScript()
{
    return ScriptInstance::FindById(CurrentScriptId);
}

// The stage's event script, whose slots hold the stage's event motions; only while the caller exists.
ScriptInstance* StageEventScript()
{
    const StageManager* stage = StageManager::Instance();
    if (CallingScript() == nullptr || stage == nullptr)
        return nullptr;
    return ScriptInstance::FindById(stage->eventScriptId);
}

// The blend argument is declared a float but read as an integer: 0.5 blends as 0.
float IntegerBlend(const ScriptCallContext& call)
{
    return float(call.ArgInt32(3));
}

void ForceMotion(const ScriptCallContext& call, ScriptInstance* from, bool withParams)
{
    Player* player = ThePlayer();
    Motion* motion = SlotMotion(from, call.ArgInt32(0));
    if (player == nullptr || motion == nullptr)
        return;
    const int32_t frame = withParams ? call.ArgInt32(2) : 0;
    const float blend = withParams ? IntegerBlend(call) : 1.0f;
    player->PlayEventMotion(motion, call.ArgInt32(1) != 0, frame, false, blend);
}

bool SetPcMotion(ScriptCallContext& call)
{
    ForceMotion(call, CallingScript(), false);
    return true;
}

bool SetPcMotionParam(ScriptCallContext& call)
{
    ForceMotion(call, CallingScript(), true);
    return true;
}

bool SetPcMotionBgResource(ScriptCallContext& call)
{
    ForceMotion(call, StageEventScript(), false);
    return true;
}

bool SetPcMotionParamBgResource(ScriptCallContext& call)
{
    ForceMotion(call, StageEventScript(), true);
    return true;
}

bool ClearPcMotion(ScriptCallContext&)
{
    if (Player* player = ThePlayer())
        player->ClearEventMotion(false);
    return true;
}

bool SetHugWalk(ScriptCallContext& call)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return false;
    player->SetHugWalk(call.ArgInt32(0) != 0);
    return true;
}

bool SetElectroShockWalk(ScriptCallContext& call)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return false;
    player->SetElectroShockWalk(call.ArgInt32(0) != 0);
    return true;
}

bool GetPcSwingCount(ScriptCallContext& call)
{
    if (const Player* player = ThePlayer())
        call.SetResultInt32(player->swingCount);
    return true;
}

bool ClearPcSwingCount(ScriptCallContext&)
{
    if (Player* player = ThePlayer())
        player->swingCount = 0;
    return true;
}

bool SetModelPcAttach(ScriptCallContext& call)
{
    Player* player = ThePlayer();
    if (player == nullptr || ScriptInstance::FindById(call.ArgInt32(0) != 0 ? call.ArgInt32(0) : CurrentScriptId) == nullptr)
        return true;
    ScriptModelObject* object = FindScriptModel(call.ArgInt32(1));
    if (object == nullptr || object->state != kScriptModelOwn || object->model == nullptr)
        return true;
    char node[kNodeNameBytes] = {};
    call.CopyArgText(2, node, sizeof node);
    player->AttachModelToNode(object->model, node);
    return true;
}

bool SetModelPcDetach(ScriptCallContext& call)
{
    Player* player = ThePlayer();
    if (player == nullptr)
        return true;
    char node[kNodeNameBytes] = {};
    call.CopyArgText(1, node, sizeof node);
    player->AttachModelToNode(nullptr, node);
    return true;
}

bool SetEquipItem(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    Player* player = ThePlayer();
    const int32_t item = call.ArgInt32(0);
    if (player == nullptr || !player->SetEquipItem(item, false, false))
        return true;
    player->equipmentChanged = 1;
    // A blade taken in hand shows in the empty-handed step of a blade switch.
    const bool blade = item >= 0 && item <= 3;
    if (player->IsActive() && player->motionId != kBladeSwitchMotion && (blade || call.ArgCount() == 0))
        player->PlayMotion(kBladeSwitchMotion, true, 0, true, 1.0f);
    return true;
}

bool AddEquipItem2Locker(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    Player* player = ThePlayer();
    const int32_t item = call.ArgInt32(0);
    if (player != nullptr && item != -1)
        player->AddItemToLocker(item);
    return true;
}

bool ControlDispWestWeapons(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    if (Player* player = ThePlayer())
        player->UpdateWeaponRackNodes();
    return true;
}

bool SetUpLastBattleEquip(ScriptCallContext& call)
{
    Player* player = ThePlayer();
    if (player == nullptr) {
        call.SetResultInt32(0);
        return true;
    }
    if (player->equipSlots[0].itemCode == kLastBattleBlade || player->HasLockerItem(kLastBattleBlade))
        player->SetEquipItem(kLastBattleBlade, false, false);
    for (int32_t item : kLastBattleParts)
        player->SetEquipItem(item, false, false);
    call.SetResultInt32(1);
    return true;
}

bool IsSetUpLastBattleEquip(ScriptCallContext& call)
{
    Player* player = ThePlayer();
    call.SetResultInt32(player != nullptr && player->IsEquipmentReady() ? 1 : 0);
    return true;
}

constexpr uint8_t kOneInt[] = {I};
constexpr uint8_t kTwoInts[] = {I, I};
constexpr uint8_t kMotionParams[] = {I, I, I, F};
constexpr uint8_t kAttach[] = {I, I, S, I, S};
constexpr uint8_t kDetach[] = {I, S, S};

constexpr ScriptCommandInfo kRows[] = {
    {I, 2, "SetPcMotion", kTwoInts, SetPcMotion},
    {I, 4, "SetPcMotionParam", kMotionParams, SetPcMotionParam},
    {I, 2, "SetPcMotionBgResource", kTwoInts, SetPcMotionBgResource},
    {I, 4, "SetPcMotionParamBgResource", kMotionParams, SetPcMotionParamBgResource},
    {I, 1, "ClearPcMotion", kOneInt, ClearPcMotion},
    {I, 1, "SetHugWalk", kOneInt, SetHugWalk},
    {I, 1, "SetElectroShockWalk", kOneInt, SetElectroShockWalk},
    {I, 0, "GetPcSwingCount", nullptr, GetPcSwingCount},
    {I, 0, "ClearPcSwingCount", nullptr, ClearPcSwingCount},
    {I, 5, "SetModelPcAttach", kAttach, SetModelPcAttach},
    {I, 3, "SetModelPcDetach", kDetach, SetModelPcDetach},
    {I, 1, "SetEquipItem", kOneInt, SetEquipItem},
    {I, 1, "AddEquipItem2Locker", kOneInt, AddEquipItem2Locker},
    {I, 0, "ControlDispWestWeapons", nullptr, ControlDispWestWeapons},
    {I, 0, "SetUpLastBattleEquip", nullptr, SetUpLastBattleEquip},
    {I, 0, "IsSetUpLastBattleEquip", nullptr, IsSetUpLastBattleEquip},
};

} // namespace

ScriptCommandRows ScriptPlayerCommands()
{
    return kRows;
}
