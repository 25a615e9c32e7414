#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "libsrc2/ravav/geom/SinTable.h"

namespace {

uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

class SinTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildSinTable(); }
};

TEST_F(SinTableTest, EntriesHoldTheFirstHalfTurn)
{
    EXPECT_EQ(Bits(SinTable[0]), 0u);
    EXPECT_EQ(SinTable[1024], 1.0f);
    // the angles are rounded to float before the sine is taken: entries differ from the exact sine of
    // 2 pi i / 4096 by an ulp or more (0x3AC90FD5, 0x3BFB5330, 0x3F7FD397, 0x3F3EBC1B, 0x3AC90FD5 exactly)
    EXPECT_EQ(Bits(SinTable[1]), 0x3AC90FD6u);
    EXPECT_EQ(Bits(SinTable[5]), 0x3BFB5331u);
    EXPECT_EQ(Bits(SinTable[1000]), 0x3F7FD398u);
    EXPECT_EQ(Bits(SinTable[1500]), 0x3F3EBC1Au);
    EXPECT_EQ(Bits(SinTable[2047]), 0x3AC90D0Cu);
    for (int i = 0; i < 2048; ++i) {
        ASSERT_NEAR(SinTable[i], std::sin(2 * M_PI * i / 4096), 1e-6) << i;
        ASSERT_GE(SinTable[i], 0.0f) << i;
    }
}

TEST_F(SinTableTest, QuarterTurnsGiveExactValuesAndSignedZeros)
{
    const float pi = float(M_PI);
    struct Case {
        float angle;
        int32_t step;
        uint32_t sine, cosine;
    } cases[] = {
        {0.0f, 0, 0x00000000u, 0x3F800000u},                      // +0, 1
        {pi / 2, 1024, 0x3F800000u, 0x80000000u},                 // 1, -0
        {pi, 2048, 0x80000000u, 0xBF800000u},                     // -0, -1
        {-pi / 2, -1024, 0xBF800000u, 0x00000000u},               // -1, +0
        {float(3 * M_PI / 2), 3072, 0xBF800000u, 0x00000000u},    // -1, +0
        {float(2 * M_PI), 4096, 0x00000000u, 0x3F800000u},        // +0, 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SinTableStep(c.angle), c.step) << c.angle;
        EXPECT_EQ(Bits(SinTableSin(c.angle)), c.sine) << c.angle;
        EXPECT_EQ(Bits(SinTableCos(c.angle)), c.cosine) << c.angle;
        float sine = 2.0f;
        float cosine = 2.0f;
        SinTableSinCos(c.angle, &sine, &cosine);
        EXPECT_EQ(Bits(sine), c.sine) << c.angle;
        EXPECT_EQ(Bits(cosine), c.cosine) << c.angle;
    }
}

TEST_F(SinTableTest, LookupsAreTableEntriesWithinOneStepOfTheSine)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> angles(-40.0f, 40.0f);
    const double step = 2 * M_PI / 4096;
    for (int i = 0; i < 5000; ++i) {
        const float a = angles(rng);
        const float s = SinTableSin(a), c = SinTableCos(a);
        ASSERT_EQ(std::fabs(s), SinTable[SinTableStep(a) & 2047]) << a;
        // truncation toward zero moves the angle by less than a step toward 0
        ASSERT_NEAR(s, std::sin(double(a)), step * 1.01) << a;
        ASSERT_NEAR(c, std::cos(double(a)), step * 1.01) << a;
        // a and -a: the mirrored step reads the mirrored entry, equal up to the rounding of the two table angles
        // (a zero sine, at a whole or half turn, keeps its sign: both steps have the same bit 11)
        if (s != 0.0f) {
            ASSERT_NE(std::signbit(SinTableSin(-a)), std::signbit(s)) << a;
        }
        ASSERT_NEAR(SinTableSin(-a), -s, 1e-6f) << a;
        ASSERT_NEAR(SinTableCos(-a), c, 1e-6f) << a;
    }
}

TEST_F(SinTableTest, AnglesBeyondTheStepRangeReadAsWholeTurns)
{
    for (const float a : {1e10f, -1e10f, NAN}) {
        EXPECT_EQ(SinTableStep(a), INT32_MIN) << a;
        EXPECT_EQ(Bits(SinTableSin(a)), 0u) << a;
        EXPECT_EQ(SinTableCos(a), 1.0f) << a;
    }
}

TEST_F(SinTableTest, RotateYTurnsZTowardsX)
{
    const float pi = float(M_PI);
    struct Case {
        Vec3 v;
        float angle;
        uint32_t x, y, z;
    } cases[] = {
        {{0, 5, 1}, pi / 2, 0x3F800000u, 0x40A00000u, 0x80000000u}, // (1, 5, -0)
        {{1, 0, 0}, pi / 2, 0x00000000u, 0x00000000u, 0xBF800000u}, // (0, 0, -1)
        {{2, 3, 4}, 0.0f, 0x40000000u, 0x40400000u, 0x40800000u},   // unchanged
        {{0, 0, 1}, pi, 0x80000000u, 0x00000000u, 0xBF800000u},     // (-0, 0, -1)
    };
    for (const Case& c : cases) {
        Vec3 v = c.v;
        Vec3RotateY(v, c.angle);
        EXPECT_EQ(Bits(v.x), c.x) << c.v.x << "," << c.v.z << " by " << c.angle;
        EXPECT_EQ(Bits(v.y), c.y);
        EXPECT_EQ(Bits(v.z), c.z) << c.v.x << "," << c.v.z << " by " << c.angle;
    }
    Vec3 v{0, 0, 1};
    Vec3RotateY(v, 0.3f);
    EXPECT_GT(v.x, 0.0f);
    EXPECT_NEAR(v.x * v.x + v.z * v.z, 1.0f, 1e-6f);
}

} // namespace
