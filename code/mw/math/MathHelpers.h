#pragma once
// The middleware's integer and fast floating-point helpers: bit counts, decimal logarithm, powers, bit
// reversal, cubic curves, and table-driven logarithm, exponential and arc tangents. Angles of the float
// forms count 256 per full turn (64 is a right angle); the integer forms count 65,536 (the float unit x
// 256). Integer results wrap modulo 2^32 rather than overflow.
#include <cstdint>

namespace mw::math {

// Zero bits above the highest set bit (32 for 0).
uint32_t CountLeadingZeros(uint32_t x);
// floor(log10 x) for x of at least 1 (0 for 0).
uint32_t DecimalLog(uint32_t x);
// a to the power n modulo 2^32 by repeated squaring; 1 for n <= 0.
int32_t IntPower(int32_t a, int32_t n);
uint32_t ReverseBits(uint32_t x);
uint32_t PopCount(uint32_t x);
// Set bits of the words from first up to end.
int32_t PopCountRange(const uint32_t* first, const uint32_t* end);
// Set bits of the exclusive-or of two arrays over (end - first + 3) / 4 words counted in bytes from the
// first array's first and end addresses (none when end precedes first).
int32_t HammingDistanceRange(const void* end, const void* first, const void* other);

float BezierCubic(float p0, float p1, float p2, float p3, float s);
float HermiteCubic(float p0, float t0, float p1, float t1, float s);
// The curve through b and c with tangents (a + c) / 2 and (b + d) / 2.
float CardinalCubic(float a, float b, float c, float d, float s);

// Natural logarithm of x > 0 from a 257-entry table.
float FastLn(float x);
// e to the x from a 33-entry table of 2^(i/16 - 1).
float FastExp(float x);
// 1 / sqrt(x); x not above 0 prints "FrSqrt: Input is out of the domain." first.
float FrSqrt(float x);
// sqrt(x); a negative x prints "FSqrt: Input is out of the domain." first.
float FSqrt(float x);

// Arc tangents from a 33-entry table of atan(i/32): of x in -64 to 64 / 0 to 65,535; of the vector
// (x, y) in -128 to 128 / 0 to 65,535 counted from 0 upwards. (0, 0) gives 0.
float AtanFIdx(float x);
uint16_t AtanIdx(float x);
float Atan2FIdx(float y, float x);
uint16_t Atan2Idx(float y, float x);

} // namespace mw::math
