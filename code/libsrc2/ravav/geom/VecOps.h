#pragma once
// Vector arithmetic shared by the geometry routines. Every operation is written out in a fixed order
// (x, then y, then z; left to right) because callers rely on exact float results, signed zeros included.
#include <cmath>

#include "engine/core/MathWrappers.h"
#include "libsrc2/ravav/geom/GeomTypes.h"

namespace geom {

inline Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vec3 Scale(const Vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

// a + b * s
inline Vec3 AddScaled(const Vec3& a, const Vec3& b, float s)
{
    return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

inline float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float LengthSq(const Vec3& v)
{
    return Dot(v, v);
}

// v times the reciprocal of its length; a zero vector gives NaNs, which no comparison accepts.
inline Vec3 Normalise(const Vec3& v)
{
    return Scale(v, 1.0f / SqrtF(LengthSq(v)));
}

inline float At(const Vec3& v, int k)
{
    return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

inline Vec3 WorldAxis(int k)
{
    return {k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f};
}

inline float Abs(float x)
{
    return std::fabs(x);
}

// Half the width of a box's projection on L. L need not be unit: both sides of every comparison that uses
// it scale alike.
inline float ProjectedRadius(const OrientedBox& box, const Vec3& l)
{
    return Abs(Dot(l, box.Axis(0))) * box.halfExtents[0] + Abs(Dot(l, box.Axis(1))) * box.halfExtents[1] +
           Abs(Dot(l, box.Axis(2))) * box.halfExtents[2];
}

inline float ProjectedRadius(const AlignedBox& box, const Vec3& l)
{
    return Abs(l.x) * box.halfExtents.x + Abs(l.y) * box.halfExtents.y + Abs(l.z) * box.halfExtents.z;
}

// centre + sign * halfLength * direction
inline Vec3 SegmentEnd(const GcCollSegment& s, float sign)
{
    return AddScaled(s.centre, s.direction, sign * s.halfLength);
}

} // namespace geom
