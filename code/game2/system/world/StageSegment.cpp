/*
 * Finds where segments meet the stage's collision and supplies the model services with that query
 * and a segment-against-triangle test. StageSegmentHitRecord calls StageSegmentTest, which insists
 * on a loaded stage and passes its mask to CollisionWorldSegment, where the ends are negated and
 * the world is asked. Records are copied out just as the world filled them in. The triangle test
 * stands apart: it uses neither the world nor the negated frame.
 */
#include "game2/system/world/StageSegment.h"

#include "game2/model/CollisionLookup.h"
#include "game2/model/ModelServices.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/Intersect.h"

namespace {

// The stage manager's state once the stage's list is loaded and usable.
constexpr int32_t kStageLoaded = 17;
constexpr uint32_t kStageMask = uint32_t(-3);

// Adapts the services' Vec4 interface to the Vec3 function below; the w of both ends is dropped.
class StageSegments final : public StageSegmentQuery {
public:
    bool SegmentHitRecord(GcHitRecord& out, const Vec4& from, const Vec4& to) override
    {
        return StageSegmentHitRecord(out, Vec3{from.x, from.y, from.z}, Vec3{to.x, to.y, to.z});
    }
};

StageSegments programQuery;

// The segment's line crosses the triangle's plane inside the triangle (edges included) and within the
// segment's ends. The unnormalised normal (p1 - p0) x (p2 - p0) decides the front: a segment running along
// it comes from behind.
class StageTriangleHit final : public SegmentTriangleHitTest {
public:
    bool Hit(const Vec4& start, const Vec4& end, const Vec4 (&corners)[3], Vec4& point, Vec4& normal,
             bool rejectBackFaces) override
    {
        Triangle triangle;
        for (int i = 0; i < 3; ++i)
            triangle.v[i] = {corners[i].x, corners[i].y, corners[i].z};
        const Vec3 e1 = {triangle.v[1].x - triangle.v[0].x, triangle.v[1].y - triangle.v[0].y,
                         triangle.v[1].z - triangle.v[0].z};
        const Vec3 e2 = {triangle.v[2].x - triangle.v[0].x, triangle.v[2].y - triangle.v[0].y,
                         triangle.v[2].z - triangle.v[0].z};
        const Vec3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        const Vec3 span = {end.x - start.x, end.y - start.y, end.z - start.z};
        // Only the sign matters, so neither vector is normalised. For corners (0,0,0), (1,0,0),
        // (0,1,0) the normal is (0,0,1): a segment from z -1 to z 1 gives 2 and is refused, the
        // reverse gives -2 and goes on. A product of exactly 0 is not refused here.
        if (rejectBackFaces && span.x * n.x + span.y * n.y + span.z * n.z > 0.0f)
            return false;
        GcCollSegment segment;
        segment.SetEnds({start.x, start.y, start.z}, {end.x, end.y, end.z});
        float t = 0.0f;
        // t is measured from the segment's centre, not its start, so it may be negative: a segment
        // of length 10 accepts -5 to 5, both ends included.
        if (!RayHitTriangle(segment, triangle, &t) || t < -segment.halfLength || t > segment.halfLength)
            return false;
        point = {segment.centre.x + segment.direction.x * t, segment.centre.y + segment.direction.y * t,
                 segment.centre.z + segment.direction.z * t, 1.0f};
        // The normal goes out unnormalised, with a length of twice the triangle's area; a caller
        // that needs a unit vector must scale it.
        normal = {n.x, n.y, n.z, 0.0f};
        return true;
    }
};

StageTriangleHit programTriangleHit;

} // namespace

bool CollisionWorldSegment(GcHitResult& result, const Vec3& from, const Vec3& to, uint32_t mask)
{
    if (g_GcCollWorld == nullptr)
        return false;
    GcCollSegment segment;
    segment.SetEnds(Vec3{-from.x, -from.y, -from.z}, Vec3{-to.x, -to.y, -to.z});
    return g_GcCollWorld->TestSegment(segment, mask, &result);
}

bool StageSegmentTest(GcHitResult& result, const Vec3& from, const Vec3& to)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageLoaded)
        return false;
    return CollisionWorldSegment(result, from, to, kStageMask);
}

bool StageSegmentHitRecord(GcHitRecord& out, const Vec3& from, const Vec3& to)
{
    GcHitResult result;
    result.Init();
    if (!StageSegmentTest(result, from, to))
        return false;
    // Several objects may have left records, so each is matched against the object the result
    // names in other. If none matches, the answer is false even though the segment test itself
    // reported a hit.
    for (int32_t i = result.Count() - 1; i >= 0; --i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record != nullptr && record->object == result.other) {
            out = *record;
            return true;
        }
    }
    return false;
}

void InstallStageSegmentQuery()
{
    // The services are given addresses, so both objects are file-scope statics rather than locals
    // of this function.
    SetStageSegmentQuery(&programQuery);
    InstallSegmentTriangleHitTest(&programTriangleHit);
}
