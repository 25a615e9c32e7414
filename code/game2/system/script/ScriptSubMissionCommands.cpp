// The sub-mission commands: a story script loads a sub-mission's list, starts and runs it, reads its
// result, and ends it; it also accepts and times the sub-missions the hub offers, starts the timed side
// mission and the shooting game, keeps the revenge missions' kill count, and drives the time-attack
// floor's count-down and alarm on that floor only. Sub-mission numbers come
// from scripts: a number outside 0..55 changes nothing and answers 0. Missing owners (MAIN task, actor
// manager, player, display, instance) make a command do nothing and answer 0 unless its row says
// otherwise.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/effect/Smoke.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/TimeAttackAlertGimmick.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/system/script/SubMissionScript.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"

namespace {

using namespace script_args;

constexpr int32_t kFlowPlaying = 48;
// The two phases of the held MissionResult that the result commands tell apart. ResultPhase gives
// -1 when no screen is held, which matches neither.
constexpr int32_t kResultFinished = 8;
constexpr int32_t kResultWaitsToClose = 7;
// The revenge mission's last kill: both finishing timers run five seconds in mode 1.
constexpr int32_t kRevengeFinishTime = 30000;
constexpr int32_t kRevengeFinishMode = 1;
constexpr uint32_t kMotionProcessOff = kActorNoLateUpdate;
constexpr int32_t kRevengeHudState = 4;

// The common ending of a command. The true it returns tells ScriptVM::CallHost that the command
// was handled; a command that returns false makes the VM push -1 for the script instead of the
// stored result.
bool SubAnswer(ScriptCallContext& call, int32_t value)
{
    call.SetResultInt32(value);
    return true;
}

// The cast gives null both for a missing hud and for one that is not a ScreenStatus, so callers
// need a single null check.
ScreenStatus* SubMissionHud()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

// Id 0 stands for no sub-mission. The instance is looked up by id at each call, and callers must
// still check the answer for null.
ScriptInstance* SubMissionInstanceOrNull()
{
    return SubMissionScriptId != 0 ? ScriptInstance::FindById(SubMissionScriptId) : nullptr;
}

// In a stage with play under way: the flow at step 48 (any later step with anyLaterStep), the stage in a
// quiet state and no fade running.
bool GameIsActive(bool anyLaterStep)
{
    const YbGameTask* main = MainTask::current;
    if (main == nullptr || main->mode != YbGameTask::kModePlay)
        return false;
    // With anyLaterStep, step 50 passes and step 47 fails; without it, step 48 alone passes.
    if (anyLaterStep ? main->step < kFlowPlaying : main->step != kFlowPlaying)
        return false;
    MainStagePort* stage = MainPortSet.stage;
    // Without a stage port the state counts as 0, one of the quiet ones, so the fade test below
    // decides.
    const int32_t state = stage != nullptr ? stage->LoadState() : 0;
    if (state != 0 && state != 3 && state != 24)
        return false;
    return !IsScreenFadeOutBusy(-1) && !IsScreenFadeInBusy(-1, false);
}

// --- loading, starting and ending ---

bool LoadSubMission(ScriptCallContext& call)
{
    char list[16];
    // The order of the && matters: the buffer holds a name to load only after SubMissionListName
    // has succeeded, so a number it refuses loads nothing.
    const bool loaded = SubMissionListName(call.ArgInt32(0), list, sizeof list) && LoadSubMissionByName(list);
    return SubAnswer(call, loaded ? 1 : 0);
}

bool LoadSubMissionRequestCommand(ScriptCallContext& call)
{
    return SubAnswer(call, LoadSubMissionRequest(call.ArgInt32(0)) ? 1 : 0);
}

bool IsLoadSubMission(ScriptCallContext& call)
{
    return SubAnswer(call, IsSubMissionLoaded() ? 1 : 0);
}

bool StartSubMission(ScriptCallContext& call)
{
    return SubAnswer(call, StartSubMissionScript(call.ArgInt32(0)) ? 1 : 0);
}

// Sets the loaded script running and the player's whole activeNumber to 1, where
// SetActiveNumSubMission changes the two lowest bits alone. The answer is 0 whether or not an
// instance or a player was found; IsRunSubMission reads the flag back.
bool RunSubMission(ScriptCallContext& call)
{
    if (ScriptInstance* instance = SubMissionInstanceOrNull())
        instance->running = 1;
    if (Player* player = ScriptPlayer())
        player->activeNumber = 1;
    return SubAnswer(call, 0);
}

bool IsRunSubMission(ScriptCallContext& call)
{
    const ScriptInstance* instance = SubMissionInstanceOrNull();
    return SubAnswer(call, instance != nullptr ? instance->running : 0);
}

bool SetActiveNumSubMission(ScriptCallContext& call)
{
    // Replaces bits 0 and 1 and keeps the others: activeNumber 21 with argument 2 gives 20 | 2 =
    // 22. The argument is masked as well, so 5 counts as 1.
    if (Player* player = ScriptPlayer())
        player->activeNumber = int16_t((player->activeNumber & ~3) | (call.ArgInt32(0) & 3));
    return SubAnswer(call, 0);
}

bool DeleteSubMission(ScriptCallContext& call)
{
    return SubAnswer(call, EndSubMissionScript() ? 1 : 0);
}

bool GetSubMissionResult(ScriptCallContext& call)
{
    return SubAnswer(call, SideMissionResult(call.ArgInt32(0)));
}

bool IsActiveGame(ScriptCallContext& call)
{
    return SubAnswer(call, GameIsActive(false) ? 1 : 0);
}

bool IsInGame(ScriptCallContext& call)
{
    return SubAnswer(call, GameIsActive(true) ? 1 : 0);
}

bool IsSubMissionCancel(ScriptCallContext& call)
{
    const ScreenStatus* hud = SubMissionHud();
    // A cancel request is reported only while a ScreenStatus exists and its in-game menu is
    // closed; with the menu open the script reads 0.
    return SubAnswer(call, SubMissionCancelRequested() && hud != nullptr && !hud->IsInGameMenuOpen() ? 1 : 0);
}

// Answers -1 whatever the argument, a value outside 0..55 that matches no sub-mission.
bool GetSubMissionID(ScriptCallContext& call)
{
    return SubAnswer(call, -1);
}

// --- the hub's offers ---

// Without an argument, sub-mission 0.
bool TestSubMissionAccept(ScriptCallContext& call)
{
    return SubAnswer(call, IsSideMissionAccepted(call.ArgInt32(0)) ? 1 : 0);
}

// A nonzero second argument marks the sub-mission accepted, 0 marks it not accepted. The table
// lists this handler under two names, SubMissionAccept and AcceptSubMission, so a change here
// reaches both.
bool SubMissionAccept(ScriptCallContext& call)
{
    SetSideMissionAccepted(call.ArgInt32(0), call.ArgInt32(1) != 0);
    return SubAnswer(call, 0);
}

bool SetSMPopTime(ScriptCallContext& call)
{
    SetSideMissionPopTime(call.ArgInt32(0), call.ArgInt32(1));
    return SubAnswer(call, 0);
}

bool ResetSMRunFlag(ScriptCallContext& call)
{
    const int32_t n = call.ArgInt32(0);
    // This command indexes the MAIN task's array itself, so the range has to be tested here: -1 or
    // kSubMissionCount would write outside it.
    if (YbGameTask* main = MainTask::current; main != nullptr && n >= 0 && n < kSubMissionCount)
        main->sideMissionAppearState[n] = 0;
    return SubAnswer(call, 0);
}

// --- the result screen ---

int32_t SubMissionEventTime()
{
    ScriptInstance* instance = SubMissionInstanceOrNull();
    if (instance == nullptr)
        instance = ScriptCaller();
    return instance != nullptr ? int32_t(uint32_t(uint64_t(instance->eventTime))) : 0;
}

bool SubMissionResultParam(ScriptCallContext& call)
{
    ScreenStatus* hud = SubMissionHud();
    if (hud == nullptr)
        return SubAnswer(call, 0);
    // Narrowed once and passed twice to StartMissionResult. The casts in that call keep low bits
    // too: a third script argument of 256 arrives as 0.
    const int16_t a = int16_t(call.ArgInt32(0));
    const bool started = hud->StartMissionResult(SubMissionEventTime(), a, a, call.ArgInt32(1),
                                                 uint8_t(call.ArgInt32(2)), call.ArgInt32(3),
                                                 int16_t(call.ArgInt32(4)), int16_t(call.ArgInt32(5)));
    // Done whether or not the result screen started, so an answer of 0 does not mean that the
    // player was left untouched.
    if (Player* player = ScriptPlayer()) {
        player->StopWeaponEffects();
        player->ReleaseLockOn();
    }
    return SubAnswer(call, started ? 1 : 0);
}

// A missing HUD and a missing result screen both give -1, so the callers compare plain numbers and
// need no null checks.
int32_t ResultPhase()
{
    const ScreenStatus* hud = SubMissionHud();
    const MissionResult* result = hud != nullptr ? hud->HeldMissionResult() : nullptr;
    return result != nullptr ? result->phase : -1;
}

// The exact opposite of SubMissionResultEnd: phase 8 answers 0 here and 1 there, and any other
// phase, -1 included, answers 1 here and 0 there.
bool IsSubMissionResult(ScriptCallContext& call)
{
    return SubAnswer(call, ResultPhase() == kResultFinished ? 0 : 1);
}

bool SubMissionResultEnd(ScriptCallContext& call)
{
    return SubAnswer(call, ResultPhase() == kResultFinished ? 1 : 0);
}

// (unused, close): a screen waiting to be closed answers 0, and with close it must actually end.
bool IsSubMissionResultEnd(ScriptCallContext& call)
{
    // A missing screen (-1) and a finished one (8) leave here too, so the code below deals with a
    // held screen in phase 7.
    if (ResultPhase() != kResultWaitsToClose)
        return SubAnswer(call, 1);
    if (call.ArgInt32(1) == 0)
        return SubAnswer(call, 0);
    // The HUD needs no null test: phase 7 was read through it just above.
    return SubAnswer(call, SubMissionHud()->EndMissionResult() ? 0 : 1);
}

// --- side missions, jobs and the shooting game ---

// The mission code's own timed mission runs: the number names no play object of its own.
bool StartSideMission(ScriptCallContext& call)
{
    // The answer is 0 with or without a start; a script learns through IsSideMissionRun whether
    // the task runs.
    if (MainTask::current != nullptr)
        StartSideMissionTask(nullptr);
    return SubAnswer(call, 0);
}

bool IsSideMissionRun(ScriptCallContext& call)
{
    return SubAnswer(call, IsSideMissionTaskRunning() ? 1 : 0);
}

// Leaves a request on the MAIN task and starts nothing itself. The answer is 1 even when there is
// no MAIN task to hold the request.
bool StartShooting(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current)
        main->shootingRequest = 1;
    return SubAnswer(call, 1);
}

bool SetBikeJumpForSubMission(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    // Answers -1, not 0, when there is no player.
    return SubAnswer(call, player != nullptr ? player->BikeJumpForSubMission(call.ArgInt32(0) != 0) : -1);
}

// Sets or clears one flag on the grunt-kind actors that are in the list at the moment of the call
// and leaves their other flags alone. An actor that joins the list later is not reached by an
// earlier call.
bool SetZakoNpcMotionProcessDisEnable(ScriptCallContext& call)
{
    if (ActorManager::Instance() == nullptr)
        return SubAnswer(call, 0);
    const bool off = call.ArgInt32(0) != 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (!Actor::IsGruntKind(actor->kind))
            continue;
        if (off)
            actor->flags |= kMotionProcessOff;
        else
            actor->flags &= ~kMotionProcessOff;
    }
    return SubAnswer(call, 0);
}

// Commands the scripts still call whose objects no longer exist.
bool SubMissionNoOp(ScriptCallContext& call)
{
    return SubAnswer(call, 0);
}

// --- the fire-fighting sub-mission ---

constexpr int32_t kExtinguisherPuffs = 11;
constexpr uint32_t kExtinguisherColour = 0x1EFFFFFFu;

bool SetExtinguisher(ScriptCallContext& call)
{
    const Vec3 at{call.ArgFloat(0), call.ArgFloat(1), call.ArgFloat(2)};
    // Degrees to radians: the factor is pi / 180. A yaw of 90 gives s = 1 and c = 0, so the
    // direction starts as (0.3, 0.7, 0).
    const float yaw = call.ArgFloat(3) * 0.017453292f;
    // (0, 0.7, 0.3) turned about y by the yaw, normalised.
    const float s = std::sin(yaw), c = std::cos(yaw);
    Vec3 direction{0.3f * s, 0.7f, 0.3f * c};
    // Since s * s + c * c is 1, the length is sqrt(0.09 + 0.49), about 0.76, for every finite yaw,
    // and the division below does not meet zero.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    direction = {direction.x / length, direction.y / length, direction.z / length};
    for (int32_t i = 0; i < kExtinguisherPuffs; ++i) {
        // The puffs share every other argument and differ in size alone, from 0.3 for the first to
        // 0.8 for the eleventh.
        const float size = 0.3f + 0.05f * float(i);
        Smoke::Spawn(at, direction, {30.0f, 30.0f, 30.0f}, kExtinguisherColour, size, 2.0f, 30, 10, 0.0f, 60);
    }
    return SubAnswer(call, 0);
}

bool ResetFireMan(ScriptCallContext& call)
{
    Player* player = ScriptPlayer();
    // Returning false instead of an answer makes the VM count the command as failed and push -1,
    // so a script can tell a missing player from the usual 0.
    if (player == nullptr)
        return false;
    // The object is marked for removal, not deleted here. The player's pointer is dropped in the
    // same call, so a second call finds null and marks nothing.
    if (player->extinguisher != nullptr)
        player->extinguisher->SetRemovalMark(true);
    player->extinguisher = nullptr;
    return SubAnswer(call, 0);
}

// --- the mission script ---

bool MissionSet(ScriptCallContext& call)
{
    // Zero-filled, so it reads as an empty name if no text is copied in.
    char list[ScriptInstance::kFileNameSize] = {};
    call.CopyArgText(0, list, sizeof list);
    if (ScriptInstance* main = ScriptInstance::FindById(MainScriptId))
        main->RequestLoad(list);
    return SubAnswer(call, 0);
}

bool MissionDelete(ScriptCallContext& call)
{
    // Nothing is deleted here: the command puts the main instance into the end-requested state and
    // returns.
    if (ScriptInstance* main = ScriptInstance::FindById(MainScriptId))
        main->SetLoadState(kScriptEndRequested);
    return SubAnswer(call, 0);
}

// --- revenge missions ---

bool SetRevengeMissionResult(ScriptCallContext& call)
{
    const int32_t result = call.ArgInt32(0);
    ActorManager* manager = ActorManager::Instance();
    if (result == 1 && manager != nullptr)
        manager->SetFinisherTimers(kRevengeFinishTime, kRevengeFinishMode);
    if (Player* player = ScriptPlayer()) {
        player->EndDarkSideMode();
        player->revengeEnd = 1;
        player->ReleaseAttachedObject();
    }
    if (ScriptInstance* instance = SubMissionInstanceOrNull())
        instance->revengeResult = result;
    return SubAnswer(call, 0);
}

// Without a sub-mission nothing is held, so the last kill counts as performed.
bool IsEndRevengeMissionLastKillPerform(ScriptCallContext& call)
{
    const ScriptInstance* instance = SubMissionInstanceOrNull();
    // With result 1 and a countdown of 40 the answer is 0, and it turns to 1 once the countdown is
    // below 1. Any other result counts as ended at once.
    const bool ended = instance == nullptr || instance->revengeResult != 1 || instance->resultHoldCountdown < 1;
    return SubAnswer(call, ended ? 1 : 0);
}

bool ResetRevengeMissionZakoKillCounter(ScriptCallContext& call)
{
    if (ActorManager* manager = ActorManager::Instance())
        manager->zakoKillCounter = 0;
    return SubAnswer(call, 0);
}

bool GetRevengeMissionZakoKillCounter(ScriptCallContext& call)
{
    const ActorManager* manager = ActorManager::Instance();
    // Outside active play the answer is 0 although the counter keeps its value, so a script that
    // polls during a fade reads 0 for that time. This test must stay ahead of the use of
    // MainTask::current below, which relies on GameIsActive having found it set.
    if (manager == nullptr || !GameIsActive(false))
        return SubAnswer(call, 0);
    // The state is read through the plain hud pointer, without the ScreenStatus cast of
    // SubMissionHud, so the class of the hud does not matter here.
    const bool hudCounts = manager->hud != nullptr && manager->hud->State() == kRevengeHudState;
    const bool subMissionRuns = MainTask::current->sideMissionActive != 0;
    return SubAnswer(call, hudCounts || subMissionRuns ? manager->zakoKillCounter : 0);
}

bool SetRevengeMissionAllEnmNum(ScriptCallContext& call)
{
    if (ScreenStatus* hud = SubMissionHud())
        hud->killTarget = call.ArgInt32(0);
    return SubAnswer(call, 0);
}

// --- the time-attack floor ---

// Its gimmick only while its own stage runs: another stage's gimmick is never taken for it.
TimeAttackAlertGimmick* TimeAttackFloor()
{
    const StageManager* stage = StageManager::Instance();
    if (stage == nullptr || stage->stageIndex != TimeAttackAlertGimmick::kStageIndex)
        return nullptr;
    // Null when the gimmick is absent or of another class; the two commands below then do nothing.
    return dynamic_cast<TimeAttackAlertGimmick*>(CurrentStageGimmick);
}

bool SetTimeAttackSTG0602(ScriptCallContext& call)
{
    if (TimeAttackAlertGimmick* floor = TimeAttackFloor())
        floor->SetTimeAttack(call.ArgInt32(0) != 0 ? 1 : 0);
    return SubAnswer(call, 0);
}

bool SetAlertSTG0602(ScriptCallContext& call)
{
    if (TimeAttackAlertGimmick* floor = TimeAttackFloor())
        floor->SetAlert(call.ArgInt32(0) != 0 ? 1 : 0);
    return SubAnswer(call, 0);
}

bool IsOpenEmploy(ScriptCallContext& call)
{
    return SubAnswer(call, 0);
}

constexpr uint8_t kFourFloatArgs[] = {F, F, F, F};
constexpr uint8_t kSixIntArgs[] = {I, I, I, I, I, I};

// Columns: result type, argument count, the name scripts use, argument types, handler. The count
// must agree with the length of the type list, which is null for a command without arguments.
// IsSetupSubMission shares its handler with IsLoadSubMission, and three names lead to
// SubMissionNoOp.
constexpr ScriptCommandInfo kSubMissionRows[] = {
    {I, 1, "TestSubMissionAccept", kOneInt, TestSubMissionAccept},
    {I, 2, "SubMissionAccept", kTwoInts, SubMissionAccept},
    {I, 2, "SetSMPopTime", kTwoInts, SetSMPopTime},
    {I, 1, "ResetSMRunFlag", kOneInt, ResetSMRunFlag},
    {I, 0, "IsLoadSubMission", nullptr, IsLoadSubMission},
    {I, 1, "LoadSubMission", kOneInt, LoadSubMission},
    {I, 1, "StartSubMission", kOneInt, StartSubMission},
    {I, 0, "IsSetupSubMission", nullptr, IsLoadSubMission},
    {I, 0, "IsOpenEmploy", nullptr, IsOpenEmploy},
    {I, 0, "IsInGame", nullptr, IsInGame},
    {I, 0, "IsActiveGame", nullptr, IsActiveGame},
    {I, 6, "SubMissionResultParam", kSixIntArgs, SubMissionResultParam},
    {I, 0, "IsSubMissionResult", nullptr, IsSubMissionResult},
    {I, 0, "SubMissionResultEnd", nullptr, SubMissionResultEnd},
    {I, 2, "IsSubMissionResultEnd", kTwoInts, IsSubMissionResultEnd},
    {I, 0, "RunSubMission", nullptr, RunSubMission},
    {I, 0, "IsRunSubMission", nullptr, IsRunSubMission},
    {I, 1, "SetSprinkler", kOneInt, SubMissionNoOp},
    {I, 3, "SetLandBom", kThreeFloats, SubMissionNoOp},
    {I, 1, "SubMissionNPCDelete", kOneInt, SubMissionNoOp},
    {I, 4, "SetExtinguisher", kFourFloatArgs, SetExtinguisher},
    {I, 0, "ResetFireMan", nullptr, ResetFireMan},
    {I, 1, "SetZakoNpcMotionProcessDisEnable", kOneInt, SetZakoNpcMotionProcessDisEnable},
    {I, 0, "MissionDelete", nullptr, MissionDelete},
    {I, 1, "MissionSet", kOneText, MissionSet},
    {I, 1, "LoadSubMissionRequest", kOneInt, LoadSubMissionRequestCommand},
    {I, 1, "GetSubMissionID", kOneInt, GetSubMissionID},
    {I, 0, "DeleteSubMission", nullptr, DeleteSubMission},
    {I, 1, "SetBikeJumpForSubMission", kOneInt, SetBikeJumpForSubMission},
    {I, 1, "GetSubMissionResult", kOneInt, GetSubMissionResult},
    {I, 0, "IsSubMissionCancel", nullptr, IsSubMissionCancel},
    {I, 0, "StartShooting", nullptr, StartShooting},
    {I, 2, "AcceptSubMission", kTwoInts, SubMissionAccept},
    {I, 1, "SetActiveNumSubMission", kOneInt, SetActiveNumSubMission},
    {I, 1, "SetAlertSTG0602", kOneInt, SetAlertSTG0602},
    {I, 1, "SetTimeAttackSTG0602", kOneInt, SetTimeAttackSTG0602},
    {I, 1, "StartSideMission", kOneInt, StartSideMission},
    {I, 0, "IsSideMissionRun", nullptr, IsSideMissionRun},
    {I, 1, "SetRevengeMissionAllEnmNum", kOneInt, SetRevengeMissionAllEnmNum},
    {I, 0, "GetRevengeMissionZakoKillCounter", nullptr, GetRevengeMissionZakoKillCounter},
    {I, 0, "ResetRevengeMissionZakoKillCounter", nullptr, ResetRevengeMissionZakoKillCounter},
    {I, 0, "IsEndRevengeMissionLastKillPerform", nullptr, IsEndRevengeMissionLastKillPerform},
    {I, 1, "SetRevengeMissionResult", kOneInt, SetRevengeMissionResult},
};

} // namespace

// The table has static storage, so it outlives every user of the rows.
ScriptCommandRows ScriptSubMissionCommands()
{
    return kSubMissionRows;
}
