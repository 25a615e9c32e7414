#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/mtx/Mtx34.h"
#include "game2/system/util/GameMatrix.h"

namespace {

TEST(GameMatrix, EulerWithoutAnglesIsTheTranslation)
{
    Mtx34 m;
    Matrix34::FromEulerXYZ(m, kVec4Zero, kVec4One, {1.0f, 2.0f, 3.0f, 9.0f});
    const Mtx34 expected = {{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}}};
    EXPECT_TRUE(Matrix34::Equals(m, expected));
}

TEST(GameMatrix, EulerTurnsAboutXThenYThenZAndScalesPerAxis)
{
    const Vec4 angles = {0.3f, -0.5f, 0.7f, 0.0f};
    Mtx34 rx, ry, rz, expected;
    Mtx34MakeAxisRotation(&rx, 'X', angles.x);
    Mtx34MakeAxisRotation(&ry, 'Y', angles.y);
    Mtx34MakeAxisRotation(&rz, 'Z', angles.z);
    Mtx34Concat(&rz, &ry, &expected);
    Mtx34Concat(&expected, &rx, &expected);

    Mtx34 m;
    Matrix34::FromEulerXYZ(m, angles, {2.0f, 3.0f, 4.0f, 0.0f}, {5.0f, 6.0f, 7.0f, 0.0f});
    const float scale[3] = {2.0f, 3.0f, 4.0f};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], expected.m[r][c] * scale[c], 1e-5f) << r << c;
        EXPECT_EQ(m.m[r][3], 5.0f + float(r));
    }
}

TEST(GameMatrix, EqualsFailsOnAnyNaN)
{
    Mtx34 a;
    Mtx34SetIdentity(&a);
    Mtx34 b;
    Matrix34::Copy(a, b);
    EXPECT_TRUE(Matrix34::Equals(a, b));
    b.m[2][3] = 1.0f;
    EXPECT_FALSE(Matrix34::Equals(a, b));
    a.m[1][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Matrix34::Equals(a, a));
}

TEST(GameMatrix, CullBoxFromAMatrixAndItsPlaneTest)
{
    // Rows: X axis, Y axis doubled, Z axis, translation (5, 0, 0).
    const Matrix44 m = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    CullBox box;
    box.SetFromMatrix({1.0f, 1.0f, 3.0f, 0.0f}, m);
    EXPECT_EQ(box.centre.x, 5.0f);
    EXPECT_EQ(box.centre.w, 1.0f);
    EXPECT_EQ(box.axisY.y, 2.0f);
    EXPECT_EQ(box.axisZ.z, 3.0f);

    // The plane x = 7 with its normal towards -x: the box reaches x = 6, short of it.
    EXPECT_TRUE(box.IsOutsidePlane({1.0f, 0.0f, 0.0f, 0.0f}, -7.0f));
    EXPECT_FALSE(box.IsOutsidePlane({1.0f, 0.0f, 0.0f, 0.0f}, -5.5f));
    // Along z the box reaches 3.
    EXPECT_FALSE(box.IsOutsidePlane({0.0f, 0.0f, 1.0f, 0.0f}, -2.9f));
    EXPECT_TRUE(box.IsOutsidePlane({0.0f, 0.0f, 1.0f, 0.0f}, -3.1f));

    box.SetFromMatrixOffset({1.0f, 1.0f, 1.0f, 0.0f}, m, {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(box.centre.x, 5.0f);
    EXPECT_EQ(box.centre.y, 2.0f);
    EXPECT_EQ(box.centre.w, 1.0f);

    // The output may be the input.
    Vec4 v = {1.0f, 1.0f, 1.0f, 1.0f};
    Vec4MulMatrix44(v, m, v);
    EXPECT_EQ(v.x, 6.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 1.0f);
    EXPECT_EQ(v.w, 1.0f);
}

TEST(GameMatrix, ConsoleConversionsTransposeTheRotationAndNegateTheTranslation)
{
    // A pure translation: identity rotation, column 3 the negated translation.
    Matrix44 game = kMatrix44Identity;
    game.SetRow(3, {4.0f, -5.0f, 6.0f, 1.0f});
    Mtx34 m;
    Matrix34::TransposeRotation(game, m);
    const Mtx34 translation = {{{1, 0, 0, -4}, {0, 1, 0, 5}, {0, 0, 1, -6}}};
    EXPECT_TRUE(Matrix34::Equals(m, translation));

    // A rotation: the console matrix turns column vectors as the game matrix turns row vectors.
    game.SetRotationY(0.7f);
    game.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    Matrix34::TransposeRotation(game, m);
    const Vec4 p = {0.3f, -2.0f, 5.0f, 9.0f};
    Vec4 viaGame;
    game.TransformVector(viaGame, p);
    Vec4 viaConsole = p;
    Matrix34::RotatePoint(viaConsole, m, viaConsole);
    EXPECT_NEAR(viaConsole.x, viaGame.x, 1e-6f);
    EXPECT_NEAR(viaConsole.y, viaGame.y, 1e-6f);
    EXPECT_NEAR(viaConsole.z, viaGame.z, 1e-6f);
    EXPECT_EQ(viaConsole.w, 9.0f);
    // Back through the game's own conversion.
    Matrix44 back;
    Matrix44::FromMtx34(back, m);
    EXPECT_EQ(back, game);

    const Mtx34 c = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
    Vec4 out = {0.0f, 0.0f, 0.0f, 7.0f};
    Matrix34::GetTranslation(c, out);
    EXPECT_TRUE(out.x == 4.0f && out.y == 8.0f && out.z == 12.0f && out.w == 7.0f);
    Matrix34::GetNegatedAxisX(c, out);
    EXPECT_TRUE(out.x == -1.0f && out.y == -5.0f && out.z == -9.0f && out.w == 7.0f);
    Matrix34::GetNegatedAxisY(c, out);
    EXPECT_TRUE(out.x == -2.0f && out.y == -6.0f && out.z == -10.0f);
    Matrix34::GetNegatedAxisZ(c, out);
    EXPECT_TRUE(out.x == -3.0f && out.y == -7.0f && out.z == -11.0f);
}

TEST(GameMatrix, ConsoleFrameFromADirectionAndRowBlends)
{
    // Looking along +Z from (1, 2, 3) with +Y up. The game frame of the negated vectors has the rows
    // X = (-Y) x (-Z) = (1, 0, 0), Y = (-Z) x X = (0, -1, 0) and Z = (0, 0, -1); they become the columns,
    // and the twice-negated position the translation.
    Mtx34 m;
    Matrix34::FromDirection(m, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 1.0f});
    const Mtx34 expected = {{{1, 0, 0, 1}, {0, -1, 0, 2}, {0, 0, -1, 3}}};
    EXPECT_TRUE(Matrix34::Equals(m, expected));

    const Mtx34 a = {{{0, 0, 0, 0}, {4, 4, 4, 4}, {-8, 8, 0, 2}}};
    const Mtx34 b = {{{4, 8, 12, 16}, {4, 4, 4, 4}, {8, -8, 0, 6}}};
    Mtx34 blend;
    Matrix34::LerpRows(a, b, 0.25f, blend);
    const Mtx34 want = {{{1, 2, 3, 4}, {4, 4, 4, 4}, {-4, 4, 0, 3}}};
    EXPECT_TRUE(Matrix34::Equals(blend, want));
    Matrix34::LerpRows(a, b, 1.0f, blend);
    EXPECT_TRUE(Matrix34::Equals(blend, b));
}

} // namespace
