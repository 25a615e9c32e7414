#pragma once
// The scalar helpers the game's objects share, with the exact arithmetic of each.
#include <cmath>
#include <cstdint>
#include <xmmintrin.h>

inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Truncated toward zero by the processor's conversion, which has a defined result (INT32_MIN) rather than
// undefined behaviour for NaN and values outside the 32-bit range.
inline int32_t TruncToInt32(float v)
{
    return _mm_cvtt_ss2si(_mm_set_ss(v));
}

// Computed in float and truncated as TruncToInt32.
inline int32_t Lerp(int32_t a, int32_t b, float t)
{
    return TruncToInt32(Lerp(float(a), float(b), t));
}

// The share of the way to a target that `frames` steps of one frame each cover, when each frame's step
// covers `rate` of what is left: 1 - (1 - rate)^frames. A tick of one frame gives rate itself, so a game at
// full pace moves exactly as one that scales by frames; a tick that stands for many frames (a slow host) at
// most reaches the target, where rate x frames would pass it once the product exceeds 1 and every later
// tick would overshoot again by more.
inline float ChaseShare(float rate, float frames)
{
    if (frames <= 1.0f)
        return rate * frames;
    if (rate >= 1.0f)
        return 1.0f;
    if (rate <= 0.0f)
        return 0.0f;
    return 1.0f - std::pow(1.0f - rate, frames);
}

// Exactly a at or below t = 0 and exactly b at or above t = 1.
inline float LerpClamped(float a, float b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return a + (b - a) * t;
}

inline float Min3(float a, float b, float c)
{
    const float ab = a < b ? a : b;
    return ab < c ? ab : c;
}

inline float Max3(float a, float b, float c)
{
    const float ab = a > b ? a : b;
    return ab > c ? ab : c;
}

// Raised to lo, then lowered to hi: with lo > hi the result is hi.
template <typename T>
inline void ClampInPlace(T& x, T lo, T hi)
{
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
}

// x = max(x, v); whether x changed.
template <typename T>
inline bool RaiseTo(T& x, T v)
{
    if (x < v) {
        x = v;
        return true;
    }
    return false;
}

// x = min(x, v).
template <typename T>
inline void LowerTo(T& x, T v)
{
    if (v < x)
        x = v;
}

inline bool IsWithin(float x, float r)
{
    return r >= std::fabs(x);
}

inline bool IsPowerOfTwo(uint32_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
}
