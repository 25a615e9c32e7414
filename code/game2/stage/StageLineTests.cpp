/*
 * Casts one raised segment into the collision world and sifts the hit records that come back. Each
 * public test chooses the groups to skip; three of them share TestLineSkipping, while the wall and
 * material tests walk the records themselves. The results live in locals, so no test depends on an
 * earlier one.
 */
#include "game2/stage/StageLineTests.h"

#include <cstring>

#include "engine/core/MathWrappers.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GclfData.h"

namespace {

// Tests the raised segment through the world, skipping the groups of mask; false without a world or a hit.
bool TestRaisedSegment(const Vec3& start, const Vec3& end, float height, uint32_t mask, GcHitResult& result,
                       Vec3& raisedStart)
{
    // Handed back because distances must be measured from the raised start, not from the point the
    // caller gave.
    raisedStart = {start.x, start.y + height, start.z};
    const Vec3 raisedEnd = {end.x, end.y + height, end.z};
    GcCollSegment segment;
    segment.SetEnds(raisedStart, raisedEnd);
    return g_GcCollWorld != nullptr && g_GcCollWorld->TestSegment(segment, mask, &result);
}

// A wall's normal is level to a thousandth.
bool IsWall(const GcHitRecord& record)
{
    // Truncation drops the fraction on both sides of zero: a y of 0.0009 or -0.0009 becomes 0 and
    // is a wall, while 0.002 becomes 2 and is not.
    return TruncToInt32(record.plane.normal.y * 1000.0f) == 0;
}

} // namespace

namespace {

bool TestLineSkipping(uint32_t mask, const Vec3& start, const Vec3& end, bool wallsOnly, bool nearest,
                      GcHitRecord* hit, float height)
{
    GcHitResult result;
    Vec3 from;
    if (!TestRaisedSegment(start, end, height, mask, result, from))
        return false;
    if (!nearest) {
        // The answer is still true when there is no first record; hit then keeps its old contents.
        const GcHitRecord* first = result.GetRecord(0);
        if (hit != nullptr && first != nullptr)
            *hit = *first;
        return true;
    }
    if (hit == nullptr)
        return false;
    const GcHitRecord* best = nullptr;
    // This is 10000 units squared, so a record 10000 units or more from the raised start is never
    // chosen.
    float bestDistanceSq = 100000000.0f;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (wallsOnly && !IsWall(*record))
            continue;
        const float dx = record->point.x - from.x;
        const float dy = record->point.y - from.y;
        const float dz = record->point.z - from.z;
        const float distanceSq = dx * dx + dy * dy + dz * dz;
        // The strict comparison keeps the earlier record when two are equally far.
        if (distanceSq < bestDistanceSq) {
            bestDistanceSq = distanceSq;
            best = record;
        }
    }
    if (best == nullptr)
        return false;
    *hit = *best;
    return true;
}

} // namespace

bool TestLineAgainstStage(const Vec3& start, const Vec3& end, bool wallsOnly, bool nearest, GcHitRecord* hit,
                          float height)
{
    return TestLineSkipping(kStageLineSkippedGroups, start, end, wallsOnly, nearest, hit, height);
}

bool TestLineAgainstStageWithoutBodies(const Vec3& start, const Vec3& end, bool wallsOnly, bool nearest,
                                       GcHitRecord* hit, float height)
{
    return TestLineSkipping(kStageLineSkippedGroups | kCharacterBodyGroup, start, end, wallsOnly, nearest, hit,
                            height);
}

bool TestLineAgainstStageAndWallsWithoutBodies(const Vec3& start, const Vec3& end, float height)
{
    // Leaving kStageLineSkippedGroups out of the mask is what brings the wall collision into the
    // test.
    return TestLineSkipping(kCharacterBodyGroup, start, end, false, false, nullptr, height);
}

bool TestLineAgainstStageWall(const Vec3& start, const Vec3& end, float height, bool wantWall, float* yaw,
                              Vec3* point)
{
    GcHitResult result;
    Vec3 from;
    // A wall is the stage's: the bodies of the characters, the asking one's among them, are no walls.
    const uint32_t mask = wantWall ? kStageLineSkippedGroups | kCharacterBodyGroup : kStageLineSkippedGroups;
    if (!TestRaisedSegment(start, end, height, mask, result, from))
        return false;
    if (!wantWall)
        return true;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (!IsWall(*record))
            continue;
        // A normal of (0, 0, 1) gives yaw 0, and (1, 0, 0) gives about 1.571, a quarter turn.
        if (yaw != nullptr)
            *yaw = Atan2F(record->plane.normal.x, record->plane.normal.z);
        if (point != nullptr)
            *point = record->point;
        return true;
    }
    return false;
}

bool SegmentBlockedExcept(const Vec3& a, const Vec3& b, const char* material)
{
    GcHitResult result;
    Vec3 from;
    if (!TestRaisedSegment(a, b, 0.0f, kStageLineSkippedGroups | kCharacterBodyGroup, result, from))
        return false;
    // A reported hit without records has no material to compare, so it counts as blocking.
    if (result.Count() == 0)
        return true;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        // Only a collision file's mesh names its surfaces; anything else in the way blocks.
        const bool named = record->object != nullptr && record->object->ownerTag == kGclfMagic &&
                           record->group != nullptr;
        const char* name = named ? reinterpret_cast<const char*>(record->group->name) : nullptr;
        // The comparison is bounded by the name field, so a name that fills it needs no
        // terminator, and a longer material is judged by its leading characters alone. A null
        // material makes every record block.
        if (name == nullptr || material == nullptr || std::strncmp(name, material, sizeof(record->group->name)) != 0)
            return true;
    }
    // Reached only when every record carried the excepted material.
    return false;
}
