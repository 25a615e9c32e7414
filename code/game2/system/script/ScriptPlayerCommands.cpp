// The player commands that force motions on it, switch its special walks, hang script models on its nodes
// and change its equipment. The player is the actor manager's; without one a command does nothing (and the
// two walk commands fail the call). Motion numbers and item codes come from scripts: a motion slot outside
// the script's table, or an item without a slot, does nothing.
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptModelObject.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

// SetEquipItem both plays this motion and tests for it, so that a blade switch already under way
// is not started again.
constexpr int32_t kBladeSwitchMotion = 34;
constexpr int32_t kNodeNameBytes = 16;
// The default item of every slot but the blade, in the order they are equipped (the last battle equips them
// after its blade too).
constexpr int32_t kDefaultParts[] = {1037, 2071, 7332, 4140, 5174, 3106};
constexpr int32_t kDefaultBlade = 0;
constexpr int32_t kLastBattleBlade = 1;

// The blend argument is declared a float but read as an integer: 0.5 blends as 0.
float IntegerBlend(const ScriptCallContext& call)
{
    return float(call.ArgInt32(3));
}

// Shared body of the four motion commands. The caller picks whose motion slots are searched
// through from, which may be null, since the slot lookup then gives null and nothing plays.
// Argument 0 is the slot and argument 1 a flag passed on to the player.
void ForceMotion(const ScriptCallContext& call, ScriptInstance* from, bool withParams)
{
    Player* player = ScriptPlayer();
    Motion* motion = ScriptSlotMotion(from, call.ArgInt32(0));
    if (player == nullptr || motion == nullptr)
        return;
    // Arguments 2 and 3 are read only for the commands that declare them; the two-argument forms
    // use frame 0 and a blend of 1.0.
    const int32_t frame = withParams ? call.ArgInt32(2) : 0;
    const float blend = withParams ? IntegerBlend(call) : 1.0f;
    player->PlayEventMotion(motion, call.ArgInt32(1) != 0, frame, false, blend);
}

bool SetPcMotion(ScriptCallContext& call)
{
    ForceMotion(call, ScriptCaller(), false);
    return true;
}

bool SetPcMotionParam(ScriptCallContext& call)
{
    ForceMotion(call, ScriptCaller(), true);
    return true;
}

bool SetPcMotionBgResource(ScriptCallContext& call)
{
    // The slot number indexes the stage event script's motions here, not the caller's, so the same
    // number can name a different motion than in SetPcMotion.
    ForceMotion(call, ScriptStageEventInstance(), false);
    return true;
}

bool SetPcMotionParamBgResource(ScriptCallContext& call)
{
    ForceMotion(call, ScriptStageEventInstance(), true);
    return true;
}

bool ClearPcMotion(ScriptCallContext&)
{
    if (Player* player = ScriptPlayer())
        player->ClearEventMotion(false);
    return true;
}

bool SetHugWalk(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    player->SetHugWalk(call.ArgInt32(0) != 0);
    return true;
}

bool SetElectroShockWalk(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    player->SetElectroShockWalk(call.ArgInt32(0) != 0);
    return true;
}

bool GetPcSwingCount(ScriptCallContext& call)
{
    // Without a player no result is set, yet the call still succeeds.
    if (const Player* player = ScriptPlayer())
        call.SetResultInt32(player->swingCount);
    return true;
}

bool ClearPcSwingCount(ScriptCallContext&)
{
    if (Player* player = ScriptPlayer())
        player->swingCount = 0;
    return true;
}

bool SetModelPcAttach(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    // The script instance is only a condition: it has to be alive (id 0 means the caller), but the
    // model itself is found through argument 1 alone.
    if (player == nullptr || ScriptInstanceOrCaller(call.ArgInt32(0)) == nullptr)
        return true;
    ScriptModelObject* object = FindScriptModel(call.ArgInt32(1));
    // Only an object in the kScriptModelOwn state that already has its model is attached. The null
    // test matters because a null model passed to AttachModelToNode is how SetModelPcDetach
    // empties a node.
    if (object == nullptr || object->state != kScriptModelOwn || object->model == nullptr)
        return true;
    char node[kNodeNameBytes] = {};
    call.CopyArgText(2, node, sizeof node);
    player->AttachModelToNode(object->model, node);
    return true;
}

bool SetModelPcDetach(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    char node[kNodeNameBytes] = {};
    call.CopyArgText(1, node, sizeof node);
    // Detaching is attaching null to the node. The node name is argument 1 here, while
    // SetModelPcAttach takes it from argument 2.
    player->AttachModelToNode(nullptr, node);
    return true;
}

bool SetEquipItem(ScriptCallContext& call)
{
    // The result stays 0 on every path, whether or not the item was equipped.
    call.SetResultInt32(0);
    Player* player = ScriptPlayer();
    const int32_t item = call.ArgInt32(0);
    if (player == nullptr || !player->SetEquipItem(item, false, false))
        return true;
    // Reached only when the player accepted the item, so a refused one neither sets this mark nor
    // starts a motion.
    player->equipmentChanged = 1;
    // A blade taken in hand shows in the empty-handed step of a blade switch.
    const bool blade = item >= 0 && item <= 3;
    // The motion plays for item codes 0 to 3, or for any accepted item when the script passed no
    // argument. Item 2 starts it on an active player, while 1037 given as an argument changes the
    // equipment without it.
    if (player->IsActive() && player->motionId != kBladeSwitchMotion && (blade || call.ArgCount() == 0))
        player->PlayMotion(kBladeSwitchMotion, true, 0, true, 1.0f);
    return true;
}

bool AddEquipItem2Locker(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    Player* player = ScriptPlayer();
    const int32_t item = call.ArgInt32(0);
    // -1 is skipped and never reaches the locker; other codes are passed on unchecked.
    if (player != nullptr && item != -1)
        player->AddItemToLocker(item);
    return true;
}

bool ControlDispWestWeapons(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    if (Player* player = ScriptPlayer())
        player->UpdateWeaponRackNodes();
    return true;
}

bool SetUpLastBattleEquip(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr) {
        call.SetResultInt32(0);
        return true;
    }
    // The blade changes only if the player already has blade 1, in the blade slot or in the
    // locker. Otherwise the current blade stays, and the other parts are still equipped.
    if (player->equipSlots[0].itemCode == kLastBattleBlade || player->HasLockerItem(kLastBattleBlade))
        player->SetEquipItem(kLastBattleBlade, false, false);
    for (int32_t item : kDefaultParts)
        player->SetEquipItem(item, false, false);
    // 1 says that there was a player. It does not report whether blade 1 was found or whether each
    // part was accepted; scripts can poll IsSetUpLastBattleEquip for readiness.
    call.SetResultInt32(1);
    return true;
}

// Each slot's default item, blade 0 first.
bool SetPcDefaultCloth(ScriptCallContext&)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    // Blade 0 is requested without the ownership test that SetUpLastBattleEquip makes for blade 1.
    player->SetEquipItem(kDefaultBlade, false, false);
    for (int32_t item : kDefaultParts)
        player->SetEquipItem(item, false, false);
    return true;
}

bool IsSetUpLastBattleEquip(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    call.SetResultInt32(player != nullptr && player->IsEquipmentReady() ? 1 : 0);
    return true;
}

// The last parameter is declared F, but IntegerBlend reads it with ArgInt32, so both places have
// to be considered together when the blend changes.
constexpr uint8_t kMotionParams[] = {I, I, I, F};
constexpr uint8_t kAttach[] = {I, I, S, I, S};
constexpr uint8_t kDetach[] = {I, S, S};

// A row holds the result type, the argument count, the name, the parameter types and the handler.
// The count has to agree with the length of the type array, as 4 does with kMotionParams, and a
// command without parameters has 0 and a null array.
constexpr ScriptCommandInfo kPlayerRows[] = {
    {I, 2, "SetPcMotion", kTwoInts, SetPcMotion},
    {I, 4, "SetPcMotionParam", kMotionParams, SetPcMotionParam},
    {I, 2, "SetPcMotionBgResource", kTwoInts, SetPcMotionBgResource},
    {I, 4, "SetPcMotionParamBgResource", kMotionParams, SetPcMotionParamBgResource},
    {I, 1, "ClearPcMotion", kOneInt, ClearPcMotion},
    {I, 1, "SetHugWalk", kOneInt, SetHugWalk},
    {I, 1, "SetElectroShockWalk", kOneInt, SetElectroShockWalk},
    {I, 0, "GetPcSwingCount", nullptr, GetPcSwingCount},
    {I, 0, "ClearPcSwingCount", nullptr, ClearPcSwingCount},
    {I, 0, "SetPcDefaultCloth", nullptr, SetPcDefaultCloth},
    {I, 5, "SetModelPcAttach", kAttach, SetModelPcAttach},
    {I, 3, "SetModelPcDetach", kDetach, SetModelPcDetach},
    {I, 1, "SetEquipItem", kOneInt, SetEquipItem},
    {I, 1, "AddEquipItem2Locker", kOneInt, AddEquipItem2Locker},
    {I, 0, "ControlDispWestWeapons", nullptr, ControlDispWestWeapons},
    {I, 0, "SetUpLastBattleEquip", nullptr, SetUpLastBattleEquip},
    {I, 0, "IsSetUpLastBattleEquip", nullptr, IsSetUpLastBattleEquip},
};

} // namespace

// The handlers are local to this file, so a new command becomes reachable only through a row in
// the table returned here.
ScriptCommandRows ScriptPlayerCommands()
{
    return kPlayerRows;
}
