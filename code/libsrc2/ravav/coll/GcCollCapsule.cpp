/*
 * Tests a capsule, standing or swept along its velocity, against the other collision shapes and
 * against segments, lines and rays. PrepareSweep builds the swept lozenge, and while Swept()
 * holds, the containment test and the pair tests here use it in place of the capsule. The mesh
 * test passes this object on to the mesh. Hits are recorded only after the geometric check passes.
 */
#include "libsrc2/ravav/coll/GcCollCapsule.h"

#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

bool GcCollCapsule::IsInsideBox(const AlignedBox& box) const
{
    // The octree places the object by this answer, so a swept capsule needs a cell that holds its
    // whole path, not just its start.
    return Swept() ? LozengeInsideAlignedBox(box, swept_) : CapsuleInsideAlignedBox(box, capsule);
}

bool GcCollCapsule::TestMesh(GcCollMeshBase* mesh, GcHitResult* result)
{
    return mesh->HitByCapsule(this, result);
}

bool GcCollCapsule::TestCapsule(GcCollCapsule* other, GcHitResult* result)
{
    // Distances are measured between the cores, so both radii go into the reach: radii 1 and 2 hit
    // up to a squared distance of 9. Only this capsule's sweep counts; the other is taken as its
    // unswept capsule.
    const float reach = capsule.radius + other->capsule.radius;
    float d2;
    if (Swept()) {
        d2 = DistSqLozengeSegment(swept_, other->capsule);
    } else {
        Vec3 p1, p2;
        ClosestPointsSegmentSegment(capsule, p1, p2, other->capsule);
        d2 = LengthSq(Sub(p1, p2));
    }
    return d2 <= reach * reach && RecordPairHit(result, other);
}

bool GcCollCapsule::TestBox(GcCollBox* other, GcHitResult* result)
{
    // the lozenge separation is a length, not a squared one
    const bool hit = Swept() ? SeparationLozengeBox(swept_, other->box) <= capsule.radius
                             : DistSqSegmentBox(capsule, other->box) <= capsule.radius * capsule.radius;
    return hit && RecordPairHit(result, other);
}

bool GcCollCapsule::TestSphere(GcCollSphere* other, GcHitResult* result)
{
    const Vec3& c = other->sphere.centre;
    const float reach = capsule.radius + other->sphere.radius;
    // Both branches give a squared distance from the core to the sphere's centre, so one
    // comparison with the squared reach serves both.
    const float d2 = Swept() ? DistSqLozengePoint(swept_, c) : DistSqPointSegment(capsule, c);
    return d2 <= reach * reach && RecordPairHit(result, other);
}

bool GcCollCapsule::TestTriangle(GcCollTriangle* other, GcHitResult* result)
{
    const float r2 = capsule.radius * capsule.radius;
    const bool hit = Swept() ? DistSqLozengeTriangle(swept_, other->triangle) <= r2
                             : DistSqTriangleSegment(other->triangle, capsule, nullptr) < r2;
    return hit && RecordPairHit(result, other);
}

bool GcCollCapsule::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    // This query and the line and ray ones below use the capsule where it stands, even while
    // Swept().
    float t[2];
    return IntersectSegmentCapsule(segment, capsule, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollCapsule::HitLine(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    return IntersectLineCapsule(segment, capsule, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollCapsule::HitRay(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    return IntersectRayCapsule(segment, capsule, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollCapsule::PrepareSweep()
{
    // A false answer leaves swept_ as the last successful call wrote it, so it must not be read as
    // the current path.
    if (!Moves())
        return false;
    // Used as a divisor below, so velocity must not have zero length once Moves() has answered
    // true.
    const float length = SqrtF(LengthSq(velocity));
    // The lozenge is centred halfway along the motion: a velocity of (4, 0, 0) shifts the centre
    // by 2 along x and gives axisB (1, 0, 0) and halfLengthB 2, which covers the path from start
    // to end.
    swept_.centre = AddScaled(capsule.centre, velocity, 0.5f);
    swept_.axisA = capsule.direction;
    // The axis follows the velocity and is not made perpendicular to axisA; a capsule moving along
    // its own direction gets two parallel axes.
    swept_.axisB = Scale(velocity, 1.0f / length);
    swept_.halfLengthA = capsule.halfLength;
    swept_.halfLengthB = length * 0.5f;
    swept_.radius = capsule.radius;
    return true;
}
