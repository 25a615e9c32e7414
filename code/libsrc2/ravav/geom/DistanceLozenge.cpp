// Distances to the parallelogram of a lozenge (a capsule swept along its motion), and its separating-axis
// gap to a box.
#include <cfloat>

#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

// The parallelogram's edges in their fixed order: the two along B (at -hA, +hA), then the two along A.
GcCollSegment LozengeEdge(const Lozenge& l, int k)
{
    const float sign = (k & 1) ? 1.0f : -1.0f;
    if (k < 2)
        return {AddScaled(l.centre, l.axisA, sign * l.halfLengthA), l.axisB, l.halfLengthB};
    return {AddScaled(l.centre, l.axisB, sign * l.halfLengthB), l.axisA, l.halfLengthA};
}

float DistSqPointEdges(const Lozenge& l, const Vec3& p)
{
    float best = FLT_MAX;
    for (int k = 0; k < 4; ++k) {
        const float q = DistSqPointSegment(LozengeEdge(l, k), p);
        if (q < best)
            best = q;
    }
    return best;
}

// The edge from the second point to the first; (1, 0, 0) for an edge too short to have a direction.
GcCollSegment TriangleEdge(const Vec3& first, const Vec3& second)
{
    const Vec3 span = Sub(first, second);
    const float length = SqrtF(LengthSq(span));
    const Vec3 direction = length < 1e-5f ? Vec3{1.0f, 0.0f, 0.0f} : Scale(span, 1.0f / length);
    return {Scale(Add(first, second), 0.5f), direction, length * 0.5f};
}

// Gap along L between the lozenge (offset delta from the box) and a box of projected radius boxRadius.
float Gap(const Lozenge& l, const Vec3& delta, const Vec3& axis, float boxRadius)
{
    return Abs(Dot(delta, axis)) -
           (boxRadius + Abs(Dot(axis, l.axisA)) * l.halfLengthA + Abs(Dot(axis, l.axisB)) * l.halfLengthB);
}

template <typename Box>
float SeparationLozenge(const Lozenge& l, const Box& box, const Vec3 axes[3])
{
    const Vec3 delta = Sub(l.centre, box.centre);
    float best = -FLT_MAX;
    // NaN gaps (a zero cross axis the rule misses) never win
    auto consider = [&](const Vec3& axis) {
        const float gap = Gap(l, delta, axis, ProjectedRadius(box, axis));
        if (gap > best)
            best = gap;
    };
    auto considerCross = [&](const Vec3& a, const Vec3& b) {
        if (CrossAxisSkipped(a, b)) {
            if (0.0f > best)
                best = 0.0f;
            return;
        }
        consider(Normalise(Cross(a, b)));
    };
    for (int i = 0; i < 3; ++i)
        consider(axes[i]);
    consider(l.axisA);
    consider(l.axisB);
    for (int i = 0; i < 3; ++i) {
        considerCross(axes[i], l.axisA);
        considerCross(axes[i], l.axisB);
    }
    return best;
}

} // namespace

float DistSqLozengePoint(const Lozenge& lozenge, const Vec3& p)
{
    const Vec3 normal = Cross(lozenge.axisA, lozenge.axisB);
    const float area = SqrtF(LengthSq(normal));
    if (area < 1e-4f)
        return DistSqPointEdges(lozenge, p);
    const Vec3 n = Scale(normal, 1.0f / area);
    const Vec3 rel = Sub(p, lozenge.centre);
    // oblique coordinates along A and B
    const float s = Dot(rel, Cross(lozenge.axisB, n)) / area;
    const float u = Dot(rel, Cross(n, lozenge.axisA)) / area;
    if (Abs(s) <= lozenge.halfLengthA && Abs(u) <= lozenge.halfLengthB) {
        const float height = Dot(n, rel);
        return height * height;
    }
    return DistSqPointEdges(lozenge, p);
}

float DistSqLozengeLine(const Lozenge& lozenge, const GcCollSegment& line, float* t)
{
    const Vec3& dir = line.direction;
    if (Abs(Dot(Cross(lozenge.axisA, lozenge.axisB), dir)) > 1e-4f) {
        // where the line crosses the plane, in A, B coordinates (Cramer's rule in the plane across the line)
        Vec3 u, v;
        MakeComplementBasis(u, v, dir);
        const Vec3 delta = Sub(line.centre, lozenge.centre);
        const float ua = Dot(u, lozenge.axisA), ub = Dot(u, lozenge.axisB);
        const float va = Dot(v, lozenge.axisA), vb = Dot(v, lozenge.axisB);
        const float ud = Dot(u, delta), vd = Dot(v, delta);
        const float det = ua * vb - ub * va;
        const float s = (ud * vb - ub * vd) / det;
        const float w = (ua * vd - ud * va) / det;
        if (Abs(s) <= lozenge.halfLengthA && Abs(w) <= lozenge.halfLengthB) {
            if (t)
                *t = s * Dot(dir, lozenge.axisA) + w * Dot(dir, lozenge.axisB) - Dot(dir, delta);
            return 0.0f;
        }
    }
    float best = FLT_MAX;
    float bestT = 0.0f;
    for (int k = 0; k < 4; ++k) {
        float edgeT;
        const float q = DistSqLineSegment(line, LozengeEdge(lozenge, k), &edgeT);
        if (q < best) {
            best = q;
            bestT = edgeT;
        }
    }
    if (t)
        *t = bestT;
    return best;
}

float DistSqLozengeSegment(const Lozenge& lozenge, const GcCollSegment& segment)
{
    float t = 0.0f;
    const float q = DistSqLozengeLine(lozenge, segment, &t);
    // convex along the line: past an end, that end is the nearest point of the segment
    if (t > segment.halfLength)
        return DistSqLozengePoint(lozenge, SegmentEnd(segment, 1.0f));
    if (t >= -segment.halfLength)
        return q;
    return DistSqLozengePoint(lozenge, SegmentEnd(segment, -1.0f));
}

float DistSqLozengeTriangle(const Lozenge& lozenge, const Triangle& triangle)
{
    // two convex polygons: a closest pair always has a point on an edge of one of them
    const Vec3* v = triangle.v;
    const GcCollSegment triangleEdges[3] = {TriangleEdge(v[0], v[2]), TriangleEdge(v[1], v[0]),
                                            TriangleEdge(v[2], v[1])};
    float best = FLT_MAX;
    for (const GcCollSegment& edge : triangleEdges) {
        const float q = DistSqLozengeSegment(lozenge, edge);
        if (q < best)
            best = q;
    }
    static const int kEdgeOrder[4] = {2, 3, 0, 1};
    for (const int k : kEdgeOrder) {
        const float q = DistSqTriangleSegment(triangle, LozengeEdge(lozenge, k), nullptr);
        if (q < best)
            best = q;
    }
    return best;
}

float SeparationLozengeBox(const Lozenge& lozenge, const OrientedBox& box)
{
    const Vec3 axes[3] = {box.Axis(0), box.Axis(1), box.Axis(2)};
    return SeparationLozenge(lozenge, box, axes);
}

float SeparationLozengeAlignedBox(const Lozenge& lozenge, const AlignedBox& box)
{
    const Vec3 axes[3] = {WorldAxis(0), WorldAxis(1), WorldAxis(2)};
    return SeparationLozenge(lozenge, box, axes);
}
