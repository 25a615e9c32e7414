// Distances between points, segments, lines, triangles and planes.
#include "libsrc2/ravav/geom/Distance.h"

#include <algorithm>
#include <cfloat>

#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

// A NaN comes out as NaN, since comparisons with it are false and std::min and std::max then
// return their first argument.
float Clamp01(float x)
{
    return std::max(std::min(x, 1.0f), 0.0f);
}

// The edge from p to q as a segment: centre the midpoint, direction p to q.
GcCollSegment EdgeSegment(const Vec3& p, const Vec3& q)
{
    // p and q must differ, as the span is divided by its length; DistSqTriangleLine calls this
    // only after its test for a near-zero normal.
    const Vec3 span = Sub(q, p);
    const float length = SqrtF(LengthSq(span));
    return {Scale(Add(p, q), 0.5f), Scale(span, 1.0f / length), length * 0.5f};
}

} // namespace

float DistSqPointSegment(const GcCollSegment& segment, const Vec3& p)
{
    // With a unit direction, t is the signed distance from the centre to p's projection. For a
    // half length of 2 and p lying 5 along and 1 off the axis, t = 5 is past the end, so the
    // result is 3 * 3 + 1 * 1 = 10.
    const float t = Dot(Sub(p, segment.centre), segment.direction);
    Vec3 nearest;
    if (t < -segment.halfLength)
        nearest = SegmentEnd(segment, -1.0f);
    else if (t > segment.halfLength)
        nearest = SegmentEnd(segment, 1.0f);
    else
        nearest = AddScaled(segment.centre, segment.direction, t);
    return LengthSq(Sub(p, nearest));
}

void ClosestSpanParameters(const Vec3& d1, const Vec3& d2, const Vec3& r, bool point1, bool point2, float& s,
                           float& t)
{
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    // Spans marked as points are split off first, so that no branch divides by the squared length
    // of one.
    if (point1 && point2) {
        s = t = 0.0f;
    } else if (point1) {
        s = 0.0f;
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (point2) {
            t = 0.0f;
            s = Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denominator = a * e - b * b;
            // parallel spans: any s is as good, take the start
            s = denominator != 0.0f ? Clamp01((b * f - c * e) / denominator) : 0.0f;
            // The best t for the chosen s. If it leaves [0, 1], t is fixed at that end and s must
            // be solved again: with r = (-1, -1, 0), d1 = (4, 0, 0) and d2 = (2, 2, 0), s is 0 and
            // t is -4 / 8 = -0.5, so t becomes 0 and s becomes 4 / 16 = 0.25.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
}

void ClosestPointsSegmentSegment(const GcCollSegment& s1, Vec3& point1, Vec3& point2, const GcCollSegment& s2)
{
    const float eps = 1e-4f;
    // each segment from its start P along its full span D, with parameters s and t in [0, 1]
    const Vec3 p1 = SegmentEnd(s1, -1.0f);
    const Vec3 d1 = Scale(s1.direction, 2.0f * s1.halfLength);
    const Vec3 p2 = SegmentEnd(s2, -1.0f);
    const Vec3 d2 = Scale(s2.direction, 2.0f * s2.halfLength);
    float s, t;
    ClosestSpanParameters(d1, d2, Sub(p1, p2), Dot(d1, d1) <= eps, Dot(d2, d2) <= eps, s, t);
    point1 = AddScaled(p1, d1, s);
    point2 = AddScaled(p2, d2, t);
}

// Tests the corner and edge regions in turn and returns at the first that holds p; otherwise p
// projects inside the triangle.
void ClosestPointOnTriangle(const Triangle& triangle, Vec3& out, const Vec3& p)
{
    const Vec3& v0 = triangle.v[0];
    const Vec3& v1 = triangle.v[1];
    const Vec3& v2 = triangle.v[2];
    const Vec3 ab = Sub(v1, v0);
    const Vec3 ac = Sub(v2, v0);

    const Vec3 ap = Sub(p, v0);
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        out = v0;
        return;
    }
    const Vec3 bp = Sub(p, v1);
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    // d4 - d3 is bp measured along v1 to v2, so here p lies beyond v1 on both edges that meet
    // there.
    if (d3 >= 0.0f && d3 >= d4) {
        out = v1;
        return;
    }
    // vc, vb and va are the weights of v2, v1 and v0, scaled by the squared length of the normal;
    // one at or below zero puts the projection on or outside the opposite edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals Dot(ab, ab), so the quotient is the fraction of the edge at which p
        // projects.
        out = AddScaled(v0, ab, d1 / (d1 - d3));
        return;
    }
    const Vec3 cp = Sub(p, v2);
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d6 >= d5) {
        out = v2;
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        out = AddScaled(v0, ac, d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) {
        out = AddScaled(v1, Sub(v2, v1), (d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    // For corners (0, 0, 0), (4, 0, 0), (0, 4, 0) and p = (1, 1, 5), va = 128 and vb = vc = 64, so
    // k = 1 / 256, both edge weights are 0.25 and out is (1, 1, 0).
    const float k = 1.0f / (va + vb + vc);
    out = AddScaled(AddScaled(v0, ab, vb * k), ac, vc * k);
}

float DistSqLineSegment(const GcCollSegment& line, const GcCollSegment& segment, float* lineT)
{
    // squared distance of line point s0 and segment point s1:
    // s0^2 + s1^2 + 2 a01 s0 s1 + 2 b0 s0 + 2 b1 s1 + c0
    const Vec3 delta = Sub(line.centre, segment.centre);
    const float a01 = -Dot(line.direction, segment.direction);
    const float b0 = Dot(delta, line.direction);
    const float c0 = Dot(delta, delta);
    const float det = Abs(1.0f - a01 * a01);
    const float h = segment.halfLength;
    float s0, q;
    if (det >= 1e-4f) {
        const float b1 = -Dot(delta, segment.direction);
        // s1 is still multiplied by det and is compared with an extent scaled alike, so the
        // division waits until the point is known to lie within the segment.
        float s1 = a01 * b0 - b1;
        const float extent = h * det;
        if (s1 >= -extent && s1 <= extent) {
            s0 = (a01 * b1 - b0) / det;
            s1 = s1 / det;
            q = s0 * (s0 + a01 * s1 + 2.0f * b0) + s1 * (a01 * s0 + s1 + 2.0f * b1) + c0;
        } else {
            s1 = s1 > extent ? h : -h;
            // The best s0 for the end just chosen; put into the quadratic, it reduces the s0 terms
            // to -s0 * s0.
            s0 = -(a01 * s1 + b0);
            q = -s0 * s0 + s1 * (s1 + 2.0f * b1) + c0;
        }
    } else {
        // parallel: measured from the segment's centre
        s0 = -b0;
        q = b0 * s0 + c0;
    }
    if (lineT)
        *lineT = s0;
    // Rounding can leave q slightly below zero when the two touch; a squared distance must not be
    // negative.
    return Abs(q);
}

float DistSqTriangleLine(const Triangle& triangle, const GcCollSegment& line, float* t)
{
    const Vec3& v0 = triangle.v[0];
    const Vec3 e0 = Sub(triangle.v[1], v0);
    const Vec3 e1 = Sub(triangle.v[2], v0);
    const Vec3 normal = Cross(e0, e1);
    if (Abs(normal.x) < 1e-4f && Abs(normal.y) < 1e-4f && Abs(normal.z) < 1e-4f)
        return 0.0f;

    const Vec3 n = Normalise(normal);
    const Vec3& dir = line.direction;
    if (Abs(Dot(n, dir)) > 1e-4f) {
        // where the line crosses the plane, in the triangle's edge coordinates (Cramer's rule in the plane
        // across the line)
        Vec3 u, v;
        MakeComplementBasis(u, v, dir);
        const Vec3 delta = Sub(line.centre, v0);
        const float ue0 = Dot(u, e0), ue1 = Dot(u, e1), ve0 = Dot(v, e0), ve1 = Dot(v, e1);
        const float ud = Dot(u, delta), vd = Dot(v, delta);
        const float det = ue0 * ve1 - ue1 * ve0;
        const float b1 = (ud * ve1 - ue1 * vd) / det;
        const float b2 = (ue0 * vd - ud * ve0) / det;
        if (b1 >= 0.0f && b2 >= 0.0f && 1.0f - b1 - b2 >= 0.0f) {
            // The crossing is v0 + b1 e0 + b2 e1 = centre + t dir; its dot product with the unit
            // dir gives t.
            if (t)
                *t = b1 * Dot(dir, e0) + b2 * Dot(dir, e1) - Dot(dir, delta);
            return 0.0f;
        }
    }

    // A line that does not cross the triangle's inside has a closest point on one of the edges, so
    // the smallest of three edge distances is the answer.
    const GcCollSegment edges[3] = {EdgeSegment(triangle.v[2], triangle.v[0]),
                                    EdgeSegment(triangle.v[0], triangle.v[1]),
                                    EdgeSegment(triangle.v[1], triangle.v[2])};
    float best = FLT_MAX;
    float bestT = 0.0f;
    for (const GcCollSegment& edge : edges) {
        float edgeT;
        const float q = DistSqLineSegment(line, edge, &edgeT);
        if (q < best) {
            best = q;
            bestT = edgeT;
        }
    }
    if (t)
        *t = bestT;
    return best;
}

float DistSqTriangleSegment(const Triangle& triangle, const GcCollSegment& segment, float* value)
{
    // a degenerate triangle leaves t at 0, inside the segment: distance 0
    float t = 0.0f;
    const float q = DistSqTriangleLine(triangle, segment, &t);
    const float h = segment.halfLength;
    // the distance along the line is convex in t, so past either end the nearer end is closest
    float sign;
    // Negated so that a NaN t also takes the lower end instead of passing as a parameter within
    // the segment.
    if (!(t >= -h))
        sign = -1.0f;
    else if (t > h)
        sign = 1.0f;
    else {
        if (value)
            *value = t;
        return q;
    }
    const Vec3 end = SegmentEnd(segment, sign);
    Vec3 nearest;
    ClosestPointOnTriangle(triangle, nearest, end);
    if (value)
        *value = sign;
    return LengthSq(Sub(end, nearest));
}

float DistPlaneSegment(const Plane& plane, const GcCollSegment& segment)
{
    // Heights of both ends along the normal, compared with d; the result is a plain length if the
    // normal is a unit vector. With d = 3, ends at 5 and 9 give 2, and ends at 1 and 5 give 0.
    const float s1 = Dot(plane.normal, SegmentEnd(segment, -1.0f));
    const float s2 = Dot(plane.normal, SegmentEnd(segment, 1.0f));
    const float high = std::max(s1, s2);
    const float low = std::min(s1, s2);
    if (high < plane.d)
        return plane.d - high;
    if (low > plane.d)
        return low - plane.d;
    return 0.0f;
}
