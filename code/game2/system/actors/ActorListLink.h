#pragma once
// The global actor list, every live actor in priority order (the player included), as the actor manager
// walks it. The character code's list stands behind it. Main thread only.
#include "game2/system/actors/ManagedActor.h"

class ActorListLink {
public:
    // The actor pass: pre-update, think, step and post-move, each over the whole list.
    virtual void UpdateAll() = 0;
    // Asks every actor to unload; false while one still refuses.
    virtual bool UnloadAll() = 0;
    // The cue pass over the list.
    virtual void RunCues() = 0;
    // Calls visit on every actor in list order.
    virtual void ForEach(void (*visit)(ManagedActor* actor, void* context), void* context) = 0;

protected:
    ~ActorListLink() = default;
};
