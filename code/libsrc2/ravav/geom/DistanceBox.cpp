// Distances from points, lines and segments to oriented and aligned boxes.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/VecOps.h"

using namespace geom;

namespace {

float ClampToExtent(float x, float e)
{
    return std::max(std::min(x, e), -e);
}

// Squared distance from the box point p + t d (box coordinates) to the box [-e, e].
float ExcessSq(const float p[3], const float d[3], const float e[3], float t)
{
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float x = p[k] + t * d[k];
        const float excess = x - ClampToExtent(x, e[k]);
        sum += excess * excess;
    }
    return sum;
}

// Line p + t d against the box [-e, e], all in box coordinates. The squared distance along the line is
// convex and piecewise quadratic, with its pieces split where a coordinate enters or leaves its slab;
// minimising every piece in turn gives the exact distance.
float DistSqLineBoxCore(const float p[3], const float d[3], const float e[3], float& tOut)
{
    float breaks[6];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0f)
            continue;
        for (const float bound : {-e[k], e[k]}) {
            float value = (bound - p[k]) / d[k];
            int i = count++;
            for (; i > 0 && breaks[i - 1] > value; --i)
                breaks[i] = breaks[i - 1];
            breaks[i] = value;
        }
    }

    float best = FLT_MAX;
    float bestT = 0.0f;
    for (int piece = 0; piece <= count; ++piece) {
        const float low = piece == 0 ? -INFINITY : breaks[piece - 1];
        const float high = piece == count ? INFINITY : breaks[piece];
        if (!(low < high))
            continue;
        // a point strictly inside the piece tells which side of its slab every coordinate is on
        float inside;
        if (std::isinf(low) && std::isinf(high))
            inside = 0.0f;
        else if (std::isinf(low))
            inside = high - 1.0f - Abs(high);
        else if (std::isinf(high))
            inside = low + 1.0f + Abs(low);
        else
            inside = low * 0.5f + high * 0.5f;
        // the piece is a t^2 + 2 b t + const
        float a = 0.0f, b = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float x = p[k] + inside * d[k];
            if (x > e[k]) {
                a += d[k] * d[k];
                b += d[k] * (p[k] - e[k]);
            } else if (x < -e[k]) {
                a += d[k] * d[k];
                b += d[k] * (p[k] + e[k]);
            }
        }
        // a flat piece is at its least everywhere: take the point nearest the origin
        float t = a > 0.0f ? -b / a : 0.0f;
        t = std::max(low, std::min(t, high));
        const float q = ExcessSq(p, d, e, t);
        // among equally near points the one nearest the line's centre, so that a segment whose line
        // touches the box within its own range keeps the line's answer
        if (q < best || (q == best && Abs(t) < Abs(bestT))) {
            best = q;
            bestT = t;
        }
    }
    tOut = bestT;
    return best;
}

} // namespace

float DistSqPointBox(const OrientedBox& box, const Vec3& p)
{
    const Vec3 rel = Sub(p, box.centre);
    Vec3 nearest = box.centre;
    for (int k = 0; k < 3; ++k)
        nearest = AddScaled(nearest, box.Axis(k), ClampToExtent(Dot(box.Axis(k), rel), box.halfExtents[k]));
    return LengthSq(Sub(p, nearest));
}

float DistSqPointAlignedBox(const AlignedBox& box, const Vec3& p)
{
    const Vec3& c = box.centre;
    const Vec3& e = box.halfExtents;
    const Vec3 nearest = {std::max(c.x - e.x, std::min(p.x, c.x + e.x)), std::max(c.y - e.y, std::min(p.y, c.y + e.y)),
                          std::max(c.z - e.z, std::min(p.z, c.z + e.z))};
    return LengthSq(Sub(p, nearest));
}

float DistSqLineBox(const GcCollSegment& line, const OrientedBox& box, float& t)
{
    const Vec3 rel = Sub(line.centre, box.centre);
    float p[3], d[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = Dot(box.Axis(k), rel);
        d[k] = Dot(box.Axis(k), line.direction);
    }
    return DistSqLineBoxCore(p, d, box.halfExtents, t);
}

float DistSqLineAlignedBox(const GcCollSegment& line, const AlignedBox& box, float& t)
{
    const Vec3 rel = Sub(line.centre, box.centre);
    const float p[3] = {rel.x, rel.y, rel.z};
    const float d[3] = {line.direction.x, line.direction.y, line.direction.z};
    const float e[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    return DistSqLineBoxCore(p, d, e, t);
}

float DistSqSegmentBox(const GcCollSegment& segment, const OrientedBox& box)
{
    float t;
    const float q = DistSqLineBox(segment, box, t);
    if (!(t >= -segment.halfLength))
        return DistSqPointBox(box, SegmentEnd(segment, -1.0f));
    if (t > segment.halfLength)
        return DistSqPointBox(box, SegmentEnd(segment, 1.0f));
    return q;
}

float DistSqSegmentAlignedBox(const GcCollSegment& segment, const AlignedBox& box)
{
    float t;
    const float q = DistSqLineAlignedBox(segment, box, t);
    if (!(t >= -segment.halfLength))
        return DistSqPointAlignedBox(box, SegmentEnd(segment, -1.0f));
    if (t > segment.halfLength)
        return DistSqPointAlignedBox(box, SegmentEnd(segment, 1.0f));
    return q;
}
