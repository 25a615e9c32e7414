/*
 * Computes small numeric results from the arguments alone, with no state kept between calls. The
 * angle comparison and the angle sum both rest on the closed-form fold, while the stepping wrap
 * stands apart because its rounding differs. Float-to-integer conversions use processor
 * instructions, since a plain cast of an out-of-range value is undefined in C++.
 */
#include "game2/model/GameUtility.h"

#include <cmath>
#include <emmintrin.h>

#include "engine/core/MathWrappers.h"

float WrapAngle(float a)
{
    // Written as a negated test so that NaN also enters the branch. Below 64 the loops need at
    // most ten steps.
    if (!(std::fabs(a) < 64.0f))
        a = float(std::fmod(double(a), double(kTwoPi)));
    // The upper end is excluded: pi itself becomes -pi, whereas FoldAngle leaves it alone.
    while (a >= kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

float FoldAngle(float a)
{
    if (a >= -kPi && a <= kPi)
        return a;
    // In float throughout: truncating as a float never leaves the integer range, whatever a is.
    return a - std::trunc((a + std::copysign(kPi, a)) / kTwoPi) * kTwoPi;
}

Vec4 AddAnglesWrapped(const Vec4& a, const Vec4& b)
{
    return {FoldAngle(a.x + b.x), a.y, a.z, a.w};
}

bool AnglesWithin(bool wrap, float a, float b, float tolerance)
{
    float d = a - b;
    // For 3.1 and -3.1 the difference 6.2 folds to about -0.083, so the two are within 0.1 of each
    // other across the seam.
    if (wrap && (d < -kPi || d > kPi))
        d = FoldAngle(d);
    return tolerance >= std::fabs(d);
}

float OtherWayAngle(float a)
{
    return a >= 0.0f ? a - kTwoPi : a + kTwoPi;
}

float SafeAcos(float x)
{
    // Rounding can push a cosine slightly past 1, where acos would give NaN. A NaN argument fails
    // both tests and still comes out as NaN.
    if (x >= 1.0f)
        return 0.0f;
    if (x <= -1.0f)
        return kPi;
    return float(std::acos(double(x)));
}

float SafeAsin(float x)
{
    if (x >= 1.0f)
        return kHalfPi;
    if (x <= -1.0f)
        return -kHalfPi;
    return float(std::asin(double(x)));
}

float AcosF(float x)
{
    return float(std::acos(double(x)));
}

float TanF(float x)
{
    return float(std::tan(double(x)));
}

float FloatMod(float a, float b)
{
    const int32_t q = _mm_cvtt_ss2si(_mm_set_ss(a / b));
    return a - float(q) * b;
}

int32_t FloorToInt(float x)
{
    // The conversion truncates toward zero, so the floor must come first: -1.5 gives -2, not -1.
    return _mm_cvttsd_si32(_mm_set_sd(std::floor(double(x))));
}

float HalfChordAngle(float r, float d)
{
    return kHalfPi - AcosF(std::fabs(0.5f * d / r));
}

bool IsInsideBoxXZ(const Vec4& min, const Vec4& max, const Vec4& p)
{
    return min.x < p.x && p.x < max.x && min.z < p.z && p.z < max.z;
}

float NormalizedAsin(float x)
{
    if (x >= 1.0f)
        return 1.0f;
    if (x <= -1.0f)
        return -1.0f;
    return 1.0f - 2.0f * float(std::acos(double(x))) / kPi;
}

Vec4 SinCosVector(float a)
{
    return {SinF(a), CosF(a), 0.0f, 0.0f};
}

Vec4 MakeVector2(float a, float b)
{
    return {b, a, 0.0f, 0.0f};
}

bool IsUnitLength(float* lengthSq, const Vec4& v)
{
    const float q = Vec3LengthSq(v);
    if (lengthSq)
        *lengthSq = q;
    return q == 1.0f;
}

void BallisticLaunch(float h, float g, float& time, float& speed)
{
    // With h = 5 and g = -10 the time is 1 and the speed 10. h and g need opposite signs, or the
    // root is of a negative number.
    time = SqrtF(-2.0f * h / g);
    speed = -(time * g);
}

// a must not be 0, as both roots divide by 2a. For 1, -3, 2 the discriminant is 1 and the roots
// are r1 = 2, r2 = 1; a negative a makes r1 the smaller one.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2)
{
    const double da = a;
    const double db = b;
    const double d = db * db - 4.0 * da * double(c);
    if (d < 0.0)
        return false;
    const double root = std::sqrt(d);
    r1 = float((root - db) / (2.0 * da));
    r2 = float((-db - root) / (2.0 * da));
    return true;
}

uint32_t BrightenColour(uint32_t rgba)
{
    uint32_t r = rgba >> 24;
    uint32_t g = (rgba >> 16) & 0xFF;
    uint32_t b = (rgba >> 8) & 0xFF;
    const uint32_t top = r > g ? (r > b ? r : b) : (g > b ? g : b);
    // Black has no largest channel to divide by. Otherwise 64, 32, 16 become 255, 127, 63.
    if (top == 0) {
        r = g = b = 255;
    } else {
        r = r * 255 / top;
        g = g * 255 / top;
        b = b * 255 / top;
    }
    return r << 24 | g << 16 | b << 8 | (rgba & 0xFF);
}
