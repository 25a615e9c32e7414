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
    for (const Vec3& v : Tester().v)
        if (!(Abs(v.x - box.centre.x) <= box.halfExtents.x && Abs(v.y - box.centre.y) <= box.halfExtents.y &&
              Abs(v.z - box.centre.z) <= box.halfExtents.z))
            return false;
    return true;
}

bool GcCollTriangle::TestMesh(GcCollMeshBase* mesh, GcHitResult* result)
{
    return mesh->HitByTriangle(this, result);
}

bool GcCollTriangle::TestCapsule(GcCollCapsule* other, GcHitResult* result)
{
    const float r = other->capsule.radius;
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
    return OverlapTriangleTriangle(Tester(), other->triangle) && RecordPairHit(result, other);
}

bool GcCollTriangle::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    float t;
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
    return RayHitTriangle(segment, triangle, &t) && t >= 0.0f && RecordRayHit(result, this, segment, t);
}

bool GcCollTriangle::PrepareSweep()
{
    if (velocity.x == 0.0f && velocity.y == 0.0f && velocity.z == 0.0f)
        return false;
    for (int k = 0; k < 3; ++k)
        moved_.v[k] = Add(triangle.v[k], velocity);
    return true;
}
