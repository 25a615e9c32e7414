#pragma once
// Kind 0. Swept, it is the triangle moved by velocity (the end of the step, not the volume between).
#include "libsrc2/ravav/coll/GcCollObject.h"

class GcCollTriangle final : public GcCollObject {
public:
    GcCollTriangle() : GcCollObject(kGcCollTriangle) {}

    bool IsInsideBox(const AlignedBox& box) const override;
    bool TestMesh(GcCollMeshBase* mesh, GcHitResult* result) override;
    bool TestCapsule(GcCollCapsule* other, GcHitResult* result) override;
    bool TestBox(GcCollBox* other, GcHitResult* result) override;
    bool TestSphere(GcCollSphere* other, GcHitResult* result) override;
    bool TestTriangle(GcCollTriangle* other, GcHitResult* result) override;
    bool HitSegment(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitLine(const GcCollSegment& segment, GcHitResult* result) override;
    bool HitRay(const GcCollSegment& segment, GcHitResult* result) override;
    bool PrepareSweep() override;

    // The moved triangle while Swept(), else the triangle itself: the shape a pair test uses.
    const Triangle& Tester() const { return Swept() ? moved_ : triangle; }

    Triangle triangle{};

private:
    Triangle moved_{};
};
