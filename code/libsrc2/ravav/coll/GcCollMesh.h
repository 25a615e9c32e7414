#pragma once
// The triangle mesh of a collision model's mesh node: the file's plane tree and triangles, tested in the
// mesh's own frame (the file's coordinates, reached through the owning node's inverse world matrix) after
// a world-space test against the mesh's oriented bounding box. Every hit is turned back into world space
// before the caller sees it: the result's point and plane, and each of the result's records of this mesh.
// Hit records carry the triangle, its tree node's plane and its group record.
//
// Nothing is hit while the owning node is disabled, is not a mesh node or has no tree, nor by a triangle
// whose group flag is off. Segment hits are measured from the segment's start (other shapes measure from
// its centre). A pair hit with a sphere or capsule sets the result's nearest distance and plane to those
// of the last triangle found, nearer or not; a triangle tester's hits are not recorded.
#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"
#include "libsrc2/ravav/coll/GclfData.h"

class GcCollNode;

class GcCollMesh final : public GcCollMeshBase {
public:
    bool IsInsideBox(const AlignedBox& outer) const override { return BoxInsideAlignedBox(outer, box); }

    bool HitSegment(const GcCollSegment& segment, GcHitResult* result) override;
    // Only tree nodes whose plane normal does not face against the line's direction are tested.
    bool HitLine(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitRay(const GcCollSegment& segment, GcHitResult* result) override;

    bool HitByCapsule(GcCollCapsule* tester, GcHitResult* result) override;
    bool HitBySphere(GcCollSphere* tester, GcHitResult* result) override;
    bool HitByTriangle(GcCollTriangle* tester, GcHitResult* result) override;

    // Rows: the mesh's local axes in world space; the world centre of the file's bounding box; the file's
    // half extents.
    OrientedBox box{};
    GcCollNode* node = nullptr;

private:
    // The root of the plane tree when the mesh can be hit at all, else null.
    const GclfTreeNode* Root() const;
    // The result's point, plane and this mesh's records from the mesh's frame into world space.
    void ToWorld(GcHitResult* result) const;
    // hit, with the result turned into world space when it is true.
    bool Answer(bool hit, GcHitResult* result) const;
};
