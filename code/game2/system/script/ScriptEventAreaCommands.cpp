// The event-area commands: scripts make circles that call their functions when the player uses them, place
// the player for the trigger, put circles to sleep and wake them, and delete them. A circle travels as its
// handle; a handle that names no live circle makes a command do nothing (one-shot circles delete themselves,
// so scripts routinely hold handles of gone circles).
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/ScriptCommandTable.h"

namespace {

using namespace script_args;

// Function names are read whole into this buffer; the circle keeps 31 characters.
constexpr uint32_t kFunctionBuffer = 64;
constexpr int32_t kDoorMotion = 121;

// The bits say which optional arguments a creation command has and what is set up from them.
// kDirected and kYawOnly both take the yaw, and no row combines them.
enum Variant : uint32_t {
    kPlain = 0,
    kMarker = 1u << 0,    // then a marker type
    kSignboard = 1u << 1, // then a prompt layout
    kDirected = 1u << 2,  // a yaw after the radius; camera and placement computed from the circle
    kYawOnly = 1u << 3,   // the yaw kept, no camera or placement
    kHold = 1u << 4,      // the trigger's camera holds the camera
};

// The next counter walks the arguments, so the order of the reads is the script's argument order
// and must not be changed. For kDirected with kMarker, the yaw is 4, the kind 5, one-shot 6, the
// function 7 and the marker type 8: nine arguments, as in kDirMarkerArgs. kPlain has no yaw and
// stops after seven.
int32_t Create(ScriptCallContext& call, uint32_t variant)
{
    char function[kFunctionBuffer] = {};
    EventCircleParams params;
    params.position = {call.ArgFloat(0), call.ArgFloat(1), call.ArgFloat(2)};
    params.radius = call.ArgFloat(3);
    uint32_t next = 4;
    const bool directed = (variant & (kDirected | kYawOnly)) != 0;
    if (directed)
        params.yaw = call.ArgFloat(next++);
    params.kind = call.ArgInt32(next++);
    params.oneShot = call.ArgInt32(next++);
    call.CopyArgText(next++, function, sizeof function);
    params.function = function;
    if ((variant & kMarker) != 0)
        params.markerType = call.ArgInt32(next++);
    if ((variant & kSignboard) != 0)
        params.promptLayout = call.ArgInt32(next++);
    // Tests kDirected alone, so a kYawOnly circle keeps the default camera and placement modes
    // although it is also created as directed.
    if ((variant & kDirected) != 0)
        params.cameraMode = params.placementMode = 1;
    const int32_t handle = CreateEventAreaCircle(params, directed);
    // The hold is set on the finished circle, looked up by its new handle; if no circle is found
    // the handle is still returned.
    if ((variant & kHold) != 0)
        if (EventAreaCircle* circle = FindEventAreaCircle(handle))
            circle->cameraHold = 1;
    return handle;
}

// The variant is a template argument, so each combination becomes a plain function that fits the
// command table.
template <uint32_t variant>
bool MakeCircle(ScriptCallContext& call)
{
    call.SetResultInt32(Create(call, variant));
    return true;
}

EventAreaCircle* Circle(ScriptCallContext& call)
{
    return FindEventAreaCircle(call.ArgInt32(0));
}

// Placement given by the script: player position and yaw.
EventAreaCircle* Place(ScriptCallContext& call)
{
    EventAreaCircle* circle = Circle(call);
    // Mode 2 replaces the mode 1 a directed circle was created with, so the script's position and
    // yaw are used. The circle is returned so that callers can add a door motion or a wait without
    // a second lookup.
    if (circle != nullptr) {
        circle->placementMode = 2;
        circle->playerPosition = {call.ArgFloat(1), call.ArgFloat(2), call.ArgFloat(3)};
        circle->playerYaw = call.ArgFloat(4);
    }
    return circle;
}

bool PcPos(ScriptCallContext& call)
{
    Place(call);
    return true;
}

bool PcPosOpenDoor(ScriptCallContext& call)
{
    if (EventAreaCircle* circle = Place(call))
        circle->doorMotion = kDoorMotion;
    return true;
}

bool PcPosMove(ScriptCallContext& call)
{
    const int32_t frames = call.ArgInt32(5);
    // The script's count is doubled: 30 becomes 60. Zero and negative counts are kept as they are,
    // and counts above 1073741823, whose double would overflow, become INT32_MAX.
    if (EventAreaCircle* circle = Place(call))
        circle->waitFrames = frames >= 1 && frames <= INT32_MAX / 2 ? frames * 2 : frames < 1 ? frames : INT32_MAX;
    return true;
}

// Sleeping and waking both pass through here and write all three fields, so a message set by
// SleepMessage is replaced with -1 by the next plain sleep or wake.
void SetWake(ScriptCallContext& call, int32_t wake, int32_t message)
{
    if (EventAreaCircle* circle = Circle(call)) {
        circle->wakeState = wake;
        circle->cameraEnabled = 1;
        circle->sleepMessage = message;
    }
}

bool Sleep(ScriptCallContext& call)
{
    SetWake(call, kCircleAsleep, -1);
    return true;
}

bool SleepMessage(ScriptCallContext& call)
{
    SetWake(call, kCircleAsleep, call.ArgInt32(1));
    return true;
}

bool WakeUp(ScriptCallContext& call)
{
    SetWake(call, kCircleWakeRequested, -1);
    return true;
}

bool WakeUpForPcOperateOff(ScriptCallContext& call)
{
    SetWake(call, kCircleWakeRequestedAny, -1);
    return true;
}

bool IsWakeUp(ScriptCallContext& call)
{
    const EventAreaCircle* circle = Circle(call);
    // True only while a wake-up is requested and not yet complete. It falls back to 0 once the
    // circle is awake, so a script waiting for the end must ask IsWakeUpEnd. For a handle without
    // a circle both answer 0.
    call.SetResultInt32(circle != nullptr && circle->wakeState != kCircleAsleep && circle->wakeState != kCircleAwake);
    return true;
}

bool IsWakeUpEnd(ScriptCallContext& call)
{
    const EventAreaCircle* circle = Circle(call);
    call.SetResultInt32(circle != nullptr && circle->wakeState == kCircleAwake);
    return true;
}

bool SetEveCornVisible(ScriptCallContext& call)
{
    if (EventAreaCircle* circle = Circle(call))
        circle->patternVisible = call.ArgInt32(1) != 0 ? 1 : 0;
    return true;
}

// Puts a circle back to its untriggered state: armed, its step progress cleared and its prompt
// neither shown nor wanted. Unlike the other commands here, it returns false when the handle finds
// no circle.
bool Reload(ScriptCallContext& call)
{
    EventAreaCircle* circle = Circle(call);
    if (circle == nullptr)
        return false;
    circle->armed = 1;
    circle->stepState = 0;
    circle->stepFlags = 0;
    circle->promptShown = circle->promptWanted = 0;
    return true;
}

// Only marks the circle; it is not destroyed inside this call.
bool Delete(ScriptCallContext& call)
{
    if (EventAreaCircle* circle = Circle(call))
        circle->deleteRequest = 1;
    return true;
}

// These lists must match the order in which Create and Place read: floats first, the yaw as a
// fifth float where there is one, and the marker type and prompt layout after the function name.
constexpr uint8_t kPlainArgs[] = {F, F, F, F, I, I, S};
constexpr uint8_t kMarkerArgs[] = {F, F, F, F, I, I, S, I};
constexpr uint8_t kSignboardArgs[] = {F, F, F, F, I, I, S, I, I};
constexpr uint8_t kDirArgs[] = {F, F, F, F, F, I, I, S};
constexpr uint8_t kDirMarkerArgs[] = {F, F, F, F, F, I, I, S, I};
constexpr uint8_t kPlaceArgs[] = {I, F, F, F, F};
constexpr uint8_t kPlaceMoveArgs[] = {I, F, F, F, F, I};

// A row's variant bits, argument count and type list belong together; adding a bit that reads an
// argument means a longer list and a higher count.
constexpr ScriptCommandInfo kEventAreaRows[] = {
    {I, 1, "StageSetEventAreaCircleReload", kOneInt, Reload},
    {I, 7, "StageSetEventAreaCircle", kPlainArgs, MakeCircle<kPlain>},
    {I, 8, "StageSetEventAreaCircleDir", kDirArgs, MakeCircle<kDirected>},
    {I, 8, "StageSetEventAreaCircleMakerType", kMarkerArgs, MakeCircle<kMarker>},
    {I, 9, "StageSetEventAreaCircleMakerTypeSignboard", kSignboardArgs, MakeCircle<kMarker | kSignboard>},
    {I, 9, "StageSetEventAreaCircleDirMakerType", kDirMarkerArgs, MakeCircle<kDirected | kMarker>},
    {I, 9, "StageSetEventAreaCircleDirMakerTypeHold", kDirMarkerArgs, MakeCircle<kDirected | kMarker | kHold>},
    {I, 9, "StageSetEventAreaCircleDirNoneMakerType", kDirMarkerArgs, MakeCircle<kYawOnly | kMarker>},
    {I, 9, "StageSetEventAreaCircleDirNoneMakerTypeHold", kDirMarkerArgs, MakeCircle<kYawOnly | kMarker | kHold>},
    {I, 5, "StageSetEventAreaCirclePcPos", kPlaceArgs, PcPos},
    {I, 5, "StageSetEventAreaCirclePcPosOpenDoor", kPlaceArgs, PcPosOpenDoor},
    {I, 6, "StageSetEventAreaCirclePcPosMove", kPlaceMoveArgs, PcPosMove},
    {I, 1, "StageSetEventAreaCircleSleep", kOneInt, Sleep},
    {I, 2, "StageSetEventAreaCircleSleepMessage", kTwoInts, SleepMessage},
    {I, 1, "StageSetEventAreaCircleWakeUp", kOneInt, WakeUp},
    {I, 1, "StageSetEventAreaCircleWakeUpForPcOperateOff", kOneInt, WakeUpForPcOperateOff},
    {I, 1, "DeleteEventAreaCircle", kOneInt, Delete},
    {I, 2, "StageSetEventAreaCircleSetEveCornVisible", kTwoInts, SetEveCornVisible},
    {I, 1, "IsStageSetEventAreaCircleWakeUp", kOneInt, IsWakeUp},
    {I, 1, "IsStageSetEventAreaCircleWakeUpEnd", kOneInt, IsWakeUpEnd},
};

} // namespace

ScriptCommandRows ScriptEventAreaCommands()
{
    return kEventAreaRows;
}
