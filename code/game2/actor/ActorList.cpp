/*
 * Keeps the actors in one linked list behind a static head node and runs the per-frame work over
 * it. Most passes go through Walk, which takes a small function and applies it to the actors in
 * list order. RunActorPass updates in stages and ends with the vehicle sweep, while DrawAll does
 * the late updates and draws. ReleaseAll unloads everyone but the player and sets the player's
 * skip counter, which DrawAll then counts down. InstallActorList publishes the list through
 * ActorPortSet for code that does not call the class directly.
 */
#include "game2/actor/ActorList.h"

#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/actor/StreetObject.h"
#include "game2/actor/VehicleProbe.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"

namespace {

constexpr int32_t kBikeStage = 46;
constexpr int32_t kStreetStage = 62;
// The counter drops once per non-player actor that consults it, not once per DrawAll. With three
// such actors, 6 falls to 3 in the first pass and reaches 0 at the third actor of the second,
// which is the first one let through.
constexpr int32_t kReleaseSkipFrames = 6;

// Only ever goes up, and wraps at 32 bits, so compare two readings for being different, not for
// which is larger.
uint32_t g_departures = 0;

Actor* ActorOf(GcNode* node)
{
    // The cast is unchecked: every node linked after the head has to be an Actor.
    return node != nullptr ? static_cast<Actor*>(node) : nullptr;
}

// Every actor in list order, the next one read before visit runs.
template <typename Visit>
void Walk(Visit visit)
{
    for (Actor* actor = ActorList::First(); actor != nullptr;) {
        // Lets a visit unlink or delete its own actor. Deleting the following actor would still
        // break the walk, because its pointer is already held here.
        Actor* next = ActorList::Next(actor);
        visit(actor);
        actor = next;
    }
}

// One visit of the player's draw skip counter: a positive counter drops by one and lets the actor through
// when it reaches 0; 0 lets every actor through, a negative counter none.
bool SkipCounterLetsThrough(ManagedPlayer* player)
{
    if (player == nullptr)
        return false;
    int32_t counter = player->DrawSkipCounter();
    if (counter > 0) {
        --counter;
        player->SetDrawSkipCounter(counter);
    }
    return counter == 0;
}

int32_t CurrentStage()
{
    // -1 equals neither stage constant, so a missing stage manager never starts a sweep.
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

void RunVehicleSweep()
{
    if (DaRidiziVude::stageManager == nullptr)
        return;
    ActorRoutinesLink* routines = ActorPortSet.routines;
    if (routines == nullptr)
        return;
    const int32_t stage = CurrentStage();
    // Stage 46 always goes on; stage 62 does so unless its vehicle state is 2; other stages stop
    // here.
    if (stage != kBikeStage && !(stage == kStreetStage && routines->StageVehicleState() != 2))
        return;
    VehicleProbe probe;
    if (!routines->BuildVehicleProbe(stage, &probe))
        return;
    Walk([&probe](Actor* actor) {
        if (!actor->ReactsToVehicles())
            return;
        // ReactsToVehicles does not prove the type, so reacting actors that are not StreetObjects
        // are passed over by the cast.
        if (auto* street = dynamic_cast<StreetObject*>(actor))
            street->VehicleHitTest(probe);
    });
}

} // namespace

GcNode* ActorList::Head()
{
    // Never freed: a head's destructor deletes the nodes after it, which must not happen at exit.
    static GcNode* head = new GcNode();
    return head;
}

Actor* ActorList::First()
{
    // The head is a plain node and never an actor, so an empty list gives null here.
    return ActorOf(Head()->Next());
}

Actor* ActorList::Next(const Actor* actor)
{
    return ActorOf(actor->GcNode::Next());
}

Actor* ActorList::FindByName(const char* name)
{
    for (Actor* actor = First(); actor != nullptr; actor = Next(actor)) {
        // The match is exact and case-sensitive, and among equal names the first in list order
        // wins.
        if (strcmp(actor->name, name) == 0)
            return actor;
    }
    return nullptr;
}

Actor* ActorList::FindFirstOfKind(int32_t kind)
{
    for (Actor* actor = First(); actor != nullptr; actor = Next(actor)) {
        // An actor without a resource table is passed over, so a later one of the same kind can be
        // the result.
        if (actor->kind == kind && actor->resourceTable != nullptr)
            return actor;
    }
    return nullptr;
}

int32_t ActorList::CountGrunts()
{
    int32_t count = 0;
    for (Actor* actor = First(); actor != nullptr; actor = Next(actor))
        count += Actor::IsGruntKind(actor->kind) ? 1 : 0;
    return count;
}

Actor* ActorList::FirstNonPlayer()
{
    for (Actor* actor = First(); actor != nullptr; actor = Next(actor)) {
        if (actor->kind != Actor::kKindPlayer)
            return actor;
    }
    return nullptr;
}

bool ActorList::Contains(const Actor* actor)
{
    // Only addresses are compared and the argument is never dereferenced, so a pointer to an actor
    // that may already be gone can be tested. A new actor at the same address would match too.
    for (Actor* member = First(); member != nullptr; member = Next(member)) {
        if (member == actor)
            return true;
    }
    return false;
}

uint32_t ActorList::DepartureCount()
{
    return g_departures;
}

void ActorList::NoteDeparture()
{
    ++g_departures;
}

// Each stage finishes for all actors before the next begins, so Think sees everyone after
// PreUpdate. IsActive is asked again in each stage because an earlier one may have changed it.
bool ActorList::RunActorPass()
{
    Walk([](Actor* actor) {
        if (actor->IsActive())
            actor->PreUpdate();
    });
    Walk([](Actor* actor) {
        if (!actor->IsActive())
            return;
        // Think may move the actor, so the capsule height is copied after it and before the
        // collision stage. Actors with motionId -1 get this far but skip the two stages below.
        actor->Think();
        // The start height of the collision step.
        actor->bodyCapsule.capsule.centre.y = actor->position.y;
    });
    Walk([](Actor* actor) {
        if (actor->IsActive() && actor->motionId != -1)
            actor->UpdateTimers();
    });
    Walk([](Actor* actor) {
        if (actor->IsActive() && actor->motionId != -1)
            actor->UpdateCollisionAndTransform();
    });
    RunVehicleSweep();
    return true;
}

bool ActorList::DrawAll()
{
    ManagedPlayer* player = Actor::Player();
    Walk([player](Actor* actor) {
        if (actor->loadState != Actor::kLoaded)
            return;
        if (actor->drawEnabled == 1) {
            if ((actor->flags & kActorVisible) != 0) {
                if (actor->kind == Actor::kKindPlayer) {
                    // The player obeys its own draw switch and does not use up a visit of the skip
                    // counter.
                    if (player != nullptr && player->DrawSwitch()) {
                        actor->UpdateLate();
                        actor->Draw();
                    }
                } else if (SkipCounterLetsThrough(player)) {
                    // The late update comes before the draw so that the draw uses its results. An
                    // actor whose model is not shown still gets its overlay.
                    if ((actor->flags & kActorNoLateUpdate) == 0)
                        actor->UpdateLate();
                    if (actor->IsModelShown())
                        actor->Draw();
                    // The character's own overlay (the enemies' debug display while its switch is on).
                    actor->DrawOverlay();
                }
            } else if (actor->kind != Actor::kKindPlayer && SkipCounterLetsThrough(player)) {
                // Hidden actors also consume a counter visit and are kept up to date, but nothing
                // of them is drawn.
                actor->UpdateLate();
            }
        }
        // Stands outside the visibility test, so the bike can be drawn while the player's own
        // model is hidden.
        if (actor->kind == Actor::kKindPlayer && player != nullptr && ActorManager::IsBikeStage() &&
            actor->drawEnabled == 1) {
            if (Model* bike = player->BikeModelToDraw()) {
                bike->Draw(false, false, nullptr);
                player->MarkBikeDrawn();
                bike->SetAlpha(true, 255, 3);
            }
        }
    });
    return true;
}

// Returns true only once all non-player actors have unloaded. After false it has to be called
// again, and each call sets the skip counter back to 6.
bool ActorList::ReleaseAll()
{
    if (ManagedPlayer* player = Actor::Player())
        player->SetDrawSkipCounter(kReleaseSkipFrames);
    bool all = true;
    Walk([&all](Actor* actor) {
        if (actor->kind == Actor::kKindPlayer)
            return;
        // Set before Unload so that the unloading code can already see it.
        actor->flags2 |= kActor2Released;
        if (!actor->Unload()) {
            actor->finished = 1;
            all = false;
        }
    });
    if (!all)
        return false;
    // The shared tables go last, after the final actor that could still use them has unloaded.
    if (ActorPortSet.effects != nullptr)
        ActorPortSet.effects->FreeCommonObjectTables();
    return true;
}

void ActorList::FireCues()
{
    ManagedPlayer* player = Actor::Player();
    if (player == nullptr)
        return;
    Walk([player](Actor* actor) {
        if (actor->kind != 4 || (actor->flags & kActorVisible) == 0)
            return;
        bool fires;
        if (actor->kindSub == 1) {
            fires = player->CueFlag() == 1;
        } else {
            // All waiting actors share one countdown. From 2 with three of them, the first lowers
            // it to 1, the second to 0 and fires, and the third finds 0 and fires too. It then
            // stays at 0 and fires on each call until it is set anew; a negative value never
            // fires.
            int32_t countdown = player->CueCountdown();
            if (countdown > 0) {
                --countdown;
                player->SetCueCountdown(countdown);
            }
            fires = countdown == 0;
        }
        if (fires)
            actor->OnCue();
    });
}

ActorList& ActorList::Instance()
{
    // The nodes hang from the static head, not from this object, which gives ActorPortSet
    // something to point at.
    static ActorList list;
    return list;
}

void ActorList::ForEach(void (*visit)(ManagedActor* actor, void* context), void* context)
{
    // Goes through Walk, so the callback may remove the actor it is given.
    Walk([visit, context](Actor* actor) { visit(actor, context); });
}

void InstallActorList()
{
    ActorPortSet.actorList = &ActorList::Instance();
}
