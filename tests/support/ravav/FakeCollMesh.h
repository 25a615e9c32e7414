#pragma once
// A kind-5 collision object standing in for the collision model's mesh: it keeps an oriented bounding box
// for its placement and logs which of its per-kind tests a tester handed it, answering `answer`.
#include <string>

#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollMeshBase.h"

class FakeCollMesh final : public GcCollMeshBase {
public:
    bool IsInsideBox(const AlignedBox& outer) const override { return BoxInsideAlignedBox(outer, box); }
    bool HitByCapsule(GcCollCapsule* tester, GcHitResult*) override { return Log("capsule", tester); }
    bool HitBySphere(GcCollSphere* tester, GcHitResult*) override { return Log("sphere", tester); }
    bool HitByTriangle(GcCollTriangle* tester, GcHitResult*) override { return Log("triangle", tester); }

    OrientedBox box{};
    bool answer = true;
    std::string calls;            // "sphere ", "capsule ", ... in call order
    GcCollObject* lastTester = nullptr;

private:
    bool Log(const char* kindName, GcCollObject* tester)
    {
        calls += kindName;
        calls += ' ';
        lastTester = tester;
        return answer;
    }
};
