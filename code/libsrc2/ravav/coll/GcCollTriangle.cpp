/*
 * Tests a triangle against the other shapes, with Tester choosing between the moved and the
 * resting triangle for placement and pair tests. PrepareSweep must have filled the moved copy
 * before the swept flag is set, which the base class sees to. Ray tests read the resting triangle
 * directly, and share one line intersection that each narrows by its own range of t.
 */
#include "libsrc2/ravav/coll/GcCollTriangle.h"

#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

bool GcCollTriangle::IsInsideBox(const AlignedBox& box) const
{
    const Triangle& t = Tester();
    // A box is convex, so three corners inside put the whole triangle inside; the zero margin lets
    // corners lie on a face.
    return PointInsideWithMargin(box, t.v[0], 0.0f) && PointInsideWithMargin(box, t.v[1], 0.0f) &&
           PointInsideWithMargin(box, t.v[2], 0.0f);
}

bool GcCollTriangle::TestMesh(GcCollMeshBase* mesh, GcHitResult* result)
{
    return mesh->HitByTriangle(this, result);
}

bool GcCollTriangle::TestCapsule(GcCollCapsule* other, GcHitResult* result)
{
    const float r = other->capsule.radius;
    // Strict, so a capsule exactly one radius away is not hit, whereas TestSphere accepts that
    // distance.
    return DistSqTriangleSegment(Tester(), other->capsule, nullptr) < r * r && RecordPairHit(result, other);
}

bool GcCollTriangle::TestBox(GcCollBox* other, GcHitResult* result)
{
    return OverlapTriangleBox(Tester(), other->box) && RecordPairHit(result, other);
}

bool GcCollTriangle::TestSphere(GcCollSphere* other, GcHitResult* result)
{
    const Vec3& c = other->sphere.centre;
    const float r = other->sphere.radius;
    Vec3 nearest;
    ClosestPointOnTriangle(Tester(), nearest, c);
    return LengthSq(Sub(nearest, c)) <= r * r && RecordPairHit(result, other);
}

bool GcCollTriangle::TestTriangle(GcCollTriangle* other, GcHitResult* result)
{
    // The other triangle is taken unmoved, even while it is swept itself.
    return OverlapTriangleTriangle(Tester(), other->triangle) && RecordPairHit(result, other);
}

bool GcCollTriangle::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    float t;
    // The checks on t must follow the intersection test, because t has no value until that
    // succeeds. A half length of 2 accepts t from -2 to 2, ends included.
    return RayHitTriangle(segment, triangle, &t) && t >= -segment.halfLength && t <= segment.halfLength &&
           RecordRayHit(result, this, segment, t);
}

bool GcCollTriangle::HitLine(const GcCollSegment& segment, GcHitResult* result)
{
    float t;
    return RayHitTriangle(segment, triangle, &t) && RecordRayHit(result, this, segment, t);
}

bool GcCollTriangle::HitRay(const GcCollSegment& segment, GcHitResult* result)
{
    float t;
    // A hit at t = 0, on the starting point itself, still counts.
    return RayHitTriangle(segment, triangle, &t) && t >= 0.0f && RecordRayHit(result, this, segment, t);
}

bool GcCollTriangle::PrepareSweep()
{
    if (!Moves())
        return false;
    // All three corners shift by the same velocity, so shape and orientation stay as they were.
    for (int k = 0; k < 3; ++k)
        moved_.v[k] = Add(triangle.v[k], velocity);
    return true;
}
