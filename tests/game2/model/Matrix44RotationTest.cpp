#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/game2/MatrixExpect.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Matrix44.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

Matrix44 About(char axis, float angle)
{
    Matrix44 m = kMatrix44Identity;
    if (axis == 'X')
        m.SetRotationX(angle);
    else if (axis == 'Y')
        m.SetRotationY(angle);
    else
        m.SetRotationZ(angle);
    return m;
}

Matrix44 Product(const Matrix44& a, const Matrix44& b, const Matrix44& c)
{
    Matrix44 ab;
    a.MultiplyTo(ab, b);
    Matrix44 abc;
    ab.MultiplyTo(abc, c);
    return abc;
}

// Rigid matrices of arbitrary orientation, the same on every run.
std::vector<Matrix44> RigidSamples()
{
    std::mt19937 draw(20240611u);
    const auto angle = [&] { return float(double(draw()) / 4294967296.0 * 6.283185307179586 - 3.141592653589793); };
    std::vector<Matrix44> samples;
    for (int i = 0; i < 40; ++i) {
        const float a = angle();
        const float b = angle();
        const float c = angle();
        samples.push_back(Product(About('Z', a), About('X', b), About('Y', c)));
    }
    return samples;
}

TEST(Matrix44Rotation, EulerWithoutAnglesLeavesTheSourceAndFromIdentityIsElementary)
{
    Matrix44 source = About('X', 0.3f);
    source.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    source.m[1][3] = 0.25f;
    Matrix44 out;
    Matrix44::RotateXYZ(out, kVec4Zero, source);
    EXPECT_EQ(out, source);
    Matrix44::RotateXYZ(out, {kNaN, kNaN, kNaN, 0.0f}, source);
    EXPECT_EQ(out, source);

    // From the identity the first turn is the elementary rotation itself, bit for bit; a NaN angle is no turn.
    Matrix44::RotateXYZ(out, {0.7f, 0.0f, 0.0f, 0.0f}, kMatrix44Identity);
    EXPECT_EQ(out, About('Y', 0.7f));
    Matrix44::RotateXYZ(out, {0.7f, kNaN, 0.0f, 0.0f}, kMatrix44Identity);
    EXPECT_EQ(out, About('Y', 0.7f));
    Matrix44::MakeYaw(out, 0.7f);
    EXPECT_EQ(out, About('Y', 0.7f));
    Matrix44::MakeYaw(out, kNaN);
    EXPECT_EQ(out, kMatrix44Identity);
    Matrix44::RotateOrder2(out, {0.0f, 0.0f, -1.1f, 0.0f}, kMatrix44Identity);
    EXPECT_EQ(out, About('Z', -1.1f));
}

TEST(Matrix44Rotation, EachOrderTypeComposesItsTurns)
{
    const Vec4 angles = {0.4f, -0.9f, 1.3f, 0.0f}; // yaw (Y), pitch (X), roll (Z)
    const Matrix44 ry = About('Y', angles.x);
    const Matrix44 rx = About('X', angles.y);
    const Matrix44 rz = About('Z', angles.z);
    struct Case {
        uint32_t type;
        Matrix44 expected;
    };
    const Case cases[] = {
        {0, Product(rz, rx, ry)},
        {1, Product(ry, rx, rz)},
        {2, Product(rz, ry, rx)},
        {3, Product(ry, rz, rx)},
        {4, About('Y', 3.0f * angles.x)}, // types above 3 turn by the yaw three times
    };
    for (const Case& c : cases) {
        Matrix44 out;
        Matrix44::RotateByOrder(out, kMatrix44Identity, angles, c.type);
        EXPECT_TRUE(Matrix44Near(out, c.expected, 2e-6f)) << "type " << c.type;
    }
    Matrix44 out;
    Matrix44::RotateOrder1(out, angles, kMatrix44Identity);
    EXPECT_TRUE(Matrix44Near(out, cases[1].expected, 2e-6f));

    // From a rigid source the turns happen in its local axes; its translation and w column stay.
    Matrix44 source = Product(About('X', 2.0f), About('Z', -0.5f), kMatrix44Identity);
    source.SetRow(3, {5.0f, -6.0f, 7.0f, 1.0f});
    source.m[0][3] = 0.5f;
    Matrix44::RotateXYZ(out, angles, source);
    Matrix44 expected;
    cases[0].expected.Multiply3x3To(expected, source);
    EXPECT_TRUE(RotationNear(out, expected, 2e-6f));
    EXPECT_EQ(out.m[0][3], 0.5f);
    EXPECT_TRUE(Vec4Near(out.Row(3), {5.0f, -6.0f, 7.0f, 1.0f}, 0.0f));
}

TEST(Matrix44Rotation, AxisAngleRotation)
{
    Matrix44 out;
    Matrix44::MakeRotationAxis(out, {3.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(out, kMatrix44Identity);

    // 3 pi / 2 reduces to -pi / 2.
    Matrix44::MakeRotationAxis(out, kVec4UnitY, 3.0f * 3.14159265f / 2.0f);
    EXPECT_TRUE(Matrix44Near(out, About('Y', -kHalfPi), 1e-6f));

    // Any axis length, any angle: the console's rotation about a vector, transposed into row vectors.
    struct Case {
        Vec3 axis;
        float angle;
    };
    const Case cases[] = {{{1, 2, 3}, 2.5f}, {{0, 0, -0.1f}, -0.3f}, {{-4, 1, 0.5f}, -2.9f}, {{1, 1, 1}, 1000.0f}};
    for (const Case& c : cases) {
        Mtx34 console;
        Mtx34MakeRotationAboutVector(&console, &c.axis, c.angle);
        Matrix44 expected = kMatrix44Identity;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                expected.m[r][k] = console.m[k][r];
        Matrix44::MakeRotationAxis(out, {c.axis.x, c.axis.y, c.axis.z, 0.0f}, c.angle);
        EXPECT_TRUE(Matrix44Near(out, expected, c.angle > 100.0f ? 1e-4f : 2e-6f)) << c.angle;
    }

    // A zero axis leaves only the cosine on the diagonal; an infinite one gives NaNs.
    Matrix44::MakeRotationAxis(out, kVec4Zero, 1.0f);
    const float c = std::cos(1.0f);
    EXPECT_TRUE(Matrix44Near(out, {c, 0, 0, 0, 0, c, 0, 0, 0, 0, c, 0, 0, 0, 0, 1}, 1e-6f));
    EXPECT_EQ(out.m[0][1], 0.0f);
    Matrix44::MakeRotationAxis(out, {std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f}, 1.0f);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(std::isnan(out.m[r][k])) << r << k;
}

TEST(Matrix44Rotation, DirectionToEulerAtTheEdges)
{
    struct Case {
        Vec4 d;
        bool result;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {{0, 1, 0, 0}, false, 0.0f, -kHalfPi},   // straight up: no yaw
        {{0, -3, 0, 0}, false, 0.0f, kHalfPi},   // straight down, beyond unit length
        {{0, 0, -1, 0}, true, kPi, 0.0f},        // backwards
        {{-1, 0, 0, 0}, true, -kHalfPi, 0.0f},   // left
        {{2, 0, 0, 0}, true, kHalfPi, 0.0f},     // level and not unit: acos(0)
        {{0, 0, 2, 0}, true, 0.0f, 0.0f},        // level and long: clamped acos
    };
    for (const Case& c : cases) {
        Vec4 angles = {9, 9, 9, 9};
        EXPECT_EQ(DirectionToEuler(angles, c.d), c.result) << c.d.x << c.d.y << c.d.z;
        EXPECT_TRUE(Vec4Near(angles, {c.yaw, c.pitch, 0.0f, 0.0f}, 1e-6f)) << c.d.x << c.d.y << c.d.z;
        float yaw = 9;
        float pitch = 9;
        EXPECT_EQ(DirectionToYawPitch(yaw, pitch, c.d), c.result);
        EXPECT_EQ(yaw, angles.x);
        EXPECT_EQ(pitch, angles.y);
    }

    // The angles turn +Z back into any unit direction, and AnglesToDirection gives the same row.
    for (const Matrix44& sample : RigidSamples()) {
        const Vec4 d = sample.Row(2);
        Vec4 angles;
        ASSERT_TRUE(DirectionToEuler(angles, d));
        Matrix44 turned;
        Matrix44::RotateXYZ(turned, angles, kMatrix44Identity);
        EXPECT_TRUE(Vec4Near(turned.Row(2), d, 2e-6f));
        Vec4 direction;
        AnglesToDirection(direction, angles.x, angles.y);
        EXPECT_TRUE(Vec4Near(direction, d, 2e-6f));
    }
}

TEST(Matrix44Rotation, AnglesByOrderRebuildEveryRigidMatrix)
{
    for (uint32_t type = 0; type < 4; ++type) {
        for (const Matrix44& sample : RigidSamples()) {
            Vec4 angles;
            Matrix44::GetAnglesByOrder(angles, sample, type);
            EXPECT_EQ(angles.w, 0.0f);
            Matrix44 rebuilt;
            Matrix44::RotateByOrder(rebuilt, kMatrix44Identity, angles, type);
            EXPECT_TRUE(RotationNear(rebuilt, sample, 2e-5f)) << "type " << type;
        }
    }
    Vec4 angles = {9, 9, 9, 9};
    Matrix44::GetAnglesByOrder(angles, RigidSamples()[0], 4);
    EXPECT_TRUE(Vec4Near(angles, kVec4Zero, 0.0f));
}

TEST(Matrix44Rotation, PitchYawRollReadsTheTypeZeroTurns)
{
    Matrix44 m;
    Matrix44::RotateXYZ(m, {0.5f, -0.7f, 2.0f, 0.0f}, kMatrix44Identity);
    Vec4 out;
    m.GetPitchYawRoll(out);
    EXPECT_TRUE(Vec4Near(out, {-0.7f, 0.5f, 2.0f, 0.0f}, 2e-6f));

    // At the pole yaw and roll cannot be told apart: yaw 0 and a roll that rebuilds the same matrix.
    Matrix44::RotateXYZ(m, {0.5f, kHalfPi, 2.0f, 0.0f}, kMatrix44Identity);
    m.m[2][1] = -1.0f;
    m.GetPitchYawRoll(out);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_NEAR(out.x, kHalfPi, 1e-6f);
    Matrix44 rebuilt;
    Matrix44::RotateXYZ(rebuilt, {out.y, out.x, out.z, 0.0f}, kMatrix44Identity);
    EXPECT_TRUE(RotationNear(rebuilt, m, 2e-6f));
}

TEST(Matrix44Rotation, InterpolationBetweenRotations)
{
    Matrix44 a = About('Y', 0.2f);
    a.SetRow(3, {1.0f, 0.0f, 0.0f, 1.0f});
    Matrix44 b = About('Y', 2.8f);
    b.SetRow(3, {3.0f, -4.0f, 0.0f, 7.0f});

    Matrix44 out;
    Matrix44::InterpolateRotation(out, a, 0.0f, b, true);
    EXPECT_TRUE(Matrix44Near(out, About('Y', 0.2f), 1e-6f));
    Matrix44::InterpolateRotation(out, a, 1.0f, b, false);
    EXPECT_TRUE(Matrix44Near(out, About('Y', 2.8f), 1e-6f));

    // Spherically a quarter of the way is a quarter of the angle; linearly it is the normalised lerp of
    // the two half-angle quaternions, which lags behind.
    Matrix44::InterpolateRotation(out, a, 0.25f, b, true);
    EXPECT_TRUE(Matrix44Near(out, About('Y', 0.85f), 2e-6f));
    Matrix44::InterpolateRotation(out, a, 0.25f, b, false);
    const double lerpAngle =
        2.0 * std::atan2(0.75 * std::sin(0.1) + 0.25 * std::sin(1.4), 0.75 * std::cos(0.1) + 0.25 * std::cos(1.4));
    EXPECT_TRUE(Matrix44Near(out, About('Y', float(lerpAngle)), 2e-6f));

    // The output may be a source; the translation mixes linearly with w 1.
    Matrix44::Interpolate(a, a, 0.5f, b, true);
    EXPECT_TRUE(RotationNear(a, About('Y', 1.5f), 2e-6f));
    EXPECT_TRUE(Vec4Near(a.Row(3), {2.0f, -2.0f, 0.0f, 1.0f}, 0.0f));

    // Across the half turn the short way goes through pi.
    Matrix44::InterpolateRotation(out, About('Y', 3.0f), 0.5f, About('Y', -3.0f), true);
    EXPECT_TRUE(Matrix44Near(out, About('Y', kPi), 2e-6f));
}

TEST(Matrix44Rotation, RotationFromUpOntoADirection)
{
    const Vec4 directions[] = {
        kVec4UnitY, {0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}, {0.26726124f, 0.53452247f, 0.80178374f, 0}};
    for (const Vec4& d : directions) {
        Matrix44 m;
        Matrix44::MakeRotationYTo(m, d);
        EXPECT_TRUE(Vec4Near(m.Row(1), d, 2e-6f)) << d.x << d.y << d.z;
        Matrix44 back;
        m.GetTransposedRotation(back);
        Matrix44 product;
        m.MultiplyTo(product, back);
        EXPECT_TRUE(Matrix44Near(product, kMatrix44Identity, 2e-6f)) << d.x << d.y << d.z;
    }
    Matrix44 m;
    Matrix44::MakeRotationYTo(m, kVec4UnitY);
    EXPECT_EQ(m, kMatrix44Identity);
}

} // namespace
