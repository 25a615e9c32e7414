#pragma once
// Geometry routines on plain 3-float vectors, kept apart from the Vec4 library because their argument
// orders and conventions differ from it on purpose and their callers depend on them: Cross gives b x a and
// Subtract gives b - a. Spheres and planes are the geometry library's records (a plane holds the points p
// with n . p = d).
#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/geom/GeomTypes.h"

namespace Geometry {

struct Segment {
    Vec3 start;
    Vec3 end;
};

// The direction is unit.
struct Ray {
    Vec3 start;
    Vec3 direction;
};

// Three corners and the normal (p1 - p0) x (p2 - p0), unnormalised, which TriangleNormal and RayTriangle
// fill and the other routines read.
struct TriangleWithNormal {
    Vec3 p[3];
    Vec3 normal;
};

// The angles of v about each axis, each measured in the plane of the two other axes, 0 when v has no part
// in that plane: x from (y, z), acos(z / c), or acos(-z / c) + pi when y > 0; y from (x, z), acos(z / c),
// or acos(-z / c) + pi when x < 0; z from (x, y), acos(y / c), or acos(-y / c) + pi when x < 0.
void VectorToAngles(const Vec3& v, Vec3& out);
// v turned about Y (x' = x c + z s, z' = z c - x s) by the exact sine and cosine or the table's; out.y is
// not written.
void RotateY(const Vec3& v, Vec3& out, float angle, bool exact);
// b x a.
void Cross(const Vec3& a, const Vec3& b, Vec3& out);
float Dot(const Vec3& a, const Vec3& b);
// |a - b|, and its square: the differences squared and summed x, y, z in that order, so every caller gets the
// same float.
float Distance(const Vec3& a, const Vec3& b);
float DistanceSquared(const Vec3& a, const Vec3& b);
// |a - b| in the XZ plane (the same order, y left out).
float HorizontalDistance(const Vec3& a, const Vec3& b);
float Length(const Vec3& v);
void Scale(const Vec3& v, Vec3& out, float s);
// b - a.
void Subtract(const Vec3& a, const Vec3& b, Vec3& out);
void Add(const Vec3& a, const Vec3& b, Vec3& out);
// In place; a zero vector gives NaNs.
void Normalize(Vec3& v);
void TriangleNormal(TriangleWithNormal& triangle);

// The ray against the sphere: false when its start lies outside and it points away, or its line misses;
// otherwise true with the distance t to the entry (0 from inside) and the point start + direction t.
bool RaySphere(const Ray& ray, const Sphere& sphere, float* distance, Vec3* point);
// The same test along the segment's unit direction, true only when the entry lies within the segment; the
// entry point is written whenever the line enters. A zero-length segment never hits.
bool SegmentSphere(const Segment& segment, const Sphere& sphere, Vec3* point);
// Whether the point lies within the infinite prism over the triangle: for each edge, the cross product of
// the corners' offsets from the point must not point against the normal. A point on an edge's line
// passes that edge.
bool PointInTrianglePrism(const Vec3& point, const TriangleWithNormal& triangle);
// Whether each coordinate lies between the two corners' (inclusive, in either order).
bool PointInBox(const Vec3& point, const Vec3& cornerA, const Vec3& cornerB);
// The ray against the front of the triangle, whose normal it computes and stores first: a triangle facing
// away from the ray, or edge-on, is missed. The hit is not limited to the ray's forward side.
bool RayTriangle(const Ray& ray, TriangleWithNormal& triangle, Vec3* point);
// Where the segment's line meets the triangle's plane, when that point lies in the segment's box and in
// the triangle's prism. A segment parallel to the plane misses.
bool SegmentTriangle(const Segment& segment, const TriangleWithNormal& triangle, Vec3* point);
// r1 + r2 > the distance of the centres.
bool SpheresOverlap(const Sphere& a, const Sphere& b);
// The squared distance between the closest points of the segments; a segment shorter than sqrt(1e-7)
// counts as its start point.
float SegmentSegmentDistance2(const Segment& a, const Segment& b);
// The squared distance between the segment and the triangle: 0 when the segment passes through it, else
// the least of the distances to the three edges and, for each end over the triangle, to its plane.
float SegmentTriangleDistance2(const Segment& segment, const TriangleWithNormal& triangle);
// point + n (n . point - d), written to out when given and returned.
Vec3 OffsetAlongPlaneNormal(const Vec3& point, const Plane& plane, Vec3* out);

} // namespace Geometry
