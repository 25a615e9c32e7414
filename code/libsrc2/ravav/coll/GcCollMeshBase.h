#pragma once
// Kind 5: the base of the triangle mesh of a collision model. A mesh never tests other shapes itself;
// every other shape's TestMesh hands the pair to the mesh's test for the tester's kind, and the mesh
// answers ray-type queries itself. Only the collision model's mesh derives from it.
#include "libsrc2/ravav/coll/GcCollObject.h"

class GcCollMeshBase : public GcCollObject {
public:
    // A mesh as tester never hits.
    bool TestMesh(GcCollMeshBase* mesh, GcHitResult* result) override;
    bool TestCapsule(GcCollCapsule* other, GcHitResult* result) override;
    bool TestBox(GcCollBox* other, GcHitResult* result) override;
    bool TestAlignedBox(GcCollObject* other, GcHitResult* result) override;
    bool TestSphere(GcCollSphere* other, GcHitResult* result) override;
    bool TestTriangle(GcCollTriangle* other, GcHitResult* result) override;
    // False here; the mesh answers them from its own triangles.
    bool HitSegment(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitLine(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitRay(const GcCollSegment& segment, GcHitResult* result) override;

    // The mesh tested by a tester of each kind. Meshes never meet; boxes (oriented or aligned) count as
    // hitting the mesh, with nothing recorded.
    virtual bool HitByMesh(GcCollMeshBase* tester, GcHitResult* result);
    virtual bool HitByCapsule(GcCollCapsule* tester, GcHitResult* result) = 0;
    virtual bool HitByBox(GcCollBox* tester, GcHitResult* result);
    virtual bool HitByAlignedBox(GcCollObject* tester, GcHitResult* result);
    virtual bool HitBySphere(GcCollSphere* tester, GcHitResult* result) = 0;
    virtual bool HitByTriangle(GcCollTriangle* tester, GcHitResult* result) = 0;

protected:
    GcCollMeshBase() : GcCollObject(kGcCollMesh) {}
};
