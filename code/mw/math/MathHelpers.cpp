/*
 * Computes bit counts, integer powers, cubic curves and approximate logarithms, exponentials and
 * arc tangents. The approximations reduce the input to a small range, look up a table entry and
 * interpolate linearly with its stored slope, then undo the reduction. The tables are built on
 * first use and are read-only afterwards. The arc tangent functions all fold their input to a
 * ratio in [0, 1] for one shared lookup, and differ in how they restore the octant and in the
 * output unit.
 */
#include "mw/math/MathHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace mw::math {

namespace {

struct TableEntry {
    float value;
    float slope; // to the next entry
};

// The three tables, built once from their defining functions.
struct Tables {
    TableEntry ln[257];
    // Spans 2^-1 to 2^1: entry 0 is 0.5, entry 16 is 1 and entry 32 is 2.
    TableEntry exp[33];
    TableEntry atan[33];

    Tables()
    {
        for (int i = 0; i < 257; ++i) {
            const double here = std::log(1.0 + i / 256.0);
            ln[i] = {float(here), float(std::log(1.0 + (i + 1) / 256.0) - here)};
        }
        for (int i = 0; i < 33; ++i) {
            const double here = std::exp2(i / 16.0 - 1.0);
            exp[i] = {float(here), float(std::exp2((i + 1) / 16.0 - 1.0) - here)};
        }
        // 256 units per turn is 128 per pi radians, so atan(1) is stored as 32.
        const double unitsPerRadian = 128.0 / 3.14159265358979323846;
        for (int i = 0; i < 33; ++i) {
            const double here = std::atan(i / 32.0) * unitsPerRadian;
            atan[i] = {float(here), float(std::atan((i + 1) / 32.0) * unitsPerRadian - here)};
        }
    }
};

const Tables& TheTables()
{
    static const Tables tables;
    return tables;
}

uint32_t BitsOf(float x)
{
    uint32_t bits;
    memcpy(&bits, &x, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits)
{
    float x;
    memcpy(&x, &bits, sizeof x);
    return x;
}

// A table index from a position that should lie in [0, last]; anything else (NaN among it) is pinned
// to the table's ends instead of reading outside it.
int32_t IndexOf(float position, int32_t last)
{
    // Written as a negated comparison so that NaN, which fails every ordering, also takes this
    // branch and never reaches the integer conversion.
    if (!(position >= 0.0f))
        return 0;
    return position < float(last) ? int32_t(position) : last;
}

// The arc tangent of a ratio in [0, 1], in 256-per-turn units.
float AtanOfRatio(float r)
{
    const TableEntry* table = TheTables().atan;
    const float f = r * 32.0f;
    // A ratio of exactly 1 gives f = 32, so the last entry is used with a fraction of 0 and the
    // result is 32.
    const int32_t i = IndexOf(f, 32);
    return table[i].value + (f - float(i)) * table[i].slope;
}

// Whole 65,536-per-turn units of an angle in 256-per-turn units, wrapped into 16 bits.
uint16_t ToIdx(float angle)
{
    // A right angle, 64, becomes 16,384. A full turn, 256, becomes 65,536 and wraps to 0 below;
    // negative values and NaN also give 0.
    const float scaled = angle * 256.0f;
    if (!(scaled >= 0.0f) || scaled >= 65536.0f)
        return 0;
    return uint16_t(uint32_t(scaled));
}

} // namespace

uint32_t CountLeadingZeros(uint32_t x)
{
    // __builtin_clz is undefined for 0, hence the separate case.
    return x == 0 ? 32 : uint32_t(__builtin_clz(x));
}

uint32_t DecimalLog(uint32_t x)
{
    static const uint32_t kLimits[10] = {9u, 99u, 999u, 9999u, 99999u, 999999u, 9999999u, 99999999u, 999999999u,
        4294967295u};
    // For 0 the subtraction below would wrap and index far outside the table.
    if (x == 0)
        return 0;
    // 19/64 is slightly below log10(2), so the estimate from the highest set bit is right or one
    // too low, and the limit comparison corrects it. For 1000 the top bit is 9, 171 >> 6 is 2, and
    // 1000 > 999 raises it to 3.
    const uint32_t index = ((31 - CountLeadingZeros(x)) * 19) >> 6;
    return x > kLimits[index] ? index + 1 : index;
}

int32_t IntPower(int32_t a, int32_t n)
{
    uint32_t result = 1;
    uint32_t base = uint32_t(a);
    // Each exponent bit decides whether the current square is multiplied in. For 3 to the 5th,
    // bits 0 and 2 take 3 and 81, giving 243.
    for (uint32_t e = n > 0 ? uint32_t(n) : 0; e != 0; e >>= 1) {
        if (e & 1)
            result *= base;
        base *= base;
    }
    return int32_t(result);
}

uint32_t ReverseBits(uint32_t x)
{
    // Swaps neighbouring bits, then pairs, nibbles, bytes and halves. A 1 moves through 2, 8, 0x80
    // and 0x8000 to 0x80000000.
    x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
    x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
    x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
    x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
    return (x >> 16) | (x << 16);
}

uint32_t PopCount(uint32_t x)
{
    return uint32_t(__builtin_popcount(x));
}

int32_t PopCountRange(const uint32_t* first, const uint32_t* end)
{
    int32_t count = 0;
    for (const uint32_t* p = first; p < end; ++p)
        count += int32_t(PopCount(*p));
    return count;
}

int32_t HammingDistanceRange(const void* end, const void* first, const void* other)
{
    const auto from = reinterpret_cast<uintptr_t>(first);
    const auto to = reinterpret_cast<uintptr_t>(end);
    if (to < from)
        return 0;
    // Rounds up to whole words: 5 bytes are compared as 2 words, so both arrays must be readable
    // up to the end of the last word.
    const uintptr_t words = (to - from + 3) / 4;
    const auto* a = static_cast<const uint8_t*>(first);
    const auto* b = static_cast<const uint8_t*>(other);
    int32_t count = 0;
    for (uintptr_t i = 0; i < words; ++i) {
        uint32_t x;
        uint32_t y;
        // Copying with memcpy lets either array start at an unaligned address.
        memcpy(&x, a + 4 * i, 4);
        memcpy(&y, b + 4 * i, 4);
        count += int32_t(PopCount(x ^ y));
    }
    return count;
}

float BezierCubic(float p0, float p1, float p2, float p3, float s)
{
    const float r = 1.0f - s;
    return r * r * r * p0 + 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s * p3;
}

float HermiteCubic(float p0, float t0, float p1, float t1, float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0 this is p0 and at s = 1 it is p1. Halfway, the weights of p0, t0, p1 and t1 are
    // 0.5, 0.125, 0.5 and -0.125.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * p0 + (s3 - 2.0f * s2 + s) * t0 + (3.0f * s2 - 2.0f * s3) * p1 +
        (s3 - s2) * t1;
}

float CardinalCubic(float a, float b, float c, float d, float s)
{
    return HermiteCubic(b, (a + c) * 0.5f, c, (b + d) * 0.5f, s);
}

float FastLn(float x)
{
    const uint32_t bits = BitsOf(x);
    // Splits x into mantissa times 2^exponent, so ln x = exponent * ln 2 + ln mantissa. For 10
    // that is 3 and 1.25: 2.0794 + 0.2231 = 2.3026. The sign bit is ignored, and 0 gives about
    // -88.03 instead of minus infinity.
    const int32_t exponent = int32_t((bits >> 23) & 0xFF) - 127;
    const float mantissa = FloatOf((bits & 0x007FFFFFu) | 0x3F800000u); // in [1, 2)
    const float f = (mantissa - 1.0f) * 256.0f;
    const int32_t i = IndexOf(f, 255);
    const TableEntry& entry = TheTables().ln[i];
    return float(exponent) * 0.6931472f + entry.value + (f - float(i)) * entry.slope;
}

float FastExp(float x)
{
    // Truncation toward zero; a product beyond the 32-bit range is pinned to it first.
    const float scaled = x * 1.442695f;
    // k is the whole power of two in e^x. Converting an out-of-range float to int is undefined,
    // hence the limits; NaN ends up as INT32_MIN.
    const int32_t k = !(scaled > -2147483520.0f) ? (scaled > 0.0f ? INT32_MAX : INT32_MIN)
        : scaled < 2147483520.0f ? int32_t(scaled)
                                 : INT32_MAX;
    // The remainder lies between -ln 2 and ln 2; adding ln 2 and scaling by 16 / ln 2 maps it to
    // 0..32. For x = 1, k is 1 and d about 23.08, the table gives about 1.359, and adding k to the
    // exponent doubles it to 2.718.
    const float d = (x - float(k) * 0.6931472f + 0.6931472f) * 23.08312f;
    const int32_t i = IndexOf(d, 32);
    const TableEntry& entry = TheTables().exp[i];
    const float v = entry.value + (d - float(i)) * entry.slope;
    // k goes into the exponent field; unsigned arithmetic, so a value beyond float's range wraps its
    // exponent instead of overflowing.
    return FloatOf((BitsOf(v) + (uint32_t(k) << 23)) & 0x7FFFFFFFu);
}

float FrSqrt(float x)
{
    // Only reports; the division still runs, so 0 gives infinity and a negative input NaN. NaN is
    // reported too, whereas FSqrt lets it pass silently.
    if (!(x > 0.0f))
        puts("FrSqrt: Input is out of the domain.");
    return 1.0f / std::sqrt(x);
}

float FSqrt(float x)
{
    if (x < 0.0f)
        puts("FSqrt: Input is out of the domain.");
    return std::sqrt(x);
}

float AtanFIdx(float x)
{
    // Above 1 the reciprocal keeps the ratio within the table: for 2, 64 - 18.89 = 45.11.
    if (x > 1.0f)
        return 64.0f - AtanOfRatio(1.0f / x);
    if (x >= 0.0f)
        return AtanOfRatio(x);
    if (x >= -1.0f)
        return -AtanOfRatio(-x);
    return AtanOfRatio(-1.0f / x) - 64.0f;
}

uint16_t AtanIdx(float x)
{
    // Takes the same branches as AtanFIdx, with negative results moved up by a full turn: -1 gives
    // 256 - 32 = 224, returned as 57,344.
    float angle;
    if (x > 1.0f)
        angle = 64.0f - AtanOfRatio(1.0f / x);
    else if (x >= 0.0f)
        angle = AtanOfRatio(x);
    else if (x >= -1.0f)
        angle = 256.0f - AtanOfRatio(-x);
    else
        angle = 192.0f + AtanOfRatio(-1.0f / x);
    return ToIdx(angle);
}

float Atan2FIdx(float y, float x)
{
    // Without this, the first quadrant would divide 0 by 0.
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    // Each octant divides the smaller magnitude by the larger, keeping the ratio in [0, 1], then
    // adds or subtracts it from the nearest axis. For y = 1, x = -1 the result is 128 - 32 = 96.
    if (x >= 0.0f) {
        if (y >= 0.0f)
            return y <= x ? AtanOfRatio(y / x) : 64.0f - AtanOfRatio(x / y);
        return x >= -y ? -AtanOfRatio(-y / x) : -64.0f + AtanOfRatio(x / -y);
    }
    if (y >= 0.0f)
        return y <= -x ? 128.0f - AtanOfRatio(y / -x) : 64.0f + AtanOfRatio(-x / y);
    return -x >= -y ? -128.0f + AtanOfRatio(y / x) : -64.0f - AtanOfRatio(x / y);
}

uint16_t Atan2Idx(float y, float x)
{
    if (x == 0.0f && y == 0.0f)
        return 0;
    float angle;
    if (x >= 0.0f) {
        if (y >= 0.0f)
            angle = y <= x ? AtanOfRatio(y / x) : 64.0f - AtanOfRatio(x / y);
        else
            angle = x >= -y ? 256.0f - AtanOfRatio(-y / x) : 192.0f + AtanOfRatio(x / -y);
    } else if (y >= 0.0f) {
        angle = y <= -x ? 128.0f - AtanOfRatio(y / -x) : 64.0f + AtanOfRatio(-x / y);
    } else {
        // The third quadrant counts on past 128 here, where Atan2FIdx goes negative: (-1, -1)
        // gives 160, not -96, returned as 40,960.
        angle = -x >= -y ? 128.0f + AtanOfRatio(y / x) : 192.0f - AtanOfRatio(x / y);
    }
    return ToIdx(angle);
}

} // namespace mw::math
