#pragma once
// Small value-returning vector operations of the limb and head bodies, over x, y and z (w as each says).
// The bodies feed model node matrices, so the normalisations here take a fallback for vectors too short to
// have a direction instead of dividing by zero.
#include <cmath>

#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

namespace dynops {

// Shorter than this (squared) a vector has no usable direction.
inline constexpr float kTinyLengthSq = 1.0e-12f;

inline Vec4 Add(const Vec4& a, const Vec4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w};
}
inline Vec4 Sub(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f};
}
inline Vec4 Scale(const Vec4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, 0.0f};
}
// a + v s, w of a.
inline Vec4 AddScaled(const Vec4& a, const Vec4& v, float s)
{
    return {a.x + v.x * s, a.y + v.y * s, a.z + v.z * s, a.w};
}
inline Vec4 Point(const Vec4& v)
{
    return {v.x, v.y, v.z, 1.0f};
}
inline Vec4 Direction(const Vec4& v)
{
    return {v.x, v.y, v.z, 0.0f};
}
inline bool Finite(const Vec4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
inline bool Finite(const Matrix44& m)
{
    for (int r = 0; r < 4; ++r)
        if (!Finite(m.Row(r)))
            return false;
    return true;
}
// v over its length with w 0; fallback when v is too short or not finite.
inline Vec4 NormalizedOr(const Vec4& v, const Vec4& fallback)
{
    const float q = Vec3LengthSq(v);
    if (!(q > kTinyLengthSq) || !std::isfinite(q))
        return fallback;
    const float length = std::sqrt(q);
    return {v.x / length, v.y / length, v.z / length, 0.0f};
}
// The point p times m (w taken as 1).
inline Vec4 TransformPoint(const Matrix44& m, const Vec4& p)
{
    Vec4 out;
    m.TransformPoint(out, p);
    out.w = 1.0f;
    return out;
}
// The direction v times m's rotation rows.
inline Vec4 TransformVector(const Matrix44& m, const Vec4& v)
{
    Vec4 out;
    m.TransformVector(out, v);
    out.w = 0.0f;
    return out;
}
// m's rotation rows with the translation row (0, 0, 0, 1).
inline Matrix44 Rotation(const Matrix44& m)
{
    Matrix44 out = m;
    out.SetRow(3, kVec4Origin);
    return out;
}
// The transposed rotation of m (its inverse for a rigid m), translation (0, 0, 0, 1).
inline Matrix44 InverseRotation(const Matrix44& m)
{
    Matrix44 out;
    m.GetTransposedRotation(out);
    return out;
}
inline Matrix44 Product(const Matrix44& a, const Matrix44& b)
{
    Matrix44 out;
    a.MultiplyTo(out, b);
    return out;
}
// The right-handed turn about the axis by angle, translation (0, 0, 0, 1).
inline Matrix44 AxisAngle(const Vec4& axis, float angle)
{
    Matrix44 out;
    Matrix44::MakeRotationAxis(out, axis, angle);
    return out;
}
// Euler angles of m in the convention (0 to 3), and the rotation of angles applied to source.
inline Vec4 Angles(const Matrix44& m, uint32_t convention)
{
    Vec4 out;
    Matrix44::GetAnglesByOrder(out, m, convention);
    return out;
}
inline Matrix44 Rotated(const Matrix44& source, const Vec4& angles, uint32_t convention)
{
    Matrix44 out;
    Matrix44::RotateByOrder(out, source, angles, convention);
    return out;
}

} // namespace dynops
