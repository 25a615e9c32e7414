// The common-object table: registration of entries, lookups and the small operations on entries.
#include <cstring>

#include "game2/model/ModelServices.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/coll/GclfData.h"

namespace {

constexpr int32_t kPickupObject = 158;

// Copies text into a fixed field, cut to fit with its terminator.
template <size_t N>
void CopyName(char (&field)[N], const char* text)
{
    // Stops one short of the field's size to leave room for the terminator: with N = 4, "ABCDE" is
    // stored as "ABC". The text must not be null, so callers put in "NULL" or an empty string
    // first.
    size_t i = 0;
    for (; i + 1 < N && text[i] != '\0'; ++i)
        field[i] = text[i];
    field[i] = '\0';
}

bool Within1(const Vec3& p, float x, float y, float z)
{
    // Compares squared length, so a point matches within a sphere of radius 1 and stage
    // coordinates need not be exact to the last digit.
    const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
    return dx * dx + dy * dy + dz * dz <= 1.0f;
}

// Stage data places a few pickups and props inside walls or floors; they are nudged out.
void CorrectPlacement(int32_t stage, int32_t objectId, Vec3& p)
{
    // Object 127 is moved wherever it stands in stage 55. Pickups are moved only near the listed
    // spots, so others in the same stage stay put.
    if (stage == 55 && objectId == 127) {
        p.z += 1.0f;
    } else if (stage == 55 && objectId == kPickupObject) {
        if (Within1(p, 102.3f, 0.2f, -150.89f) || Within1(p, 76.5f, 0.2f, -150.89f)) {
            p.x -= 2.0f;
            p.z += 4.0f;
        }
    } else if (stage == 51 && objectId == kPickupObject) {
        if (Within1(p, 91.2f, -2.0f, 112.7f))
            p.y += 1.5f;
    } else if (stage == 49 && objectId == kPickupObject) {
        if (Within1(p, 7.4f, -30.3f, -62.5f)) {
            p.x += 3.0f;
            // The two spots exclude each other, so a pickup is moved once at most. Running the
            // correction on an already moved point would find no match here.
            p.z -= 3.0f;
        } else if (Within1(p, 149.1f, 88.0f, -107.8f)) {
            p.x += 7.5f;
        }
    } else if (stage == 85 && objectId == kPickupObject) {
        if (Within1(p, 120.3f, 0.0f, 274.2f))
            p.z -= 3.0f;
    }
}

// The brightness the stage surface under a point gives a prop ("S" scale of its material), or -1.
float SurfaceBrightnessBelow(const Vec3& p)
{
    StageSegmentQuery* query = GetStageSegmentQuery();
    if (query == nullptr)
        return -1.0f;
    GcHitRecord hit{};
    // The segment runs from 3 units above the point to 3 below, so a prop sunk slightly into its
    // surface still finds it.
    const Vec4 from = {p.x, p.y + 3.0f, p.z, 0.0f};
    const Vec4 to = {p.x, p.y - 3.0f, p.z, 0.0f};
    if (!query->SegmentHitRecord(hit, from, to) || hit.group == nullptr)
        return -1.0f;
    // The group name is two 32-bit words holding eight characters, lowest byte first: 0x44434241
    // in the first word reads "ABCD". All eight may be in use, so the ninth byte holds the
    // terminator.
    char name[9];
    const uint64_t packed = uint64_t(hit.group->name[1]) << 32 | hit.group->name[0];
    for (int i = 0; i < 8; ++i)
        name[i] = char(packed >> (8 * i));
    name[8] = '\0';
    SurfaceAttr attr;
    if (!SurfaceAttr::ParseMaterialName(attr, name))
        return -1.0f;
    return attr.scale;
}

int32_t CurrentStage()
{
    // Without a stage manager the answer is -1, which matches none of the stage-specific cases.
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

} // namespace

// Makes the entry free, since objectId -1 is what TakeFreeEntry looks for. The adding methods rely
// on these defaults for whatever they do not write, such as firstCheck and the brightness. flag400
// is not touched here, so each adding path must write it. An actor still in its slot is not
// deleted.
void CmnObjEntry::Reset()
{
    objectId = -1;
    actorSlot = -1;
    kind = 0;
    spawnsLeft = 0;
    respawnDelay = 0;
    position = rotation = {0.0f, 0.0f, 0.0f};
    spawnMode = 0;
    spawnFlag = 0;
    spawnStyle = 0;
    spawnRange = 500.0f;
    actorRange = 150.0f;
    eventBit = -1;
    extra = 0;
    npcName[0] = '\0';
    initialLife = 0.0f;
    groupMain = groupA = groupB = -1;
    nodeName[0] = '\0';
    stageNode = nullptr;
    initialBrightness = -1.0f;
    firstCheck = 1;
    motionParam = -1;
}

// Answers the lowest free index but reserves nothing: until the caller writes an objectId other
// than -1, a second call gives the same index. -1 means the table is full.
int32_t ActorManager::TakeFreeEntry()
{
    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        if (cmnObjs[index].objectId == -1)
            return index;
    }
    return -1;
}

// The caller must have set spawnMode, because the flag is derived from it: mode 1 starts flagged
// and spawns on the next pass at any distance. registeredCount counts registrations; resetting an
// entry does not lower it.
void ActorManager::RegisterCommon(int32_t index)
{
    CmnObjEntry& entry = cmnObjs[index];
    entry.actorSlot = -1;
    entry.respawnDelay = 0;
    entry.spawnFlag = entry.spawnMode == 1 ? 1 : 0;
    ++registeredCount;
}

// Uses spawn style 0, a spawn range of 500 and an actor range of 150. flag400 is written
// afterwards because AddCmnObjWithRange clears it.
int32_t ActorManager::AddCmnObj(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                const Vec3& rotation, int32_t spawnMode, uint8_t flag400)
{
    const int32_t index = AddCmnObjWithRange(objectId, kind, spawnsLeft, position, rotation, spawnMode, 0, 500.0f,
                                             150.0f);
    if (index >= 0)
        cmnObjs[index].flag400 = flag400;
    return index;
}

// The base of the other adding methods except the stage and marker ones. It answers the entry's
// index, or -1 when the table is full. An objectId of -1 would leave the entry looking free, so it
// must not be passed.
int32_t ActorManager::AddCmnObjWithRange(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                         const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle,
                                         float spawnRange, float actorRange)
{
    const int32_t index = TakeFreeEntry();
    if (index < 0)
        return -1;
    CmnObjEntry& entry = cmnObjs[index];
    entry.objectId = objectId;
    entry.kind = kind;
    entry.spawnsLeft = spawnsLeft;
    entry.position = position;
    entry.rotation = rotation;
    entry.spawnMode = spawnMode;
    entry.spawnStyle = spawnStyle;
    entry.spawnRange = spawnRange;
    entry.actorRange = actorRange;
    entry.eventBit = -1;
    entry.flag400 = 0;
    entry.motionParam = -1;
    RegisterCommon(index);
    return index;
}

// Adds the event bit and name to a ranged entry. A null name is stored as the text "NULL", not as
// an empty string.
int32_t ActorManager::AddNamedEntry(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                    const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                                    float actorRange, int32_t eventBit, const char* npcName)
{
    const int32_t index = AddCmnObjWithRange(objectId, kind, spawnsLeft, position, rotation, spawnMode, spawnStyle,
                                             spawnRange, actorRange);
    if (index >= 0) {
        cmnObjs[index].eventBit = eventBit;
        CopyName(cmnObjs[index].npcName, npcName != nullptr ? npcName : "NULL");
    }
    return index;
}

// Takes groupMain and groupA; groupB becomes -1. The unnamed argument is ignored.
int32_t ActorManager::AddCmnObjNamed(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                     const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                                     float actorRange, int32_t eventBit, const char* npcName, int32_t,
                                     float initialLife, int32_t groupMain, int32_t groupA)
{
    const int32_t index = AddNamedEntry(objectId, kind, spawnsLeft, position, rotation, spawnMode, spawnStyle,
                                        spawnRange, actorRange, eventBit, npcName);
    SetEntryLifeAndGroups(index, initialLife, groupMain, groupA, -1);
    return index;
}

// The counterpart of AddCmnObjNamed that takes groupB and sets groupA to -1.
int32_t ActorManager::AddCmnObjNamed2(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                      const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle, float spawnRange,
                                      float actorRange, int32_t eventBit, const char* npcName, int32_t,
                                      float initialLife, int32_t groupMain, int32_t groupB)
{
    const int32_t index = AddNamedEntry(objectId, kind, spawnsLeft, position, rotation, spawnMode, spawnStyle,
                                        spawnRange, actorRange, eventBit, npcName);
    SetEntryLifeAndGroups(index, initialLife, groupMain, -1, groupB);
    return index;
}

// Sets no life and no groups, so they keep the reset values 0 and -1 and SpawnEntry leaves the
// actor's own life in place.
int32_t ActorManager::AddCmnObjNamedShort(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                          const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle,
                                          float spawnRange, float actorRange, int32_t eventBit, const char* npcName,
                                          int32_t)
{
    return AddNamedEntry(objectId, kind, spawnsLeft, position, rotation, spawnMode, spawnStyle, spawnRange,
                         actorRange, eventBit, npcName);
}

// Takes the life and groupMain only; groupA and groupB both become -1.
int32_t ActorManager::AddCmnObjNamedLife(int32_t objectId, int32_t kind, int32_t spawnsLeft, const Vec3& position,
                                         const Vec3& rotation, int32_t spawnMode, int32_t spawnStyle,
                                         float spawnRange, float actorRange, int32_t eventBit, const char* npcName,
                                         int32_t, float initialLife, int32_t groupMain)
{
    const int32_t index = AddNamedEntry(objectId, kind, spawnsLeft, position, rotation, spawnMode, spawnStyle,
                                        spawnRange, actorRange, eventBit, npcName);
    SetEntryLifeAndGroups(index, initialLife, groupMain, -1, -1);
    return index;
}

void ActorManager::SetEntryLifeAndGroups(int32_t index, float initialLife, int32_t groupMain, int32_t groupA,
                                         int32_t groupB)
{
    // Lets the callers pass on the -1 of a full table without checking it first.
    if (index < 0)
        return;
    // A group a variant does not take keeps its reset value, -1.
    cmnObjs[index].initialLife = initialLife;
    cmnObjs[index].groupMain = groupMain;
    cmnObjs[index].groupA = groupA;
    cmnObjs[index].groupB = groupB;
}

int32_t ActorManager::AddStageCmnObj(int32_t objectId, const Vec3& position, const Vec3& rotation, uint8_t flag400,
                                     const char* nodeName, void* stageNode, int32_t eventBit, int32_t extra)
{
    // Both ends of the range count, and a pickup with any other event bit is registered whether or
    // not the bit is set. The -1 is the same answer a full table gives, so a caller cannot tell
    // the two apart.
    if (objectId == kPickupObject && eventBit >= 939 && eventBit <= 968 && ActorPortSet.flow != nullptr &&
        ActorPortSet.flow->EventBit(eventBit))
        return -1; // already picked up
    const int32_t index = TakeFreeEntry();
    if (index < 0)
        return -1;
    const int32_t stage = CurrentStage();
    CmnObjEntry& entry = cmnObjs[index];
    entry.position = position;
    // Only the entry's copy moves. The rotation tests below use the uncorrected position on
    // purpose: the spot at x 149.1 has become 156.6 in the entry and would no longer match.
    CorrectPlacement(stage, objectId, entry.position);
    entry.objectId = objectId;
    entry.actorSlot = -1;
    entry.kind = kKindCommonObject;
    entry.spawnsLeft = 1;
    entry.respawnDelay = 0;
    entry.rotation = rotation;
    if (stage == 49 && objectId == kPickupObject) {
        if (Within1(position, 149.1f, 88.0f, -107.8f))
            entry.rotation.y = -1.5707f;
        else if (Within1(position, 7.4f, -30.3f, -62.5f))
            entry.rotation.y = 3.142857f;
    }
    entry.motionParam = -1;
    entry.spawnStyle = 0;
    entry.spawnRange = 500.0f;
    entry.actorRange = 500.0f;
    entry.eventBit = eventBit;
    entry.extra = extra;
    // These four objects spawn on the next pass wherever the player is. All others wait until the
    // reference point comes within their range.
    if (objectId == 137 || objectId == 140 || objectId == 187 || objectId == 188) {
        entry.spawnMode = 1;
        entry.spawnFlag = 1;
    } else {
        entry.spawnMode = 0;
        entry.spawnFlag = 0;
        // Stage 46 shows its objects from farther off: 3000 units for 301 and 302, 2000 for the
        // rest, instead of 500.
        if (stage == 46)
            entry.spawnRange = objectId == 301 || objectId == 302 ? 3000.0f : 2000.0f;
    }
    entry.flag400 = flag400;
    // Anything below 1 makes SpawnEntry skip the life step, so the object keeps its own life.
    entry.initialLife = -1.0f;
    // 0 differs from -1, the value for no group, so SpawnEntry does call SetGroupFields for stage
    // objects. groupA is not written and stays at -1.
    entry.groupMain = 0;
    entry.groupB = 0;
    CopyName(entry.npcName, "NULL");
    // The node name is half of the key FindCmnObj and FindCmnObjIndex search by. A null name
    // becomes empty, so it can still be compared.
    CopyName(entry.nodeName, nodeName != nullptr ? nodeName : "");
    entry.stageNode = stageNode;
    if (objectId == 32 || objectId == 33 || objectId == 48 || objectId == 81) {
        // Looks below the corrected position. When no surface or scale is found, the entry keeps
        // -1 and SpawnEntry leaves the model's brightness alone.
        const float brightness = SurfaceBrightnessBelow(entry.position);
        if (brightness >= 0.0f)
            entry.initialBrightness = brightness;
    }
    // This method fills the slot, delay and flag itself and does not go through RegisterCommon, so
    // it has to count the entry here.
    ++registeredCount;
    return index;
}

// Object id 0 is enough to mark the entry as taken. Position, ranges and groups stay as Reset left
// them, and mode 1 spawns the marker without a distance check.
int32_t ActorManager::AddMarkerObject()
{
    const int32_t index = TakeFreeEntry();
    if (index < 0)
        return -1;
    CmnObjEntry& entry = cmnObjs[index];
    entry.objectId = 0;
    entry.kind = kKindMarker;
    entry.spawnsLeft = 1;
    entry.spawnMode = 1;
    entry.flag400 = 0;
    RegisterCommon(index);
    return index;
}

ManagedActor* ActorManager::GetCmnObjActor(int32_t entry) const
{
    if (entry < 0 || entry >= cmnObjCapacity)
        return nullptr;
    const int32_t slot = cmnObjs[entry].actorSlot;
    // Null covers both an entry that has no actor now and a slot whose actor has been deleted.
    return slot >= 0 && slot < kActorSlots ? actorSlots[slot] : nullptr;
}

// Finds entries whether or not they have an actor. Node names were cut to the field on storing, so
// a longer search name never matches; the name must not be null.
int32_t ActorManager::FindCmnObjIndex(int32_t objectId, const char* name) const
{
    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        if (cmnObjs[index].objectId == objectId && strcmp(cmnObjs[index].nodeName, name) == 0)
            return index;
    }
    return -1;
}

ManagedActor* ActorManager::FindCmnObj(int32_t objectId, const char* name) const
{
    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        const CmnObjEntry& entry = cmnObjs[index];
        // Entries without an actor are passed over, so with two entries of the same id and name
        // the spawned one is found.
        if (entry.actorSlot != -1 && entry.objectId == objectId && strcmp(entry.nodeName, name) == 0)
            return GetCmnObjActor(index);
    }
    return nullptr;
}

// The first entry of the kind decides: if it has no actor the answer is null, even when a later
// entry of that kind has one.
ManagedActor* ActorManager::FindCmnObjByKey(int32_t kind) const
{
    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        if (cmnObjs[index].kind == kind)
            return GetCmnObjActor(index);
    }
    return nullptr;
}

// Searches by pointer through the slots and does not ask the actor, so nothing is called on it. -1
// when no entry holds it.
int32_t ActorManager::FindCmnObjIndexOfActor(const ManagedActor* actor) const
{
    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        const int32_t slot = cmnObjs[index].actorSlot;
        if (slot >= 0 && slot < kActorSlots && actorSlots[slot] == actor)
            return index;
    }
    return -1;
}

void ActorManager::ResetCmnObjEntry(int32_t entry)
{
    if (entry >= 0 && entry < cmnObjCapacity)
        cmnObjs[entry].Reset();
}

void ActorManager::SetCmnObjMode(int32_t entry, int32_t mode)
{
    if (entry < 0 || entry >= cmnObjCapacity)
        return;
    cmnObjs[entry].spawnMode = mode;
    // Other modes leave the flag as it is. Going from 1 to 2 therefore keeps it raised, and
    // KeepOrSendAway leaves the actor in place until the flag drops.
    if (mode == 1)
        cmnObjs[entry].spawnFlag = 1;
}

// Works on the first entry of the kind only. The motion is stored for the next spawn and, if the
// entry has an actor, also played on the first slot actor of that kind. True means an entry was
// found, not that a motion started.
bool ActorManager::SetCmnObjMotion(int32_t kind, int32_t motion, bool loop)
{
    for (int32_t index = 0; index < cmnObjCapacity; ++index) {
        CmnObjEntry& entry = cmnObjs[index];
        if (entry.kind != kind)
            continue;
        entry.motionParam = motion;
        if (entry.actorSlot != -1) {
            for (ManagedActor* actor : actorSlots) {
                if (actor != nullptr && actor->Kind() == kind) {
                    actor->SetMotionId(motion);
                    actor->PlayMotion(motion, loop, 0, false, 0.1f);
                    break;
                }
            }
        }
        return true;
    }
    return false;
}

// Works in two stages and is called again until it answers true: every enemy must agree to unload
// before the first one is deleted.
bool ActorManager::ReleaseAllEnemies()
{
    // The entries go first, so that a spawning pass between two calls cannot bring the enemies
    // back.
    for (CmnObjEntry& entry : cmnObjs) {
        if (IsGruntOrBossKind(entry.kind))
            entry.Reset();
    }
    if (player != nullptr)
        player->SetUnloadMode(6);
    bool refused = false;
    for (ManagedActor* actor : actorSlots) {
        // Each enemy is asked on every call, with no early exit, so all of them get on with
        // unloading together. Those that refuse are marked for the removal pass as well.
        if (actor != nullptr && IsGruntOrBossKind(actor->Kind()) && !actor->Unload()) {
            actor->SetRemovalMark(true);
            refused = true;
        }
    }
    if (refused)
        return false;
    // Reached only once no enemy refuses, and still before the actors are deleted.
    if (ActorPortSet.effects != nullptr)
        ActorPortSet.effects->FreeCommonObjectTables();
    // The loop takes the pointers by reference so that the slot itself is cleared; a copy would
    // leave a pointer to a deleted actor in it.
    for (ManagedActor*& actor : actorSlots) {
        if (actor != nullptr && IsGruntOrBossKind(actor->Kind())) {
            delete actor;
            actor = nullptr;
        }
    }
    registeredCount = 0;
    return true;
}
