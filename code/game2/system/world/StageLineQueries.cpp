/*
 * Casts segments at the collision and judges what they hit. TestLineBetween and PushOutOfWalls go
 * through the stage line test, while the named-node queries call CollisionWorldSegment, which
 * fills a local result whose records are then walked and traced to the packed names of their
 * nodes. ProbeNamedGround is the vertical case of TestLineHitsNamedNode. Nothing is kept between
 * calls; only PushOutOfWalls changes its actor.
 */
#include "game2/system/world/StageLineQueries.h"

#include "engine/core/MathWrappers.h"
#include "game2/actor/Actor.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/world/GeometricTests.h"
#include "game2/system/world/StageSegment.h"
#include "libsrc2/ravav/coll/GcCollModel.h"

namespace {

// As a mask of groups to skip, -3 is 0xFFFFFFFD: every bit is set but the one worth 2, so group 2
// alone is tested.
constexpr uint32_t kSkipStageWalls = uint32_t(-3);
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kProbeReach = 10.0f;

// The packed name of the collision node that made the hit; false for a hit of no collision model.
bool HitNodeName(const GcHitRecord* record, uint64_t* name)
{
    const GcCollNode* owner = GcCollModel::HitOwner(record);
    if (owner == nullptr)
        return false;
    *name = owner->Name();
    return true;
}

} // namespace

bool TestLineBetween(const Vec3& from, const Vec3& to, float filter, bool flag, GcHitRecord* hit)
{
    return TestLineAgainstStage(from, to, true, flag, hit, filter);
}

bool TestLineHitsNamedNode(const Vec3& start, const Vec3& end, int32_t group, const char* name, GcHitRecord* hit,
                           float height)
{
    GcHitResult result;
    const Vec3 from = {start.x, start.y + height, start.z};
    const Vec3 to = {end.x, end.y + height, end.z};
    if (name == nullptr || !CollisionWorldSegment(result, from, to, uint32_t(group)))
        return false;
    const uint64_t wanted = GcPackName8(name);
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        uint64_t hitName = 0;
        // A hit without a node is passed over and does not end the search, so a named node
        // recorded behind it is still found.
        if (!HitNodeName(record, &hitName) || hitName != wanted)
            continue;
        if (hit != nullptr)
            *hit = *record;
        return true;
    }
    return false;
}

bool TestLineHitsOtherNode(const Vec3& start, const Vec3& end, const char* name)
{
    GcHitResult result;
    if (name == nullptr || !CollisionWorldSegment(result, start, end, kSkipStageWalls))
        return false;
    const uint64_t given = GcPackName8(name);
    for (int32_t i = 0; i < result.Count(); ++i) {
        uint64_t hitName = 0;
        // A hit that has no node does not count as another node: its name was never written, so
        // there is nothing to compare.
        if (HitNodeName(result.GetRecord(i), &hitName) && hitName != given)
            return true;
    }
    return false;
}

bool ProbeNamedGround(const Vec3& point, const char* name)
{
    const Vec3 below = {point.x, point.y - kProbeReach, point.z};
    const Vec3 above = {point.x, point.y + kProbeReach, point.z};
    // The mask becomes signed only to fit the parameter; the callee casts it back to the same
    // bits.
    return TestLineHitsNamedNode(below, above, int32_t(kSkipStageWalls), name, nullptr, 0.0f);
}

bool PushOutOfWalls(Actor& actor, float radius, float filter)
{
    const Vec3 at = actor.position;
    Vec3 directions[4];
    float distances[4];
    bool hits[4];
    int32_t hitCount = 0;
    // The rays start inside the actor's own body, whose capsule is no wall: it sits out the rays.
    const uint32_t bodyFlags = actor.bodyCapsule.flags;
    actor.bodyCapsule.flags &= ~GcCollObject::kEnabled;
    for (int32_t ray = 0; ray < 4; ++ray) {
        const Vec4 forward = YawToForward(actor.rotation.y + kQuarterTurn * float(ray));
        directions[ray] = {forward.x, forward.y, forward.z};
        const Vec3 end = {at.x + forward.x * radius, at.y + forward.y * radius, at.z + forward.z * radius};
        GcHitRecord hit{};
        hits[ray] = TestLineAgainstStage(at, end, true, false, &hit, filter);
        if (!hits[ray])
            continue;
        ++hitCount;
        const float dx = hit.point.x - at.x, dy = hit.point.y - at.y, dz = hit.point.z - at.z;
        distances[ray] = SqrtF(dx * dx + dy * dy + dz * dz);
    }
    // The whole saved word goes back before either return, so a capsule that was disabled on entry
    // stays disabled.
    actor.bodyCapsule.flags = bodyFlags;
    // No hit at all also gets past this test: the actor stays where it is and the result is true.
    if (hitCount == 4)
        return false;
    for (int32_t ray = 0; ray < 4; ++ray) {
        if (!hits[ray])
            continue;
        // Distances were measured from the starting position, so pushes add up without a new test.
        // With radius 1, a wall 0.4 ahead and another 0.6 behind, the actor goes back 0.6 and
        // forward 0.4, a net 0.2 back. Only rays that hit have a distance to read.
        const float back = radius - distances[ray];
        actor.position.x -= directions[ray].x * back;
        actor.position.y -= directions[ray].y * back;
        actor.position.z -= directions[ray].z * back;
    }
    return true;
}
