#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game2/model/GameUtility.h"
#include "game2/model/VectorAngles.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/MatrixExpect.h"

namespace {

const float kAngleNaN = std::numeric_limits<float>::quiet_NaN();

TEST(VectorAngles, YawsOfDirectionsDifferAtTheSeamAndForDegenerateVectors)
{
    // Straight back: the plain angle keeps +pi, the pair yaw wraps it to -pi.
    EXPECT_EQ(Vec3GetYaw({0.0f, 0.0f, -1.0f, 0.0f}), kPi);
    EXPECT_EQ(Vec2ToYaw({0.0f, 0.0f, -1.0f, 0.0f}), -kPi);
    EXPECT_EQ(YawOfXZ({0.0f, 0.0f, -1.0f, 0.0f}), kPi);
    // Vertical or tiny: no yaw.
    EXPECT_EQ(Vec3GetYaw({0.0f, 5.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(Vec2ToYaw({0.00005f, 9.0f, -0.00005f, 0.0f}), 0.0f);

    struct Case {
        Vec4 v;
        float yaw;
    };
    const Case cases[] = {
        {{-1.0f, 0.0f, 0.0f, 0.0f}, -kHalfPi},
        {{3.0f, 7.0f, 3.0f, 0.0f}, kPi / 4.0f},
        {{-2.0f, -1.0f, -2.0f, 0.0f}, -3.0f * kPi / 4.0f},
        {{0.0f, 0.0f, 4.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Vec3GetYaw(c.v), c.yaw) << c.v.x << " " << c.v.z;
        EXPECT_FLOAT_EQ(Vec2ToYaw(c.v), c.yaw) << c.v.x << " " << c.v.z;
    }
    // YawOfXZ reads z as it is: only unit vectors give their yaw, and z beyond 1 clamps.
    EXPECT_FLOAT_EQ(YawOfXZ({-0.6f, 0.0f, 0.8f, 0.0f}), -0.6435011f);
    EXPECT_EQ(YawOfXZ({1.0f, 0.0f, 2.0f, 0.0f}), 0.0f);

    float yaw = 9.0f;
    float pitch = 9.0f;
    YawToYawPitch({-1.0f, 3.0f, 0.0f, 0.0f}, yaw, pitch);
    EXPECT_FLOAT_EQ(yaw, -kHalfPi);
    EXPECT_EQ(pitch, 0.0f);
}

TEST(VectorAngles, PitchAndVerticalTestsClampTheirArguments)
{
    EXPECT_EQ(DirectionPitch({0.0f, 1.0f, 0.0f, 0.0f}), -kHalfPi);
    EXPECT_EQ(DirectionPitch({0.0f, -2.0f, 0.0f, 0.0f}), kHalfPi);
    EXPECT_FLOAT_EQ(DirectionPitch({0.0f, 0.5f, 0.0f, 0.0f}), -0.5235988f);
    EXPECT_EQ(AngleFromDown({0.0f, -1.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(AngleFromDown({0.0f, 3.0f, 0.0f, 0.0f}), kPi);
    EXPECT_FLOAT_EQ(AngleFromDown({1.0f, 0.0f, 0.0f, 0.0f}), kHalfPi);
    EXPECT_FALSE(IsNotVertical({0.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(IsNotVertical({0.0f, 0.9995f, 0.0f, 0.0f}));
    EXPECT_TRUE(IsNotVertical({0.0f, 0.998f, 0.0f, 0.0f}));
}

TEST(VectorAngles, AnglesBetweenVectors)
{
    // Unsigned, through normalised copies; a zero vector measures 0.
    EXPECT_FLOAT_EQ(Vec3AngleBetween({2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.0f, 0.0f}), kHalfPi);
    EXPECT_EQ(Vec3AngleBetween({3.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f, 0.0f}), kPi);
    EXPECT_EQ(Vec3AngleBetween(kVec4Zero, kVec4UnitX), 0.0f);

    // Signed by the axis; the inputs are taken as unit, so a long dot clamps.
    EXPECT_FLOAT_EQ(SignedAngleBetween(kVec4UnitX, kVec4UnitZ, kVec4UnitY), -kHalfPi);
    EXPECT_FLOAT_EQ(SignedAngleBetween(kVec4UnitZ, kVec4UnitX, kVec4UnitY), kHalfPi);
    EXPECT_EQ(SignedAngleBetween({2.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f, 0.0f}, kVec4UnitY), 0.0f);

    // In a plane: the dropped component is ignored and the kept cross component gives the sign.
    struct Case {
        Vec4 a, b;
        int plane;
        float angle;
    };
    const Case cases[] = {
        {kVec4UnitX, kVec4UnitZ, 1, -kHalfPi},
        {kVec4UnitZ, kVec4UnitX, 1, kHalfPi},
        {{1.0f, 5.0f, 0.0f, 0.0f}, {0.0f, -3.0f, 1.0f, 0.0f}, 1, -kHalfPi},
        {kVec4UnitY, kVec4UnitZ, 0, kHalfPi},
        {kVec4UnitY, kVec4UnitX, 2, -kHalfPi},
        {{1.0f, 0.0f, 7.0f, 0.0f}, {1.0f, 1.0f, -7.0f, 0.0f}, 2, kPi / 4.0f},
        {kVec4UnitY, kVec4UnitX, 3, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SignedAngleInPlane(c.a, c.b, c.plane), c.angle) << c.plane;

    // The yaw's forward against the level direction to the target.
    EXPECT_FLOAT_EQ(AngleToTargetXZ({1.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 50.0f, 3.0f, 1.0f}, kHalfPi), kHalfPi);
    EXPECT_NEAR(AngleToTargetXZ({0.0f, 0.0f, 0.0f, 1.0f}, {4.0f, -9.0f, 0.0f, 1.0f}, kHalfPi), 0.0f, 1e-6f);
}

TEST(VectorAngles, AngleAndAxisTurnParallelVectorsAboutAFallbackAxis)
{
    Vec4 axis;
    EXPECT_FLOAT_EQ(AngleAndAxisBetween(&axis, kVec4UnitX, kVec4UnitY), kHalfPi);
    EXPECT_TRUE(Vec4Near(axis, kVec4UnitZ, 0.0f));
    // Opposite vectors along Z turn about Z x X = Y; along X, about X x Z = -Y.
    EXPECT_EQ(AngleAndAxisBetween(&axis, kVec4UnitZ, {0.0f, 0.0f, -1.0f, 0.0f}), kPi);
    EXPECT_TRUE(Vec4Near(axis, kVec4UnitY, 0.0f));
    EXPECT_EQ(AngleAndAxisBetween(&axis, kVec4UnitX, {-1.0f, 0.0f, 0.0f, 0.0f}), kPi);
    EXPECT_TRUE(Vec4Near(axis, {0.0f, -1.0f, 0.0f, 0.0f}, 0.0f));
    EXPECT_EQ(AngleAndAxisBetween(nullptr, kVec4UnitY, kVec4UnitY), 0.0f);
}

TEST(VectorAngles, TurnYawTowardTakesTheShortWayAcrossTheSeam)
{
    // From 3.0 toward a yaw of about -3.04: once round the seam, landing inside [-pi, pi).
    float yaw = 3.0f;
    ASSERT_TRUE(TurnYawToward(yaw, {-0.1f, 0.0f, -1.0f, 0.0f}, 1.0f));
    EXPECT_NEAR(yaw, -(kPi - std::atan(0.1f)), 1e-5f);
    EXPECT_GE(yaw, -kPi);
    EXPECT_LT(yaw, kPi);

    // A divisor closes that fraction of the gap, still the short way: up from 3.0, not down through 0.
    yaw = 3.0f;
    ASSERT_TRUE(TurnYawToward(yaw, {-0.1f, 0.0f, -1.0f, 0.0f}, 2.0f));
    EXPECT_NEAR(yaw, 3.0f + (kPi + std::atan(0.1f) - 3.0f) / 2.0f, 1e-5f);

    // Straight back targets -pi (x = 0 counts as negative); from -pi there is nothing to do.
    yaw = -kPi;
    EXPECT_TRUE(TurnYawToward(yaw, {0.0f, 0.0f, -3.0f, 0.0f}, 4.0f));
    EXPECT_EQ(yaw, -kPi);

    yaw = 0.5f;
    EXPECT_TRUE(TurnYawToward(yaw, {1.0f, 0.0f, 0.0f, 0.0f}, 4.0f));
    EXPECT_FLOAT_EQ(yaw, 0.5f + (kHalfPi - 0.5f) / 4.0f);

    // No horizontal direction, or none that is a number: the yaw stays.
    const Vec4 refused[] = {{0.0f, 1.0f, 0.0f, 0.0f}, {kAngleNaN, 0.0f, 1.0f, 0.0f}, {0.0f, -2.0f, kAngleNaN, 0.0f}};
    for (const Vec4& v : refused) {
        yaw = 1.25f;
        EXPECT_FALSE(TurnYawToward(yaw, v, 1.0f)) << v.x << " " << v.y;
        EXPECT_EQ(yaw, 1.25f);
    }
}

TEST(VectorAngles, DirectionsOfYawsAndAxisRotations)
{
    Vec4 out = {9.0f, 9.0f, 9.0f, 7.0f};
    YawToDirection(out, kHalfPi);
    EXPECT_TRUE(Vec4Near(out, {1.0f, 0.0f, 0.0f, 7.0f}, 1e-7f)) << "w stays";
    ForwardFromYaw(1.0f, -1.0f + kPi, out);
    EXPECT_TRUE(Vec4Near(out, {0.0f, 0.0f, -1.0f, 7.0f}, 1e-6f));

    Vec4 direction;
    Vec4::SetYawDirection(direction, -0.5f);
    EXPECT_TRUE(Vec4Near(direction, {std::sin(-0.5f), 0.0f, std::cos(-0.5f), 0.0f}, 1e-7f));

    // Yawed to +X, then pitched about X: a pitch of a quarter turn leaves +X alone, while from +Z the
    // console rotation turns +Z toward -Y.
    ForwardFromYawPitch(kHalfPi, kHalfPi, out);
    EXPECT_TRUE(Vec4Near(out, {1.0f, 0.0f, 0.0f, 7.0f}, 1e-6f));
    ForwardFromYawPitch(kHalfPi, 0.0f, out);
    EXPECT_TRUE(Vec4Near(out, {0.0f, -1.0f, 0.0f, 7.0f}, 1e-6f));

    const Vec4 p = {1.0f, 2.0f, 3.0f, 4.0f};
    struct Case {
        char axis;
        Vec4 expected;
    };
    const Case cases[] = {
        {'X', {1.0f, -3.0f, 2.0f, 4.0f}},
        {'y', {3.0f, 2.0f, -1.0f, 4.0f}},
        {'Z', {-2.0f, 1.0f, 3.0f, 4.0f}},
        {'Q', p},
    };
    for (const Case& c : cases) {
        out = {0.0f, 0.0f, 0.0f, 4.0f};
        RotatePointAboutAxis(out, c.axis, kHalfPi, p);
        EXPECT_TRUE(Vec4Near(out, c.expected, 1e-6f)) << c.axis;
    }
}

// A seed after which the calling thread's rand gives first, then second; 0 when there is none.
uint32_t SeedForDraws(int32_t first, int32_t second)
{
    uint32_t inverse = 214013u; // Newton's iteration for the multiplier's inverse modulo 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    for (uint32_t high = 0; high < 2; ++high)
        for (uint32_t low = 0; low < 65536; ++low) {
            const uint32_t s1 = high << 31 | uint32_t(first) << 16 | low;
            const uint32_t s2 = s1 * 214013u + 2531011u;
            if (int32_t(s2 >> 16 & 0x7FFFu) == second)
                return (s1 - 2531011u) * inverse;
        }
    return 0;
}

TEST(VectorAngles, RandomDirectionsStayInsideTheConeAndAreNumbers)
{
    const uint32_t seed = SeedForDraws(0, 0);
    CrtSrand(seed);
    ASSERT_EQ(CrtRand(), 0);
    ASSERT_EQ(CrtRand(), 0);

    // Draws of 0 put the direction on the cone's rim (side = -e), where rounding used to take the square
    // root of a hair below 0. Every direction must be a unit vector within half the angle of d.
    const Vec4 directions[] = {kVec4UnitZ, {0.0f, 1.0f, 0.0f, 1.0f}, {0.6f, 0.0f, -0.8f, 0.0f}};
    const float angles[] = {0.5f, 1.048f, 2.0f, 3.0f};
    for (const Vec4& d : directions)
        for (const float angle : angles)
            for (const uint32_t s : {seed, 1u, 77u, 0xDEADBEEFu}) {
                CrtSrand(s);
                Vec4 out;
                RandomDirectionInCone(out, d, angle);
                ASSERT_TRUE(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z))
                    << angle << " seed " << s;
                EXPECT_NEAR(Vec3Length(out), 1.0f, 1e-5f) << angle << " seed " << s;
                EXPECT_LE(Vec3AngleBetween(out, d), angle * 0.5f + 1e-3f) << angle << " seed " << s;
            }

    // A first draw of 0 is the rim exactly; w follows the component along d.
    CrtSrand(seed);
    Vec4 out;
    RandomDirectionInCone(out, {0.0f, 0.0f, 1.0f, 2.0f}, 1.0f);
    EXPECT_NEAR(Vec3AngleBetween(out, kVec4UnitZ), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(out.w, 2.0f * std::cos(0.5f));

    // No angle: d itself, and no number drawn.
    CrtSrand(5);
    const int32_t next = CrtRand();
    for (const float angle : {0.0f, -1.0f, kAngleNaN}) {
        CrtSrand(5);
        RandomDirectionInCone(out, {0.1f, 0.2f, 0.3f, 0.4f}, angle);
        EXPECT_TRUE(Vec4Near(out, {0.1f, 0.2f, 0.3f, 0.4f}, 0.0f));
        EXPECT_EQ(CrtRand(), next);
    }
}

} // namespace
