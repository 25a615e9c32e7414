#pragma once
// Distances and closest points between the cores of rounded shapes. Squared distances are the minimum of
// |x - y|^2 over the two point sets up to float rounding, except where a fixed tolerance decides a parallel
// or degenerate case (1e-4 on the line-segment determinant, on |n . D| line-triangle, on |(A x B) . D|
// line-lozenge, on |A x B| point-lozenge, on squared segment lengths segment-segment; 1e-5 on triangle edge
// lengths in DistSqLozengeTriangle). A line is a GcCollSegment whose half length is ignored; a point of it
// or of a segment is centre + t direction.
#include "libsrc2/ravav/geom/GeomTypes.h"

float DistSqPointSegment(const GcCollSegment& segment, const Vec3& p);

// The parameters s and t in [0, 1] of the closest points P1 + s D1 and P2 + t D2 of two spans, for
// r = P1 - P2; a span the caller marks as a point takes the parameter 0. Parallel spans take s = 0 unless
// t must be clamped.
void ClosestSpanParameters(const Vec3& d1, const Vec3& d2, const Vec3& r, bool point1, bool point2, float& s,
                           float& t);

// Closest points of two segments; the caller forms the squared distance. Segments shorter than 1e-2 count
// as their start points.
void ClosestPointsSegmentSegment(const GcCollSegment& s1, Vec3& point1, Vec3& point2, const GcCollSegment& s2);

// Only for real triangles: a degenerate one can divide by zero.
void ClosestPointOnTriangle(const Triangle& triangle, Vec3& out, const Vec3& p);

// Squared distance between a line and a segment; lineT (optional) receives the line parameter of a closest
// point. Nearly parallel pairs measure from the segment's centre.
float DistSqLineSegment(const GcCollSegment& line, const GcCollSegment& segment, float* lineT);

// A triangle whose unnormalised normal has every component below 1e-4 is at distance 0 from every line and
// t is not written.
float DistSqTriangleLine(const Triangle& triangle, const GcCollSegment& line, float* t);
// value (optional): the segment parameter used, or -1 / +1 when an end was measured. A degenerate triangle
// gives 0.
float DistSqTriangleSegment(const Triangle& triangle, const GcCollSegment& segment, float* value);

float DistSqPointBox(const OrientedBox& box, const Vec3& p);
float DistSqPointAlignedBox(const AlignedBox& box, const Vec3& p);
// Exact distance between the line and the solid box; t receives a parameter of a closest point of the line.
float DistSqLineBox(const GcCollSegment& line, const OrientedBox& box, float& t);
float DistSqLineAlignedBox(const GcCollSegment& line, const AlignedBox& box, float& t);
float DistSqSegmentBox(const GcCollSegment& segment, const OrientedBox& box);
float DistSqSegmentAlignedBox(const GcCollSegment& segment, const AlignedBox& box);

// Against the lozenge's parallelogram (its radius is not subtracted).
float DistSqLozengeLine(const Lozenge& lozenge, const GcCollSegment& line, float* t);
float DistSqLozengeSegment(const Lozenge& lozenge, const GcCollSegment& segment);
float DistSqLozengePoint(const Lozenge& lozenge, const Vec3& p);
float DistSqLozengeTriangle(const Lozenge& lozenge, const Triangle& triangle);

// The largest separating-axis gap between the lozenge's parallelogram and the box over the box axes, the
// lozenge axes and their cross products (a length, negative when they overlap on every axis tried). It
// never exceeds the true distance; a cross axis skipped by the near-equal component rule counts as a gap
// of 0.
float SeparationLozengeBox(const Lozenge& lozenge, const OrientedBox& box);
float SeparationLozengeAlignedBox(const Lozenge& lozenge, const AlignedBox& box);

// 0 when the segment meets the plane, else the distance of its nearer end.
float DistPlaneSegment(const Plane& plane, const GcCollSegment& segment);
