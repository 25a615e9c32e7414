// The player commands on what the player carries and is: the equipped blade's battery, learned skills,
// life, battle items, money, the gold pieces found and the change of playable character. Values come from
// scripts: life and money are clamped into their ranges, and a skill number outside the player's skill
// flags marks nothing.
#include <cmath>

#include "game2/effect/BattleItem.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

// The gold pieces are the collectible battle items; taking one sets the event bit of its kind.
constexpr int32_t kFirstGoldBit = BattleItem::kFirstCollectible;
constexpr int32_t kLastGoldBit = BattleItem::kLastCollectible;
// The four blade codes a complete collection holds.
constexpr int32_t kBladeCodes[] = {0, 1, 2, 3};
// The actor manager's step state while the stage plays; a character change runs in the others.
constexpr int32_t kManagerRunning = 1;

// --- weapons, battery and skills ---

bool GetWepKind(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    call.SetResultInt32(player->GetMotionSet());
    return true;
}

bool GetCurrentWeaponBattery(ScriptCallContext& call)
{
    if (const Player* player = ScriptPlayer())
        call.SetResultInt32(player->GetBatteryCharge(-1));
    return true;
}

bool GetCurrentMaxWeaponBattery(ScriptCallContext& call)
{
    if (const Player* player = ScriptPlayer())
        call.SetResultInt32(player->GetBatteryMax(-1));
    return true;
}

// The value is taken as 16 bits; a negative one fills the battery. There is no upper clamp.
bool SetCurrentWeaponBattery(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    const int16_t value = int16_t(call.ArgInt32(0));
    player->SetBatteryCharge(value < 0 ? player->GetBatteryMax(-1) : value, -1);
    return true;
}

bool SetSkillCatch(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    const int32_t skill = call.ArgInt32(0);
    constexpr int32_t kSkills = int32_t(sizeof(Player::learnedThrows));
    if (player != nullptr && skill >= 0 && skill < kSkills)
        player->learnedThrows[skill] = 1;
    return true;
}

// Puts the blade away in the record only (no show, no state change) while the named script lives.
bool PcDefaultWeaponAttach(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player != nullptr && ScriptInstanceOrCaller(call.ArgInt32(0)) != nullptr)
        player->bladeDrawn = 0;
    return true;
}

// --- life, items and money ---

bool GetPcHp(ScriptCallContext& call)
{
    if (const Player* player = ScriptPlayer())
        call.SetResultInt32(ScriptFloatToInt32(player->life));
    return true;
}

// Negative restores full life; otherwise at most the maximum, and 0 for anything not above 0 (NaN too).
bool SetPcHp(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    const float value = call.ArgFloat(0);
    if (value < 0.0f) {
        player->life = player->maxLife;
        return true;
    }
    player->life = value > 0.0f ? std::fmin(value, player->maxLife) : 0.0f;
    return true;
}

bool GetItem(ScriptCallContext& call)
{
    call.SetResultInt32(ScriptPlayer() != nullptr ? 1 : 0);
    return true;
}

bool CheckItem(ScriptCallContext& call)
{
    call.SetResultInt32(0);
    return true;
}

bool ReleaseAllItem(ScriptCallContext&)
{
    BattleItem::DeleteAll();
    return true;
}

bool IsCompleteItem(ScriptCallContext& call)
{
    const Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    bool complete = true;
    for (int32_t blade : kBladeCodes)
        complete = complete && (player->HasLockerItem(blade) || player->equipSlots[0].itemCode == blade);
    call.SetResultInt32(complete ? 1 : 0);
    return true;
}

bool GetMoney(ScriptCallContext& call)
{
    if (const Player* player = ScriptPlayer())
        call.SetResultInt32(player->money);
    return true;
}

int32_t ClampMoney(int64_t amount, int32_t limit)
{
    return amount < 0 ? 0 : amount > limit ? limit : int32_t(amount);
}

bool SetMoney(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        player->money = ClampMoney(call.ArgInt32(0), player->moneyMax);
    return true;
}

// Computed wide, so no amount a script passes can wrap the sum.
bool IncMoney(ScriptCallContext& call)
{
    if (Player* player = ScriptPlayer())
        player->money = ClampMoney(int64_t(player->money) + call.ArgInt32(0), player->moneyMax);
    return true;
}

bool GetGetGoldNum(ScriptCallContext& call)
{
    int32_t found = 0;
    for (int32_t bit = kFirstGoldBit; bit <= kLastGoldBit; ++bit)
        found += EventBits::Check(bit) ? 1 : 0;
    call.SetResultInt32(found);
    return true;
}

// --- the playable character ---

// The stage plays and the current character is set up: only then may it change.
Player* ReadyPlayer(ActorManager*& manager)
{
    manager = ActorManager::Instance();
    Player* player = ScriptPlayer();
    if (manager == nullptr || player == nullptr || manager->stepState != kManagerRunning ||
        !player->IsReadyForCharacter())
        return nullptr;
    return player;
}

bool ChangePc(ScriptCallContext& call)
{
    ActorManager* manager = nullptr;
    const int32_t character = call.ArgInt32(0);
    if (ReadyPlayer(manager) != nullptr && character >= 0 && character <= 2)
        manager->SelectPlayerCharacter(character, false);
    return true;
}

bool GetPcKind(ScriptCallContext& call)
{
    ActorManager* manager = nullptr;
    call.SetResultInt32(ReadyPlayer(manager) != nullptr ? manager->playerCharacter : -1);
    return true;
}

bool TestChangePcEnd(ScriptCallContext& call)
{
    ActorManager* manager = nullptr;
    call.SetResultInt32(ReadyPlayer(manager) != nullptr ? 1 : 0);
    return true;
}

constexpr ScriptCommandInfo kPlayerItemRows[] = {
    {I, 0, "GetGetGoldNum", nullptr, GetGetGoldNum},
    {I, 0, "ReleaseAllItem", nullptr, ReleaseAllItem},
    {I, 1, "GetItem", kOneInt, GetItem},
    {I, 1, "CheckItem", kOneInt, CheckItem},
    {I, 0, "GetMoney", nullptr, GetMoney},
    {I, 1, "IncMoney", kOneInt, IncMoney},
    {I, 1, "SetMoney", kOneInt, SetMoney},
    {I, 1, "SetSkillCatch", kOneInt, SetSkillCatch},
    {I, 1, "PcDefaultWeaponAttach", kOneInt, PcDefaultWeaponAttach},
    {I, 0, "GetWepKind", nullptr, GetWepKind},
    {I, 0, "GetCurrentWeaponBattery", nullptr, GetCurrentWeaponBattery},
    {I, 0, "GetCurrentMaxWeaponBattery", nullptr, GetCurrentMaxWeaponBattery},
    {I, 1, "SetCurrentWeaponBattery", kOneInt, SetCurrentWeaponBattery},
    {I, 0, "IsCompleteItem", nullptr, IsCompleteItem},
    {I, 1, "SetPcHp", kOneFloat, SetPcHp},
    {I, 0, "GetPcHp", nullptr, GetPcHp},
    {I, 1, "ChangePc", kOneInt, ChangePc},
    {I, 1, "GetPcKind", kOneInt, GetPcKind},
    {I, 0, "TestChangePcEnd", nullptr, TestChangePcEnd},
};

} // namespace

ScriptCommandRows ScriptPlayerItemCommands()
{
    return kPlayerItemRows;
}
