#pragma once
// The one actor list: every live actor, ordered by ascending priority, hanging off a head that is never
// freed. A new actor joins at priority 256 before every actor of priority 256 or more; SetPriority moves
// it. Every pass and query walks the list from the head's successor. The list also stands in the actor
// manager's seam for it (Instance, installed in ActorPortSet by InstallActorList). Main thread only.
#include <cstdint>

#include "game2/system/actors/ActorListLink.h"

class Actor;
class GcNode;

class ActorList final : public ActorListLink {
public:
    static GcNode* Head();
    // Null for an empty list or past the last actor.
    static Actor* First();
    static Actor* Next(const Actor* actor);

    // The first actor whose name equals name byte for byte, or null.
    static Actor* FindByName(const char* name);
    // The first actor of kind that has a resource table (has loaded), or null.
    static Actor* FindFirstOfKind(int32_t kind);
    // Actors of kinds 3 to 15.
    static int32_t CountGrunts();
    static Actor* FirstNonPlayer();
    static bool Contains(const Actor* actor);
    // Changes whenever an actor is destroyed, which is the only way an actor leaves the list: an actor
    // found in the list stays there for as long as this reads the same (up to 2^32 departures).
    static uint32_t DepartureCount();
    // Called by the actor's destructor.
    static void NoteDeparture();

    // The actor pass: four sweeps over every active actor (frame start; think; timers and movement for
    // actors with a motion; collision and transform for them), then the vehicle sweep of stages 46 and 62.
    static bool RunActorPass();
    // The late motion step and the draw of every loaded actor, gated by the player's draw switch and its
    // skip counter; then the player's bike on bike stages.
    static bool DrawAll();
    // Unloads every actor but the player kind; false (the refusers marked finished) while one refuses, and
    // then the caller repeats it on a later frame. When all agree the common-object tables are freed.
    static bool ReleaseAll();
    // Fires OnCue on visible actors of kind 4 by the player's cue flag (sub-kind 1) or cue countdown.
    static void FireCues();

    static ActorList& Instance();

    // --- ActorListLink ---
    void UpdateAll() override { RunActorPass(); }
    bool UnloadAll() override { return ReleaseAll(); }
    void RunCues() override { FireCues(); }
    void ForEach(void (*visit)(ManagedActor* actor, void* context), void* context) override;

private:
    ActorList() = default;
};

// Puts the actor list in the actor manager's seam; called once at the game's init.
void InstallActorList();
