/*
 * Tests a sphere against the other shapes by comparing squared distances with squared radii, which
 * avoids square roots. While the object is swept, the capsule built by PrepareSweep replaces the
 * centre point, so point distances become segment distances. Passing tests go through
 * RecordPairHit or RecordRayHit, whose answer becomes the result. Ray tests use the sphere at its
 * current centre, swept or not.
 */
#include "libsrc2/ravav/coll/GcCollSphere.h"

#include <cmath>

#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

float SquareOfSum(float a, float b)
{
    // Radii 1 and 2 give 9, so shapes with squared distance 9 just touch.
    return (a + b) * (a + b);
}

// The roots of the whole line, ascending: the segment test over an unbounded segment.
int LineRoots(const GcCollSegment& segment, const Sphere& sphere, float* t)
{
    GcCollSegment line = segment;
    // With no finite end to cut them off, roots anywhere along the line are kept.
    line.halfLength = INFINITY;
    return IntersectSegmentSphere(line, sphere, t);
}

} // namespace

bool GcCollSphere::IsInsideBox(const AlignedBox& box) const
{
    // The resting sphere fits when its centre lies inside by at least the radius.
    return Swept() ? CapsuleInsideAlignedBox(box, swept_) : PointInsideWithMargin(box, sphere.centre, sphere.radius);
}

bool GcCollSphere::TestMesh(GcCollMeshBase* mesh, GcHitResult* result)
{
    // The roles turn round here: the mesh runs the test and receives this sphere as the tester.
    return mesh->HitBySphere(this, result);
}

bool GcCollSphere::TestCapsule(GcCollCapsule* other, GcHitResult* result)
{
    const Capsule& capsule = other->capsule;
    float d2;
    if (Swept()) {
        Vec3 p1, p2;
        // The capsules are passed as their core segments; both radii enter only in the comparison
        // below.
        ClosestPointsSegmentSegment(swept_, p1, p2, capsule);
        d2 = LengthSq(Sub(p1, p2));
    } else {
        d2 = DistSqPointSegment(capsule, sphere.centre);
    }
    return d2 <= SquareOfSum(sphere.radius, capsule.radius) && RecordPairHit(result, other);
}

bool GcCollSphere::TestBox(GcCollBox* other, GcHitResult* result)
{
    const float d2 = Swept() ? DistSqSegmentBox(swept_, other->box) : DistSqPointBox(other->box, sphere.centre);
    return d2 <= sphere.radius * sphere.radius && RecordPairHit(result, other);
}

bool GcCollSphere::TestSphere(GcCollSphere* other, GcHitResult* result)
{
    const Vec3& c = other->sphere.centre;
    // Only this sphere's sweep counts. The other is taken at its current centre even if it is
    // moving too.
    const float d2 = Swept() ? DistSqPointSegment(swept_, c) : LengthSq(Sub(c, sphere.centre));
    return d2 <= SquareOfSum(sphere.radius, other->sphere.radius) && RecordPairHit(result, other);
}

bool GcCollSphere::TestTriangle(GcCollTriangle* other, GcHitResult* result)
{
    const float r2 = sphere.radius * sphere.radius;
    bool hit;
    if (Swept()) {
        // The swept comparison is strict, so a distance of exactly the radius is no hit, while the
        // resting sphere below counts touching.
        hit = DistSqTriangleSegment(other->triangle, swept_, nullptr) < r2;
    } else {
        Vec3 nearest;
        ClosestPointOnTriangle(other->triangle, nearest, sphere.centre);
        hit = LengthSq(Sub(nearest, sphere.centre)) <= r2;
    }
    return hit && RecordPairHit(result, other);
}

bool GcCollSphere::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    return IntersectSegmentSphere(segment, sphere, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollSphere::HitLine(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    // The lower root is recorded even when it is negative, that is, behind the segment's centre.
    return LineRoots(segment, sphere, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollSphere::HitRay(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    const int count = LineRoots(segment, sphere, t);
    // Roots ascend, so the first one not behind the start is the nearest. A ray starting inside,
    // with roots -1 and 3, records 3, where HitLine would record -1.
    for (int i = 0; i < count; ++i)
        if (t[i] >= 0.0f)
            return RecordRayHit(result, this, segment, t[i]);
    return false;
}

bool GcCollSphere::PrepareSweep()
{
    // A zero velocity has no direction, and the division by length below would fail.
    if (!Moves())
        return false;
    const float length = SqrtF(LengthSq(velocity));
    // The capsule is centred halfway along the motion. Velocity (0, 3, 4) has length 5, giving
    // direction (0, 0.6, 0.8) and half length 2.5, so the ends fall on the start and end centres.
    swept_.centre = AddScaled(sphere.centre, velocity, 0.5f);
    swept_.direction = Scale(velocity, 1.0f / length);
    swept_.halfLength = length * 0.5f;
    swept_.radius = sphere.radius;
    return true;
}
