#pragma once
// Arithmetic of the particle runtime on values that come from effect files: every conversion from float to
// integer and every doubling saturates, so that no file value can overflow a signed type.
#include <cmath>
#include <cstdint>

#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"

// Rx(a.x) Ry(a.y) Rz(a.z), angles in radians.
inline void RotationXYZ(const Vec3& a, Mtx34* out)
{
    Mtx34 x, y, z, xy;
    Mtx34MakeAxisRotation(&x, 'X', a.x);
    Mtx34MakeAxisRotation(&y, 'Y', a.y);
    Mtx34MakeAxisRotation(&z, 'Z', a.z);
    Mtx34Concat(&x, &y, &xy);
    Mtx34Concat(&xy, &z, out);
}

// Rz(a.z) Ry(a.y) Rx(a.x), angles in radians.
inline void RotationZYX(const Vec3& a, Mtx34* out)
{
    Mtx34 x, y, z, zy;
    Mtx34MakeAxisRotation(&x, 'X', a.x);
    Mtx34MakeAxisRotation(&y, 'Y', a.y);
    Mtx34MakeAxisRotation(&z, 'Z', a.z);
    Mtx34Concat(&z, &y, &zy);
    Mtx34Concat(&zy, &x, out);
}

// The unit vector, or the vector itself when its length is 0.
inline Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

// Truncation toward zero, saturated at the int32 range; NaN gives 0.
inline int32_t TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

inline int32_t SaturatingDouble(int32_t value)
{
    if (value > INT32_MAX / 2)
        return INT32_MAX;
    if (value < INT32_MIN / 2)
        return INT32_MIN;
    return value * 2;
}

// A random spread angle in whole degrees, 0 to 359: r mod int(2 spread) - spread. A spread whose doubled
// integer part is not positive (0, below 0.5, negative) spreads nothing and draws no number.
template <typename Random>
int32_t SpreadAngle(float spread, Random random)
{
    const int32_t modulus = TruncateToInt(2.0f * spread);
    if (modulus <= 0)
        return 0;
    const int32_t angle = TruncateToInt(float(random() % modulus) - spread) % 360;
    return angle < 0 ? angle + 360 : angle;
}

// A position offset drawn from +range down to -range: R - 2R r / 32767; 0, drawing no number, for R 0.
template <typename Random>
float RangeOffset(float range, Random random)
{
    if (range == 0.0f)
        return 0.0f;
    return range - 2.0f * range * float(random()) / 32767.0f;
}

// An angle brought into [-pi, pi) by steps of 2 pi; one that is not finite becomes 0.
inline float WrapAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) > 1024.0f * kTwoPi)
        angle = std::fmod(angle, kTwoPi);
    while (angle >= kPi)
        angle -= kTwoPi;
    while (angle < -kPi)
        angle += kTwoPi;
    return angle;
}
