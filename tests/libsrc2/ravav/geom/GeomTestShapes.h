/*
 * Builds boxes, segments and capsules from plain vectors and numbers. Nothing is normalised or
 * checked, so callers pass unit axes that are already perpendicular where the record needs them.
 */
#pragma once
// Builders of the geometry records for the tests.
#include <cmath>

#include "libsrc2/ravav/geom/GeomTypes.h"

namespace testshapes {

inline OrientedBox Box(const Vec3& centre, const Vec3& halfExtents, const Vec3& u0, const Vec3& u1, const Vec3& u2)
{
    OrientedBox box{};
    const Vec3 axes[3] = {u0, u1, u2};
    for (int k = 0; k < 3; ++k) {
        // Each axis fills one row of the matrix, so the second index selects x, y or z.
        box.axes[k][0] = axes[k].x;
        box.axes[k][1] = axes[k].y;
        box.axes[k][2] = axes[k].z;
    }
    box.centre = centre;
    box.halfExtents[0] = halfExtents.x;
    box.halfExtents[1] = halfExtents.y;
    box.halfExtents[2] = halfExtents.z;
    return box;
}

// A box turned by angle (radians) about y: +z turns towards +x.
inline OrientedBox YawedBox(const Vec3& centre, const Vec3& halfExtents, double angle)
{
    const float c = float(std::cos(angle)), s = float(std::sin(angle));
    // At angle 0 the general formula would put -s, a negative zero, into the first axis; this
    // branch gives plain zeros.
    if (angle == 0)
        return Box(centre, halfExtents, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    return Box(centre, halfExtents, {c, 0, -s}, {0, 1, 0}, {s, 0, c});
}

inline GcCollSegment Segment(const Vec3& centre, const Vec3& direction, float halfLength)
{
    return {centre, direction, halfLength};
}

inline Capsule MakeCapsule(const Vec3& centre, const Vec3& axis, float halfLength, float radius)
{
    Capsule c;
    c.centre = centre;
    c.direction = axis;
    c.halfLength = halfLength;
    c.radius = radius;
    return c;
}

} // namespace testshapes
