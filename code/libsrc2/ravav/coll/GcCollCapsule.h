#pragma once
// Kind 4. Swept, it is the lozenge of its segment moved along velocity, with its own radius.
#include "libsrc2/ravav/coll/GcCollObject.h"

class GcCollCapsule final : public GcCollObject {
public:
    GcCollCapsule() : GcCollObject(kGcCollCapsule) {}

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
    float GetRadius() const override { return capsule.radius; }

    // Written by the last PrepareSweep that answered true; stands for the capsule while Swept().
    const Lozenge& SweptLozenge() const { return swept_; }

    // Segment centre, unit axis direction, half length, radius.
    Capsule capsule{};

private:
    Lozenge swept_{};
};
