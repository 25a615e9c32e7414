/*
 * Checks the Mtx34 and Mtx44 routines by building matrices from literal rows or from the builders,
 * sending points through them and comparing with values worked out by hand. Matrices are stored
 * row by row and multiply column vectors, with the translation in column 3; a Mtx34 has an implied
 * fourth row of 0, 0, 0, 1. Comparisons are exact where the inputs were picked to give exact
 * floats, and take a tolerance where sines, roots or divisions round. Several tests pass the same
 * object as input and output, which the routines have to allow.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "console/mtx/Mtx34.h"
#include "console/mtx/MatrixCompare.h"
#include "console/mtx/Mtx44.h"
#include "engine/core/MathWrappers.h"

namespace {

constexpr float kPi = 3.14159265f;

// A zero tolerance selects plain equality, which takes -0 and 0 as equal; Same would tell them
// apart.
void ExpectVec(const Vec3& v, float x, float y, float z, float tolerance = 0.0f)
{
    if (tolerance == 0.0f) {
        EXPECT_EQ(v.x, x);
        EXPECT_EQ(v.y, y);
        EXPECT_EQ(v.z, z);
    } else {
        EXPECT_NEAR(v.x, x, tolerance);
        EXPECT_NEAR(v.y, y, tolerance);
        EXPECT_NEAR(v.z, z, tolerance);
    }
}

// Takes the twelve entries row by row, so the fourth, eighth and twelfth are the translation.
Mtx34 Rows34(const float (&v)[12])
{
    Mtx34 m;
    memcpy(m.m, v, sizeof(v));
    return m;
}

// Bit for bit: the same computation on the same values.
// Equal values (a zero of either sign matches 0).
void ExpectRows(const Mtx34& m, const float (&v)[12])
{
    // The flat index splits into row and column: 7 is row 1, column 3.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m.m[i / 4][i % 4], v[i]) << "entry " << i;
}

TEST(Mtx34, AxisRotationsAreRightHandedAndIgnoreOtherLetters)
{
    struct Case {
        char axis;
        Vec3 in;
        Vec3 out;
    };
    // A quarter turn given as its exact sine and cosine.
    const Case cases[] = {
        {'x', {0, 1, 0}, {0, 0, 1}}, {'X', {0, 0, 1}, {0, -1, 0}}, {'y', {0, 0, 1}, {1, 0, 0}},
        {'Y', {1, 0, 0}, {0, 0, -1}}, {'z', {1, 0, 0}, {0, 1, 0}}, {'Z', {0, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        Mtx34 m;
        // Sine 1 and cosine 0 passed directly keep the results free of rounding, so the comparison
        // can be exact.
        Mtx34MakeAxisRotationTrig(&m, c.axis, 1.0f, 0.0f);
        Vec3 out;
        Mtx34MultVec(&m, &c.in, &out);
        ExpectVec(out, c.out.x, c.out.y, c.out.z);
    }

    Mtx34 m;
    Mtx34MakeAxisRotation(&m, 'y', kPi / 2);
    Vec3 x = {1, 0, 0};
    Vec3 out;
    Mtx34MultVec(&m, &x, &out);
    // The cosine of the float nearest pi/2 is about -4e-8 rather than 0, which the tolerance
    // absorbs. The sine does round to 1, so z is checked exactly below.
    ExpectVec(out, 0, 0, -1, 1e-7f);
    EXPECT_EQ(out.z, -1.0f);

    // Twelve different entries make a stray write visible, including one that would store an
    // identity for the unknown letter.
    Mtx34 before = Rows34({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Mtx34 untouched = before;
    Mtx34MakeAxisRotation(&untouched, 'Q', 1.0f);
    EXPECT_TRUE(Same(untouched, before));
    Mtx44 before44;
    Mtx44SetIdentity(&before44);
    // Without this entry the matrix would be a plain identity, and a builder that wrote an
    // identity for 'Q' would pass unnoticed.
    before44.m[3][0] = 7;
    Mtx44 untouched44 = before44;
    Mtx44MakeAxisRotation(&untouched44, 'Q', 1.0f);
    EXPECT_EQ(memcmp(&untouched44, &before44, sizeof(Mtx44)), 0);
    Mtx44MakeAxisRotationTrig(&untouched44, 'Y', 1.0f, 0.0f); // upper case is lowered first
    EXPECT_EQ(untouched44.m[0][2], 1.0f);
    // The 7 put in the fourth row earlier must be gone: for a known letter the builder fills that
    // row too.
    EXPECT_EQ(untouched44.m[3][0], 0.0f);
    EXPECT_EQ(untouched44.m[3][3], 1.0f);
}

TEST(Mtx34, ConcatAppliesTheRightOperandFirstAndAllowsAliasing)
{
    Mtx34 t;
    Mtx34 s;
    Mtx34MakeTranslation(&t, 1, 2, 3);
    Mtx34MakeScale(&s, 2, 4, 8);
    Mtx34 ts;
    Mtx34Concat(&t, &s, &ts);
    Vec3 p = {1, 1, 1};
    Vec3 out;
    Mtx34MultVec(&ts, &p, &out);
    // The point goes to (2, 4, 8) and then to (3, 6, 11). The other order would give (4, 12, 32).
    ExpectVec(out, 3, 6, 11); // scaled, then moved

    const Mtx34 a = Rows34({1, 2, 3, 4, -5, 6, 7, 8, 9, 10, -11, 12});
    const Mtx34 b = Rows34({0.5f, 1, -2, 3, 4, 0.25f, 6, -7, 8, 9, 1.5f, 11});
    // The product into a separate matrix is the reference. Writing straight into an operand would
    // overwrite entries that later sums still read, so both aliased calls must match it bit for
    // bit.
    Mtx34 separate;
    Mtx34Concat(&a, &b, &separate);
    Mtx34 intoA = a;
    Mtx34Concat(&intoA, &b, &intoA);
    Mtx34 intoB = b;
    Mtx34Concat(&a, &intoB, &intoB);
    EXPECT_TRUE(Same(intoA, separate));
    EXPECT_TRUE(Same(intoB, separate));
    // Row 0 of a times the translation of b, plus a's own translation: 3 - 14 + 33 + 4 = 26.
    EXPECT_EQ(separate.m[0][3], 1 * 3 + 2 * -7 + 3 * 11 + 4.0f);
}

TEST(Mtx34, InverseOfARotationIsItsTransposeWithTheTranslationTurnedBack)
{
    // A quarter turn about z, then a move.
    const Mtx34 m = Rows34({0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7});
    Mtx34 inverse;
    ASSERT_EQ(Mtx34Inverse(&m, &inverse), 1u);
    Mtx34 transposed;
    Mtx34Transpose(&m, &transposed);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(inverse.m[r][c], transposed.m[r][c]);
    }
    // The inverse translation is minus the transposed rotation times (5, 6, 7): that product is
    // (6, -5, 7), which negated gives (-6, 5, -7).
    EXPECT_EQ(inverse.m[0][3], -6.0f);
    EXPECT_EQ(inverse.m[1][3], 5.0f);
    EXPECT_EQ(inverse.m[2][3], -7.0f);
    Vec3 p = {1, 2, 3};
    Vec3 there;
    Vec3 back;
    Mtx34MultVec(&m, &p, &there);
    Mtx34MultVec(&inverse, &there, &back);
    // The point travels (1, 2, 3) to (3, 7, 10) and back.
    ExpectVec(back, 1, 2, 3);

    Mtx34 normals;
    // The translation of 9s must not reach the result: this matrix is for directions, and its
    // fourth column comes out as 0.
    const Mtx34 scale = Rows34({2, 0, 0, 9, 0, 4, 0, 9, 0, 0, 8, 9});
    ASSERT_EQ(Mtx34InverseTranspose(&scale, &normals), 1u);
    ExpectRows(normals, {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0});
    Mtx34 skew = Rows34({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
    ASSERT_EQ(Mtx34InverseTranspose(&skew, &normals), 1u);
    EXPECT_EQ(normals.m[1][0], -2.0f); // the inverse's (0, 1) entry, transposed
}

TEST(Mtx34, SingularMatricesLeaveTheOutputUntouched)
{
    // Row 1 is zero in its first three columns, so the 3x3 determinant is 0. Its translation of 5
    // must not make the matrix count as invertible.
    const Mtx34 zeroRow = Rows34({1, 2, 3, 4, 0, 0, 0, 5, 7, 8, 9, 6});
    const Mtx34 sentinel = Rows34({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    Mtx34 out = sentinel;
    // A return of 0 promises an untouched output, so the routine has to find the matrix singular
    // before it writes the first entry.
    EXPECT_EQ(Mtx34Inverse(&zeroRow, &out), 0u);
    EXPECT_TRUE(Same(out, sentinel));
    EXPECT_EQ(Mtx34InverseTranspose(&zeroRow, &out), 0u);
    EXPECT_TRUE(Same(out, sentinel));

    Mtx44 first;
    Mtx44SetIdentity(&first);
    // With the whole first column zero, no row swap can supply a pivot.
    for (auto& row : first.m)
        row[0] = 0.0f;
    Mtx44 out44;
    memset(&out44, 0x5A, sizeof(out44));
    Mtx44 before = out44;
    EXPECT_EQ(Mtx44Inverse(&first, &out44), 0u);
    EXPECT_EQ(memcmp(&out44, &before, sizeof(Mtx44)), 0);
}

TEST(Mtx34, ScaleAndTranslationAppliedAfterTheMatrix)
{
    const Mtx34 m = Rows34({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Mtx34 scaled;
    // The scale multiplies on the left, so it works on whole rows with the translation included:
    // row 1 turns from 5, 6, 7, 8 into 15, 18, 21, 24.
    Mtx34ScaleApply(&m, &scaled, 2, 3, 4);
    Mtx34 s;
    Mtx34MakeScale(&s, 2, 3, 4);
    Mtx34 expected;
    Mtx34Concat(&s, &m, &expected);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(scaled.m[r][c], expected.m[r][c]);
    }
    Mtx34 moved = m;
    // Moving after the matrix adds to column 3 alone: 4 + 1, 8 + 2 and 12 + 3. The 11 checked last
    // shows that the rest stays.
    Mtx34TransApply(&moved, &moved, 1, 2, 3);
    EXPECT_EQ(moved.m[0][3], 5.0f);
    EXPECT_EQ(moved.m[1][3], 10.0f);
    EXPECT_EQ(moved.m[2][3], 15.0f);
    EXPECT_EQ(moved.m[2][2], 11.0f);
}

TEST(Mtx34, VectorProductsReadEachVectorBeforeWritingIt)
{
    // Maps (x, y, z) to (5 - y, 6 + x, 7 + 2z). Because x and y trade places, a routine that
    // stored the new x before reading the old one would get y wrong when run in place.
    const Mtx34 m = Rows34({0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 2, 7});
    Vec3 v[4] = {{1, 2, 3}, {-1, 0, 1}, {0, 0, 0}, {2, 2, 2}};
    Vec3 copy[4];
    memcpy(copy, v, sizeof(v));
    Mtx34MultVecArray(&m, v, v, 4);
    ExpectVec(v[0], 3, 7, 13);
    ExpectVec(v[2], 5, 6, 7);
    // The SR forms leave the translation out, so (1, 2, 3) gives (-2, 1, 6) instead of (3, 7, 13).
    // This one takes no count and handles four vectors.
    Mtx34MultVecSR4(&m, copy, copy);
    ExpectVec(copy[0], -2, 1, 6);
    ExpectVec(copy[3], -2, 2, 4);
    Vec3 single = {1, 2, 3};
    Mtx34MultVecSR(&m, &single, &single);
    ExpectVec(single, -2, 1, 6);
}

TEST(Mtx34, RotationBuildersAgree)
{
    Vec3 axis = {0, 0, 3}; // not normalised
    Mtx34 aboutVector;
    Mtx34MakeRotationAboutVector(&aboutVector, &axis, 0.7f);
    Mtx34 aboutZ;
    Mtx34MakeAxisRotation(&aboutZ, 'z', 0.7f);
    // A turn of 0.7 is stored with half the angle, 0.35. The factor 2 must cancel out, so the
    // conversion has to allow for the quaternion's length.
    Quat q = {0, 0, 2 * SinF(0.35f), 2 * CosF(0.35f)}; // not unit
    Mtx34 fromQuat;
    Mtx34FromQuaternion(&fromQuat, &q);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(aboutVector.m[r][c], aboutZ.m[r][c], 1e-6f);
            EXPECT_NEAR(fromQuat.m[r][c], aboutZ.m[r][c], 1e-6f);
        }
    }
    // Here the numbers are exact: the squared length is 4 and the first entry is 1 - 2 * (2 * 2) /
    // 4 = -1, so no tolerance is needed.
    Quat half = {0, 0, 2, 0}; // a half turn about z, length 2
    Mtx34FromQuaternion(&fromQuat, &half);
    ExpectRows(fromQuat, {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0});
}

TEST(Mtx34, LookAtPutsTheCameraAtTheOriginLookingDownMinusZ)
{
    Vec3 position = {1, 2, 7};
    Vec3 up = {0, 1, 0};
    Vec3 target = {1, 2, 2};
    Mtx34 view;
    // The up vector comes before the target in the arguments. The camera looks straight along -z,
    // so the view is a plain move by (-1, -2, -7) and the target, 5 away, lands at z = -5.
    Mtx34MakeLookAt(&view, &position, &up, &target);
    Vec3 out;
    Mtx34MultVec(&view, &position, &out);
    ExpectVec(out, 0, 0, 0);
    Mtx34MultVec(&view, &target, &out);
    ExpectVec(out, 0, 0, -5);
    Vec3 above = {1, 3, 2};
    Mtx34MultVec(&view, &above, &out);
    ExpectVec(out, 0, 1, -5);
}

TEST(Mtx34, ReflectMirrorsAboutThePlane)
{
    Vec3 point = {0, 2, 0};
    Vec3 normal = {0, 1, 0};
    Mtx34 mirror;
    // The plane is y = 2, so y becomes 2 * 2 - y: 5 goes to -1, while x and z stay.
    Mtx34MakeReflect(&mirror, &point, &normal);
    Vec3 p = {3, 5, 1};
    Vec3 out;
    Mtx34MultVec(&mirror, &p, &out);
    ExpectVec(out, 3, -1, 1);
}

TEST(Mtx34, LightProjectionsMapTheViewToTextureCoordinates)
{
    // Frustum -1..1 at near 1, halved and moved into 0..1: every point on a ray from the light maps alike.
    Mtx34 frustum;
    // The negative t scale turns the picture over, so the top edge maps to t = 0 and the bottom
    // edge to t = 1.
    Mtx34MakeLightFrustum(&frustum, 1, -1, -1, 1, 1, 0.5f, -0.5f, 0.5f, 0.5f);
    struct Case {
        Vec3 p;
        float s;
        float t;
    };
    const Case frustumCases[] = {{{1, 1, -1}, 1, 0}, {{-2, -2, -2}, 0, 1}, {{0, 0, -4}, 0.5f, 0.5f}};
    for (const Case& c : frustumCases) {
        Vec3 out;
        Mtx34MultVec(&frustum, &c.p, &out);
        // The matrix has three rows, so the divisor comes out as z, equal to the distance in front
        // of the light. For (-2, -2, -2) the output is (0, 2, 2), which gives s = 0 and t = 1.
        EXPECT_EQ(out.x / out.z, c.s);
        EXPECT_EQ(out.y / out.z, c.t);
    }

    Mtx34 ortho;
    Mtx34MakeLightOrtho(&ortho, 1, -1, -1, 1, 0.5f, -0.5f, 0.5f, 0.5f);
    Vec3 corner = {1, 1, -9};
    Vec3 out;
    Mtx34MultVec(&ortho, &corner, &out);
    // A parallel projection needs no divide: the third output is 1 although the point lies at z =
    // -9.
    ExpectVec(out, 1, 0, 1);

    Mtx34 perspective;
    // The angle is in degrees. With a positive t scale the top edge maps to 1 here, unlike in the
    // two cases above.
    Mtx34MakeLightPerspective(&perspective, 90.0f, 2.0f, 0.5f, 0.5f, 0.5f, 0.5f);
    Vec3 edge = {2, 1, -1}; // the right and top edges of a 90-degree view, twice as wide as high
    Mtx34MultVec(&perspective, &edge, &out);
    EXPECT_NEAR(out.x / out.z, 1.0f, 1e-6f);
    EXPECT_NEAR(out.y / out.z, 1.0f, 1e-6f);
}

TEST(Mtx44, ProjectionsPutNearAtMinusOneAndFarAtZero)
{
    Mtx44 ortho;
    Mtx44 perspective;
    Mtx44 frustum;
    Mtx44MakeOrtho(&ortho, 1, -1, -1, 1, 1, 101);
    Mtx44MakePerspective(&perspective, 90.0f, 1.0f, 1, 101);
    Mtx44MakeFrustum(&frustum, 1, -1, -1, 1, 1, 101);
    // The view looks down -z, so near 1 and far 101 lie at z = -1 and z = -101, and all three
    // builders must agree on the depth range.
    for (const Mtx44* m : {&ortho, &perspective, &frustum}) {
        Vec3 nearPoint = {0, 0, -1};
        Vec3 farPoint = {0, 0, -101};
        Vec3 out;
        Mtx44MultVec(m, &nearPoint, &out);
        EXPECT_EQ(out.z, -1.0f);
        Mtx44MultVec(m, &farPoint, &out);
        EXPECT_EQ(out.z, 0.0f);
    }
    // The frustum's corner at the near plane lands on the corner of clip space.
    Vec3 corner = {1, -1, -1};
    Vec3 out;
    Mtx44MultVec(&frustum, &corner, &out);
    ExpectVec(out, 1, -1, -1);
    // The near corner times 101 lies on the same ray at the far plane. The division by w = 101
    // brings it back to the same x and y, with depth 0.
    Vec3 cornerFar = {101, -101, -101};
    Mtx44MultVecArray(&frustum, &cornerFar, &out, 1);
    ExpectVec(out, 1, -1, 0);
}

TEST(Mtx44, InverseSwapsPivotRowsAndConcatUndoesIt)
{
    Mtx44 m;
    // The top left entry is 0, so the elimination must swap in row 1 before it can divide. The
    // rows say x' = y + 3w and y' = 2x, whose inverse is x = y' / 2 and y = x' - 3w.
    const float rows[16] = {0, 1, 0, 3, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    memcpy(m.m, rows, sizeof(rows));
    Mtx44 inverse;
    ASSERT_EQ(Mtx44Inverse(&m, &inverse), 1u);
    const float expected[16] = {0, 0.5f, 0, 0, 1, 0, 0, -3, 0, 0, 0.25f, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(inverse.m[i / 4][i % 4], expected[i]) << i;
    Mtx44 product;
    Mtx44Concat(&m, &inverse, &product);
    Mtx44 identity;
    Mtx44SetIdentity(&identity);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(product.m[i / 4][i % 4], identity.m[i / 4][i % 4]) << i;

    Mtx44 general;
    const float values[16] = {2, -1, 0.5f, 3, 1, 4, -2, 0, 0, 1, 3, -1, 0.5f, 0, 1, 2};
    memcpy(general.m, values, sizeof(values));
    ASSERT_EQ(Mtx44Inverse(&general, &inverse), 1u);
    // Multiplied with the inverse on the left this time; the values no longer divide evenly, hence
    // the tolerance.
    Mtx44Concat(&inverse, &general, &product);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i / 4][i % 4], identity.m[i / 4][i % 4], 1e-5f) << i;

    Mtx44 transposed = general;
    // In place, each pair across the diagonal has to be swapped, not copied over.
    Mtx44Transpose(&transposed, &transposed);
    EXPECT_EQ(transposed.m[0][1], 1.0f);
    EXPECT_EQ(transposed.m[3][0], 3.0f);
}

TEST(Mtx44, BuildersKeepTheFourthRow)
{
    Mtx44 m;
    Mtx44MakeTranslation(&m, 1, 2, 3);
    Mtx44ScaleApply(&m, &m, 2, 2, 2);
    Mtx44TransApply(&m, &m, 1, 1, 1);
    Vec3 p = {1, 1, 1};
    Vec3 out;
    Mtx44MultVec(&m, &p, &out);
    // (1, 1, 1) moves to (2, 3, 4), doubles to (4, 6, 8) and moves again to (5, 7, 9). The SR
    // product below keeps just the doubling.
    ExpectVec(out, 5, 7, 9);
    Mtx44MultVecSR(&m, &p, &out);
    ExpectVec(out, 2, 2, 2);
    Mtx44MakeScale(&m, 1, 2, 3);
    Mtx44MultVecArraySR(&m, &p, &out, 1);
    ExpectVec(out, 1, 2, 3);
    Vec3 axis = {1, 0, 0};
    Mtx44MakeRotationAboutVector(&m, &axis, 0.5f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[0][0], 1.0f);
    Mtx44 copy;
    Mtx44Copy(&m, &copy);
    EXPECT_EQ(memcmp(&copy, &m, sizeof(m)), 0);
}

} // namespace
