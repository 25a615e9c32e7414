/*
 * Tests an oriented box against the other collision shapes and against segments, lines and rays.
 * Each pair test runs a geometric check and records the hit only when that check passes, so a miss
 * records nothing here. Mesh tests are handed to the mesh, and the containment test is what the
 * octree uses to place a box.
 */
#include "libsrc2/ravav/coll/GcCollBox.h"

#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

bool BoxInsideAlignedBox(const AlignedBox& outer, const OrientedBox& box)
{
    for (int i = 0; i < 3; ++i) {
        // Example: a box with half extents of 1, turned 45 degrees about z and centred with the
        // outer box, reaches 0.707 + 0.707 = 1.414 along x, so an outer half extent of 1.4 refuses
        // it.
        float reach = Abs(At(box.centre, i) - At(outer.centre, i));
        for (int j = 0; j < 3; ++j)
            reach += Abs(box.axes[j][i]) * box.halfExtents[j];
        // Written as a negated comparison so that a NaN reach counts as outside.
        if (!(reach <= At(outer.halfExtents, i)))
            return false;
    }
    return true;
}

bool GcCollBox::TestMesh(GcCollMeshBase* mesh, GcHitResult* result)
{
    return mesh->HitByBox(this, result);
}

bool GcCollBox::TestCapsule(GcCollCapsule* other, GcHitResult* result)
{
    const float r = other->capsule.radius;
    // Squared distance against squared radius avoids a root; touching counts as a hit. The other
    // capsule is taken where it stands, not as its swept lozenge.
    return DistSqSegmentBox(other->capsule, box) <= r * r && RecordPairHit(result, other);
}

bool GcCollBox::TestBox(GcCollBox* other, GcHitResult* result)
{
    return OverlapBoxBox(box, other->box) && RecordPairHit(result, other);
}

bool GcCollBox::TestSphere(GcCollSphere* other, GcHitResult* result)
{
    const float r = other->sphere.radius;
    return DistSqPointBox(box, other->sphere.centre) <= r * r && RecordPairHit(result, other);
}

bool GcCollBox::TestTriangle(GcCollTriangle* other, GcHitResult* result)
{
    return OverlapTriangleBox(other->triangle, box) && RecordPairHit(result, other);
}

bool GcCollBox::HitSegment(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    return IntersectSegmentBox(segment, box, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollBox::HitLine(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    // The sign of t[0] is not tested, unlike in HitRay.
    return ClipLineBox(segment, box, t) > 0 && RecordRayHit(result, this, segment, t[0]);
}

bool GcCollBox::HitRay(const GcCollSegment& segment, GcHitResult* result)
{
    float t[2];
    const int count = ClipLineBox(segment, box, t);
    // Takes the first parameter that is not negative: with t holding -1 and 2, the ray starts
    // inside the box and the hit is recorded at 2.
    for (int i = 0; i < count; ++i)
        if (t[i] >= 0.0f)
            return RecordRayHit(result, this, segment, t[i]);
    return false;
}
