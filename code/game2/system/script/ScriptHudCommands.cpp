// The heads-up display commands: scripts open and close the player status and the mini map, make the map
// icons of event-area circles flash, run the ranking-up and count-down screens and wait for them, show
// the event's count time, mark targets, store check points, keep sprite sets and set a few interface
// flags. The display is the actor manager's; without it the commands do nothing (and say so where the
// scripts wait on them: a result screen that cannot be had counts as finished).
#include "game2/actor/Actor.h"
#include "game2/player/Player.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/ScriptActorAccess.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/system/script/ScriptStageWorld.h"
#include "game2/ui/BattleIcon.h"
#include "game2/ui/InterfaceFlags.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"

namespace {

using namespace script_args;

constexpr int32_t kHudMiniMapElement = 3;
constexpr int32_t kHudMiniMapMode = 3;
// The display runs (and may open the mini map) from this state on; opening makes it busy.
constexpr int32_t kHudRunning = 3;
constexpr int32_t kHudOpening = 5;
constexpr int32_t kResultWaitsToClose = 7;
constexpr int32_t kRankingUpResult = 3;
constexpr int32_t kCountDownStartResult = 4;
constexpr int32_t kCountDownEndResult = 5;
// 180 seconds in 1/6000 s; -1 flashes until stopped.
constexpr int32_t kIconFlashTime = 1080000;
constexpr int32_t kEndlessIconFlash = -1;
constexpr uint32_t kTargetIconShown = 1u << 4;
constexpr int32_t kWeaponChangeShown = 10;
constexpr int32_t kBattleStanceIdle = 127;
// Closing the count time fades the music out over 60 frames.
constexpr int32_t kCountCloseMusicFade = 6000;

ScreenStatus* HudDisplay()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

StatusDisplayLink* HudLink()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->hud : nullptr;
}

// Opens the mini map: the map animates its own opening when it can (the field-play flag passed on),
// otherwise element 3 starts its show count. Without fieldPlay 1 an element shown or already counting
// its show is left alone.
void OpenHudMiniMap(int32_t fieldPlay)
{
    ScreenStatus* hud = HudDisplay();
    if (hud == nullptr || hud->miniMapOption == 0 || hud->status < kHudRunning)
        return;
    if (hud->IconFlash() != 0) {
        GetHudMiniMap().Show(kHudMiniMapMode, hud->miniMapArgument, fieldPlay);
    } else {
        const int16_t count = hud->counters[kHudMiniMapElement];
        if (count >= 0 && (count != 0 || hud->IsElementShown(kHudMiniMapElement)) && fieldPlay != 1)
            return;
        hud->counters[kHudMiniMapElement] = ScreenStatus::kShowCount;
    }
    hud->status = kHudOpening;
}

// Circle handles come from scripts: only a circle still in the list is touched.
bool FlashCircle(int32_t handle, bool withSound)
{
    EventAreaCircle* circle = FindEventAreaCircle(handle);
    if (circle == nullptr)
        return false;
    circle->mapFlash = 1;
    circle->mapFlashWithMap = withSound ? 1 : 0;
    circle->mapFlashTime = TransitionEndlessIconFlash() != 0 ? kEndlessIconFlash : kIconFlashTime;
    return true;
}

bool SetIconFlash(ScriptCallContext& call)
{
    if (FlashCircle(call.ArgInt32(0), true))
        OpenHudMiniMap(1);
    return true;
}

bool SetIconFlashNoSe(ScriptCallContext& call)
{
    if (FlashCircle(call.ArgInt32(0), false))
        OpenHudMiniMap(1);
    return true;
}

bool SetIconFlashWithoutMap(ScriptCallContext& call)
{
    FlashCircle(call.ArgInt32(0), false);
    return true;
}

bool StopIconFlash(ScriptCallContext& call)
{
    if (EventAreaCircle* circle = FindEventAreaCircle(call.ArgInt32(0))) {
        circle->mapFlash = 0;
        circle->mapFlashTime = 0;
    }
    return true;
}

bool VisibleMiniMap(ScriptCallContext& call)
{
    if (call.ArgInt32(0) != 0)
        OpenHudMiniMap(IsFieldPlayPhase() ? 1 : 0);
    else if (StatusDisplayLink* hud = HudLink())
        hud->SetElementShown(kHudMiniMapElement, 0);
    return true;
}

bool ChangeMiniMap(ScriptCallContext& call)
{
    call.ArgInt32(0);
    return true;
}

// The map icon commands are left from an older map: they read their arguments and report failure.
bool SetMapIcon(ScriptCallContext& call)
{
    call.ArgFloat(0);
    call.ArgFloat(1);
    call.ArgFloat(2);
    return false;
}

bool ClearMapIcon(ScriptCallContext& call)
{
    return (call.ArgInt32(0) & 0xFF) != 0;
}

// --- player status and interface flags ---

// On: the player status for the player's mode, then the mini map; off: every element closes.
void ShowHudStatus(bool on)
{
    StatusDisplayLink* hud = HudLink();
    if (hud == nullptr)
        return;
    if (on)
        hud->ShowPlayerStatus();
    else
        hud->SetAllElementsShown(0, ScreenStatus::kNoneExcepted);
}

bool SetVisiblePcStatus(ScriptCallContext& call)
{
    if (ActorManager::Instance() == nullptr)
        return false;
    ShowHudStatus(call.ArgInt32(0) != 0);
    return true;
}

bool SetEffectStatusVisible(ScriptCallContext& call)
{
    ShowHudStatus(call.ArgInt32(0) != 0);
    return true;
}

bool SetDispStatusDisEnable(ScriptCallContext& call)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->SetStatusDisplayOff(call.ArgInt32(0) != 0);
    return true;
}

bool SetLoadingMarkVisible(ScriptCallContext& call)
{
    const bool on = call.ArgInt32(0) != 0;
    TransitionLoadingMark().shown = on ? 1 : 0;
    TransitionLoadingMark().complement = on ? 0 : 1;
    return true;
}

bool SetWeaponChangeShow(ScriptCallContext& call)
{
    InterfaceFlags::weaponChangeShow = call.ArgInt32(0);
    return true;
}

bool IsWeaponChangeShow(ScriptCallContext& call)
{
    call.SetResultInt32(InterfaceFlags::weaponChangeShow == kWeaponChangeShown ? 1 : 0);
    return true;
}

bool TestWeaponChangeShow(ScriptCallContext& call)
{
    call.SetResultInt32(InterfaceFlags::weaponChangeShow == 0 ? 1 : 0);
    return true;
}

bool ResetDebuNekoMenuSelectFlag(ScriptCallContext&)
{
    if (Player* player = ScriptPlayer())
        player->persistent.catRecord.ClearDone();
    return true;
}

bool BattleIconTodomeWait(ScriptCallContext& call)
{
    InterfaceFlags::finishingBlowIconWait = call.ArgInt32(0) != 0 ? 1 : 0;
    return true;
}

bool SetDrawFrontOf2D(ScriptCallContext& call)
{
    call.ArgInt32(0);
    call.ArgInt32(1);
    return true;
}

// A player that acts on its own (not idle, not in the stance idle) while no sword scene was called and
// the stick rests is not ready for the retry message; otherwise it is, unless a hit or a busy motion holds it.
bool TestPcStatusRetryMessage(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    if (player == nullptr)
        return true;
    ScriptStageWorld* world = GetScriptStageWorld();
    const bool sceneCalled = world != nullptr && (world->SwordDrawCalled() != 0 || world->SwordSheatheCalled() != 0);
    const int32_t motion = player->motionId;
    if (!sceneCalled && motion != 0 && motion != player->GetSetMotionNumber(kBattleStanceIdle) && !player->IsStickMoved())
        return true;
    call.SetResultInt32(!player->IsRecoveryMotion() && !player->IsBusyMotion() ? 1 : 0);
    return true;
}

// --- result screens ---

// The event time the result screens show: the sub-mission's script, or the calling one without a
// sub-mission; 0 when neither lives.
int32_t ResultEventTime()
{
    ScriptInstance* instance = SubMissionScriptId != 0 ? ScriptInstance::FindById(SubMissionScriptId) : nullptr;
    if (instance == nullptr)
        instance = ScriptCaller();
    return instance != nullptr ? int32_t(uint32_t(uint64_t(instance->eventTime))) : 0;
}

bool StartResultScreen(ScriptCallContext& call, int32_t mode)
{
    ScreenStatus* hud = HudDisplay();
    const ActorManager* manager = ActorManager::Instance();
    if (hud == nullptr || manager == nullptr)
        return true;
    const bool started = hud->StartMissionResult(ResultEventTime(), -1, int16_t(manager->npcDeadCounter), -1, 0,
                                                 mode, int16_t(call.ArgInt32(0)), int16_t(call.ArgInt32(1)));
    call.SetResultInt32(started ? 1 : 0);
    return true;
}

// 1 once the screen is finished; a screen waiting to be closed answers 0, and is closed unless kept.
bool ResultScreenQuery(ScriptCallContext& call)
{
    ScreenStatus* hud = HudDisplay();
    const MissionResult* result = hud != nullptr ? hud->HeldMissionResult() : nullptr;
    if (result == nullptr || result->phase != kResultWaitsToClose) {
        call.SetResultInt32(1);
        return true;
    }
    if (call.ArgInt32(0) != 0)
        call.SetResultInt32(0);
    else
        call.SetResultInt32(hud->EndMissionResult() ? 0 : 1);
    return true;
}

bool RankingUpProcess(ScriptCallContext& call)
{
    return StartResultScreen(call, kRankingUpResult);
}

bool StartCountDownProcess(ScriptCallContext& call)
{
    return StartResultScreen(call, kCountDownStartResult);
}

bool EndCountDownProcess(ScriptCallContext& call)
{
    return StartResultScreen(call, kCountDownEndResult);
}

// --- count time, targets, check points ---

bool DispCountTime(ScriptCallContext& call)
{
    if (ScriptInstance* instance = ScriptInstanceOrCaller(call.ArgInt32(0)))
        instance->countDisplayState = 1;
    return true;
}

bool CloseCountTime(ScriptCallContext& call)
{
    StopStageBgm(kCountCloseMusicFade);
    if (ScriptInstance* instance = ScriptInstanceOrCaller(call.ArgInt32(0)))
        instance->countDisplayState = 0;
    return true;
}

bool PauseCountTime(ScriptCallContext& call)
{
    CountTimePaused = call.ArgInt32(0) != 0;
    return true;
}

bool SetTargetIcon(ScriptCallContext& call)
{
    Actor* actor = ScriptEntryActor(call.ArgInt32(0));
    if (actor == nullptr || actor->battleIcon == nullptr)
        return true;
    BattleIconMarks& marks = actor->battleIcon->Marks();
    if (call.ArgInt32(1) != 0)
        marks.flags |= kTargetIconShown;
    else
        marks.flags &= ~kTargetIconShown;
    call.SetResultInt32(1);
    return true;
}

bool SetCheckPoint(ScriptCallContext& call)
{
    YbGameTask* main = MainTask::current;
    call.SetResultInt32(main != nullptr && main->StoreProgressSnapshot(call.ArgInt32(0) != 0) ? 1 : 0);
    return true;
}

bool DrawCheckPointEffect(ScriptCallContext&)
{
    return true;
}

constexpr uint8_t kScreenArgs[] = {I, I};

constexpr ScriptCommandInfo kHudRows[] = {
    {I, 1, "SetIconFlashNoSe", kOneInt, SetIconFlashNoSe},
    {I, 1, "VisibleMiniMap", kOneInt, VisibleMiniMap},
    {I, 1, "SetIconFlash", kOneInt, SetIconFlash},
    {I, 1, "StopIconFlash", kOneInt, StopIconFlash},
    {I, 1, "SetIconFlashWithoutMap", kOneInt, SetIconFlashWithoutMap},
    {I, 2, "EndCountDownProcess", kScreenArgs, EndCountDownProcess},
    {I, 1, "IsEndCountDownProcess", kOneInt, ResultScreenQuery},
    {I, 2, "StartCountDownProcess", kScreenArgs, StartCountDownProcess},
    {I, 1, "IsStartCountDownProcess", kOneInt, ResultScreenQuery},
    {I, 2, "RankingUpProcess", kScreenArgs, RankingUpProcess},
    {I, 1, "IsRankingUpProcess", kOneInt, ResultScreenQuery},
    {I, 1, "DispCountTime", kOneInt, DispCountTime},
    {I, 1, "CloseCountTime", kOneInt, CloseCountTime},
    {I, 1, "PauseCountTime", kOneInt, PauseCountTime},
    {I, 1, "SetVisiblePcStatus", kOneInt, SetVisiblePcStatus},
    {I, 2, "SetDrawFrontOf2D", kTwoInts, SetDrawFrontOf2D},
    {I, 1, "BattleIconTodomeWait", kOneInt, BattleIconTodomeWait},
    {I, 2, "SetTargetIcon", kTwoInts, SetTargetIcon},
    {I, 1, "SetCheckPoint", kOneInt, SetCheckPoint},
    {I, 0, "DrawCheckPointEffect", nullptr, DrawCheckPointEffect},
    {I, 3, "SetMapIcon", kThreeFloats, SetMapIcon},
    {I, 1, "ClearMapIcon", kOneInt, ClearMapIcon},
    {I, 1, "ChangeMiniMap", kOneInt, ChangeMiniMap},
    {I, 1, "SetDispStatusDisEnable", kOneInt, SetDispStatusDisEnable},
    {I, 0, "TestPcStatusRetryMessage", nullptr, TestPcStatusRetryMessage},
    {I, 1, "SetLoadingMarkVisible", kOneInt, SetLoadingMarkVisible},
    {I, 1, "SetInGameMenuDisEnable", kOneInt, SetDispStatusDisEnable},
    {I, 1, "SetEffectStatusVisible", kOneInt, SetEffectStatusVisible},
    {I, 0, "ResetDebuNekoMenuSelectFlag", nullptr, ResetDebuNekoMenuSelectFlag},
    {I, 0, "TestWeaponChangeShow", nullptr, TestWeaponChangeShow},
    {I, 1, "SetWeaponChangeShow", kOneInt, SetWeaponChangeShow},
    {I, 0, "IsWeaponChangeShow", nullptr, IsWeaponChangeShow},
};

} // namespace

ScriptCommandRows ScriptHudCommands()
{
    return kHudRows;
}
