// The mini-demo commands: scripts start the stage's short scenes, poll them, pause and resume them, say
// where the player ends up and let the end change the stage. At most one mini-demo exists: a start while
// one exists makes nothing and answers 0; the other commands do nothing, or answer 0, without one.
#include <cstring>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/util/FixedText.h"

namespace {

using namespace script_args;

// Names arrive in buffers of this size; the mini-demo keeps 15 characters.
constexpr uint32_t kMiniDemoNameBuffer = 64;
// Two of these constants are 2 but belong to different fields: kEnded and kWaiting are compared
// with a mini-demo's state, kWaitsForResume with its pauseMode.
constexpr int32_t kEnded = 10;
constexpr int32_t kWaiting = 2;
constexpr int32_t kWaitsForResume = 2;
constexpr float kUnitsPerSecond = 6000.0f;

// The defaults are what a command leaves alone: no placement, no pause, player control off, and -1
// for the two numbers passed on as soundBase and cameraReturnMode.
struct MiniDemoStart {
    int32_t number = 0;
    int32_t elementStart = -1;
    bool startFlag = false;
    int32_t endControl = 0;
    bool paused = false;
    bool noOverlapEnd = false;
    int32_t extra = -1;
    bool playerOperable = false;
};

// Turns a start into the loader's arguments, whose names differ: number becomes motionIndex,
// elementStart soundBase, startFlag placeAtStagePosition, endControl playerFlagRestore,
// noOverlapEnd destroyAtEnd and extra cameraReturnMode. The result is null if Begin made nothing,
// so callers must test it before they write to the mini-demo.
MiniDemo* Create(const MiniDemoStart& s)
{
    MiniDemoArgs args;
    args.motionIndex = s.number;
    args.soundBase = s.elementStart;
    args.placeAtStagePosition = s.startFlag ? 1 : 0;
    args.playerFlagRestore = s.endControl;
    args.pauseFlag = s.paused ? 1 : 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = s.noOverlapEnd ? 1 : 0;
    args.cameraReturnMode = s.extra;
    MiniDemo* demo = MiniDemo::Begin(args);
    // The loader gives the player this control flag for the scene.
    if (demo != nullptr)
        demo->bossWait = s.playerOperable ? 1 : 0;
    return demo;
}

// Arguments 0 to 2 mean the same in each command that uses this. From index 3 on the meaning
// differs: a player control flag in some, a name in others, and nothing in the three-argument
// commands.
MiniDemoStart FromArgs(ScriptCallContext& call)
{
    MiniDemoStart s;
    s.number = call.ArgInt32(0);
    s.elementStart = call.ArgInt32(1);
    s.startFlag = call.ArgInt32(2) != 0;
    return s;
}

bool Answer(ScriptCallContext& call, const MiniDemo* demo)
{
    call.SetResultInt32(demo != nullptr ? 1 : 0);
    return true;
}

bool StartMiniDemo(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.playerOperable = call.ArgInt32(3) != 0;
    return Answer(call, Create(s));
}

bool StartMiniDemoNoOverLapEnd(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.playerOperable = call.ArgInt32(3) != 0;
    s.noOverlapEnd = true;
    return Answer(call, Create(s));
}

// Takes three arguments only, so the player control flag keeps its default of off.
bool StartMiniDemoPcOperateOff(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.endControl = 1;
    return Answer(call, Create(s));
}

bool StartMiniDemo2(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.playerOperable = call.ArgInt32(3) != 0;
    // Passed on as a number, not reduced to 0 or 1 like the flag before it.
    s.endControl = call.ArgInt32(4);
    return Answer(call, Create(s));
}

bool StartMiniDemo3(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.playerOperable = call.ArgInt32(3) != 0;
    s.endControl = call.ArgInt32(4);
    s.extra = call.ArgInt32(5);
    return Answer(call, Create(s));
}

// Starts with pauseFlag set. IsResumeMiniDemo tells when the mini-demo waits for a resume, and
// ResumeMiniDemo gives it.
bool StartPauseMiniDemo(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.paused = true;
    return Answer(call, Create(s));
}

bool StartPauseMiniDemoNoOverLapEnd(ScriptCallContext& call)
{
    MiniDemoStart s = FromArgs(call);
    s.paused = true;
    s.noOverlapEnd = true;
    return Answer(call, Create(s));
}

// The text is read whole into the larger buffer first and then cut to fit the field with its
// terminator: "ABCDEFGHIJKLMNOPQR" is stored as "ABCDEFGHIJKLMNO". The array reference keeps the
// size in the type, so sizeof gives 16 and a field of another size does not compile.
void CopyName(char (&to)[16], ScriptCallContext& call, uint32_t arg)
{
    char name[kMiniDemoNameBuffer] = {};
    call.CopyArgText(arg, name, sizeof name);
    CopyTerminatedText(to, sizeof to, name);
}

bool StartMiniDemoStageChange(ScriptCallContext& call)
{
    MiniDemo* demo = Create(FromArgs(call));
    // The settings are written only to a mini-demo made by this very call. If another one is
    // already running, Create answers null and the running one keeps its own end and stage change.
    if (demo != nullptr) {
        demo->SetEndPause();
        demo->endWhenFinished = 1;
        demo->freezeAtEnd = 1;
        CopyName(demo->nextStageName, call, 3);
        demo->stageEntry = call.ArgInt32(4);
        demo->stageParam1 = call.ArgInt32(5);
        demo->stageParam2 = call.ArgInt32(6);
        // Any nonzero argument is stored as 1, while the entry, the two parameters and the end
        // kind are stored as the script gave them.
        demo->changeStageAtOnce = call.ArgInt32(7) != 0 ? 1 : 0;
        demo->endKind = call.ArgInt32(8);
        demo->stageChangeRequested = 1;
    }
    return Answer(call, demo);
}

// Argument 3 is the next demo's name, 4 the next stage's name and 5 the stage entry. Unlike
// StartMiniDemoStageChange it raises cutsceneRequested instead of stageChangeRequested, takes no
// stage parameters and sets both to -1.
bool StartMiniDemoBossResultSetStage2(ScriptCallContext& call)
{
    MiniDemo* demo = Create(FromArgs(call));
    if (demo != nullptr) {
        demo->stageEntry = call.ArgInt32(5);
        demo->cutsceneRequested = 1;
        demo->stageParam1 = demo->stageParam2 = -1;
        CopyName(demo->nextStageName, call, 4);
        CopyName(demo->nextDemoName, call, 3);
    }
    return Answer(call, demo);
}

// The door's scene may already run: the script goes on either way.
bool PlayOpenDoorDemo(ScriptCallContext& call)
{
    MiniDemoStart s;
    s.number = call.ArgInt32(0);
    // Replaces the default of -1, since this command has no argument for it.
    s.elementStart = 0;
    Create(s);
    call.SetResultInt32(1);
    return true;
}

// True only if the test holds for each element; the walk stops at the first that fails. No
// mini-demo or no elements gives false, so that an empty list is not taken for one that has
// passed. The walk begins at the node after the one ElementList returns, so that first node is
// never tested.
template <typename Test>
bool EveryElement(const MiniDemo* demo, Test test)
{
    if (demo == nullptr || demo->FirstElement() == nullptr)
        return false;
    for (GcNode* node = MiniDemo::ElementList()->Next(); node != nullptr; node = node->Next())
        if (!test(static_cast<MiniDemoElement*>(node)))
            return false;
    return true;
}

bool IsMiniDemoStart(ScriptCallContext& call)
{
    // States 2 and 4 both count as started, and elements may differ: states 2 and 4 together
    // answer 1, states 2 and 3 answer 0.
    const bool playing = EveryElement(MiniDemo::Current(), [](MiniDemoElement* e) { return e->state == 2 || e->state == 4; });
    call.SetResultInt32(playing ? 1 : 0);
    return true;
}

bool IsMiniDemoEnd(ScriptCallContext& call)
{
    call.SetResultInt32(MiniDemo::IsFinished() ? 1 : 0);
    return true;
}

bool IsMiniDemoClassDelete(ScriptCallContext& call)
{
    // Also 1 before the first start and after a start that made nothing, so it does not prove that
    // a scene has played.
    call.SetResultInt32(MiniDemo::Current() == nullptr ? 1 : 0);
    return true;
}

bool IsMiniDemoEnd2(ScriptCallContext& call)
{
    call.SetResultInt32(MiniDemo::IsEnd2(call.ArgInt32(0)) ? 1 : 0);
    return true;
}

bool GetMiniDemoNowSec(ScriptCallContext& call)
{
    MiniDemo* demo = MiniDemo::Current();
    // The time is converted to float before the division, which keeps the fraction: 9000 units
    // give 1.5 seconds. 0 can mean either the very start or no mini-demo.
    call.SetResultFloat(demo != nullptr ? float(demo->GetElementTime()) / kUnitsPerSecond : 0.0f);
    return true;
}

bool IsMiniDemoEndPause(ScriptCallContext& call)
{
    const bool reached = EveryElement(MiniDemo::Current(), [](MiniDemoElement* e) { return e->finished != 0; });
    call.SetResultInt32(reached ? 1 : 0);
    return true;
}

bool IsResumeMiniDemo(ScriptCallContext& call)
{
    const MiniDemo* demo = MiniDemo::Current();
    // Both fields must match: a mini-demo in the waiting state with another pause mode answers 0.
    call.SetResultInt32(demo != nullptr && demo->state == kWaiting && demo->pauseMode == kWaitsForResume ? 1 : 0);
    return true;
}

bool ResumeMiniDemo(ScriptCallContext& call)
{
    MiniDemo* demo = MiniDemo::Current();
    // 0 covers both cases, no mini-demo and a Resume that reported false.
    call.SetResultInt32(demo != nullptr && demo->Resume() ? 1 : 0);
    return true;
}

bool MiniDemoStop(ScriptCallContext&)
{
    if (MiniDemo* demo = MiniDemo::Current()) {
        // Raised before Stop, so Stop and whatever it calls already see the request.
        demo->endRequested = 1;
        demo->Stop();
    }
    return true;
}

bool MiniDemoPause(ScriptCallContext& call)
{
    MiniDemo* demo = MiniDemo::Current();
    // Once the state is kEnded, the elements are left as they are, for a pause and for a reset
    // alike.
    if (demo == nullptr || demo->state == kEnded)
        return true;
    if (call.ArgInt32(0) != 0)
        demo->PauseElements();
    else
        demo->ResetElements();
    return true;
}

// Like the setters below, this changes only the mini-demo that exists now. Nothing is remembered
// for the next one, so a script must call it after the start.
bool MiniDemoSkipDisable(ScriptCallContext& call)
{
    if (MiniDemo* demo = MiniDemo::Current())
        demo->skipDisabled = call.ArgInt32(0) != 0 ? 1 : 0;
    return true;
}

bool SetMiniDemoEndPause(ScriptCallContext&)
{
    if (MiniDemo* demo = MiniDemo::Current())
        demo->SetEndPause();
    return true;
}

// Sets the same two end flags as StartMiniDemoStageChange, plus the end kind, but neither calls
// SetEndPause nor requests a stage change.
bool SetMiniDemoEndPauseFade(ScriptCallContext& call)
{
    if (MiniDemo* demo = MiniDemo::Current()) {
        demo->endWhenFinished = 1;
        demo->freezeAtEnd = 1;
        demo->endKind = call.ArgInt32(0);
    }
    return true;
}

bool SetMiniDemoInBossWait(ScriptCallContext&)
{
    if (MiniDemo* demo = MiniDemo::Current())
        demo->waitFinishedBeforeStageChange = 1;
    return true;
}

Vec3 ThreeFloats(ScriptCallContext& call)
{
    return {call.ArgFloat(0), call.ArgFloat(1), call.ArgFloat(2)};
}

bool SetMiniDemoKelEndTarget(ScriptCallContext& call)
{
    if (MiniDemo* demo = MiniDemo::Current()) {
        // The value and its flag are written together here and in the next two setters. The flag
        // is needed because 0, 0, 0 is a valid value and cannot stand for "not set".
        demo->endTarget = ThreeFloats(call);
        demo->endTargetSet = 1;
    }
    return true;
}

bool SetMiniDemoKelEndPosition(ScriptCallContext& call)
{
    if (MiniDemo* demo = MiniDemo::Current()) {
        demo->endPosition = ThreeFloats(call);
        demo->endPositionSet = 1;
    }
    return true;
}

bool SetMiniDemoKelEndRotation(ScriptCallContext& call)
{
    if (MiniDemo* demo = MiniDemo::Current()) {
        demo->endRotation = ThreeFloats(call);
        demo->endRotationSet = 1;
    }
    return true;
}

// Arguments 0 to 2 are the position and 3 the yaw. Both placement flags go up together and both
// placement words are cleared, so a repeated call starts afresh with the new values.
bool SetMiniDemoDelayPcPos(ScriptCallContext& call)
{
    if (MiniDemo* demo = MiniDemo::Current()) {
        demo->delayedPlayerPosition = ThreeFloats(call);
        demo->delayedPlayerYaw = call.ArgFloat(3);
        demo->delayedPlacement[0] = demo->delayedPlacement[1] = 1;
        demo->delayedPlacementWords[0] = demo->delayedPlacementWords[1] = 0;
    }
    return true;
}

constexpr uint8_t kFiveInts[] = {I, I, I, I, I};
constexpr uint8_t kSixInts[] = {I, I, I, I, I, I};
// The S must stand at the index the function reads as a name: 3 here, 3 and 4 in kBossResult.
constexpr uint8_t kStageChange[] = {I, I, I, S, I, I, I, I, I};
constexpr uint8_t kBossResult[] = {I, I, I, S, S, I};
constexpr uint8_t kFourFloats[] = {F, F, F, F};

// The count must match both the type array and the highest index read: StartMiniDemoStageChange
// reads up to index 8 and so declares 9. The first column is F only for GetMiniDemoNowSec, the one
// command here that sets a float result.
constexpr ScriptCommandInfo kMiniDemoRows[] = {
    {I, 4, "StartMiniDemo", kFourInts, StartMiniDemo},
    {I, 4, "StartMiniDemoNoOverLapEnd", kFourInts, StartMiniDemoNoOverLapEnd},
    {I, 3, "StartMiniDemoPcOperateOff", kThreeInts, StartMiniDemoPcOperateOff},
    {I, 5, "StartMiniDemo2", kFiveInts, StartMiniDemo2},
    {I, 6, "StartMiniDemo3", kSixInts, StartMiniDemo3},
    {I, 3, "StartPauseMiniDemo", kThreeInts, StartPauseMiniDemo},
    {I, 3, "StartPauseMiniDemoNoOverLapEnd", kThreeInts, StartPauseMiniDemoNoOverLapEnd},
    {I, 9, "StartMiniDemoStageChange", kStageChange, StartMiniDemoStageChange},
    {I, 6, "StartMiniDemoBossResultSetStage2", kBossResult, StartMiniDemoBossResultSetStage2},
    {I, 1, "PlayOpenDoorDemo", kOneInt, PlayOpenDoorDemo},
    {I, 0, "IsMiniDemoStart", nullptr, IsMiniDemoStart},
    {I, 0, "IsMiniDemoEnd", nullptr, IsMiniDemoEnd},
    {I, 0, "IsMiniDemoClassDelete", nullptr, IsMiniDemoClassDelete},
    {I, 1, "IsMiniDemoEnd2", kOneInt, IsMiniDemoEnd2},
    {F, 0, "GetMiniDemoNowSec", nullptr, GetMiniDemoNowSec},
    {I, 0, "IsMiniDemoEndPause", nullptr, IsMiniDemoEndPause},
    {I, 0, "IsResumeMiniDemo", nullptr, IsResumeMiniDemo},
    {I, 0, "ResumeMiniDemo", nullptr, ResumeMiniDemo},
    {I, 0, "MiniDemoStop", nullptr, MiniDemoStop},
    {I, 1, "MiniDemoPause", kOneInt, MiniDemoPause},
    {I, 1, "MiniDemoSkipDisable", kOneInt, MiniDemoSkipDisable},
    {I, 0, "SetMiniDemoEndPause", nullptr, SetMiniDemoEndPause},
    {I, 1, "SetMiniDemoEndPauseFade", kOneInt, SetMiniDemoEndPauseFade},
    {I, 0, "SetMiniDemoInBossWait", nullptr, SetMiniDemoInBossWait},
    {I, 3, "SetMiniDemoKelEndTarget", kThreeFloats, SetMiniDemoKelEndTarget},
    {I, 3, "SetMiniDemoKelEndPosition", kThreeFloats, SetMiniDemoKelEndPosition},
    {I, 3, "SetMiniDemoKelEndRotation", kThreeFloats, SetMiniDemoKelEndRotation},
    {I, 4, "SetMiniDemoDelayPcPos", kFourFloats, SetMiniDemoDelayPcPos},
};

} // namespace

ScriptCommandRows ScriptMiniDemoCommands()
{
    // The rows are static constants, so they need no set-up before this call.
    return kMiniDemoRows;
}
