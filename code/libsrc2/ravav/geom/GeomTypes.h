#pragma once
// Plain records of the geometry library. All single precision; world space has y up. The layouts are the
// ones the collision data and the game's shape records are built from, so they stay plain aggregates.

#include "console/mtx/MtxTypes.h"

// Rows are unit vectors: side, up, forward.
struct Basis33 {
    Vec3 row[3];
};

// The points p with normal . p = d; the normal is unit.
struct Plane {
    Vec3 normal;
    float d;
};

struct Sphere {
    Vec3 centre;
    float radius; // >= 0
};

// A box aligned with the world axes.
struct AlignedBox {
    Vec3 centre;
    Vec3 halfExtents; // each >= 0
};

// A 3 x 4 matrix whose rows are the box's unit, mutually perpendicular axes; the fourth column is zero and
// no test reads it. Half extent k is measured along axis k.
struct OrientedBox {
    float axes[3][4];
    Vec3 centre;
    float halfExtents[3];

    Vec3 Axis(int k) const { return {axes[k][0], axes[k][1], axes[k][2]}; }
};

// Runs from centre - halfLength * direction to centre + halfLength * direction; direction is unit. A line
// uses the same record and ignores the half length; a ray starts at the centre.
struct GcCollSegment {
    Vec3 centre;
    Vec3 direction;
    float halfLength;

    // The segment from a to b; coincident points (up to 1e-4 apart) get direction (0, 1, 0).
    void SetEnds(const Vec3& a, const Vec3& b);
};

// All points within radius of the segment.
struct Capsule : GcCollSegment {
    float radius;
};

// Either winding; the tests do not tell the faces apart.
struct Triangle {
    Vec3 v[3];
};

// A capsule swept along its motion: all points within radius of the parallelogram
// centre + s axisA + t axisB, |s| <= halfLengthA, |t| <= halfLengthB. The axes are unit but need not be
// perpendicular.
struct Lozenge {
    Vec3 centre;
    Vec3 axisA;
    Vec3 axisB;
    float halfLengthA;
    float halfLengthB;
    float radius;
};

static_assert(sizeof(Vec3) == 12 && sizeof(Basis33) == 36 && sizeof(Plane) == 16 && sizeof(Sphere) == 16);
static_assert(sizeof(AlignedBox) == 24 && sizeof(OrientedBox) == 72 && sizeof(GcCollSegment) == 28);
static_assert(sizeof(Capsule) == 32 && sizeof(Triangle) == 36 && sizeof(Lozenge) == 48);
