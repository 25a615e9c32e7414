#pragma once
// Shape set-up for the collision tests.
#include "../geom/GeomTestShapes.h"
#include "libsrc2/ravav/coll/GcCollBox.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollTriangle.h"

namespace colltest {

// What a pre-test or hit callback was last called with.
struct CallbackLog {
    int calls = 0;
    GcCollObject* self = nullptr;
    GcCollObject* other = nullptr;
    GcHitResult* result = nullptr;

    void Note(GcCollObject* s, GcCollObject* o, GcHitResult* r)
    {
        ++calls;
        self = s;
        other = o;
        result = r;
    }
};

inline void SetSphere(GcCollSphere& s, const Vec3& centre, float radius)
{
    s.sphere = {centre, radius};
}

// Axis-aligned unless turned (radians about y).
inline void SetBox(GcCollBox& b, const Vec3& centre, const Vec3& halfExtents, double turn = 0)
{
    b.box = testshapes::YawedBox(centre, halfExtents, turn);
}

inline void SetCapsule(GcCollCapsule& c, const Vec3& centre, const Vec3& axis, float halfLength, float radius)
{
    c.capsule = testshapes::MakeCapsule(centre, axis, halfLength, radius);
}

inline void SetTriangle(GcCollTriangle& t, const Vec3& a, const Vec3& b, const Vec3& c)
{
    t.triangle = {{a, b, c}};
}

} // namespace colltest
