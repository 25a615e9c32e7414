/*
 * Answers what a flying projectile needs to know and does the small jobs around it: what its last
 * move struck in the stage or on a sphere, which breakable owns that hit, and how its model,
 * motion and sounds are made, placed and released. Nothing here keeps state between calls; the
 * stage manager, collision world, sound slots and release queue are looked up anew whenever they
 * are needed. A stage hit travels from ProjectileStageHit to FindBreakableByHit in the copied
 * record. Absent data comes back as null or false, so callers test what they get.
 */
#include "game2/chrfx/ProjectileParts.h"

#include <cmath>

#include "engine/app/DeferredCallQueue.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/actor/CommonObjectSpawn.h"
#include "game2/chrfx/GenBeam.h"
#include "game2/model/Model.h"
#include "game2/model/VectorGeometry.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kDebrisObject = 118;
constexpr float kDebrisDamage = 0.03f;
constexpr float kDebrisSpin = 1.5707964f;
constexpr int32_t kMotionReleaseFrames = 30;

// The queue passes a plain void pointer; the cast back to Motion is what lets delete run the right
// destructor.
void DeleteMotion(void* motion)
{
    delete static_cast<Motion*>(motion);
}

} // namespace

bool ProjectileStageLoaded()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    // The world pointer is part of the test, so ProjectileStageHit can use it without a check of
    // its own.
    return stage != nullptr && stage->StageCollision() != nullptr && g_GcCollWorld != nullptr;
}

bool ProjectileStageHit(const Vec3& from, const Vec3& to, uint32_t skipMask, GcHitRecord* hit)
{
    if (!ProjectileStageLoaded())
        return false;
    const Vec3 d = {to.x - from.x, to.y - from.y, to.z - from.z};
    // The axes are tested one by one: a move of 0.00005 on all three is refused, while 0.0002 on a
    // single axis goes on to the world.
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f && std::fabs(d.z) < 1e-4f)
        return false;
    GcCollSegment segment;
    segment.SetEnds(from, to);
    GcHitResult result;
    result.Init();
    if (!g_GcCollWorld->TestSegment(segment, skipMask, &result))
        return false;
    // The world measures its hits from the segment's middle: the hit nearest the start is the one wanted.
    // The records are shared by every query: copy it before anything else asks the world.
    const GcHitRecord* nearest = nullptr;
    float best = 0.0f;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record == nullptr)
            continue;
        const Vec3 e = {record->point.x - from.x, record->point.y - from.y, record->point.z - from.z};
        const float squared = e.x * e.x + e.y * e.y + e.z * e.z;
        // best means nothing until nearest is set, so the null test comes first. The strict
        // comparison keeps the earlier record on a tie: squared distances 9, 4, 4 pick the second
        // record.
        if (nearest == nullptr || squared < best) {
            nearest = record;
            best = squared;
        }
    }
    if (nearest == nullptr)
        return false;
    // A caller that only wants yes or no passes null. On a false return hit is left as it was.
    if (hit != nullptr)
        *hit = *nearest;
    return true;
}

bool ProjectileHitsSphere(const Vec3& from, const Vec3& to, const Vec3& centre, float radius, Vec3* hit)
{
    Vec4 entry{};
    if (!RaySphereIntersect(Vec4{from.x, from.y, from.z, 0.0f}, Vec4{to.x, to.y, to.z, 0.0f}, radius,
                            Vec4{centre.x, centre.y, centre.z, 0.0f}, &entry))
        return false;
    if (hit != nullptr)
        *hit = {entry.x, entry.y, entry.z};
    return true;
}

RslTable* ProjectileResourceTable(const char* name)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr ? stage->FindResourceEntry(name) : nullptr;
}

Model* CreateProjectileModel(void* image, uint32_t size, int32_t slots)
{
    if (image == nullptr || size == 0)
        return nullptr;
    return Model::CreateFromImage(static_cast<ModelData*>(image), size, slots, true, true, nullptr, -1);
}

Model* CreateProjectileModelByName(RslTable* table, const char* name, int32_t slots)
{
    // A null table and an unknown name both give an index below zero, and so a null model.
    const int32_t index = table != nullptr ? table->IndexOfItem(name) : -1;
    return index >= 0 ? CreateProjectileModelAt(table, index, slots) : nullptr;
}

Model* CreateProjectileModelAt(RslTable* table, int32_t index, int32_t slots)
{
    if (table == nullptr || index < 0)
        return nullptr;
    return CreateProjectileModel(table->GetItemData(index), table->GetItemSize(index), slots);
}

Motion* CreateProjectileMotionAt(RslTable* table, int32_t index)
{
    if (table == nullptr || index < 0)
        return nullptr;
    void* image = table->GetItemData(index);
    const uint32_t size = table->GetItemSize(index);
    if (image == nullptr || size == 0)
        return nullptr;
    return Motion::Create(static_cast<uint8_t*>(image), size, nullptr, true);
}

// After this call the motion belongs to the queue or is already deleted, so the caller must drop
// its pointer.
void ReleaseProjectileMotionLater(Motion* motion)
{
    if (motion == nullptr)
        return;
    if (DeferredCallQueue* queue = DeferredCallQueue::Instance())
        queue->Schedule(motion, kMotionReleaseFrames, DeferredCallQueue::Bind(DeleteMotion));
    else
        DeleteMotion(motion);
}

void PlaceProjectileModel(Model* model, const Vec3& position, const Vec3& rotation)
{
    if (model == nullptr)
        return;
    model->SetPosition(position.x, position.y, position.z);
    model->SetRotation(rotation.x, rotation.y, rotation.z);
    // Node positions read after this, such as a beam's tip, depend on the rebuild.
    model->UpdateMatrices(nullptr, false);
}

Actor* FindBreakableByHit(const GcHitRecord& hit)
{
    if (hit.object == nullptr)
        return nullptr;
    // The first owner in list order wins. Each candidate may cost a search of its collision tree,
    // so this walk is for use after a hit.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (IsBreakableOf(actor, hit.object))
            return actor;
    return nullptr;
}

bool IsBreakableOf(Actor* actor, const GcCollObject* object)
{
    // Testing the kind before the cast and the tree search keeps other actors down to one
    // comparison.
    if (actor == nullptr || object == nullptr || actor->Kind() != Actor::kKindCommonObject)
        return false;
    auto* common = dynamic_cast<CommonCharacter*>(actor);
    return common != nullptr && common->hasCollision != 0 && CollTreeContains(common->collisionModel.firstNode, object);
}

Actor* SpawnImpactDebris(const Vec3& point)
{
    const Vec3 zero = {0.0f, 0.0f, 0.0f};
    ManagedActor* made =
        SpawnCmnObjWithPlane(kDebrisObject, point, kDebrisDamage, zero, zero, kDebrisSpin, 1, nullptr, nullptr);
    // A null spawn result passes through the cast as null.
    return dynamic_cast<Actor*>(made);
}

Vec3 ProjectileUnitOr(const Vec3& v, float fallbackYaw)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated comparison also fails a NaN length, and the second test catches infinity: a
    // component of 1e20 overflows a float when squared. An ordinary vector such as (3, 0, 4) has
    // length 5 and gives (0.6, 0, 0.8).
    if (!(length > 0.0f) || !std::isfinite(length))
        return ProjectileForward(fallbackYaw);
    return {v.x / length, v.y / length, v.z / length};
}

Vec3 ProjectileForward(float yaw)
{
    // Yaw 0 gives (0, 0, 1) and pi/2 gives (1, 0, 0); y stays 0, so the fallback course is level.
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

void StopProjectileSound(uint32_t& handle)
{
    if (handle == 0)
        return;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Stop(handle, 0);
    // Cleared even when there are no sound slots, so a second call does nothing.
    handle = 0;
}

void PlayProjectileSound(int32_t sound, const Vec3& point)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, 0, point.x, point.y, point.z);
}
