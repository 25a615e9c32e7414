/*
 * Holds a pointer that may outlive its actor, so Step and Clear look it up in ActorList before
 * touching it. Step goes through Clear, which keeps at most one actor selected by this tool.
 */
#include "game2/debug/tools/DebugActorCycler.h"

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kStepButton = kGcPadRightStickClick;

} // namespace

void DebugActorCycler::Update()
{
    if (GcPad::IsTriggered(kStepButton, false))
        Step();
}

void DebugActorCycler::Clear()
{
    // An actor that has left the list since it was selected is not touched.
    if (selected != nullptr && ActorList::Contains(selected) && selected->debugSelected == 1) {
        selected->debugSelected = 0;
        selected->OnDebugDeselect();
    }
    selected = nullptr;
}

void DebugActorCycler::Step()
{
    // Taken before Clear nulls the selection. An actor that has left the list counts as none, and
    // stepping restarts at the head.
    Actor* previous = selected != nullptr && ActorList::Contains(selected) ? selected : nullptr;
    Clear();
    Actor* next = previous != nullptr ? ActorList::Next(previous) : nullptr;
    if (next == nullptr)
        next = ActorList::First();
    selected = next;
    if (selected != nullptr && selected->debugSelected == 0) {
        selected->debugSelected = 1;
        selected->OnDebugSelect();
    }
}
