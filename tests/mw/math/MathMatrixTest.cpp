/*
 * Checks matrix and vector functions on axis vectors and small numbers that can be followed by
 * hand. Matrices act on column vectors and keep the translation in the fourth column.
 * VEC3Transform takes a 3x3 matrix, so rotations first go through MTX34ToMTX33, which leaves the
 * translation out. Angles count 256 to a turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mw/math/MathMatrix.h"
#include "mw/math/MathTrig.h"
#include "support/mw/PanicCapture.h"

namespace {

using namespace mw::math;

TEST(MathMatrix, RotationFromThreeAnglesIsZTimesYTimesXWithItsTranslation)
{
    // A quarter turn about each axis: X takes y to z, Y takes z to x, Z takes x to y.
    MTX34 m;
    const VEC3 t = {1, 2, 3};
    MTX34RotXYZTransFIdx(&m, 64.0f, 0.0f, 0.0f, &t);
    const VEC3 y = {0, 1, 0};
    MTX33 r;
    MTX34ToMTX33(&r, &m);
    VEC3 out;
    VEC3Transform(&out, &r, &y);
    EXPECT_NEAR(out.z, 1.0f, 1e-6f);
    EXPECT_EQ(m.m[0][3], 1.0f);
    EXPECT_EQ(m.m[2][3], 3.0f);

    // Rz(64) Ry(64): x goes first to -z (Y), which Z leaves where it is.
    MTX34RotXYZFIdx(&m, 0.0f, 64.0f, 64.0f);
    MTX34ToMTX33(&r, &m);
    const VEC3 x = {1, 0, 0};
    // In the other order Z would take x to y, which Y leaves alone, so the result tells the two
    // orders apart.
    VEC3Transform(&out, &r, &x);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.y, 0.0f, 1e-6f);
    EXPECT_NEAR(out.z, -1.0f, 1e-6f);
    // m still held the 1 from the first call, so this shows that the fourth column is written as
    // well.
    EXPECT_EQ(m.m[0][3], 0.0f);

    // The same quarter turn about an unnormalised axis.
    MTX34 axis;
    const VEC3 zAxis = {0, 0, 5};
    MTX34RotAxisFIdx(&axis, &zAxis, 64.0f);
    MTX34ToMTX33(&r, &axis);
    VEC3Transform(&out, &r, &x);
    EXPECT_NEAR(out.y, 1.0f, 1e-6f);

    PanicCapture capture;
    MTX34RotXYZFIdx(&m, 0.0f, NAN, 0.0f);
    ASSERT_FALSE(capture.Reports().empty());
    EXPECT_NE(capture.Reports()[0].find("fIdxY is infinite or nan."), std::string::npos);
}

TEST(MathMatrix, OutputsMayBeInputsAndIdentityTestsAreExact)
{
    MTX34 m;
    MTX34Identity(&m);
    EXPECT_TRUE(MTX34IsIdentity(&m));
    const VEC3 scale = {2, 3, 4};
    const VEC3 move = {1, 1, 1};
    m.m[0][3] = 5.0f;
    MTX34Scale(&m, &m, &scale);
    EXPECT_EQ(m.m[1][1], 3.0f);
    EXPECT_EQ(m.m[0][3], 5.0f) << "the translation is kept";
    MTX34ApplyTranslate(&m, &m, &move);
    // The move passes through the scale before it is added: 5 + 2 * 1 = 7, and for z 0 + 4 * 1 =
    // 4.
    EXPECT_EQ(m.m[0][3], 7.0f);
    EXPECT_EQ(m.m[2][3], 4.0f);
    // Output and both inputs are m, so an element must be read before it is overwritten: 3 * 2 + 3
    // = 9.
    MTX34MAdd(&m, 2.0f, &m, &m); // m x 2 + m
    EXPECT_EQ(m.m[1][1], 9.0f);
    EXPECT_FALSE(MTX34IsIdentity(&m));

    MTX33 n;
    MTX34 diagonal = {{{2, 0, 0, 9}, {0, 4, 0, 9}, {0, 0, 8, 9}}};
    ASSERT_TRUE(MTX34InvTransposeTo33(&n, &diagonal));
    EXPECT_FLOAT_EQ(n.m[1][1], 0.25f);
    MTX33ToMTX34(&diagonal, &n);
    EXPECT_EQ(diagonal.m[2][3], 9.0f) << "the translation is untouched";

    MTX44 p;
    MTX44Identity(&p);
    EXPECT_TRUE(MTX44IsIdentity(&p));
    p.m[3][2] = 1.0f; // w = z + 1
    p.m[3][3] = 1.0f;
    const VEC3 point = {2, 4, 1};
    VEC3 coord;
    // The result is divided by w = 1 + 1 = 2, so (2, 4, 1) becomes (1, 2, 0.5).
    VEC3TransformCoord(&coord, &p, &point);
    EXPECT_EQ(coord.x, 1.0f);
    EXPECT_EQ(coord.z, 0.5f);

    VEC4 v = {3, 0, 4, 0};
    EXPECT_EQ(VEC4Len(&v), 5.0f);
    VEC4Normalize(&v, &v);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    const VEC4 a = {1, 5, -2, 0};
    const VEC4 b = {3, 1, -1, 2};
    VEC4 lo, mid;
    VEC4Minimize(&lo, &a, &b);
    VEC4Lerp(&mid, &a, &b, 0.5f);
    EXPECT_EQ(lo.y, 1.0f);
    EXPECT_EQ(lo.z, -2.0f);
    EXPECT_EQ(mid.x, 2.0f);
    EXPECT_EQ(VEC4DistSq(&a, &b), 4.0f + 16.0f + 1.0f + 4.0f);
}

} // namespace
