// The event commands: event instances loaded, started and deleted by the scripts that wait on them, each
// instance's event clock, the game's event bits, the black-plane and screen-transition fades with their
// queries, the three pause switches and the stand-by before an event. No handler waits and none fails:
// a script polls the queries in a loop with "WaitVsync".
#include <cmath>

#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "game2/system/task/BlackPlane.h"

namespace {

using namespace script_args;

constexpr int64_t kTicksPerSecond = 6000;
// Names are read into a buffer of this size (the instance keeps at most 31 characters of a file name).
constexpr uint32_t kEventNameBuffer = 256;

// The instance an id names, 0 standing for the caller's own.
ScriptInstance* InstanceOrCurrent(int32_t id)
{
    return ScriptInstance::FindById(id != 0 ? id : CurrentScriptId);
}

// --- event instances ---

bool LoadEvent(ScriptCallContext& call)
{
    char name[kEventNameBuffer] = {};
    call.CopyArgText(0, name, sizeof name);
    const int32_t id = ScriptInstance::CreateAndLoad(name);
    if (ScriptInstance* instance = ScriptInstance::FindById(id))
        instance->parentId = CurrentScriptId;
    call.SetResultInt32(id);
    return true;
}

bool IsLoadEvent(ScriptCallContext& call)
{
    // Id 0 is not the caller here: it names no instance.
    const ScriptInstance* instance = ScriptInstance::FindById(call.ArgInt32(0));
    const bool loaded =
        instance != nullptr && (instance->LoadState() == kScriptLoaded || instance->LoadState() == kScriptCalled);
    call.SetResultInt32(loaded ? 1 : 0);
    return true;
}

bool StartEvent(ScriptCallContext& call)
{
    char name[kEventNameBuffer] = {};
    call.CopyArgText(1, name, sizeof name);
    if (ScriptInstance* instance = InstanceOrCurrent(call.ArgInt32(0)))
        instance->CallFunction(name, kScriptInt32, 1, kScriptInt32, call.ArgInt32(2));
    return true;
}

bool DeleteEvent(ScriptCallContext& call)
{
    // During the script walk the deletion waits for the walk's end, so the caller may delete itself or the
    // instance the walk visits next.
    ScriptInstance::DeleteById(call.ArgInt32(0));
    return true;
}

// --- event clock ---

bool SetEventLimitTime(ScriptCallContext& call)
{
    ScriptInstance* instance = InstanceOrCurrent(call.ArgInt32(0));
    // The sum wraps in 32 bits as the script's int32 arithmetic would; the product is 64-bit.
    const uint32_t sum = uint32_t(call.ArgInt32(3)) + 60u * uint32_t(call.ArgInt32(2)) +
                         3600u * uint32_t(call.ArgInt32(1));
    if (instance != nullptr)
        instance->eventTimeLimit = int64_t(int32_t(sum)) * kTicksPerSecond;
    return true;
}

bool GetEventLimitTime(ScriptCallContext& call)
{
    const ScriptInstance* instance = InstanceOrCurrent(call.ArgInt32(0));
    call.SetResultInt64(instance != nullptr ? instance->eventTimeLimit : 0);
    return true;
}

bool GetEventTime(ScriptCallContext& call)
{
    const ScriptInstance* instance = InstanceOrCurrent(call.ArgInt32(0));
    const float time = instance != nullptr ? float(instance->eventTime) : 0.0f;
    // Whole seconds through single precision, as scripts have always seen them; the clock cannot run long
    // enough for the quotient to leave the int32 range.
    call.SetResultInt32(int32_t(std::trunc(time / 6000.0f)));
    return true;
}

bool IsEventTime(ScriptCallContext& call)
{
    const ScriptInstance* instance = InstanceOrCurrent(call.ArgInt32(0));
    const uint32_t limit = instance != nullptr ? uint32_t(instance->eventTimeLimit) : 0;
    const uint32_t time = instance != nullptr ? uint32_t(instance->eventTime) : 0;
    call.SetResultInt32(int32_t(limit - time) > 0 ? 1 : 0);
    return true;
}

bool ResetEventTime(ScriptCallContext& call)
{
    if (ScriptInstance* instance = InstanceOrCurrent(call.ArgInt32(0)))
        instance->eventTime = 0;
    return true;
}

// --- event bits (numbers outside the set are ignored and read clear) ---

bool CheckEventBit(ScriptCallContext& call)
{
    call.SetResultInt32(EventBits::Check(call.ArgInt32(0)) ? 1 : 0);
    return true;
}

bool SetEventBit(ScriptCallContext& call)
{
    EventBits::Set(call.ArgInt32(0));
    return true;
}

bool ReSetEventBit(ScriptCallContext& call)
{
    EventBits::Clear(call.ArgInt32(0));
    return true;
}

// --- black-plane fades ---

bool BlackFade(ScriptCallContext& call, uint8_t towardBlack)
{
    BlackPlane* plane = GameBlackPlane();
    if (plane == nullptr)
        return true;
    const int32_t time = call.ArgInt32(0);
    if (time > 0)
        plane->StartAtRate(towardBlack, 1.0f / float(time) * 100.0f);
    else
        plane->Start(towardBlack, 0);
    return true;
}

// The plane stops the player's blade hum when it starts darkening, even at once.
bool BlackFadeOut(ScriptCallContext& call)
{
    return BlackFade(call, 1);
}

bool BlackFadeIn(ScriptCallContext& call)
{
    return BlackFade(call, 0);
}

bool IsBlackFade(ScriptCallContext& call)
{
    const BlackPlane* plane = GameBlackPlane();
    call.SetResultInt32(plane != nullptr ? plane->IsDone() : 0);
    return true;
}

// --- screen-transition fades ---

void StartFadeOut(ScriptCallContext& call, int32_t kind, bool forced)
{
    if (ActorManager* actors = ActorManager::Instance(); actors != nullptr && actors->hud != nullptr)
        actors->hud->SetAllElementsShown(0, 12);
    ScreenFadeOutArgs args;
    args.kind = kind;
    args.remember = forced;
    args.callerFlag = 0;
    args.overrideKind = -1;
    args.duration = 1000;
    args.loadingArgA = 0;
    args.loadingArgB = 0.0f;
    args.loadingTime = 0;
    args.loadingArgC = 0;
    args.planeValue = 255;
    call.SetResultInt32(StartScreenFadeOut(args) ? 1 : 0);
}

bool FadeOut(ScriptCallContext& call)
{
    call.ArgInt32(0);
    StartFadeOut(call, 0, false);
    return true;
}

bool FadeOutParam(ScriptCallContext& call)
{
    StartFadeOut(call, call.ArgInt32(0), false);
    return true;
}

// Also "FadeOutParamKyousei": a forced start makes the kind the remembered one.
bool FadeOutKyousei(ScriptCallContext& call)
{
    StartFadeOut(call, call.ArgInt32(0), true);
    return true;
}

bool FadeIn(ScriptCallContext& call)
{
    call.ArgInt32(0);
    call.SetResultInt32(StartScreenFadeIn(0, -1) ? 1 : 0);
    return true;
}

bool FadeInParam(ScriptCallContext& call)
{
    call.ArgInt32(0);
    call.SetResultInt32(StartScreenFadeIn(-1, call.ArgInt32(1)) ? 1 : 0);
    return true;
}

bool IsFadeOut(ScriptCallContext& call)
{
    // While a cut-scene start is pending the stage changes without a fade-out: there is none to wait for.
    const StageManager* stage = StageManager::Instance();
    if (stage != nullptr && stage->cutsceneStartFlag != 0) {
        call.SetResultInt32(0);
        return true;
    }
    call.SetResultInt32(IsScreenFadeOutBusy(-1) ? 1 : 0);
    return true;
}

bool IsFadeIn(ScriptCallContext& call)
{
    call.SetResultInt32(TestEventActive(false) ? 1 : 0);
    return true;
}

bool IsFadeInWait(ScriptCallContext& call)
{
    call.SetResultInt32(TestEventActive(true) ? 1 : 0);
    return true;
}

// --- pauses ---

bool SetPause(ScriptCallContext& call)
{
    if (ScriptWorldLink* world = GetScriptWorldLink())
        world->SetPlayerWorldStop(call.ArgInt32(0) != 0);
    return true;
}

bool SetBattlePause(ScriptCallContext& call)
{
    if (ScriptWorldLink* world = GetScriptWorldLink())
        world->SetBattlePause(call.ArgInt32(0) != 0);
    return true;
}

bool SetPcPause(ScriptCallContext& call)
{
    if (ScriptWorldLink* world = GetScriptWorldLink())
        world->SetPlayerScriptPause(call.ArgInt32(0) != 0);
    return true;
}

// --- other ---

bool SetEventStandby(ScriptCallContext&)
{
    ScriptWorldLink* world = GetScriptWorldLink();
    if (world == nullptr)
        return true;
    world->EndPlayerSpecialMode();
    world->StopPlayerWeaponEffects();
    if (world->PlayerChargeMotionCurrent())
        world->EndPlayerBatteryCharge();
    return true;
}

bool ZakoAiEventRunMode(ScriptCallContext& call)
{
    call.ArgInt32(0);
    call.ArgFloat(1);
    return true;
}

constexpr uint8_t kOneLong[] = {L};
constexpr uint8_t kStart[] = {I, S, I};
constexpr uint8_t kIntFloat[] = {I, F};

// "LoadEvent" is declared twice with one handler; the later record is the one a lookup finds.
constexpr ScriptCommandInfo kEventRows[] = {
    {I, 0, "SetEventStandby", nullptr, SetEventStandby},
    {I, 1, "BlackFadeOut", kOneInt, BlackFadeOut},
    {I, 1, "BlackFadeIn", kOneInt, BlackFadeIn},
    {I, 0, "IsBlackFade", nullptr, IsBlackFade},
    {I, 3, "StartEvent", kStart, StartEvent},
    {I, 1, "DeleteEvent", kOneInt, DeleteEvent},
    {I, 1, "IsLoadEvent", kOneInt, IsLoadEvent},
    {I, 1, "LoadEvent", kOneText, LoadEvent},
    {L, 1, "GetEventLimitTime", kOneLong, GetEventLimitTime},
    {I, 4, "SetEventLimitTime", kFourInts, SetEventLimitTime},
    {I, 1, "IsEventTime", kOneInt, IsEventTime},
    {L, 1, "GetEventTime", kOneInt, GetEventTime},
    {I, 1, "ResetEventTime", kOneInt, ResetEventTime},
    {I, 1, "LoadEvent", kOneText, LoadEvent},
    {I, 1, "CheckEventBit", kOneInt, CheckEventBit},
    {I, 1, "ReSetEventBit", kOneInt, ReSetEventBit},
    {I, 1, "SetEventBit", kOneInt, SetEventBit},
    {I, 0, "IsFadeIn", nullptr, IsFadeIn},
    {I, 0, "IsFadeInWait", nullptr, IsFadeInWait},
    {I, 0, "IsFadeOut", nullptr, IsFadeOut},
    {I, 1, "FadeIn", kOneInt, FadeIn},
    {I, 2, "FadeInParam", kTwoInts, FadeInParam},
    {I, 1, "FadeOut", kOneInt, FadeOut},
    {I, 1, "FadeOutKyousei", kOneInt, FadeOutKyousei},
    {I, 1, "FadeOutParam", kOneInt, FadeOutParam},
    {I, 1, "FadeOutParamKyousei", kOneInt, FadeOutKyousei},
    {I, 1, "SetPause", kOneInt, SetPause},
    {I, 1, "SetBattlePause", kOneInt, SetBattlePause},
    {I, 1, "SetPcPause", kOneInt, SetPcPause},
    {I, 2, "ZakoAiEventRunMode", kIntFloat, ZakoAiEventRunMode},
};

} // namespace

ScriptCommandRows ScriptEventCommands()
{
    return kEventRows;
}
