#pragma once
// A developer tool that steps a selection through the actor list: each press of its button deselects the
// current actor and selects the next one, wrapping to the head after the last. Actors tell selection by
// their selection byte and their select and deselect operations. Nothing in play makes one. Main thread
// only.
//
// Pad (logical id of the pad layer): the right stick click steps.
class Actor;

class DebugActorCycler {
public:
    // Each frame: one step on the button's press.
    void Update();
    // One step of the selection, whatever the pad says.
    void Step();
    // Leaves the selection: the selected actor's byte cleared and its deselect called, nothing selected.
    // An owner that deletes actors calls it first.
    void Clear();

    Actor* selected = nullptr;
};
