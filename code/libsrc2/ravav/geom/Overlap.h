#pragma once
// Boolean overlap and containment tests on the geometry records. Touching shapes overlap. The
// separating-axis tests skip a cross-product axis whose two factors agree within 1e-4 in any one component
// (CrossAxisSkipped): such an axis is treated as not separating, which can only turn a separation into a
// reported overlap. An axis of zero length that the rule misses cannot separate either: its comparisons
// involve NaN and come out false.
#include "libsrc2/ravav/geom/GeomTypes.h"

// The near-equal component rule for the axis a x b.
bool CrossAxisSkipped(const Vec3& a, const Vec3& b);

bool OverlapBoxBox(const OrientedBox& a, const OrientedBox& b);
bool OverlapBoxAlignedBox(const OrientedBox& a, const AlignedBox& b);
// A degenerate triangle (zero normal) never overlaps.
bool OverlapTriangleBox(const Triangle& triangle, const OrientedBox& box);
bool OverlapTriangleAlignedBox(const Triangle& triangle, const AlignedBox& box);
bool OverlapTriangleTriangle(const Triangle& t1, const Triangle& t2);
// Whether the axis normalise(u x v) separates the two triangles' projections; false when the axis is skipped.
bool SeparatedOnEdgeCross(const Triangle& t1, const Triangle& t2, const Vec3& u, const Vec3& v);
// Cross axes shorter than sqrt(1e-5) are skipped, so a point segment is a point-in-box test.
bool TestSegmentBox(const GcCollSegment& segment, const OrientedBox& box);
bool OverlapSphereAlignedBox(const Sphere& sphere, const AlignedBox& box);
// Whole shape inside; touching a face from inside counts as inside. A point with a margin is a sphere.
bool PointInsideWithMargin(const AlignedBox& box, const Vec3& p, float margin);
bool CapsuleInsideAlignedBox(const AlignedBox& box, const Capsule& capsule);
bool LozengeInsideAlignedBox(const AlignedBox& box, const Lozenge& lozenge);
// -1 wholly below the plane, +1 wholly above, 0 touching. A segment is classified by passing it with its own
// radius.
int ClassifyCapsuleByPlane(const Plane& plane, const Capsule& capsule);
