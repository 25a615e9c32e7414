#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/game2/MatrixExpect.h"
#include "console/mtx/Mtx34.h"
#include "game2/model/Matrix44.h"

namespace {

// A general invertible matrix (determinant 15): no symmetry, a projective column and a translation.
const Matrix44 kGeneral = {2, 1, 0, 0.5f, -1, 3, 1, 0, 0.5f, 0, 1, 0.25f, 4, -2, 1, 3};

// Rotation about Y by 0.6 then about X by -0.4, translated to (1, 2, 3).
Matrix44 Rigid()
{
    Matrix44 m = kMatrix44Identity;
    m.RotateY(0.6f);
    m.RotateX(-0.4f);
    m.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    return m;
}

TEST(Matrix44, FromMtx34TransposesTheRotationAndNegatesTheTranslation)
{
    Mtx34 src;
    Mtx34MakeAxisRotation(&src, 'Y', 0.4f);
    src.m[0][3] = 1.0f;
    src.m[1][3] = -2.0f;
    src.m[2][3] = 3.0f;
    Matrix44 out;
    Matrix44::FromMtx34(out, src);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(out.m[i][j], src.m[j][i]) << i << j;
        EXPECT_EQ(out.m[i][3], 0.0f);
    }
    EXPECT_EQ(out.m[3][0], -1.0f);
    EXPECT_EQ(out.m[3][1], 2.0f);
    EXPECT_EQ(out.m[3][2], -3.0f);
    EXPECT_EQ(out.m[3][3], 1.0f);
}

TEST(Matrix44, ComparisonsAreNumericAndNaNNeverEqual)
{
    Matrix44 m = kMatrix44Identity;
    m.m[0][1] = -0.0f;
    m.m[3][2] = -0.0f;
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_TRUE(m == kMatrix44Identity);

    Matrix44 zero = kMatrix44Zero;
    zero.m[2][2] = -0.0f;
    EXPECT_TRUE(zero.IsZero());
    zero.m[1][3] = 1e-30f;
    EXPECT_FALSE(zero.IsZero());

    Matrix44 nan = kMatrix44Identity;
    nan.m[1][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan.IsIdentity());
}

TEST(Matrix44, InPlaceProductsReadBothOperandsBeforeWriting)
{
    Matrix44 expected;
    const Matrix44 copy = kGeneral;
    copy.MultiplyTo(expected, copy);
    Matrix44 m = kGeneral;
    m.Multiply(m);
    EXPECT_EQ(m, expected);
    // Spot check of one element: row 0 . column 1 = 2*1 + 1*3 + 0*0 + 0.5*-2.
    EXPECT_EQ(expected.m[0][1], 4.0f);

    // The 3x3 product leaves the w column and the translation row alone.
    Matrix44 r = kGeneral;
    r.Multiply3x3(r);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(r.m[i][j],
                      kGeneral.m[i][0] * kGeneral.m[0][j] + kGeneral.m[i][1] * kGeneral.m[1][j] +
                          kGeneral.m[i][2] * kGeneral.m[2][j])
                << i << j;
        EXPECT_EQ(r.m[i][3], kGeneral.m[i][3]);
    }
    EXPECT_EQ(r.Row(3).x, 4.0f);
    EXPECT_EQ(r.Row(3).y, -2.0f);

    // MultiplyAB takes its operands the other way round and hands back a.
    Matrix44 ab;
    const Matrix44& a = Matrix44::MultiplyAB(ab, kMatrix44Identity, kGeneral);
    EXPECT_EQ(&a, &kGeneral);
    EXPECT_EQ(ab, kGeneral);
}

TEST(Matrix44, CofactorInverseAndAdjugate)
{
    Matrix44 inverse;
    kGeneral.GetInverse(inverse);
    Matrix44 product;
    kGeneral.MultiplyTo(product, inverse);
    EXPECT_TRUE(Matrix44Near(product, kMatrix44Identity, 1e-5f));
    inverse.MultiplyTo(product, kGeneral);
    EXPECT_TRUE(Matrix44Near(product, kMatrix44Identity, 1e-5f));

    Matrix44 same;
    Matrix44::MultiplyInverse(same, kGeneral, kGeneral);
    EXPECT_TRUE(Matrix44Near(same, kMatrix44Identity, 1e-5f));

    Matrix44 twice = kMatrix44Identity;
    twice.Scale(2.0f);
    Matrix44 adjugate;
    Matrix44::GetAdjugate(adjugate, twice);
    Matrix44 eight = kMatrix44Identity;
    eight.Scale(8.0f);
    EXPECT_EQ(adjugate, eight);

    // No singularity test: the zero matrix inverts to non-finite elements, and nothing traps.
    Matrix44 singular = kMatrix44Zero;
    singular.Invert();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FALSE(std::isfinite(singular.m[r][c])) << r << c;
}

TEST(Matrix44, TransformsOfPointsAndVectors)
{
    const Matrix44 m = Rigid();
    const Vec4 p = {0.5f, -1.5f, 2.0f, 7.0f};

    // A point takes the translation whatever its w says; a vector does not.
    Vec4 moved;
    m.TransformPoint(moved, p);
    Vec4 turned;
    m.TransformVector(turned, p);
    EXPECT_TRUE(Vec4Near(moved, {turned.x + 1.0f, turned.y + 2.0f, turned.z + 3.0f, 1.0f}, 1e-6f));
    Vec4 viaFree;
    Mtx44RotateVec3(viaFree, p, m);
    EXPECT_EQ(viaFree.x, turned.x);
    EXPECT_EQ(viaFree.z, turned.z);

    // The four-component form weighs row 3 by w.
    Vec4 full;
    m.TransformVector4(full, p);
    EXPECT_TRUE(Vec4Near(full, {turned.x + 7.0f, turned.y + 14.0f, turned.z + 21.0f, 7.0f}, 1e-5f));
    Vec4 alt;
    Matrix44::TransformVector4Alt(alt, m, p);
    EXPECT_EQ(alt.y, full.y);

    // M x v equals v x transpose(M).
    Matrix44 t;
    kGeneral.GetTransposed(t);
    Vec4 column;
    kGeneral.TransformVector4Transposed(column, p);
    Vec4 row;
    t.TransformVector4(row, p);
    EXPECT_TRUE(Vec4Near(column, row, 0.0f));

    // The rigid inverse undoes the transform, and the output may be the input.
    Vec4 back = moved;
    Matrix44::InverseTransformPoint(back, back, m);
    EXPECT_TRUE(Vec4Near(back, {p.x, p.y, p.z, 1.0f}, 1e-5f));

    // A box with half-axes (2, 0, 0), (0, 3, 0), (0, 0, 1) measured along a diagonal.
    Matrix44 box;
    box.SetScaleTranslation({2.0f, 3.0f, 1.0f, 0.0f}, {9.0f, 9.0f, 9.0f, 0.0f});
    EXPECT_EQ(box.ProjectedExtent({1.0f, -1.0f, 1.0f, 0.0f}), 6.0f);
    EXPECT_EQ(box.m[3][3], 1.0f);
}

TEST(Matrix44, AccessorsAndElementWiseForms)
{
    const Matrix44 m = Rigid();
    Vec4 translation;
    m.GetTranslation(translation);
    EXPECT_TRUE(Vec4Near(translation, {1.0f, 2.0f, 3.0f, 0.0f}, 0.0f));

    Matrix44 scaled;
    m.ScaledBy(scaled, 3.0f);
    Vec4 lengths;
    scaled.GetScale(lengths);
    EXPECT_TRUE(Vec4Near(lengths, {3.0f, 3.0f, 3.0f, 0.0f}, 1e-5f));

    Matrix44 sum;
    m.Plus(sum, m);
    Matrix44 halved;
    sum.DividedBy(halved, 2.0f);
    EXPECT_EQ(halved, m);
    sum.Subtract(m);
    EXPECT_EQ(sum, m);

    Matrix44 flipped;
    Matrix44::FlipYZ(flipped, kGeneral);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(flipped.m[0][c], kGeneral.m[0][c]);
        EXPECT_EQ(flipped.m[1][c], -kGeneral.m[1][c]);
        EXPECT_EQ(flipped.m[2][c], -kGeneral.m[2][c]);
        EXPECT_EQ(flipped.m[3][c], kGeneral.m[3][c]);
    }

    Matrix44 moved;
    moved.SetTranslation({4.0f, 5.0f, 6.0f, 0.0f});
    EXPECT_EQ(moved, Matrix44(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1));
}

TEST(Matrix44, TransposedRotationIsTheRigidInverseWithoutTranslation)
{
    const Matrix44 m = Rigid();
    Matrix44 inverse;
    m.GetTransposedRotation(inverse);
    EXPECT_EQ(inverse.Row(3).x, 0.0f);
    EXPECT_EQ(inverse.m[0][3], 0.0f);
    EXPECT_EQ(inverse.m[3][3], 1.0f);
    Matrix44 product;
    m.MultiplyTo(product, inverse);
    EXPECT_TRUE(RotationNear(product, kMatrix44Identity, 1e-6f));
}

bool IsOrthonormal(const Matrix44& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(Vec3Dot(m.Row(i), m.Row(j)) - (i == j ? 1.0f : 0.0f)) > 1e-5f)
                return false;
    Vec4 x;
    Vec3Cross(m.Row(1), m.Row(2), x);
    return Vec3Dot(x, m.Row(0)) > 0.0f; // right-handed
}

TEST(Matrix44, OrientationFromVectors)
{
    // Skewed, unscaled rows: Z keeps its direction, the rest becomes a right-handed orthonormal frame.
    Matrix44 skewed = {5, 5, 5, 0, 0.3f, 2, 0.1f, 0, 0, 0.5f, 3, 0, 7, 8, 9, 1};
    skewed.OrthonormalizeKeepZ();
    EXPECT_TRUE(IsOrthonormal(skewed));
    EXPECT_NEAR(skewed.m[2][1] / skewed.m[2][2], 0.5f / 3.0f, 1e-6f);
    EXPECT_EQ(skewed.m[3][0], 7.0f);

    // Straight up has no horizontal part: X stands in as the up hint.
    Matrix44 up;
    up.SetForward({0.0f, 2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(IsOrthonormal(up));
    EXPECT_TRUE(Vec4Near(up.Row(2), {0.0f, 1.0f, 0.0f, 0.0f}, 0.0f));
    EXPECT_TRUE(Vec4Near(up.Row(3), kVec4Origin, 0.0f));

    Matrix44 aimed = kMatrix44Identity;
    aimed.SetRow(3, {1.0f, 1.0f, 1.0f, 1.0f});
    aimed.AimAtKeepUp({1.0f, 1.0f, -4.0f, 1.0f});
    EXPECT_TRUE(IsOrthonormal(aimed));
    EXPECT_TRUE(Vec4Near(aimed.Row(2), {0.0f, 0.0f, -1.0f, 0.0f}, 1e-6f));
    EXPECT_TRUE(Vec4Near(aimed.Row(1), kVec4UnitY, 1e-6f));
    EXPECT_TRUE(Vec4Near(aimed.Row(3), {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f));

    Matrix44 fromUp;
    fromUp.SetForwardUp({0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Matrix44Near(fromUp, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1}, 1e-6f));

    // The direction stays as given, unnormalised; X and Y are unit and perpendicular to it.
    Matrix44 direction;
    Matrix44::FromDirection(direction, {0.0f, 0.0f, 3.0f, 0.0f}, kVec4UnitY, {1.0f, 2.0f, 3.0f, 1.0f});
    EXPECT_TRUE(Matrix44Near(direction, {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 1, 2, 3, 1}, 1e-6f));

    // Y and Z of any length and X rebuilt from them.
    Matrix44 rebuilt = {0, 0, 0, 0, 0, 4, 0, 0.5f, 0, 0, 2, 0, 1, 2, 3, 1};
    rebuilt.RebuildXAxis();
    EXPECT_TRUE(Matrix44Near(rebuilt, {1, 0, 0, 0, 0, 1, 0, 0.5f, 0, 0, 1, 0, 1, 2, 3, 1}, 0.0f));
}

TEST(Matrix44, ElementaryRotationsTurnTheTranslationToo)
{
    // The signs: yaw turns +Z toward +X, pitch turns +Y toward +Z, roll turns +X toward +Y.
    const float a = 0.5f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix44 m = kMatrix44Identity;
    m.SetRotationY(a);
    EXPECT_TRUE(Vec4Near(m.Row(2), {s, 0.0f, c, 0.0f}, 1e-7f));
    m.SetRotationX(a);
    EXPECT_TRUE(Vec4Near(m.Row(1), {0.0f, c, s, 0.0f}, 1e-7f));
    m.SetRotationZ(a);
    EXPECT_TRUE(Vec4Near(m.Row(0), {c, s, 0.0f, 0.0f}, 1e-7f));

    Matrix44 moved;
    moved.SetTranslation({0.0f, 0.0f, 2.0f, 0.0f});
    moved.RotateY(a);
    EXPECT_TRUE(Vec4Near(moved.Row(3), {2.0f * s, 0.0f, 2.0f * c, 1.0f}, 1e-6f));

    Matrix44 yawed;
    Matrix44::MakeYawTranslation(yawed, {5.0f, 6.0f, 7.0f, 0.0f}, a);
    EXPECT_TRUE(Vec4Near(yawed.Row(2), {s, 0.0f, c, 0.0f}, 1e-7f));
    EXPECT_TRUE(Vec4Near(yawed.Row(3), {5.0f, 6.0f, 7.0f, 1.0f}, 0.0f));
}

} // namespace
