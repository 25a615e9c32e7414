/*
 * Feeds fixed inputs to the angle, colour, root and rounding helpers and compares the results with
 * constants or with values from the standard maths functions. Tests with many inputs keep them in
 * a local table and stream the input into the failure message, so a failing row names itself. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game2/model/GameUtility.h"

namespace {

// Both ends of the range survive: pi stays pi and -pi stays -pi, unlike WrapAngle, which turns pi
// into -pi. More than one turn is taken off where needed: 10 - 4pi = -2.566.
TEST(GameUtility, FoldAngleWrapsIntoOneTurn)
{
    struct Case {
        float a;
        float folded;
    };
    const Case cases[] = {
        {3.5f, -2.7831853f}, {-3.5f, 2.7831853f}, {kPi, kPi},       {-kPi, -kPi},
        {0.25f, 0.25f},      {10.0f, -2.5663706f}, {-20.0f, -1.1504440f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FoldAngle(c.a), c.folded) << c.a;
    EXPECT_TRUE(std::isnan(FoldAngle(std::numeric_limits<float>::quiet_NaN())));

    // Only x is treated as an angle here: 3.0 + 0.5 = 3.5 folds to -2.783. The 100s would show up
    // in y or w if those were added too.
    const Vec4 sum = AddAnglesWrapped({3.0f, 7.0f, 8.0f, 9.0f}, {0.5f, 100.0f, 100.0f, 100.0f});
    EXPECT_FLOAT_EQ(sum.x, -2.7831853f);
    EXPECT_EQ(sum.y, 7.0f);
    EXPECT_EQ(sum.w, 9.0f);

    // Just across the seam the two angles are close only when the difference is wrapped.
    EXPECT_TRUE(AnglesWithin(true, 3.1f, -3.1f, 0.1f));
    // The plain difference is 6.2; taking off a turn leaves about -0.083, which is within 0.1.
    EXPECT_FALSE(AnglesWithin(false, 3.1f, -3.1f, 0.1f));
    EXPECT_TRUE(AnglesWithin(false, 1.0f, 1.05f, 0.05f + 1e-6f));

    EXPECT_FLOAT_EQ(OtherWayAngle(1.0f), 1.0f - kTwoPi);
    EXPECT_FLOAT_EQ(OtherWayAngle(-1.0f), kTwoPi - 1.0f);
    EXPECT_FLOAT_EQ(OtherWayAngle(0.0f), -kTwoPi);
}

TEST(GameUtility, InverseTrigonometryClampsItsArgument)
{
    EXPECT_EQ(SafeAcos(1.2f), 0.0f);
    EXPECT_EQ(SafeAcos(-1.0f), kPi);
    EXPECT_FLOAT_EQ(SafeAcos(0.5f), 1.0471976f);
    EXPECT_EQ(SafeAsin(-3.0f), -kHalfPi);
    EXPECT_EQ(SafeAsin(1.0f), kHalfPi);
    EXPECT_FLOAT_EQ(SafeAsin(0.5f), 0.5235988f);
    // The arcsine is scaled so that half pi becomes 1: asin(0.5) is pi/6, a third of pi/2.
    EXPECT_EQ(NormalizedAsin(2.0f), 1.0f);
    EXPECT_EQ(NormalizedAsin(-1.0f), -1.0f);
    EXPECT_NEAR(NormalizedAsin(0.0f), 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(NormalizedAsin(0.5f), 1.0f / 3.0f);

    const Vec4 sc = SinCosVector(0.5f);
    EXPECT_FLOAT_EQ(sc.x, std::sin(0.5f));
    EXPECT_FLOAT_EQ(sc.y, std::cos(0.5f));
    EXPECT_EQ(sc.z, 0.0f);
    const Vec4 pair = MakeVector2(1.0f, 2.0f);
    // The second argument lands in x and the first in y.
    EXPECT_EQ(pair.x, 2.0f);
    EXPECT_EQ(pair.y, 1.0f);
}

// Alpha is the lowest byte and passes through unscaled. Black has no largest channel to divide by,
// so it needs a result of its own.
TEST(GameUtility, BrightenColourScalesTheLargestChannelTo255)
{
    struct Case {
        uint32_t in;
        uint32_t out;
    };
    const Case cases[] = {
        {0x00000080u, 0xFFFFFF80u}, // black: white, alpha kept
        {0x64320040u, 0xFF7F0040u}, // (100, 50, 0): 127.5 truncates to 127
        {0xFF0000FFu, 0xFF0000FFu}, // already full
        {0x010203FFu, 0x55AAFFFFu}, // (1, 2, 3): 85, 170, 255
        {0x000007AAu, 0x0000FFAAu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrightenColour(c.in), c.out) << std::hex << c.in;
}

TEST(GameUtility, QuadraticsLengthsAndThrows)
{
    struct Case {
        float a, b, c;
        bool real;
        float r1, r2;
    };
    // The first root takes the plus sign before the square root, so it is the smaller one when a
    // is negative: (0 + 2) / -2 = -1.
    const Case cases[] = {
        {1, 0, -4, true, 2, -2},
        {1, 0, 4, false, 7, 7},
        {1, -3, 2, true, 2, 1},
        {2, 4, 2, true, -1, -1},
        {-1, 0, 1, true, -1, 1},
    };
    for (const Case& c : cases) {
        // The 7s reveal writes: the row without real roots expects both to be left alone.
        float r1 = 7;
        float r2 = 7;
        EXPECT_EQ(SolveQuadratic(c.a, c.b, c.c, r1, r2), c.real) << c.a << c.b << c.c;
        EXPECT_EQ(r1, c.r1);
        EXPECT_EQ(r2, c.r2);
    }

    float lengthSq = 0;
    EXPECT_TRUE(IsUnitLength(nullptr, {0.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(IsUnitLength(&lengthSq, {1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(lengthSq, 2.0f);

    // A throw that peaks 2 high under gravity -9.8 rises for sqrt(4 / 9.8) s at v = g t.
    float time = 0;
    float speed = 0;
    BallisticLaunch(2.0f, -9.8f, time, speed);
    EXPECT_FLOAT_EQ(time, std::sqrt(4.0f / 9.8f));
    EXPECT_FLOAT_EQ(speed * speed / (2.0f * 9.8f), 2.0f);
    EXPECT_GT(speed, 0.0f);
}

TEST(GameUtility, WrapAngleStepsIntoHalfOpenTurnAndStopsOnAnyInput)
{
    struct Case {
        float a;
        float wrapped;
    };
    // The expected values repeat the wrap one step at a time, because exact equality depends on
    // the same roundings: 20 becomes 13.717, 7.434, then 1.150.
    const Case cases[] = {
        {kPi, -kPi}, // pi itself is outside [-pi, pi)
        {-kPi, -kPi},
        {3.5f, 3.5f - kTwoPi},
        {-10.0f, (-10.0f + kTwoPi) + kTwoPi},
        {20.0f, 20.0f - kTwoPi - kTwoPi - kTwoPi},
        {0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapAngle(c.a), c.wrapped) << c.a;
    // Far out, steps of 2pi would take long or could not move the angle at all; it still lands in range.
    for (const float far : {1000.0f, -3.0e7f, 1.0e30f, -std::numeric_limits<float>::max()}) {
        const float w = WrapAngle(far);
        EXPECT_GE(w, -kPi) << far;
        EXPECT_LT(w, kPi) << far;
    }
    // 159 turns come off, leaving about 0.9735.
    EXPECT_NEAR(WrapAngle(1000.0f), std::remainder(1000.0, 2.0 * M_PI), 1e-3);
    EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<float>::quiet_NaN())));
}

TEST(GameUtility, ScalarWrappersAndRemainders)
{
    EXPECT_FLOAT_EQ(AcosF(0.5f), 1.0471976f);
    EXPECT_TRUE(std::isnan(AcosF(1.5f))) << "no clamping";
    EXPECT_FLOAT_EQ(TanF(0.25f), float(std::tan(0.25)));
    EXPECT_EQ(DegToRad(180.0f), 180.0f * 0.017453292f);
    EXPECT_EQ(LerpF(2.0f, 6.0f, 0.25f), 3.0f);
    EXPECT_EQ(MinF(2.0f, -1.0f), -1.0f);
    EXPECT_EQ(MinF(-1.0f, 2.0f), -1.0f);
    // The angle a chord of length d subtends from the centre, halved.
    EXPECT_FLOAT_EQ(HalfChordAngle(2.0f, 2.0f), 0.5235988f);
    // The first argument is the radius and its sign is ignored: a chord of 4 across a radius of 2
    // is the diameter, so the half angle is asin(1).
    EXPECT_FLOAT_EQ(HalfChordAngle(-2.0f, 4.0f), kHalfPi);

    const Vec4 low = {-1.0f, 5.0f, -2.0f, 1.0f}, high = {1.0f, 6.0f, 2.0f, 1.0f};
    struct Inside {
        Vec4 p;
        bool inside;
    };
    const Inside points[] = {{{0, 100, 0, 1}, true},  // y is not looked at
                             {{1, 5, 0, 1}, false},   // on the x side
                             {{0, 5, -2, 1}, false},  // on the z side
                             {{0.99f, 5, 1.99f, 1}, true},
                             {{0, 5, 3, 1}, false}};
    for (const Inside& c : points)
        EXPECT_EQ(IsInsideBoxXZ(low, high, c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;

    struct Case {
        float a, b, mod;
    };
    // The quotient is truncated toward zero, so the result keeps the sign of the dividend: -7.5 /
    // 2 gives -3, and -7.5 + 6 = -1.5.
    const Case mods[] = {
        {7.5f, 2.0f, 1.5f}, {-7.5f, 2.0f, -1.5f}, {7.5f, -2.0f, 1.5f}, {1.0f, 3.0f, 1.0f}, {6.0f, 2.0f, 0.0f},
        {5.0f, 0.0f, 5.0f}, // the quotient leaves the integer range and takes INT32_MIN, times 0
    };
    for (const Case& c : mods)
        EXPECT_EQ(FloatMod(c.a, c.b), c.mod) << c.a << " mod " << c.b;
    // A quotient past the integer range takes INT32_MIN rather than an undefined conversion.
    EXPECT_EQ(FloatMod(1.0e20f, 1.0f), 1.0e20f - float(INT32_MIN));

    struct Floor {
        float x;
        int32_t floor;
    };
    // Negative values go down, not toward zero. 3.0e9 is above the largest int32_t and shares the
    // INT32_MIN result with NaN.
    const Floor floors[] = {{2.7f, 2}, {-2.2f, -3}, {-0.0f, 0}, {5.0f, 5}, {3.0e9f, INT32_MIN},
                            {std::numeric_limits<float>::quiet_NaN(), INT32_MIN}};
    for (const Floor& f : floors)
        EXPECT_EQ(FloorToInt(f.x), f.floor) << f.x;
}

} // namespace
