#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "support/game2/MatrixExpect.h"
#include "game2/model/AxisFrame.h"

namespace {

// A matrix with distinct, unscaled rows, so any mix-up of rows or signs shows.
const Matrix44 kSource = {1, 2, 3, 0.5f, -4, 5, 6, 0.25f, 7, 8, -9, 0.125f, 10, 11, 12, 1};

Matrix44 Frame(uint32_t code)
{
    Vec4 x, y, z;
    Matrix44 f;
    f.SetRows(AxisFrameX(x, code), AxisFrameY(y, code), AxisFrameZ(z, code), kVec4Origin);
    return f;
}

TEST(AxisFrame, EveryCodeNamesADistinctProperRotation)
{
    std::set<std::tuple<float, float, float, float, float, float, float, float, float>> seen;
    for (uint32_t code = 0; code < kAxisFrameCodeCount; ++code) {
        const Matrix44 f = Frame(code);
        Matrix44 t;
        f.GetTransposed(t);
        Matrix44 product;
        f.MultiplyTo(product, t);
        EXPECT_EQ(product, kMatrix44Identity) << code;
        Vec4 cross;
        Vec3Cross(f.Row(0), f.Row(1), cross);
        EXPECT_EQ(Vec3Dot(cross, f.Row(2)), 1.0f) << code; // determinant +1
        seen.insert({f.m[0][0], f.m[0][1], f.m[0][2], f.m[1][0], f.m[1][1], f.m[1][2], f.m[2][0], f.m[2][1],
                     f.m[2][2]});
    }
    EXPECT_EQ(seen.size(), kAxisFrameCodeCount);
    EXPECT_EQ(Frame(0), kMatrix44Identity);
}

TEST(AxisFrame, RebuildAndRemapRoundTrip)
{
    Matrix44 out;
    Matrix44::RebuildRotation(out, kSource, 0, false, 0);
    EXPECT_EQ(out, kSource);

    // Code 5 reads (Y, Z, X).
    Matrix44::RebuildRotation(out, kSource, 5, true, 0);
    Matrix44 expected;
    expected.SetRows(kSource.Row(1), kSource.Row(2), kSource.Row(0), kSource.Row(3));
    EXPECT_EQ(out, expected);

    // The inverse remap undoes every code, w column and translation included, also in place.
    for (uint32_t code = 0; code < kAxisFrameCodeCount; ++code) {
        Matrix44 m;
        Matrix44::RebuildRotation(m, kSource, code, true, 0);
        Matrix44::RemapAxesInverse(m, m, code);
        EXPECT_EQ(m, kSource) << code;
    }

    // Without the keep flag the result is F(a) x M x transpose(F(b)), with M's translation row.
    Matrix44 transposed;
    Frame(7).GetTransposed(transposed);
    Matrix44 product;
    Frame(12).MultiplyTo(product, kSource);
    product.Multiply(transposed);
    product.SetRow(3, kSource.Row(3));
    Matrix44::RebuildRotation(out, kSource, 12, false, 7);
    EXPECT_EQ(out, product);
}

TEST(AxisFrame, TranslationRemapsThroughTheFrame)
{
    Matrix44 m = kMatrix44Identity;
    m.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    Vec4 out;
    EXPECT_TRUE(Vec4Near(Matrix44::GetTranslationRemapped(out, m, 1), {3.0f, 1.0f, 2.0f, 1.0f}, 0.0f));
    EXPECT_TRUE(Vec4Near(Matrix44::GetTranslationInverseRemapped(m, out, 1), {2.0f, 3.0f, 1.0f, 1.0f}, 0.0f));

    for (uint32_t code = 0; code < kAxisFrameCodeCount; ++code) {
        Vec4 remapped;
        Matrix44::GetTranslationRemapped(remapped, m, code);
        Matrix44 moved = kMatrix44Identity;
        moved.SetRow(3, remapped);
        Vec4 back;
        Matrix44::GetTranslationInverseRemapped(moved, back, code);
        EXPECT_TRUE(Vec4Near(back, m.Row(3), 0.0f)) << code;
    }
}

TEST(AxisFrame, CodesPastTheTableReadTheWorldAxes)
{
    Vec4 out;
    EXPECT_TRUE(Vec4Near(Matrix44::GetRemappedX(out, kSource, 17), kVec4UnitX, 0.0f));
    EXPECT_TRUE(Vec4Near(Matrix44::GetRemappedY(out, kSource, 17), kVec4UnitY, 0.0f));
    EXPECT_TRUE(Vec4Near(Matrix44::GetRemappedZ(out, kSource, 1000), kVec4UnitZ, 0.0f));
    EXPECT_EQ(Frame(17), kMatrix44Identity);
    Vec4 t;
    EXPECT_TRUE(Vec4Near(Matrix44::GetTranslationRemapped(t, kSource, 17), kSource.Row(3), 0.0f));

    // Against a matrix a negated axis negates all four elements of its row.
    EXPECT_TRUE(Vec4Near(Matrix44::GetRemappedY(out, kSource, 3), {-7.0f, -8.0f, 9.0f, -0.125f}, 0.0f));
}

TEST(AxisFrame, AnglesOfTheFourTurnedFrames)
{
    for (uint32_t code : {1u, 2u, 4u, 13u}) {
        Vec4 angles;
        AxisFrameAngles(angles, code);
        Matrix44 turned;
        Matrix44::RotateXYZ(turned, angles, kMatrix44Identity);
        EXPECT_TRUE(Matrix44Near(turned, Frame(code), 1e-6f)) << code;
    }
    for (uint32_t code : {0u, 3u, 5u, 16u, 17u}) {
        Vec4 angles = {9, 9, 9, 9};
        EXPECT_TRUE(Vec4Near(AxisFrameAngles(angles, code), kVec4Zero, 0.0f)) << code;
    }
}

} // namespace
