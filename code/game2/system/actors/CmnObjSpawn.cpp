// The common objects' per-step pass: removal of actors that have gone, spawning of entries near the
// reference point (grunts inside the inner ring only out of sight, under a limit of live grunts), and
// sending away actors that have left their keep range.
#include <cstdint>
#include <cstring>

#include "game2/model/ViewFrustum.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// The pass runs only in this stage manager state. In any other state UpdateCmnObjs returns before
// it removes or spawns, so marked actors wait too.
constexpr int32_t kStageListReady = 17;
// Spawning needs the entry within 50 units of the reference height, while a live actor is sent
// away only from 70 units on. The gap keeps an actor near the edge from being spawned and sent
// away in turn.
constexpr float kSpawnBand = 50.0f;
constexpr float kKeepBand = 70.0f;
// UpdateCmnObjs takes 100 off per pass, so 30000 lasts 300 passes, which is 5 s at 60 passes a
// second.
constexpr int32_t kScriptRespawnDelay = 30000; // 5 s

// The box a grunt would pop in with: half extents 25, centred 20 units above its spot.
bool OutOfView(const Vec3& position)
{
    OrientedBounds box;
    // For a spot at height 0 the box reaches from -5 to 45, so it covers a little ground below the
    // feet as well as the body.
    box.centre = {position.x, position.y + 20.0f, position.z};
    box.axes[0] = {25.0f, 0.0f, 0.0f};
    box.axes[1] = {0.0f, 25.0f, 0.0f};
    box.axes[2] = {0.0f, 0.0f, 25.0f};
    return ViewFrustum::BoxOutside(ViewFrustum::Current(), box);
}

int32_t CountLiveGrunts()
{
    // Counts from the actor list, not from the manager's slots. Without a list the count is 0, so
    // the limit then holds back only grunts spawned within the same pass.
    int32_t count = 0;
    if (ActorPortSet.actorList != nullptr) {
        ActorPortSet.actorList->ForEach(
            [](ManagedActor* actor, void* context) {
                if (IsGruntKind(actor->Kind()))
                    ++*static_cast<int32_t*>(context);
            },
            &count);
    }
    return count;
}

// Chooses the kinds whose ankle IK SpawnEntry sets at all; whether it goes on or off comes from
// the actor's own flag bit 0x100.
bool TakesAnkleIk(int32_t kind)
{
    return IsGruntOrBossKind(kind) || kind == 44 || (kind >= 47 && kind <= 61);
}

// Spawn style 7 sets off all three bursts at once, at the entry's position.
constexpr SmokeBurst kSpawnSmoke[3] = {
    {0x8C789696, {170.0f, 360.0f, 170.0f}, {0.5f, 10.0f, 5.0f, 30.0f, 0.98f, 60.0f}},
    {0x6EA0C8C8, {100.0f, 180.0f, 100.0f}, {0.75f, 10.0f, 5.0f, 20.0f, 0.96f, 60.0f}},
    {0x50DCFFFF, {30.0f, 30.0f, 30.0f}, {1.0f, 10.0f, 5.0f, 20.0f, 0.94f, 60.0f}},
};

} // namespace

void ActorManager::UpdateCmnObjs()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageListReady)
        return;
    // Removal comes first, so slots and entries freed here can be used by the spawning loop of the
    // same pass, and the grunt count below leaves out what was just deleted.
    RemoveMarkedActors();

    const int32_t stageId = stage->StageId();
    const int32_t gruntLimit = stage->RailByte() && stageId == 29 ? 15 : 10;
    int32_t liveGrunts = CountLiveGrunts();
    // With neither a player nor the stage 90 camera, distances are measured from the origin.
    Vec3 reference = {0.0f, 0.0f, 0.0f};
    if (stageId == 90 && ActorPortSet.camera != nullptr)
        reference = ActorPortSet.camera->Position();
    else if (player != nullptr)
        reference = player->Position();

    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        CmnObjEntry& entry = cmnObjs[index];
        // An entry with no spawns left is passed over even while its actor lives, so that actor is
        // no longer sent away for distance. A negative count never equals 0 and so does not run
        // out.
        if (entry.objectId == -1 || entry.spawnsLeft == 0)
            continue;
        // While the delay runs, the entry neither spawns nor has its actor checked by
        // KeepOrSendAway.
        if (entry.respawnDelay > 0) {
            entry.respawnDelay -= 100;
        } else if (entry.actorSlot == -1) {
            bool spawn = false;
            // A raised flag spawns the entry at any distance, past the height band, the grunt
            // limit and the view test.
            if (entry.spawnFlag != 0) {
                spawn = true;
            } else if (entry.spawnMode == 0 || entry.spawnMode == 3) {
                const float distance = Geometry::DistanceSquared(entry.position, reference);
                const bool inBand = entry.position.y > reference.y - kSpawnBand &&
                                    entry.position.y < reference.y + kSpawnBand;
                // Both sides are squared, which spares a square root: a range of 500 is compared
                // as 250000.
                if (inBand && distance < entry.spawnRange * entry.spawnRange) {
                    if (!IsGruntKind(entry.kind) || entry.firstCheck != 0) {
                        // The first check of a registered grunt ignores the limit and the view.
                        spawn = true;
                    } else if (liveGrunts < gruntLimit) {
                        // With a spawn range of 500 the ring is 400. A mode 0 grunt at 450 spawns
                        // even in view; at 300 it must be out of view. Mode 3 grunts take the view
                        // test at every distance.
                        const float ring = 0.8f * entry.spawnRange;
                        if (entry.spawnMode == 0 && distance > ring * ring)
                            spawn = true;
                        else
                            spawn = distance > 900.0f && OutOfView(entry.position);
                    }
                }
            }
            if (spawn) {
                SpawnEntry(index);
                // SpawnEntry can fail, so only a filled slot counts. Counting here keeps later
                // entries of this pass under the limit.
                if (entry.actorSlot != -1 && IsGruntKind(entry.kind))
                    ++liveGrunts;
            }
        } else {
            KeepOrSendAway(index, reference);
        }
        entry.firstCheck = 0;
    }
}

void ActorManager::RemoveMarkedActors()
{
    for (int32_t slot = 0; slot < kActorSlots; ++slot) {
        ManagedActor* actor = actorSlots[slot];
        // Unload is asked only of marked actors. One that refuses stays in its slot, still marked,
        // and is asked again on the next pass.
        if (actor == nullptr || !actor->MarkedForRemoval() || !actor->Unload())
            continue;
        // The index must be read before the delete below. Actors without an entry answer -1 and
        // skip the entry's part.
        const int32_t index = actor->CmnObjIndex();
        if (index >= 0 && index < cmnObjCapacity) {
            CmnObjEntry& entry = cmnObjs[index];
            if (entry.spawnsLeft == 0)
                entry.Reset();
            entry.actorSlot = -1;
            // A mode 1 entry keeps its flag, so it spawns again without a distance check while it
            // has spawns left. The others must earn a new spawn.
            if (entry.spawnMode != 1)
                entry.spawnFlag = 0;
        }
        delete actor;
        actorSlots[slot] = nullptr;
    }
}

void ActorManager::KeepOrSendAway(int32_t index, const Vec3& reference)
{
    CmnObjEntry& entry = cmnObjs[index];
    ManagedActor* actor = entry.actorSlot >= 0 && entry.actorSlot < kActorSlots ? actorSlots[entry.actorSlot] : nullptr;
    if (actor == nullptr) {
        entry.actorSlot = -1; // its actor went another way; the entry waits again
        return;
    }
    if (entry.spawnMode == 0 || entry.spawnMode == 3) {
        const Vec3 position = actor->Position();
        // With a spawn range of 500, kinds 3 to 12 are kept up to 800 units and the others up to
        // 550. The distance is taken from where the actor is now, not from its entry.
        const float keep = entry.spawnRange + (entry.kind >= 3 && entry.kind <= 12 ? 300.0f : 50.0f);
        const bool outOfBand = !(position.y > reference.y - kKeepBand && position.y < reference.y + kKeepBand);
        if (Geometry::DistanceSquared(position, reference) > keep * keep || outOfBand) {
            // Life state 0 skips the CanDespawn question; in any other state the actor may refuse
            // and stay.
            if (actor->LifeState() != 0 && !actor->CanDespawn())
                return;
            if (actor->CanBeRemoved())
                actor->Vanish();
        }
    } else if (entry.spawnMode == 2 && entry.spawnFlag == 0) {
        // Must be read before the state becomes 3 below. That way one actor takes one spawn off
        // the count, even if its Unload refuses for several passes.
        if (actor->LifeState() == 2) {
            if (entry.spawnsLeft != INT32_MIN) // the count comes from scripts
                --entry.spawnsLeft;
            entry.respawnDelay = kScriptRespawnDelay;
        }
        actor->SetLifeState(3);
        actor->SetRemovalMark(true);
    }
}

void ActorManager::SpawnEntry(int32_t index)
{
    CmnObjEntry& entry = cmnObjs[index];
    const int32_t slot = FindFreeActorSlot();
    if (slot < 0) {
        entry.spawnFlag = 0;
        return;
    }
    entry.actorSlot = slot;
    CreateActor(slot, index);
    ManagedActor* actor = actorSlots[slot];
    // CreateActor reports failure only through the empty slot, so the slot is read back before
    // anything is called on the actor.
    if (actor == nullptr) {
        // Nothing was built: the entry waits and tries again, and the slot stays free for others.
        entry.actorSlot = -1;
        return;
    }
    entry.respawnDelay = 0;
    actor->TakeSpawnFields({entry.kind, entry.objectId, index, entry.spawnStyle, entry.actorRange, entry.eventBit,
                            int16_t(uint16_t(uint32_t(entry.extra) & 0xFFFF)), entry.npcName, entry.motionParam});
    // SetGroupFields fills both group fields and -1 leaves them alone. Stage objects carry 0 here,
    // so theirs are set.
    if (entry.groupMain != -1)
        actor->SetGroupFields(entry.groupMain);
    actor->SetGroupIds(entry.groupA, entry.groupB);

    // The resource name read below is empty until this has run, so the OBJ3003 test depends on the
    // order.
    actor->LoadResources();
    actor->SetVisible(true);
    actor->OnSpawn();
    actor->SetModelDrawFlag(entry.stageNode);
    const char* resourceName = actor->ResourceName();
    // Has to come before the ankle IK step, which reads the same bit: with 0x100 cleared, IK is
    // switched off for this model.
    if (resourceName != nullptr && strcmp(resourceName, "OBJ3003") == 0)
        actor->ClearFlags2Bits(0x100);
    if (TakesAnkleIk(entry.kind))
        actor->SetAnkleIk((actor->Flags2() & 0x100) != 0);
    if (entry.kind == kKindCommonObject) {
        if (entry.stageNode != nullptr && DaRidiziVude::stageManager != nullptr)
            actor->SetModelCulling((DaRidiziVude::stageManager->NodeAttributes(entry.stageNode) & (1u << 11)) != 0);
        // Scales to 0 to 255: 0.5 gives 128 and 0.999 gives 255, while 1.0 would give 256 and is
        // left out. The default of -1 leaves the model's brightness alone.
        if (entry.initialBrightness >= 0.0f && entry.initialBrightness < 1.0f)
            actor->SetModelBrightness(int32_t(entry.initialBrightness * 256.0f));
    }
    // Reset leaves 0 and stage objects carry -1, so both keep the actor's own life. The maximum is
    // set first because the life is then cut to it.
    if (entry.initialLife >= 1.0f) {
        actor->SetMaxLife(entry.initialLife);
        float life = entry.initialLife;
        if (life > actor->MaxLife())
            life = actor->MaxLife();
        actor->SetLife(life > 0.0f ? life : 0.0f);
    }
    if (entry.flag400 != 0)
        actor->SetFlagBits(0x400);
    if (entry.kind == kKindCommonObject && entry.objectId == 137)
        actor->SetSpecialByte(1);

    actor->PlaceAtSpawn(entry.position, entry.rotation, entry.kind == kKindCommonObject ? 8.0f : -1.0f);
    actor->SetLifeState(0);
    actor->SetRemovalMark(false);
    // Done after placing, so the matrices are rebuilt for the spawn point.
    actor->AdvanceModel(-1.0f);
    if (IsGruntKind(entry.kind))
        actor->RunGruntSpawnSetUp();
    // Undoes the SetVisible(true) above, which the resource and spawn steps ran under.
    if (entry.spawnStyle == 2) {
        actor->SetVisible(false);
    } else if (entry.spawnStyle == 7 && ActorPortSet.effects != nullptr) {
        for (const SmokeBurst& burst : kSpawnSmoke)
            ActorPortSet.effects->SpawnSmoke(entry.position, burst);
    }
    actor->DropToGround(50.0f, false);
}
