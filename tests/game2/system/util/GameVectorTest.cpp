#include <gtest/gtest.h>

#include "game2/system/util/GameVector.h"
#include "support/MatrixExpect.h"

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
    EXPECT_TRUE(Vec4Near(Vec3Normalized({0.0f, 0.0f, 2.0f, 7.0f}), {0.0f, 0.0f, 1.0f, 7.0f}, 0.0f));
}

TEST(GameVector, CrossProductMayOverwriteAnOperand)
{
    Vec4 a = {1.0f, 0.0f, 0.0f, 3.0f};
    Vec3Cross(a, kVec4UnitY, a);
    EXPECT_TRUE(Vec4Near(a, {0.0f, 0.0f, 1.0f, 3.0f}, 0.0f));
    Vec4 b = kVec4UnitY;
    Vec3Cross(kVec4UnitZ, b, b);
    EXPECT_TRUE(Vec4Near(b, {-1.0f, 0.0f, 0.0f, 0.0f}, 0.0f));
}

} // namespace
