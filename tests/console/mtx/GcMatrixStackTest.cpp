/*
 * Checks the shared matrix stack behind the Gc functions against matrices built and multiplied
 * with the plain Mtx34 routines. The functions work on one state, read here through GcMatrices(),
 * so what a test leaves there is seen by the next. The tests that change the current matrix, the
 * depth or the viewport height therefore end with them back at their starting values. The field of
 * view stays changed, and ExpectStartingState does not look at it. The Euler conversions take
 * their matrix as an argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "console/mtx/GcMatrixStack.h"
#include "console/mtx/Mtx34.h"
#include "console/mtx/MatrixCompare.h"

namespace {

Mtx34 Identity()
{
    Mtx34 m;
    Mtx34SetIdentity(&m);
    return m;
}

// The library matrices are identity but for a few preset entries: (row, column) by library index.
void ExpectStartingState(const GcMatrixStack& state)
{
    EXPECT_EQ(state.depth, 0);
    EXPECT_EQ(state.viewportHeight, 480.0f);
    // Same compares bits, so a -0.0f where the identity has 0.0f would fail here.
    EXPECT_TRUE(Same(state.current, Identity()));
    Mtx34 expected[GcMatrixStack::kLibraryMatrixCount];
    for (Mtx34& m : expected)
        m = Identity();
    expected[1].m[2][3] = 1.0f;
    expected[2].m[2][3] = 1.0f;
    expected[9].m[2][2] = 0.0f;
    expected[10].m[0][2] = 1.0f;
    for (uint32_t i = 0; i < GcMatrixStack::kLibraryMatrixCount; ++i)
        EXPECT_TRUE(Same(state.library[i], expected[i])) << "library matrix " << i;
}

TEST(GcMatrixStack, StartsAndResetsToIdentityWithTheLibrarysPresetEntries)
{
    ExpectStartingState(GcMatrices());

    // Translate, push, height and library write change different parts of the state, so a reset
    // that misses one is caught.
    GcMtxTranslate(1.0f, 2.0f, 3.0f);
    GcMtxPush();
    GcSetViewportHeight(200.0f);
    GcMatrices().library[4].m[1][1] = 5.0f;
    GcResetMatrices();
    ExpectStartingState(GcMatrices());
}

TEST(GcMatrixStack, PushAndPopSaveTheCurrentMatrixWithinTheStacksBounds)
{
    GcMtxLoad(nullptr);
    GcMtxTranslate(1, 2, 3);
    Mtx34 moved;
    GcMtxGet(&moved);
    GcMtxPush();
    GcMtxScale(2, 2, 2);
    GcMtxPop();
    Mtx34 current;
    GcMtxGet(&current);
    EXPECT_TRUE(Same(current, moved));
    EXPECT_EQ(GcMatrices().depth, 0);

    // Pops of an empty stack and pushes onto a full one are refused instead of reaching outside it.
    GcMtxPop();
    EXPECT_EQ(GcMatrices().depth, 0);
    EXPECT_TRUE(Same(GcMatrices().current, moved));
    // The three pushes beyond kDepth are refused, and the equal number of pops below must end at
    // 0, not at -3.
    for (uint32_t i = 0; i < GcMatrixStack::kDepth + 3; ++i)
        GcMtxPush();
    EXPECT_EQ(GcMatrices().depth, int16_t(GcMatrixStack::kDepth));
    for (uint32_t i = 0; i < GcMatrixStack::kDepth + 3; ++i)
        GcMtxPop();
    EXPECT_EQ(GcMatrices().depth, 0);
    GcMtxLoad(nullptr);
    EXPECT_TRUE(Same(GcMatrices().current, Identity()));
}

TEST(GcMatrixStack, OperationsMultiplyOnTheRight)
{
    GcMtxLoad(nullptr);
    GcMtxTranslate(10, 0, 0);
    GcMtxRotate('z', 0.5f);
    GcMtxScale(2, 3, 4);
    Mtx34 t;
    Mtx34 r;
    Mtx34 s;
    Mtx34MakeTranslation(&t, 10, 0, 0);
    Mtx34MakeAxisRotation(&r, 'z', 0.5f);
    Mtx34MakeScale(&s, 2, 3, 4);
    Mtx34 expected;
    Mtx34Concat(&t, &r, &expected);
    // Grouped as (T * R) * S like the calls above: Same wants equal bits, and another grouping can
    // round differently.
    Mtx34Concat(&expected, &s, &expected);
    EXPECT_TRUE(Same(GcMatrices().current, expected));

    GcMtxLoad(&t);
    GcMtxMultiply(&s);
    Mtx34Concat(&t, &s, &expected);
    EXPECT_TRUE(Same(GcMatrices().current, expected));

    GcMtxLoad(nullptr);
    GcMtxRotateXYZ(0.1f, 0.2f, 0.3f);
    Mtx34 rx;
    Mtx34 ry;
    Mtx34 rz;
    Mtx34MakeAxisRotation(&rx, 'x', 0.1f);
    Mtx34MakeAxisRotation(&ry, 'y', 0.2f);
    Mtx34MakeAxisRotation(&rz, 'z', 0.3f);
    // The combined call equals Rz * Ry * Rx, so a vector is turned about x first and about z last.
    Mtx34Concat(&rz, &ry, &expected);
    Mtx34Concat(&expected, &rx, &expected);
    Mtx34 current;
    GcMtxGet(&current);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(current.m[row][column], expected.m[row][column], 1e-7f);
    }
    GcMtxLoad(nullptr);
}

TEST(GcMatrixStack, FieldOfViewIsClampedAndKeptWithItsTangentAndTheViewportHeightIsKept)
{
    struct Case {
        float asked;
        float kept;
    };
    // Zero and negative angles rise to the lower limit and 4 falls to the upper one. The tangent
    // is that of the whole kept angle, not of its half, so it is negative at 2.7925267.
    const Case cases[] = {{0.0f, 0.008726646f}, {-1.0f, 0.008726646f}, {1.0f, 1.0f}, {4.0f, 2.7925267f}};
    for (const Case& c : cases) {
        GcSetFieldOfView(c.asked);
        EXPECT_EQ(GcMatrices().fieldOfView, c.kept);
        EXPECT_NEAR(GcMatrices().fieldOfViewTangent, std::tan(c.kept), 1e-6f);
    }
    // The height is the first argument less the second: 120 - (-360) = 480.
    GcSetViewportHeight(120.0f, -360.0f);
    EXPECT_EQ(GcMatrices().viewportHeight, 480.0f);
    GcSetViewportHeight(272.0f);
    EXPECT_EQ(GcMatrices().viewportHeight, 272.0f);
    GcSetViewportHeight(480.0f);
}

// Multiplies the axis rotations in the order of the letters, each on the right, so the last letter
// acts on a vector first. A letter other than x or y takes the z angle.
Mtx34 Rotation(const char* order, float x, float y, float z)
{
    Mtx34 m = Identity();
    for (const char* axis = order; *axis != 0; ++axis) {
        Mtx34 r;
        Mtx34MakeAxisRotation(&r, *axis, *axis == 'x' ? x : *axis == 'y' ? y : z);
        Mtx34Concat(&m, &r, &m);
    }
    return m;
}

TEST(GcMatrixStack, EulerAnglesComeBackFromTheirRotations)
{
    struct Case {
        const char* order;
        void (*convert)(const Mtx34*, Vec3*);
    };
    // Each conversion reads the matrix built by the rotations in its name, leftmost outermost.
    const Case cases[] = {{"xyz", GcMtxToEulerXYZ}, {"yxz", GcMtxToEulerYXZ}, {"zxy", GcMtxToEulerZXY},
                          {"zyx", GcMtxToEulerZYX}};
    for (const Case& c : cases) {
        // Three different angles show up a swapped pair. The middle one, 0.3 or -0.5 depending on
        // the order, lies within ±pi/2, where the angles have a single answer.
        Mtx34 m = Rotation(c.order, 0.3f, -0.5f, 1.1f);
        Vec3 angles;
        c.convert(&m, &angles);
        EXPECT_NEAR(angles.x, 0.3f, 1e-5f) << c.order;
        EXPECT_NEAR(angles.y, -0.5f, 1e-5f) << c.order;
        EXPECT_NEAR(angles.z, 1.1f, 1e-5f) << c.order;
    }

    // ZYX takes the middle angle as ±pi/2 at and beyond ±1.
    for (float entry : {-1.0f, -1.5f, 1.0f, 1.5f}) {
        // For a ZYX rotation this entry is minus the sine of the y angle, hence +pi/2 for -1.
        // Rounding can push it past ±1, where an arcsine would give NaN; 1.5 stands for that case.
        Mtx34 m = Identity();
        m.m[2][0] = entry;
        Vec3 angles;
        GcMtxToEulerZYX(&m, &angles);
        EXPECT_EQ(angles.y, entry < 0 ? 1.5707964f : -1.5707964f) << entry;
    }
}

} // namespace
