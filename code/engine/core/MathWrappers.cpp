/*
 * Wraps the C runtime's maths in float and double forms and adds projection matrices, integer
 * rounding helpers and a random draw. The functions work from their arguments alone, except
 * RandomInRange, which shares one process-wide engine. Generator supplies that engine and
 * GeneratorLock the mutex that is held through the whole draw loop.
 */
#include "engine/core/MathWrappers.h"

#include <cfloat>
#include <cmath>
#include <mutex>
#include <random>

float AbsF(float x)
{
    return float(std::fabs(double(x)));
}

float SqrtF(float x)
{
    return float(std::sqrt(double(x)));
}

float SinF(float x)
{
    return float(std::sin(double(x)));
}

float CosF(float x)
{
    return float(std::cos(double(x)));
}

float Atan2F(float y, float x)
{
    return float(std::atan2(double(y), double(x)));
}

float ExpF(float x)
{
    return float(std::exp(double(x)));
}

float FloorF(float x)
{
    return float(std::floor(double(x)));
}

int32_t RoundF(float x)
{
    // the half is added in double precision, so 0.49999997 does not round up to 1
    const double shifted = x >= 0 ? double(x) + 0.5 : double(x) - 0.5;
    // out of range (and NaN) gives the processor's integer-indefinite value
    if (!(shifted > -2147483649.0 && shifted < 2147483648.0))
        return INT32_MIN;
    // The cast drops the fraction toward zero, which completes the rounding: 2.5 was shifted to
    // 3.0 and gives 3, -2.5 was shifted to -3.0 and gives -3.
    return int32_t(shifted);
}

void MakeOrtho2D(float* m, float width, float height)
{
    // the general form with left = top = 0, near 0 and far 1, entry by entry
    const float left = 0, right = width, top = 0, bottom = height, nearZ = 0, farZ = 1;
    // The offsets sit in the last column, as column vectors need. With width 800, x = 800 gives
    // 800 * 2 / 800 - 1 = 1. The y scale is negative because top is 0, which turns the downward
    // pixel axis upward. A zero width or height would divide by zero.
    const float rows[16] = {
        2 / (right - left), 0, 0, -(right + left) / (right - left),
        0, 2 / (top - bottom), 0, -(top + bottom) / (top - bottom),
        0, 0, 1 / (farZ - nearZ), -nearZ / (farZ - nearZ),
        0, 0, 0, 1,
    };
    for (int i = 0; i < 16; ++i)
        m[i] = rows[i];
}

void MakeOrthoOffCenter(float* m, float l, float r, float b, float t, float n, float f)
{
    // Here the offsets sit in the last row, for row vectors. x = l gives (2l - l - r) / (r - l) =
    // -1, and z = n gives 0. Each pair of bounds must differ, since their difference is a divisor.
    const float rows[16] = {
        2 / (r - l), 0, 0, 0,
        0, 2 / (t - b), 0, 0,
        0, 0, 1 / (f - n), 0,
        -(l + r) / (r - l), -(t + b) / (t - b), -n / (f - n), 1,
    };
    for (int i = 0; i < 16; ++i)
        m[i] = rows[i];
}

void TransposeMatrix4(float* out, const float* in)
{
    // The result is built aside because out may be in; writing straight to out would overwrite
    // entries still to be read.
    float t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t[r * 4 + c] = in[c * 4 + r];
    for (int i = 0; i < 16; ++i)
        out[i] = t[i];
}

uint32_t MinU(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}

int32_t MaxI(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

uint64_t MinU64(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh)
{
    // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    const uint64_t a = uint64_t(aHigh) << 32 | aLow;
    const uint64_t b = uint64_t(bHigh) << 32 | bLow;
    return a < b ? a : b;
}

uint64_t MaxU64(uint32_t aLow, uint32_t aHigh, uint32_t bLow, uint32_t bHigh)
{
    const uint64_t a = uint64_t(aHigh) << 32 | aLow;
    const uint64_t b = uint64_t(bHigh) << 32 | bLow;
    return a > b ? a : b;
}

uint32_t AlignUp(uint32_t value, uint32_t alignment)
{
    // 13 aligned to 8 gives 20 & ~7 = 16, and 16 stays 16. A value within alignment - 1 of 2^32
    // wraps to 0.
    return (value + alignment - 1) & ~(alignment - 1);
}

int32_t RoundDownTo(int32_t value, int32_t step)
{
    // step -1 would trap on INT_MIN and leaves no remainder anyway
    if (step == 0 || step == -1)
        return value;
    // Negative values move toward zero: -7 with step 4 has remainder -3 and gives -4.
    return value - value % step;
}

uint32_t RoundDownTo(uint32_t value, uint32_t step)
{
    return step == 0 ? value : value - value % step;
}

uint64_t RoundDownTo(uint64_t value, uint64_t step)
{
    return step == 0 ? value : value - value % step;
}

uint32_t ClampTo512(uint32_t n, bool force)
{
    return force || n >= 512 ? 512 : n;
}

double ModD(double x, double y) { return std::fmod(x, y); }
double TanD(double x) { return std::tan(x); }
double SqrtD(double x) { return std::sqrt(x); }
double SinD(double x) { return std::sin(x); }
double CosD(double x) { return std::cos(x); }
double ExpD(double x) { return std::exp(x); }
double LogD(double x) { return std::log(x); }
double PowD(double x, double y) { return std::pow(x, y); }
double FloorD(double x) { return std::floor(x); }
double CeilD(double x) { return std::ceil(x); }
// Halves go up, unlike in RoundF: -2.5 gives -2 here and -3 there.
double RoundD(double x) { return std::floor(x + 0.5); }
double AtanD(double x) { return std::atan(x); }
double Atan2D(double y, double x) { return std::atan2(y, x); }
double AsinD(double x) { return std::asin(x); }
double AcosD(double x) { return std::acos(x); }
double AbsD(double x) { return std::fabs(x); }

const double kMinusInfinityD = -HUGE_VAL;
const double kPlusInfinityD = HUGE_VAL;
const double kMinNormalD = DBL_MIN;
const double kMaxD = DBL_MAX;

bool IsInfiniteD(double x)
{
    // A NaN fails the comparison and so counts as not infinite.
    return std::fabs(x) > DBL_MAX;
}

DoubleClass ClassifyD(double x)
{
    if (x < 0)
        return kDoubleBelowZero;
    if (x == 0)
        return kDoubleZero;
    if (x > 0)
        return kDoubleAboveZero;
    // Only a NaN fails all three tests. Negative zero equals 0 and has already returned
    // kDoubleZero.
    return kDoubleUnordered;
}

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(1013904223u);
    return generator;
}

std::mutex& GeneratorLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

int32_t RandomInRange(int32_t low, int32_t high)
{
    // Unsigned subtraction keeps the span defined even when high - low does not fit an int32_t.
    const uint32_t span = uint32_t(high) - uint32_t(low);
    uint32_t mask = span;
    mask |= mask >> 1;
    mask |= mask >> 2;
    mask |= mask >> 4;
    mask |= mask >> 8;
    mask |= mask >> 16;
    std::mt19937& generator = Generator();
    // draws are serialised: two threads stepping the state at once could run its index past the table
    std::lock_guard<std::mutex> hold(GeneratorLock());
    uint32_t value;
    // For 1..6 the span is 5 and the mask 7, so draws of 6 and 7 are rejected. Folding them back
    // with a remainder would favour some results. An empty span (low equal to high) still uses up
    // one draw.
    do {
        value = uint32_t(generator()) & mask;
    } while (value > span);
    return int32_t(uint32_t(low) + value);
}
