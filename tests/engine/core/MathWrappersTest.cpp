/*
 * Checks the float and double wrappers, matrix builders, integer helpers and the ranged random
 * function against exact results. Where the sign of zero or the last bit matters, floats are
 * compared as bit patterns. The inputs favour halves, signed zeros, infinities, NaN and values at
 * the edge of an integer type. Matrices are also applied to corner points, which shows the vector
 * convention each one expects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "engine/core/MathWrappers.h"

namespace {

// Copies the bytes instead of casting the pointer, which would break the aliasing rules. Bit
// patterns tell -0.0 from 0.0, which compare equal as floats.
uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

TEST(MathWrappers, FloatResultsAreDoubleResultsRoundedOnce)
{
    EXPECT_EQ(Bits(AbsF(-0.0f)), 0u);
    EXPECT_EQ(AbsF(-2.5f), 2.5f);
    EXPECT_TRUE(std::isnan(SqrtF(-1.0f)));
    EXPECT_EQ(Bits(SqrtF(2.0f)), 0x3FB504F3u);
    EXPECT_EQ(Atan2F(0.0f, -1.0f), float(M_PI));
    EXPECT_EQ(Bits(Atan2F(0.0f, -1.0f)), 0x40490FDBu);
    EXPECT_EQ(Bits(Atan2F(-0.0f, 1.0f)), 0x80000000u);
    EXPECT_EQ(SinF(0.0f), 0.0f);
    EXPECT_EQ(CosF(0.0f), 1.0f);
    // the float nearest pi lies 8.74e-8 above it
    EXPECT_FLOAT_EQ(SinF(float(M_PI)), -8.742278e-8f);
    EXPECT_EQ(ExpF(0.0f), 1.0f);
    EXPECT_EQ(FloorF(-1.5f), -2.0f);
}

TEST(MathWrappers, RoundFRoundsHalvesAwayFromZero)
{
    // The value just below one half catches adding 0.5f and truncating: that float sum rounds to
    // 1. The same trick turns 8388609 into 8388610. A value outside the int32_t range gives
    // INT32_MIN.
    struct Case {
        float x;
        int32_t expected;
    } cases[] = {
        {2.5f, 3},   {-2.5f, -3}, {1.4f, 1},           {-1.4f, -1}, {0.0f, 0},
        {0.49999997f, 0}, {-0.49999997f, 0}, {8388609.0f, 8388609}, {1e10f, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundF(c.x), c.expected) << c.x;
}

TEST(MathWrappers, OrthographicMatricesMapTheirBoxes)
{
    float m[16];
    MakeOrtho2D(m, 640.0f, 480.0f);
    // The offsets -1 and 1 sit in the fourth column, as column vectors need. The -0.0f is
    // deliberate, since the comparison below is by bits.
    const float expected[16] = {2.0f / 640, 0, 0, -1, 0, -2.0f / 480, 0, 1, 0, 0, 1, -0.0f, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Bits(m[i]), Bits(expected[i])) << i;
    // column vectors: pixel (640, 480) lands on (1, -1)
    EXPECT_EQ(m[0] * 640 + m[3], 1.0f);
    EXPECT_EQ(m[5] * 480 + m[7], -1.0f);

    // The y limits are given as 100 and 0, so y grows downwards and 100 maps to -1. The last two
    // arguments bound the depth, and 11 maps to 1.
    MakeOrthoOffCenter(m, 0, 200, 100, 0, 1, 11);
    // row vectors: (200, 100, 11, 1) * m = (1, -1, 1, 1)
    const float p[4] = {200, 100, 11, 1};
    float out[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c] += p[r] * m[r * 4 + c];
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[3], 1.0f);

    float t[16];
    for (int i = 0; i < 16; ++i)
        t[i] = float(i);
    // Source and destination are the same array, so an element must not be overwritten before its
    // partner has been read, for example t[1] and t[4].
    TransposeMatrix4(t, t);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t[r * 4 + c], float(c * 4 + r));
}

TEST(MathWrappers, IntegerHelpers)
{
    EXPECT_EQ(AlignUp(5, 4), 8u);
    EXPECT_EQ(AlignUp(8, 4), 8u);
    EXPECT_EQ(AlignUp(0, 16), 0u);

    struct SignedCase {
        int32_t value, step, expected;
    } signedCases[] = {
        {-7, 4, -4}, {7, 4, 4}, {-8, 4, -8}, {7, -4, 4}, {INT32_MIN, -1, INT32_MIN}, {5, 0, 5},
    };
    for (const SignedCase& c : signedCases)
        EXPECT_EQ(RoundDownTo(c.value, c.step), c.expected) << c.value << " " << c.step;
    EXPECT_EQ(RoundDownTo(4000000007u, 4u), 4000000004u);
    EXPECT_EQ(RoundDownTo(uint64_t(0x100000007ull), uint64_t(8)), 0x100000000ull);
    EXPECT_EQ(RoundDownTo(9u, 0u), 9u);

    EXPECT_EQ(MinU(0xFFFFFFFFu, 1u), 1u);
    EXPECT_EQ(MaxI(-1, 0), 0);
    // Each 64-bit operand is passed as two words, low word first. Comparing the low words alone
    // would pick the wrong side here.
    EXPECT_EQ(MinU64(0xFFFFFFFFu, 0, 0, 1), 0xFFFFFFFFull);
    EXPECT_EQ(MaxU64(0xFFFFFFFFu, 0, 0, 1), 0x100000000ull);
    EXPECT_EQ(ClampTo512(100, false), 100u);
    EXPECT_EQ(ClampTo512(100, true), 512u);
    EXPECT_EQ(ClampTo512(513, false), 512u);
}

TEST(MathWrappers, DoubleHelpersAndClassification)
{
    // Halves go upwards here: -0.5 becomes zero, whereas rounding away from zero as RoundF does
    // would give -1.
    EXPECT_EQ(RoundD(-0.5), 0.0);
    EXPECT_EQ(RoundD(2.5), 3.0);
    // The remainder takes the sign of the dividend, so it is -3 and not 1.
    EXPECT_EQ(ModD(-7, 4), -3.0);
    EXPECT_EQ(kMinNormalD, std::ldexp(1.0, -1022));
    EXPECT_TRUE(IsInfiniteD(kMinusInfinityD));
    EXPECT_TRUE(IsInfiniteD(kPlusInfinityD));
    EXPECT_FALSE(IsInfiniteD(kMaxD));
    EXPECT_FALSE(IsInfiniteD(std::numeric_limits<double>::quiet_NaN()));

    struct Case {
        double x;
        DoubleClass expected;
    } cases[] = {
        {-1, kDoubleBelowZero}, {-0.0, kDoubleZero}, {0, kDoubleZero}, {kPlusInfinityD, kDoubleAboveZero},
        {std::numeric_limits<double>::quiet_NaN(), kDoubleUnordered},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyD(c.x), c.expected) << c.x;
}

TEST(RandomInRange, StaysWithinItsBoundsAndReachesEachValue)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomInRange(5, 5), 5);

    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = RandomInRange(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // Both bounds are included, which makes 3 - (-3) + 1 = 7 values. With 2000 draws, an evenly
    // spread generator practically never misses one.
    EXPECT_EQ(seen.size(), 7u);
}

} // namespace
