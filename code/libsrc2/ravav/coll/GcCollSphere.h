#pragma once
// Kind 1. Swept, it is the capsule from its centre to centre + velocity with its own radius.
#include "libsrc2/ravav/coll/GcCollObject.h"

class GcCollSphere final : public GcCollObject {
public:
    GcCollSphere() : GcCollObject(kGcCollSphere) {}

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
    float GetRadius() const override { return sphere.radius; }

    // Written by the last PrepareSweep that answered true; stands for the sphere while Swept().
    const Capsule& SweptCapsule() const { return swept_; }

    Sphere sphere{};

private:
    Capsule swept_{};
};
