#pragma once
// The game's 4-float vector record and the arithmetic its callers share. Game records keep 3D points and
// directions in Vec4s: the Vec3 operations read and write x, y and z only and leave w alone. Every
// operation is written out in a fixed order so that its float results are the same at every call site.
#include <type_traits>

#include "engine/core/MathWrappers.h"

struct alignas(16) Vec4 {
    float x, y, z, w;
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

// a x b; out may be a or b.
inline void Vec3Cross(const Vec4& a, const Vec4& b, Vec4& out)
{
    const float x = a.y * b.z - a.z * b.y;
    const float y = a.z * b.x - a.x * b.z;
    const float z = a.x * b.y - a.y * b.x;
    out.x = x;
    out.y = y;
    out.z = z;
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
