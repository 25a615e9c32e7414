#pragma once
// Small scalar helpers the game's maths shares: angle wrapping, clamped inverse trigonometry, a colour
// brightener and a quadratic solver. Angles are radians in single precision; inverse and direct
// trigonometry go through the double-precision library and round to float once.
#include <cstdint>

#include "game2/system/util/GameScalar.h"
#include "game2/system/util/GameVector.h"

inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kRadiansPerDegree = 0.017453292f;

// a brought into [-pi, pi) by adding or subtracting 2pi (6.2831855) step by step, so that angles a few turns
// out come back exactly as repeated steps give them. From 64 out the exact remainder by 2pi is taken first,
// since steps would take long there and cannot move the angle at all beyond about 1.3e8; infinities and
// NaN give NaN.
float WrapAngle(float a);
// a when -pi <= a <= pi, else a - trunc((a + copysign(pi, a)) / 2pi) 2pi: into [-pi, pi] for any finite a.
float FoldAngle(float a);
// a with its x replaced by FoldAngle(a.x + b.x).
Vec4 AddAnglesWrapped(const Vec4& a, const Vec4& b);
// Whether |a - b| <= tolerance; with wrap set, a difference outside [-pi, pi] is folded first.
bool AnglesWithin(bool wrap, float a, float b, float tolerance);
// The same direction the other way round: a - 2pi for a >= 0, a + 2pi below. Meant for |a| <= 2pi.
float OtherWayAngle(float a);
// acos and asin with their arguments clamped to [-1, 1].
float SafeAcos(float x);
float SafeAsin(float x);
// acos and tan computed in double precision and rounded to float once; acos of |x| > 1 is NaN.
float AcosF(float x);
float TanF(float x);
// a - q b with q = a / b truncated toward zero to a 32-bit integer, so the remainder takes a's sign. A
// quotient outside the integer range (b = 0 among them) takes the processor's INT32_MIN.
float FloatMod(float a, float b);
inline float DegToRad(float x)
{
    return x * 0.017453292f;
}
inline float LerpF(float a, float b, float t)
{
    return Lerp(a, b, t);
}
inline float MinF(float a, float b)
{
    return b < a ? b : a;
}
// floor(x) in double precision as an integer; outside the integer range (and for NaN) INT32_MIN.
int32_t FloorToInt(float x);
// pi/2 - acos(|d / 2r|): the angle whose sine is d / 2r, such as the half angle a chord of length d
// subtends in a circle of radius r. NaN when d > 2r.
float HalfChordAngle(float r, float d);
// Whether p lies strictly between min and max on x and on z (y is not looked at): a point on a side is out.
bool IsInsideBoxXZ(const Vec4& min, const Vec4& max, const Vec4& p);
// 1 - 2 acos(x) / pi, clamped to [-1, 1]: asin scaled to the unit range.
float NormalizedAsin(float x);
// (sin a, cos a, 0, 0).
Vec4 SinCosVector(float a);
// (b, a, 0, 0).
Vec4 MakeVector2(float a, float b);
// Whether x^2 + y^2 + z^2 is exactly 1; the squared length goes to lengthSq when given.
bool IsUnitLength(float* lengthSq, const Vec4& v);
// The flight of a throw that peaks height h above its start under gravity g (negative): the time to the
// peak, sqrt(-2h / g), and the launch speed, -(time g).
void BallisticLaunch(float h, float g, float& time, float& speed);
// The roots of a x^2 + b x + c in double precision: r1 = (sqrt(d) - b) / 2a, r2 = (-b - sqrt(d)) / 2a for
// d = b^2 - 4ac; false, with the roots untouched, when d < 0.
bool SolveQuadratic(float a, float b, float c, float& r1, float& r2);
// For 0xRRGGBBAA: red, green and blue scaled (truncating) so the largest becomes 255, or all 255 when they
// are all 0; alpha stays.
uint32_t BrightenColour(uint32_t rgba);
