/*
 * Compares the math helpers with values worked out by hand or by the standard library. Integer
 * helpers must match exactly, while the table-driven functions get tolerances. Angles come in two
 * units: the float functions count 256 to a full turn and the integer ones 65536, and the integer
 * results wrap to stay non-negative.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mw/math/MathHelpers.h"

namespace {

using namespace mw::math;

TEST(MathHelpers, IntegerHelpers)
{
    EXPECT_EQ(CountLeadingZeros(0), 32u);
    EXPECT_EQ(CountLeadingZeros(1), 31u);
    EXPECT_EQ(CountLeadingZeros(0x80000000u), 0u);

    struct Log {
        uint32_t x, log;
    };
    // The cases sit on both sides of powers of ten, where the result changes. The largest input
    // still gives 9, because 10^10 does not fit in 32 bits.
    for (const Log& c : {Log{1, 0}, Log{9, 0}, Log{10, 1}, Log{99, 1}, Log{100, 2}, Log{999999999, 8},
             Log{1000000000, 9}, Log{4294967295u, 9}})
        EXPECT_EQ(DecimalLog(c.x), c.log) << c.x;

    EXPECT_EQ(IntPower(3, 4), 81);
    EXPECT_EQ(IntPower(-2, 3), -8);
    EXPECT_EQ(IntPower(7, 0), 1);
    // A negative exponent gives 1, the same as exponent 0.
    EXPECT_EQ(IntPower(5, -2), 1);
    EXPECT_EQ(IntPower(2, 31), INT32_MIN); // modulo 2^32
    EXPECT_EQ(IntPower(2, 32), 0);
    EXPECT_EQ(IntPower(3, 40), int32_t(3486784401u * 3486784401u)); // 3^40 mod 2^32 from 3^20 squared

    EXPECT_EQ(ReverseBits(1), 0x80000000u);
    EXPECT_EQ(ReverseBits(0x12345678u), 0x1E6A2C48u);
    EXPECT_EQ(PopCount(0xF0F0u), 8u);
    EXPECT_EQ(PopCount(0xFFFFFFFFu), 32u);

    // The words of a have 8, 1 and 1 bits set. They differ from b in 4, 0 and 1 bits, since 0xFF ^
    // 0x0F = 0xF0.
    const uint32_t a[3] = {0xFFu, 0x1u, 0x80000000u};
    const uint32_t b[3] = {0x0Fu, 0x1u, 0x0u};
    EXPECT_EQ(PopCountRange(a, a + 3), 10);
    EXPECT_EQ(PopCountRange(a + 1, a + 1), 0);
    // The end comes before the start here, unlike in PopCountRange.
    EXPECT_EQ(HammingDistanceRange(a + 3, a, b), 5);
    // A byte span rounds up to whole words; an end before the start counts nothing.
    EXPECT_EQ(HammingDistanceRange(reinterpret_cast<const uint8_t*>(a) + 1, a, b), 4);
    EXPECT_EQ(HammingDistanceRange(a, a + 2, b), 0);
}

TEST(MathHelpers, CubicCurves)
{
    EXPECT_FLOAT_EQ(BezierCubic(0, 1, 2, 3, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(BezierCubic(4, 8, 8, 0, 0), 4.0f);
    EXPECT_FLOAT_EQ(BezierCubic(4, 8, 8, 0, 1), 0.0f);
    // Arguments are the value and tangent at 0, then the value and tangent at 1. A tangent of 1 at
    // the start weighs t^3 - 2t^2 + t, which is 0.125 at one half.
    EXPECT_FLOAT_EQ(HermiteCubic(1, 0, 3, 0, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(HermiteCubic(1, 2, 3, 4, 1), 3.0f);
    EXPECT_FLOAT_EQ(HermiteCubic(0, 1, 0, 0, 0.5f), 0.125f);
    // Tangents are (a + c) / 2 at b and (b + d) / 2 at c.
    EXPECT_FLOAT_EQ(CardinalCubic(2, 1, 5, 4, 0), 1.0f);
    EXPECT_FLOAT_EQ(CardinalCubic(2, 1, 5, 4, 1), 5.0f);
    // Both tangents are 1 and cancel at the middle. In the next case a = 4 gives b the tangent 2
    // and c has none.
    EXPECT_FLOAT_EQ(CardinalCubic(2, 0, 0, 2, 0.5f), 0.125f * 1.0f - 0.125f * 1.0f);
    EXPECT_FLOAT_EQ(CardinalCubic(4, 0, 0, 0, 0.5f), 0.125f * 2.0f);
}

TEST(MathHelpers, TableDrivenLogarithmAndExponential)
{
    EXPECT_EQ(FastLn(1.0f), 0.0f);
    EXPECT_NEAR(FastLn(2.0f), 0.6931472f, 1e-6f);
    for (float x : {0.001f, 0.37f, 1.5f, 10.0f, 12345.0f})
        EXPECT_NEAR(FastLn(x), std::log(x), 1e-4f) << x;

    EXPECT_NEAR(FastExp(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(FastExp(0.6931472f), 2.0f, 1e-5f);
    // Compared as a ratio, because exp runs from about 0.00005 to 485 million over these inputs
    // and one absolute tolerance could not suit both ends.
    for (float x : {-10.0f, -1.0f, 0.3f, 2.5f, 20.0f})
        EXPECT_NEAR(FastExp(x) / std::exp(x), 1.0f, 1e-3f) << x;
    // Inputs far outside float's range, and NaN, still index inside the table (the sanitizers watch).
    FastExp(1e30f);
    FastExp(-1e30f);
    FastExp(NAN);

    EXPECT_FLOAT_EQ(FrSqrt(4.0f), 0.5f);
    EXPECT_TRUE(std::isinf(FrSqrt(0.0f))) << "computed after the domain report";
}

TEST(MathHelpers, ArcTangentsInTurnUnits)
{
    EXPECT_FLOAT_EQ(AtanFIdx(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(AtanFIdx(1.0f), 32.0f);
    EXPECT_FLOAT_EQ(AtanFIdx(-1.0f), -32.0f);
    EXPECT_NEAR(AtanFIdx(1e6f), 64.0f, 1e-3f);
    EXPECT_NEAR(AtanFIdx(-1e6f), -64.0f, 1e-3f);
    for (float x : {-7.0f, -0.6f, 0.25f, 3.0f})
        EXPECT_NEAR(AtanFIdx(x), std::atan(x) * 128.0 / M_PI, 0.01) << x;

    EXPECT_EQ(AtanIdx(1.0f), 8192);
    EXPECT_EQ(AtanIdx(0.0f), 0);
    // An eighth of a turn backwards, -8192, comes out as 57344.
    EXPECT_EQ(AtanIdx(-1.0f), 65536 - 8192);
    EXPECT_NEAR(AtanIdx(-3.0f), 65536 + std::atan(-3.0) * 32768.0 / M_PI, 3.0);

    struct Angle {
        float y, x, angle;
    };
    for (const Angle& c : {Angle{1, 0, 64}, Angle{0, -1, 128}, Angle{-1, 0, -64}, Angle{0, 0, 0}, Angle{1, 1, 32},
             Angle{-1, -1, -96}, Angle{1, -1, 96}, Angle{-1, 1, -32}})
        EXPECT_FLOAT_EQ(Atan2FIdx(c.y, c.x), c.angle) << c.y << " " << c.x;
    // The angles stay between -pi and pi, so each comes back without wrapping.
    for (float t = -3.0f; t < 3.1f; t += 0.37f)
        EXPECT_NEAR(Atan2FIdx(std::sin(t), std::cos(t)), t * 128.0 / M_PI, 0.01) << t;

    EXPECT_EQ(Atan2Idx(1, 0), 64 * 256);
    EXPECT_EQ(Atan2Idx(0, -1), 128 * 256);
    // A quarter turn back is -64 in the float units, which wraps to 256 - 64 = 192 before the
    // factor 256.
    EXPECT_EQ(Atan2Idx(-1, 0), 192 * 256);
    EXPECT_EQ(Atan2Idx(-1, -1), 160 * 256);
    EXPECT_EQ(Atan2Idx(0, 0), 0);
    EXPECT_EQ(Atan2Idx(0, 1), 0);
}

} // namespace
