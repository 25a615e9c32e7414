/*
 * Pins down the vector helpers where they differ from one another: what happens to w, whether an
 * output may overlap an input, and how zero, tiny and NaN components are treated. Most results are
 * compared by Vec4Near with a tolerance of 0, which leaves no room for rounding, and a small
 * tolerance appears only where the expected value is itself rounded. Outputs often start with a
 * marker in w, so that a kept w can be told from a cleared one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game2/system/util/GameVector.h"
#include "support/game2/MatrixExpect.h"

namespace {

TEST(GameVector, SafeNormaliseKeepsZeroAndClearsW)
{
    Vec4 out = {9, 9, 9, 9};
    Vec3NormalizeSafe({0.0f, 0.0f, 0.0f, 5.0f}, out);
    EXPECT_TRUE(Vec4Near(out, kVec4Zero, 0.0f));
    Vec3NormalizeSafe({0.0f, 3.0f, -4.0f, 5.0f}, out);
    EXPECT_TRUE(Vec4Near(out, {0.0f, 0.6f, -0.8f, 0.0f}, 0.0f));
    // So short that its squared length underflows: zero, not a division by zero.
    Vec3NormalizeSafe({1e-30f, 0.0f, 0.0f, 0.0f}, out);
    EXPECT_TRUE(Vec4Near(out, kVec4Zero, 0.0f));
    // Unlike the safe form above, Vec3Normalized carries w through.
    EXPECT_TRUE(Vec4Near(Vec3Normalized({0.0f, 0.0f, 2.0f, 7.0f}), {0.0f, 0.0f, 1.0f, 7.0f}, 0.0f));
}

TEST(GameVector, CrossProductMayOverwriteAnOperandAndClearsW)
{
    Vec4 a = {1.0f, 0.0f, 0.0f, 3.0f};
    // The output is also the first operand, so the inputs must be read before the result is
    // stored. X x Y gives Z, and the w of 3 is cleared.
    Vec3Cross(a, kVec4UnitY, a);
    EXPECT_TRUE(Vec4Near(a, {0.0f, 0.0f, 1.0f, 0.0f}, 0.0f));
    Vec4 b = kVec4UnitY;
    // Here the output overlaps the second operand; Z x Y gives -X.
    Vec3Cross(kVec4UnitZ, b, b);
    EXPECT_TRUE(Vec4Near(b, {-1.0f, 0.0f, 0.0f, 0.0f}, 0.0f));
}

TEST(GameVector, NormalizeWithLengthTellsShortVectorsApart)
{
    Vec4 out = {};
    float length = 0.0f;
    // Exactly unit: copied as it is, w included.
    EXPECT_TRUE(Vec4::NormalizeWithLength(&out, &length, {0.0f, -1.0f, 0.0f, 3.0f}, true));
    EXPECT_TRUE(Vec4Near(out, {0.0f, -1.0f, 0.0f, 3.0f}, 0.0f));
    EXPECT_EQ(length, 1.0f);
    // Long enough: all four components divided.
    EXPECT_TRUE(Vec4::NormalizeWithLength(&out, &length, {0.0f, 3.0f, 4.0f, 10.0f}, true));
    EXPECT_TRUE(Vec4Near(out, {0.0f, 0.6f, 0.8f, 2.0f}, 0.0f));
    EXPECT_EQ(length, 5.0f);
    // Shorter than 0.001: zero when asked, else divided anyway, and false either way.
    EXPECT_FALSE(Vec4::NormalizeWithLength(&out, &length, {0.0005f, 0.0f, 0.0f, 1.0f}, true));
    EXPECT_TRUE(Vec4Near(out, kVec4Zero, 0.0f));
    // A vector set to zero reports length 0, not its true 0.0005.
    EXPECT_EQ(length, 0.0f);
    EXPECT_FALSE(Vec4::NormalizeWithLength(&out, &length, {0.0005f, 0.0f, 0.0f, 1.0f}, false));
    // Dividing by 0.0005 turns w = 1 into 2000, hence the wider tolerance.
    EXPECT_TRUE(Vec4Near(out, {1.0f, 0.0f, 0.0f, 2000.0f}, 1e-3f));
    EXPECT_FLOAT_EQ(length, 0.0005f);
    // Both outputs are optional; the return value alone still tells whether the vector is long
    // enough.
    EXPECT_TRUE(Vec4::NormalizeWithLength(nullptr, nullptr, {2.0f, 0.0f, 0.0f, 0.0f}, false));
}

TEST(GameVector, ComponentTestsAreExact)
{
    EXPECT_FALSE(Vec3IsNearZero({0.0001f, 0.0f, 0.0f, 0.0f})) << "the bound is strict";
    EXPECT_TRUE(Vec3IsNearZero({0.0000999f, -0.0000999f, 0.0f, 50.0f}));
    // Negative zero equals zero, and the differing w values are ignored.
    EXPECT_TRUE(Vec3Equal({0.0f, 0.0f, 0.0f, 1.0f}, {-0.0f, 0.0f, 0.0f, 2.0f}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Vec3Equal({nan, 0.0f, 0.0f, 0.0f}, {nan, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Vec3IsZero({-0.0f, 0.0f, 0.0f, 9.0f}));
    // No tolerance applies here: 1e-30 is not zero, although Vec3IsNearZero works with a bound of
    // 0.0001.
    EXPECT_FALSE(Vec3IsZero({0.0f, 1e-30f, 0.0f, 0.0f}));
}

TEST(GameVector, SmallArithmeticKeepsWUnlessItSaysOtherwise)
{
    Vec4 out = {0.0f, 0.0f, 0.0f, 7.0f};
    Vec4Negate({1.0f, -2.0f, 0.0f, 3.0f}, out);
    EXPECT_TRUE(Vec4Near(out, {-1.0f, 2.0f, 0.0f, -3.0f}, 0.0f));
    // Vec4Near cannot tell -0 from 0, so the sign of z is checked directly.
    EXPECT_TRUE(std::signbit(out.z)) << "every sign bit flips";
    Vec4SetDefault(out);
    EXPECT_TRUE(Vec4Near(out, {0.0f, 1.0f, 0.0f, 0.0f}, 0.0f));

    // The marker is put back because Vec4SetDefault cleared w; the Vec3 helpers that follow must
    // leave it at 7.
    out.w = 7.0f;
    Vec3Negate({1.0f, -2.0f, 3.0f, 3.0f}, out);
    EXPECT_TRUE(Vec4Near(out, {-1.0f, 2.0f, -3.0f, 7.0f}, 0.0f));
    Vec3Divide({2.0f, 4.0f, -8.0f, 3.0f}, 4.0f, out);
    EXPECT_TRUE(Vec4Near(out, {0.5f, 1.0f, -2.0f, 7.0f}, 0.0f));
    Vec3AddInPlace(out, {1.0f, 1.0f, 1.0f, 100.0f});
    EXPECT_TRUE(Vec4Near(out, {1.5f, 2.0f, -1.0f, 7.0f}, 0.0f));
    // The differences are 3, 4 and 0, so 9 + 16 = 25; the w values do not count.
    EXPECT_EQ(Vec3DistanceSquared({1.0f, 2.0f, 3.0f, 0.0f}, {4.0f, 6.0f, 3.0f, 9.0f}), 25.0f);

    const Vec4 a = {1.0f, 0.0f, 0.0f, 5.0f};
    const Vec4 b = {0.0f, 3.0f, 0.0f, 5.0f};
    Vec3Lerp(a, b, 0.0f, out);
    EXPECT_TRUE(Vec4Near(out, {1.0f, 0.0f, 0.0f, 7.0f}, 0.0f));
    Vec3Lerp(a, b, 1.0f, out);
    EXPECT_TRUE(Vec4Near(out, {0.0f, 3.0f, 0.0f, 7.0f}, 0.0f));
    // The straight blend at 0.25 is (0.75, 0.75, 0), which is then scaled to unit length, about
    // 0.7071 for x and y.
    Vec3LerpNormalized(a, b, 0.25f, out);
    EXPECT_TRUE(Vec4Near(out, {0.75f / std::hypot(0.75f, 0.75f), 0.75f / std::hypot(0.75f, 0.75f), 0.0f, 7.0f},
                         1e-6f));
    // X x Z points along -Y with length 2 x 3 = 6 before scaling; unlike the blends, this clears
    // w.
    Vec3CrossNormalized({2.0f, 0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 3.0f, 5.0f}, out);
    EXPECT_TRUE(Vec4Near(out, {0.0f, -1.0f, 0.0f, 0.0f}, 0.0f));
}

TEST(GameVector, CatmullRomRunsThroughTheInnerPoints)
{
    const Vec4 p0 = {-1.0f, 5.0f, 0.0f, 1.0f};
    const Vec4 p1 = {0.0f, 0.0f, 0.0f, 1.0f};
    const Vec4 p2 = {2.0f, 2.0f, 0.0f, 1.0f};
    const Vec4 p3 = {9.0f, -4.0f, 1.0f, 1.0f};
    // At either end the outer points have no weight, so the curve meets p1 and p2 exactly.
    EXPECT_TRUE(Vec4Near(CatmullRomPoint(p0, p1, p2, p3, 0.0f), p1, 0.0f));
    EXPECT_TRUE(Vec4Near(CatmullRomPoint(p0, p1, p2, p3, 1.0f), p2, 0.0f));
    // Midway the weights are -1/16, 9/16, 9/16 and -1/16, summing to 1, so w stays 1.
    const Vec4 mid = CatmullRomPoint(p0, p1, p2, p3, 0.5f);
    // For x, the terms are 1 from p0, 9 x 2 = 18 from p2 and -9 from p3, giving 10 / 16 = 0.625;
    // p1 adds nothing because it is the origin.
    EXPECT_TRUE(Vec4Near(mid, {(1.0f + 18.0f - 9.0f) / 16.0f, (-5.0f + 18.0f + 4.0f) / 16.0f, -1.0f / 16.0f, 1.0f},
                         1e-6f));
    // Points on a line at even spacing stay on it at even spacing.
    const Vec4 line = CatmullRomPoint({0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}, 0.3f);
    // The curve runs from the second point to the third, so 0.3 of the way from 1 to 2 is 1.3.
    EXPECT_TRUE(Vec4Near(line, {1.3f, 1.3f, 1.3f, 1.0f}, 1e-6f));
}

} // namespace
