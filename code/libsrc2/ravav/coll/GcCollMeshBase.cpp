/*
 * Gives the fixed answers that hold for a mesh whatever its triangles: no as a tester and for
 * line-type queries, yes when a box tests it. The result argument is left untouched throughout, so
 * a true answer brings no hit details.
 */
#include "libsrc2/ravav/coll/GcCollMeshBase.h"

bool GcCollMeshBase::TestMesh(GcCollMeshBase* mesh, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::TestCapsule(GcCollCapsule*, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::TestBox(GcCollBox*, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::TestAlignedBox(GcCollObject*, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::TestSphere(GcCollSphere*, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::TestTriangle(GcCollTriangle*, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::HitSegment(const GcCollSegment&, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::HitLine(const GcCollSegment&, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::HitRay(const GcCollSegment&, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::HitByMesh(GcCollMeshBase*, GcHitResult*)
{
    return false;
}

bool GcCollMeshBase::HitByBox(GcCollBox*, GcHitResult*)
{
    // True without any geometry test, whatever the box's size or place.
    return true;
}

bool GcCollMeshBase::HitByAlignedBox(GcCollObject*, GcHitResult*)
{
    return true;
}
