#pragma once
// Single-precision maths as the engine computes it: the float argument is widened to double, the C
// runtime computes, and the result is rounded to float once. Results depend on SSE2 arithmetic (no x87
// intermediates), which the build guarantees. Angles are in radians.
#include <cstdint>

float AbsF(float x);
float SqrtF(float x);
float SinF(float x);
float CosF(float x);
float Atan2F(float y, float x);
float ExpF(float x);
float FloorF(float x);
// Rounds halves away from zero: x + 0.5 (x - 0.5 below 0), truncated to an integer; INT32_MIN when that is
// out of range.
int32_t RoundF(float x);

// 4 x 4 float matrices, 16 floats row by row.
// Pixel x 0..width to -1..1 and pixel y 0..height to 1..-1 (origin top left), for column vectors.
void MakeOrtho2D(float* matrix, float width, float height);
// Off-centre orthographic projection for row vectors, depth near..far to 0..1.
void MakeOrthoOffCenter(float* matrix, float left, float right, float bottom, float top, float nearZ, float farZ);
// out row i = in column i; out may be in.
void TransposeMatrix4(float* out, const float* in);

uint32_t MinU(uint32_t a, uint32_t b);
int32_t MaxI(int32_t a, int32_t b);
// 64-bit values given as low and high words.
uint64_t MinU64(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh);
uint64_t MaxU64(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh);
// (value + alignment - 1) masked down; alignment is a power of two.
uint32_t AlignUp(uint32_t value, uint32_t alignment);
// value - value mod step (the remainder takes the dividend's sign). A step of 0 leaves the value as it is.
int32_t RoundDownTo(int32_t value, int32_t step);
uint32_t RoundDownTo(uint32_t value, uint32_t step);
uint64_t RoundDownTo(uint64_t value, uint64_t step);
// 512 when force is set or n >= 512, else n.
uint32_t ClampTo512(uint32_t n, bool force);

// Double precision, each the C runtime's function.
double ModD(double x, double y);
double TanD(double x);
double SqrtD(double x);
double SinD(double x);
double CosD(double x);
double ExpD(double x);
double LogD(double x);
double PowD(double x, double y);
double FloorD(double x);
double CeilD(double x);
// floor(x + 0.5)
double RoundD(double x);
double AtanD(double x);
double Atan2D(double y, double x);
double AsinD(double x);
double AcosD(double x);
double AbsD(double x);

extern const double kMinusInfinityD;
extern const double kPlusInfinityD;
extern const double kMinNormalD; // 2^-1022
extern const double kMaxD;       // the largest finite double
// |x| beyond the largest finite double.
bool IsInfiniteD(double x);
// The outcome of comparing x with 0: ordered operands give below, equal or above; a NaN is unordered.
enum DoubleClass : uint32_t { kDoubleBelowZero = 0, kDoubleZero = 1, kDoubleAboveZero = 2, kDoubleUnordered = 3 };
DoubleClass ClassifyD(double x);

// A value uniformly drawn from low..high inclusive, from one process-wide MT19937 seeded with 1013904223 on
// first use: tempered outputs masked to the smallest all-ones cover of high - low until one is within it.
// Safe on any thread. high below low wraps, drawing from the whole 32-bit range past low.
int32_t RandomInRange(int32_t low, int32_t high);
