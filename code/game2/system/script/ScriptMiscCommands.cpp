// The miscellaneous commands: the frame wait every waiting loop calls, random numbers, distances, pad
// edges, debug text, an actor test, the stage collision switch, the bike dismount, the down-attack switch
// and three that only read their arguments.
#include <cmath>

#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptWorldLink.h"
#include "game2/system/util/GameRandom.h"
#include "game2/model/CollisionLookup.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace {

using namespace script_args;

// Nothing is returned to the script, whatever the name suggests. The eight floats form two groups
// of a position and one more float: 0 to 3, then 4 to 7 for the bike.
bool GetOffSetPos(ScriptCallContext& call)
{
    if (ScriptWorldLink* world = GetScriptWorldLink()) {
        const Vec3 at{call.ArgFloat(0), call.ArgFloat(1), call.ArgFloat(2)};
        const Vec3 bikeAt{call.ArgFloat(4), call.ArgFloat(5), call.ArgFloat(6)};
        world->DismountBikeAt(at, call.ArgFloat(3), bikeAt, call.ArgFloat(7));
    }
    return true;
}

bool IsAlive(ScriptCallContext& call)
{
    ScriptWorldLink* world = GetScriptWorldLink();
    // Without a world link the answer is 0, the same as for no actor of that type.
    call.SetResultInt32(world != nullptr && world->HasActorOfType(call.ArgInt32(0)) ? 1 : 0);
    return true;
}

bool SetCollisionEnable(ScriptCallContext& call)
{
    // Sixteen bytes with the terminator, so only node names of up to 15 characters can be matched.
    char name[16] = {};
    call.CopyArgText(0, name, sizeof name);
    const bool on = call.ArgInt32(1) != 0;
    ScriptWorldLink* world = GetScriptWorldLink();
    // A missing world link, collision model or node each ends in a null node, and the command then
    // changes nothing.
    GcCollModel* collision = world != nullptr ? world->StageCharacterCollision() : nullptr;
    GcCollNode* node = collision != nullptr ? NodeTree::FindNode(collision, name) : nullptr;
    if (node != nullptr)
        NodeTree::SetEnabled(*node, on);
    return true;
}

// A negative bound passes through as its unsigned pattern and comes back on the final cast: -5
// becomes 4294967291, adding 3 gives 4294967294, and that reads as -2 again.
bool GetRandom(ScriptCallContext& call)
{
    // Unsigned throughout: the sum wraps as the script's int32 would.
    call.SetResultInt32(int32_t(RandRange(uint32_t(call.ArgInt32(0)), uint32_t(call.ArgInt32(1)))));
    return true;
}

// A button number outside the pad's 36 reads 0 rather than a record past the table.
const GcPadButton* PadButton(int32_t button)
{
    return button >= 0 && button < kGcPadButtonCount ? &GcPad::State().buttons[button] : nullptr;
}

bool PadRepRemote(ScriptCallContext& call)
{
    const GcPadButton* button = PadButton(call.ArgInt32(0));
    call.SetResultInt32(button != nullptr ? button->repeat : 0);
    return true;
}

bool PadEdgeRemote(ScriptCallContext& call)
{
    const GcPadButton* button = PadButton(call.ArgInt32(0));
    call.SetResultInt32(button != nullptr ? button->trigger : 0);
    return true;
}

bool DebugScreenPrint(ScriptCallContext& call)
{
    // The text is argument 2, after the two position numbers, and is cleared first so that it
    // prints as empty if nothing is copied.
    char text[256] = {};
    call.CopyArgText(2, text, sizeof text);
    GcDebugTextSetColor(0xFFFFFFFFu);
    // The text is printed as it stands: a directive in it is not a format.
    GcDebugPrintAt(call.ArgInt32(0), call.ArgInt32(1), "%s", text);
    return true;
}

// Does not block: it marks the calling script's current thread to yield and returns. The argument
// declared in its row is not read. Without an instance or a current thread nothing is marked.
bool WaitVsync(ScriptCallContext&)
{
    ScriptInstance* instance = ScriptInstance::FindById(CurrentScriptId);
    if (instance != nullptr && instance->CurrentThread() != nullptr)
        instance->CurrentThread()->yield = true;
    return true;
}

bool VecDistance(ScriptCallContext& call)
{
    const float dx = call.ArgFloat(0) - call.ArgFloat(3);
    const float dy = call.ArgFloat(1) - call.ArgFloat(4);
    const float dz = call.ArgFloat(2) - call.ArgFloat(5);
    // The straight-line distance between points 0 to 2 and 3 to 5: (1, 2, 3) and (4, 6, 3) differ
    // by -3, -4 and 0, which gives 5.
    call.SetResultFloat(std::sqrt(dx * dx + dy * dy + dz * dz));
    return true;
}

bool SetFlashATMicon(ScriptCallContext& call)
{
    if (ScriptWorldLink* world = GetScriptWorldLink())
        world->SetHudFlashAtmIcon(call.ArgInt32(0) != 0);
    return true;
}

bool ExtraSetVisible(ScriptCallContext& call)
{
    // The value is read and dropped, and the answer is 1 for any argument.
    call.ArgInt32(0);
    call.SetResultInt32(1);
    return true;
}

bool SetDownAttackDisEnable(ScriptCallContext& call)
{
    ScriptWorldLink* world = GetScriptWorldLink();
    // Nonzero disables the attack and 0 allows it again. The result is 1 only if there is a world
    // link and its call reports true.
    call.SetResultInt32(world != nullptr && world->SetPlayerDownAttackDisabled(call.ArgInt32(0) != 0) ? 1 : 0);
    return true;
}

bool SetProgDebugBreakPoint(ScriptCallContext& call)
{
    // The text is read and dropped, and no result is set.
    call.ArgText(0);
    return true;
}

constexpr uint8_t kEightFloats[] = {F, F, F, F, F, F, F, F};
constexpr uint8_t kPrint[] = {I, I, S};

// A row's first column must agree with the setter its function uses: VecDistance is F because it
// calls SetResultFloat.
constexpr ScriptCommandInfo kMiscRows[] = {
    {I, 8, "GetOffSetPos", kEightFloats, GetOffSetPos},
    {I, 1, "IsAlive", kOneInt, IsAlive},
    {I, 2, "SetCollisionEnable", kTextInt, SetCollisionEnable},
    {I, 2, "GetRandom", kTwoInts, GetRandom},
    {I, 1, "PadRepRemote", kOneInt, PadRepRemote},
    {I, 1, "PadEdgeRemote", kOneInt, PadEdgeRemote},
    {I, 3, "DebugScreenPrint", kPrint, DebugScreenPrint},
    {I, 1, "WaitVsync", kOneInt, WaitVsync},
    {F, 6, "VecDistance", kSixFloats, VecDistance},
    {I, 1, "SetFlashATMicon", kOneInt, SetFlashATMicon},
    {I, 1, "ExtraSetVisible", kOneInt, ExtraSetVisible},
    {I, 1, "SetDownAttackDisEnable", kOneInt, SetDownAttackDisEnable},
    {I, 1, "SetProgDebugBreakPoint", kOneText, SetProgDebugBreakPoint},
};

} // namespace

ScriptCommandRows ScriptMiscCommands()
{
    // A command can be reached through this table only if it has a row in it; defining the
    // function is not enough.
    return kMiscRows;
}
