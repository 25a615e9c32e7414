// The progress commands: the equipment questions the story asks, the slot reel's bans, the main scenario,
// the scenario's play-time reset and the all-clear marker the cleared game keeps in the item locker.
// Without the MAIN task, the actor manager or the player a command does nothing and answers 0 (the level
// and the scenario answer -1; the reel bans fail the call).
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptPlayerAccess.h"

namespace {

using namespace script_args;

constexpr int32_t kAllClearMarker = 102767698;
constexpr int32_t kFreeLockerEntry = -1;
constexpr int32_t kWalkMotion = 3;
constexpr float kWalkBlend = 0.1f;
// The reel bans' bytes in the player, in the order Cry, Bel, Bar, 777.
constexpr int32_t kBanCry = 0, kBanBel = 1, kBanBar = 2, kBan777 = 3;

bool ProgressAnswer(ScriptCallContext& call, int32_t value)
{
    call.SetResultInt32(value);
    return true;
}

// The player while the MAIN task and the actor manager exist too.
Player* ProgressPlayer()
{
    return MainTask::current != nullptr ? ScriptPlayer() : nullptr;
}

bool CheckHaveEquipment(ScriptCallContext& call)
{
    const Player* player = ProgressPlayer();
    const int32_t item = call.ArgInt32(0);
    if (player == nullptr)
        return ProgressAnswer(call, 0);
    const bool inLocker = item != kFreeLockerEntry && player->HasLockerItem(item);
    return ProgressAnswer(call, inLocker || player->equipSlots[0].itemCode == item ? 1 : 0);
}

bool GetGameLevel(ScriptCallContext& call)
{
    const YbGameTask* main = MainTask::current;
    if (main == nullptr || main->progress == nullptr || ScriptPlayer() == nullptr)
        return ProgressAnswer(call, -1);
    return ProgressAnswer(call, main->progress->Word(GameProgressRecord::kGameLevel));
}

bool SetBan(ScriptCallContext& call, int32_t reel)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return false;
    player->slotReelBans[reel] = call.ArgInt32(0) != 0 ? 1 : 0;
    return ProgressAnswer(call, 0);
}

bool SetBanSlotCry(ScriptCallContext& call)
{
    return SetBan(call, kBanCry);
}

bool SetBanSlotBel(ScriptCallContext& call)
{
    return SetBan(call, kBanBel);
}

bool SetBanSlotBar(ScriptCallContext& call)
{
    return SetBan(call, kBanBar);
}

bool SetBanSlot777(ScriptCallContext& call)
{
    return SetBan(call, kBan777);
}

bool SetPcPosRotToWalkFrameProcess(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player != nullptr && player->motionId != kWalkMotion)
        player->PlayMotion(kWalkMotion, true, 0, true, kWalkBlend);
    return ProgressAnswer(call, 1);
}

bool SetMainScenarioID(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current)
        main->LoadMissionEvent(call.ArgInt32(0), true);
    return ProgressAnswer(call, 0);
}

bool GetMainScenarioID(ScriptCallContext& call)
{
    return ProgressAnswer(call, MainTask::current != nullptr ? GetMainMissionIndex() : -1);
}

bool GetMainScenarioOfferMoney(ScriptCallContext& call)
{
    return ProgressAnswer(call, 0);
}

bool ClearScenarioPlayTimeForScript(ScriptCallContext& call)
{
    YbGameTask* main = MainTask::current;
    if (main == nullptr)
        return ProgressAnswer(call, 0);
    if (main->progress != nullptr)
        main->progress->Put<int64_t>(GameProgressRecord::kPlayTime, 0);
    GameSystem.playTime[0] = 0;
    if (ActorManager* manager = ActorManager::Instance())
        manager->npcDeadCounter = 0;
    if (Player* player = ScriptPlayer()) {
        player->playTimeByte = 0;
        player->playTimeWord = 0;
    }
    return ProgressAnswer(call, 0);
}

bool SetEventBitAllGameClear(ScriptCallContext& call)
{
    // Kept once; a full locker takes nothing.
    if (Player* player = ProgressPlayer())
        player->AddItemToLocker(kAllClearMarker);
    return ProgressAnswer(call, 0);
}

bool AlwaysNo(ScriptCallContext& call)
{
    return ProgressAnswer(call, 0);
}

constexpr ScriptCommandInfo kProgressRows[] = {
    {I, 0, "GetMainScenarioOfferMoney", nullptr, GetMainScenarioOfferMoney},
    {I, 1, "SetMainScenarioID", kOneInt, SetMainScenarioID},
    {I, 0, "GetMainScenarioID", nullptr, GetMainScenarioID},
    {I, 1, "SetBanSlotCry", kOneInt, SetBanSlotCry},
    {I, 1, "SetBanSlotBel", kOneInt, SetBanSlotBel},
    {I, 1, "SetBanSlotBar", kOneInt, SetBanSlotBar},
    {I, 1, "SetBanSlot777", kOneInt, SetBanSlot777},
    {I, 0, "SetEventBitAllGameClear", nullptr, SetEventBitAllGameClear},
    {I, 0, "GetEventBitAllGameClear", nullptr, AlwaysNo},
    {I, 0, "TestFaxStartScene", nullptr, AlwaysNo},
    {I, 0, "ClearScenarioPlayTimeForScript", nullptr, ClearScenarioPlayTimeForScript},
    {I, 1, "CheckHaveEquipment", kOneInt, CheckHaveEquipment},
    {I, 0, "GetGameLevel", nullptr, GetGameLevel},
    {I, 0, "SetPcPosRotToWalkFrameProcess", nullptr, SetPcPosRotToWalkFrameProcess},
};

} // namespace

ScriptCommandRows ScriptProgressCommands()
{
    return kProgressRows;
}
