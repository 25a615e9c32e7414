#pragma once
// Kind 3: an oriented box. It has no swept form.
#include "libsrc2/ravav/coll/GcCollObject.h"

// Whether the oriented box lies wholly inside the aligned one: on each world axis the centre's offset plus
// the box's projected half width stays within the half extent.
bool BoxInsideAlignedBox(const AlignedBox& outer, const OrientedBox& box);

class GcCollBox final : public GcCollObject {
public:
    GcCollBox() : GcCollObject(kGcCollBox) {}

    bool IsInsideBox(const AlignedBox& outer) const override { return BoxInsideAlignedBox(outer, box); }
    bool TestMesh(GcCollMeshBase* mesh, GcHitResult* result) override;
    bool TestCapsule(GcCollCapsule* other, GcHitResult* result) override;
    bool TestBox(GcCollBox* other, GcHitResult* result) override;
    bool TestSphere(GcCollSphere* other, GcHitResult* result) override;
    bool TestTriangle(GcCollTriangle* other, GcHitResult* result) override;
    bool HitSegment(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitLine(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitRay(const GcCollSegment& segment, GcHitResult* result) override;

    // Rows: the box's local axes in world space; then centre and half extents along those axes.
    OrientedBox box{};
};
