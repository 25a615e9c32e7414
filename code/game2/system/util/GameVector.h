#pragma once
// The game's 4-float vector record and the arithmetic its callers share. Game records keep 3D points and
// directions in Vec4s: the Vec3 operations read and write x, y and z only and leave w alone unless they say
// otherwise. Every operation is written out in a fixed order so that its float results are the same at
// every call site.
#include <cmath>
#include <type_traits>

#include "engine/core/MathWrappers.h"

struct alignas(16) Vec4 {
    float x, y, z, w;

    // (sin yaw, 0, cos yaw, 0) from the double-precision sine and cosine: the unit direction of a yaw.
    static void SetYawDirection(Vec4& out, float yaw)
    {
        out = {SinF(yaw), 0.0f, CosF(yaw), 0.0f};
    }

    // v over its length (all four components), with q = x^2 + y^2 + z^2: q exactly 1 copies v with length
    // 1; q >= 9.999999e-7 divides by sqrt(q); both answer true. A shorter v answers false, and gives the zero
    // vector and length 0 with zeroOnTiny, else the division anyway (a zero v then gives NaNs). Either
    // output may be null.
    static bool NormalizeWithLength(Vec4* out, float* length, const Vec4& v, bool zeroOnTiny);
};
static_assert(sizeof(Vec4) == 16 && std::is_trivially_default_constructible_v<Vec4>);

// Default values are copied from these rather than written as literals.
inline constexpr Vec4 kVec4One = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vec4 kVec4UnitX = {1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vec4 kVec4UnitY = {0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vec4 kVec4UnitZ = {0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vec4 kVec4Origin = {0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Vec4 kVec4Zero = {0.0f, 0.0f, 0.0f, 0.0f};

inline void Vec3Add(const Vec4& a, const Vec4& b, Vec4& out)
{
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    out.z = a.z + b.z;
}

inline void Vec3Scale(const Vec4& v, float s, Vec4& out)
{
    out.x = v.x * s;
    out.y = v.y * s;
    out.z = v.z * s;
}

inline float Vec3Dot(const Vec4& a, const Vec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// a x b with w 0; out may be a or b.
inline void Vec3Cross(const Vec4& a, const Vec4& b, Vec4& out)
{
    const float x = a.y * b.z - a.z * b.y;
    const float y = a.z * b.x - a.x * b.z;
    const float z = a.x * b.y - a.y * b.x;
    out = {x, y, z, 0.0f};
}

inline Vec4 Vec3Cross(const Vec4& a, const Vec4& b)
{
    Vec4 out;
    Vec3Cross(a, b, out);
    return out;
}

inline float Vec3LengthSq(const Vec4& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

inline float Vec3Length(const Vec4& v)
{
    return SqrtF(Vec3LengthSq(v));
}

inline float Vec3DistSq(const Vec4& a, const Vec4& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

inline float Vec3DistanceSquared(const Vec4& a, const Vec4& b)
{
    return Vec3DistSq(a, b);
}

inline float Vec3Dist(const Vec4& a, const Vec4& b)
{
    return SqrtF(Vec3DistSq(a, b));
}

// One reciprocal, three products. A zero vector gives NaNs: callers test the length first where it can be 0.
inline void Vec3NormalizeSelf(Vec4& v)
{
    const float k = 1.0f / SqrtF(Vec3LengthSq(v));
    v.x *= k;
    v.y *= k;
    v.z *= k;
}

// x, y and z divided by their length, w as it is; a zero vector gives NaNs.
inline Vec4 Vec3Normalized(const Vec4& v)
{
    const float length = Vec3Length(v);
    return {v.x / length, v.y / length, v.z / length, v.w};
}

// x, y and z divided by their length (the square root taken in double precision), w 0; a zero vector
// stays zero.
inline void Vec3NormalizeSafe(const Vec4& v, Vec4& out)
{
    const float length = Vec3Length(v);
    if (length == 0.0f) {
        out = kVec4Zero;
        return;
    }
    out = {v.x / length, v.y / length, v.z / length, 0.0f};
}

// Copies all four words, then normalises the copy's x, y, z.
inline void Vec3NormalizeCopy(const Vec4& v, Vec4& out)
{
    out = v;
    Vec3NormalizeSelf(out);
}

inline bool Vec4::NormalizeWithLength(Vec4* out, float* length, const Vec4& v, bool zeroOnTiny)
{
    const float q = Vec3LengthSq(v);
    if (q == 1.0f) {
        if (out)
            *out = v;
        if (length)
            *length = 1.0f;
        return true;
    }
    const bool longEnough = q >= 9.999999e-7f;
    if (!longEnough && zeroOnTiny) {
        if (out)
            *out = kVec4Zero;
        if (length)
            *length = 0.0f;
        return false;
    }
    const float l = SqrtF(q);
    if (out)
        *out = {v.x / l, v.y / l, v.z / l, v.w / l};
    if (length)
        *length = l;
    return longEnough;
}

// In place (a = a op b) or into an output; all four floats.
inline void Vec4Add(const Vec4& a, const Vec4& b, Vec4& out)
{
    out = {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

inline void Vec4Add(Vec4& a, const Vec4& b)
{
    Vec4Add(a, b, a);
}

inline void Vec4Sub(const Vec4& a, const Vec4& b, Vec4& out)
{
    out = {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

inline void Vec4Sub(Vec4& a, const Vec4& b)
{
    Vec4Sub(a, b, a);
}

inline void Vec4Scale(const Vec4& v, float s, Vec4& out)
{
    out = {v.x * s, v.y * s, v.z * s, v.w * s};
}

inline void Vec4Scale(Vec4& v, float s)
{
    Vec4Scale(v, s, v);
}

// (-x, -y, -z, -w): every sign bit flipped, zeros and NaNs included.
inline void Vec4Negate(const Vec4& v, Vec4& out)
{
    out = {-v.x, -v.y, -v.z, -v.w};
}

// The default direction (0, 1, 0, 0).
inline void Vec4SetDefault(Vec4& out)
{
    out = {0.0f, 1.0f, 0.0f, 0.0f};
}

inline void Vec3Negate(const Vec4& a, Vec4& out)
{
    out.x = -a.x;
    out.y = -a.y;
    out.z = -a.z;
}

// No test for s = 0: the float division gives infinities or NaNs.
inline void Vec3Divide(const Vec4& a, float s, Vec4& out)
{
    out.x = a.x / s;
    out.y = a.y / s;
    out.z = a.z / s;
}

inline void Vec3AddInPlace(Vec4& a, const Vec4& b)
{
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
}

// Each of |x|, |y| and |z| strictly below 0.0001.
inline bool Vec3IsNearZero(const Vec4& v)
{
    return std::fabs(v.x) < 0.0001f && std::fabs(v.y) < 0.0001f && std::fabs(v.z) < 0.0001f;
}

// Numeric comparisons: -0 equals 0, and a NaN component makes the vectors unequal.
inline bool Vec3Equal(const Vec4& a, const Vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool Vec3IsZero(const Vec4& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// a (1 - t) + b t: exactly a at t = 0 and exactly b at t = 1 for finite vectors.
inline void Vec3Lerp(const Vec4& a, const Vec4& b, float t, Vec4& out)
{
    const float s = 1.0f - t;
    out.x = a.x * s + b.x * t;
    out.y = a.y * s + b.y * t;
    out.z = a.z * s + b.z * t;
}

// Vec3Lerp, then divided by its length; a zero result gives NaNs.
inline void Vec3LerpNormalized(const Vec4& a, const Vec4& b, float t, Vec4& out)
{
    Vec3Lerp(a, b, t, out);
    const float length = Vec3Length(out);
    out.x /= length;
    out.y /= length;
    out.z /= length;
}

// a x b times 1 / |a x b|, w 0; parallel vectors give NaNs.
inline void Vec3CrossNormalized(const Vec4& a, const Vec4& b, Vec4& out)
{
    Vec3Cross(a, b, out);
    const float k = 1.0f / SqrtF(Vec3LengthSq(out));
    out.x *= k;
    out.y *= k;
    out.z *= k;
}

// The Catmull-Rom point at t of the span from p1 (t = 0) to p2 (t = 1), all four components weighted
// alike: p0 (-t^3 / 2 + t^2 - t / 2), p1 (3t^3 / 2 - 5t^2 / 2 + 1), p2 (-3t^3 / 2 + 2t^2 + t / 2),
// p3 (t^3 / 2 - t^2 / 2).
inline Vec4 CatmullRomPoint(const Vec4& p0, const Vec4& p1, const Vec4& p2, const Vec4& p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float w0 = -0.5f * t3 + t2 - 0.5f * t;
    const float w1 = 1.5f * t3 - 2.5f * t2 + 1.0f;
    const float w2 = -1.5f * t3 + 2.0f * t2 + 0.5f * t;
    const float w3 = 0.5f * t3 - 0.5f * t2;
    return {p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3, p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3,
            p0.z * w0 + p1.z * w1 + p2.z * w2 + p3.z * w3, p0.w * w0 + p1.w * w1 + p2.w * w2 + p3.w * w3};
}
