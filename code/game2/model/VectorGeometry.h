#pragma once
// Projections, reflections, plane and polygon tests and the segment-sphere test on the game's Vec4s. A plane
// is a Vec4 whose x, y, z hold the unit normal n and whose w holds the offset d: its points satisfy
// n . p + d = 0. Dot products are over x, y, z; the operations that say "all four" also carry w along.
#include <cstdint>

#include "game2/system/util/GameVector.h"

// p - n ((p - q) . n), all four components: p moved onto the plane through q with unit normal n.
void ProjectPointOntoPlane(Vec4& out, const Vec4& p, const Vec4& q, const Vec4& n);
// v - n (v . n), all four components.
void RemoveComponent(Vec4& out, const Vec4& v, const Vec4& n);
// v - 2 (v . n) n, all four components.
void Reflect(Vec4& out, const Vec4& v, const Vec4& n);
// a . b < 0.
bool IsOpposed(const Vec4& a, const Vec4& b);
// (p1 - p0) x (p2 - p0), not normalised, w 0.
void TriangleNormal(Vec4& out, const Vec4& p0, const Vec4& p1, const Vec4& p2);
// v.x A + v.y B + v.z C, all four components.
void CombineAxes(Vec4& out, const Vec4& v, const Vec4& a, const Vec4& b, const Vec4& c);
// (p - q) . n for a point q of the plane.
float PointPlaneDistance(const Vec4& q, const Vec4& p, const Vec4& n);
// |n . p + d| <= tolerance.
bool PlaneContainsPoint(const Vec4& plane, float tolerance, const Vec4& p);
// Where the segment from p to q crosses the plane, all four components interpolated. False when both ends
// lie strictly on one side, or when their distances from the plane differ by 0.0009999999 or less (a
// segment along or inside the plane).
bool PlaneIntersectSegment(const Vec4& plane, Vec4& out, const Vec4& p, const Vec4& q);
// Whether p lies inside the convex polygon of count vertices with normal n: every edge's
// ((p - v[i]) x (v[i+1] - v[i])) . n has the sign of the first non-zero one. Points on the polygon's edge
// lines, and polygons where every such value is 0, count as inside.
bool IsInsideConvexPolygon(const Vec4& p, int32_t count, const Vec4* vertices, const Vec4& n);

// The ray entry test shared by the sphere routines, for m = start - centre and a unit direction u: with
// b = m . u and c = |m|^2 - r^2, false when the start lies outside and moves away (c > 0 and b > 0) or the
// line misses (b^2 - c < 0); otherwise the distance along u to the entry point, 0 for a start inside.
bool RayEntersSphere(float b, float c, float& t);
// The segment from start to end against the sphere: true when it enters the sphere before its end (a
// start inside hits at once, at t = 0). A zero-length segment never hits. The entry point (x, y, z) goes to
// hit when given, whenever the line enters, even beyond the end.
bool RaySphereIntersect(const Vec4& start, const Vec4& end, float radius, const Vec4& centre, Vec4* hit);
