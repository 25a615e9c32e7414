#include <gtest/gtest.h>

#include <cmath>

#include "support/game2/MatrixExpect.h"
#include "console/mtx/Mtx34.h"
#include "console/mtx/Quaternion.h"
#include "game2/model/GameQuaternion.h"
#include "game2/model/NodeMatrixBlend.h"

namespace {

Mtx34 Turn(Vec3 axis, float angle, Vec3 translation)
{
    Mtx34 m;
    Mtx34MakeRotationAboutVector(&m, &axis, angle);
    m.m[0][3] = translation.x;
    m.m[1][3] = translation.y;
    m.m[2][3] = translation.z;
    return m;
}

float Length(const Quat& q)
{
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

TEST(QuatBlend, SphericalUntilNearlyEqualThenLinear)
{
    const Quat p = {0.0f, 0.0f, 0.0f, 1.0f};
    // Turns 0.012 apart (dot 0.999982): spherical, so the midpoint of two unit quaternions stays unit and
    // halves the angle; a lerp would come out 4.5e-6 short.
    const double h = 0.006;
    const Quat q = {0.0f, float(std::sin(h)), 0.0f, float(std::cos(h))};
    ASSERT_LT(q.w, 0.99999f);
    const Quat mid = QuatBlendShortArc(p, q, 0.5f);
    EXPECT_NEAR(Length(mid), 1.0f, 1e-6f);
    EXPECT_NEAR(mid.y, std::sin(h / 2.0), 2e-9);

    // 0.999995 apart: the weights are 1 - t and t exactly.
    const float close = 0.999995f;
    const Quat near = {0.0f, std::sqrt(1.0f - close * close), 0.0f, close};
    const Quat linear = QuatBlendShortArc(p, near, 0.25f);
    EXPECT_EQ(linear.y, 0.25f * near.y);
    EXPECT_EQ(linear.w, 0.75f * 1.0f + 0.25f * close);

    // Opposite signs name the same rotation: the q term is negated and the blend stays on the short arc.
    const Quat flipped = {-q.x, -q.y, -q.z, -q.w};
    const Quat shortArc = QuatBlendShortArc(p, flipped, 0.5f);
    EXPECT_NEAR(shortArc.y, mid.y, 1e-7f);
    EXPECT_NEAR(shortArc.w, mid.w, 1e-7f);
}

TEST(Mtx34Blend, WeighsATowardsB)
{
    const Mtx34 a = Turn({0, 1, 0}, 0.4f, {2, 0, -4});
    const Mtx34 b = Turn({0, 1, 0}, 1.2f, {4, 8, 0});
    Mtx34 out;
    Mtx34Blend(a, b, 1.0f, out, 1.0f);
    EXPECT_TRUE(Mtx34Near(out, a, 1e-6f));
    Mtx34Blend(a, b, 0.0f, out, 1.0f);
    EXPECT_TRUE(Mtx34Near(out, b, 1e-6f));

    // t is a's weight, for the translation as for the rotation.
    Mtx34Blend(a, b, 0.75f, out, 1.0f);
    EXPECT_TRUE(Mtx34Near(out, Turn({0, 1, 0}, 0.6f, {2.5f, 2.0f, -3.0f}), 2e-6f));

    // A pose blended with itself keeps its rotation; a scale other than 1 scales only the rotation.
    Mtx34Blend(a, a, 0.5f, out, 2.0f);
    Mtx34 scaled = a;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            scaled.m[r][c] *= 2.0f;
    EXPECT_TRUE(Mtx34Near(out, scaled, 2e-6f));

    // The output may be an input.
    Mtx34 inPlace = a;
    Mtx34Blend(inPlace, b, 0.75f, inPlace, 1.0f);
    EXPECT_TRUE(Mtx34Near(inPlace, Turn({0, 1, 0}, 0.6f, {2.5f, 2.0f, -3.0f}), 2e-6f));
}

TEST(Mtx34Blend, NearlyHalfTurnsWhoseQuaternionsComeOutOppositeBlendTheShortWay)
{
    // Two almost equal turns of nearly pi: the conversion picks a different largest axis for each, so
    // their quaternions come out with opposite signs.
    const Mtx34 a = Turn({1.0f, -0.99f, 0.0f}, 3.1f, {0, 0, 0});
    const Mtx34 b = Turn({0.99f, -1.0f, 0.0f}, 3.1f, {0, 0, 0});
    Quat qa, qb;
    QuaternionFromMtx34(&qa, &a);
    QuaternionFromMtx34(&qb, &b);
    ASSERT_LT(QuatDot(&qa, &qb), -0.99f);

    Mtx34 out;
    Mtx34Blend(a, b, 0.5f, out, 1.0f);
    const Mtx34 middle = Turn({1.0f, -1.0f, 0.0f}, 3.1f, {0, 0, 0});
    EXPECT_TRUE(Mtx34Near(out, middle, 1e-4f));
}

TEST(Mtx34MakeEulerSRT, TurnsAboutXThenYThenZAndScalesColumns)
{
    Mtx34 out;
    Mtx34MakeEulerSRT(out, 0, 0, 0, 1, 2, 3, 1, 1, 1);
    const Mtx34 translation = {{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}}};
    EXPECT_TRUE(Mtx34Near(out, translation, 0.0f));

    Mtx34 rx, ry, rz, r;
    Mtx34MakeAxisRotation(&rx, 'X', 0.3f);
    Mtx34MakeAxisRotation(&ry, 'Y', -0.8f);
    Mtx34MakeAxisRotation(&rz, 'Z', 1.9f);
    Mtx34Concat(&rz, &ry, &r);
    Mtx34Concat(&r, &rx, &r);
    const float scale[3] = {2, 3, 0.5f};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c)
            r.m[row][c] *= scale[c];
        r.m[row][3] = float(4 + row);
    }
    Mtx34MakeEulerSRT(out, 0.3f, -0.8f, 1.9f, 4, 5, 6, 2, 3, 0.5f);
    EXPECT_TRUE(Mtx34Near(out, r, 2e-6f));

    Mtx34 sum;
    EXPECT_EQ(&Mtx34Add(out, translation, sum), &sum);
    EXPECT_EQ(sum.m[1][3], 7.0f);
    EXPECT_EQ(sum.m[2][2], out.m[2][2] + 1.0f);
}

} // namespace
