/*
 * Checks the quaternion routines and some Vec3 helpers against values worked out by hand. A Quat
 * holds x, y, z, w with the real part last, and a rotation is stored with the sine and cosine of
 * half its angle, which is why halved angles recur in the expected values. Results come back
 * through an output pointer, which may be one of the inputs in QuatMultiply. Besides ordinary
 * values the tests cover inputs where a plain formula would divide by zero: zero lengths, the
 * identity, opposite directions and half turns.
 */
#include <gtest/gtest.h>

#include "console/mtx/Mtx34.h"
#include "console/mtx/Quaternion.h"
#include "console/mtx/Vector.h"
#include "engine/core/MathWrappers.h"

namespace {

void ExpectQuat(const Quat& q, float x, float y, float z, float w, float tolerance = 0.0f)
{
    if (tolerance == 0.0f) {
        EXPECT_EQ(q.x, x);
        EXPECT_EQ(q.y, y);
        EXPECT_EQ(q.z, z);
        EXPECT_EQ(q.w, w);
    } else {
        EXPECT_NEAR(q.x, x, tolerance);
        EXPECT_NEAR(q.y, y, tolerance);
        EXPECT_NEAR(q.z, z, tolerance);
        EXPECT_NEAR(q.w, w, tolerance);
    }
}

TEST(QuatSlerp, TakesTheShorterArcAndBlendsNearlyEqualQuaternionsLinearly)
{
    const Quat q = {0.6f, 0, 0, 0.8f};
    // The same rotation as q with a dot of -1. Blended as they stand, the two would cancel to 0
    // halfway; one must be negated first, and the result keeps the sign of the first argument.
    const Quat minusQ = {-0.6f, -0.0f, -0.0f, -0.8f};
    Quat out;
    QuatSlerp(&q, &minusQ, 0.5f, &out);
    ExpectQuat(out, 0.6f, 0, 0, 0.8f);

    // Dot 0.999995 is above 0.99999: the weights are 1 - t and t.
    const Quat p = {0, 0, 0, 1};
    // The x entry is chosen to give unit length. The linear blend is not normalised afterwards, so
    // the expected w is simply 0.75 + 0.25 * 0.999995.
    const Quat close = {SqrtF(1.0f - 0.999995f * 0.999995f), 0, 0, 0.999995f};
    QuatSlerp(&p, &close, 0.25f, &out);
    ExpectQuat(out, close.x * 0.25f, 0, 0, 0.75f + close.w * 0.25f);

    // A quarter turn apart: the spherical weights keep the result on the unit sphere.
    const Quat turned = {1, 0, 0, 0};
    QuatSlerp(&p, &turned, 0.5f, &out);
    // The angle between the two is pi/2, so each weight is sin(pi/4) / sin(pi/2) = 0.7071. Linear
    // weights would give 0.5 and a quaternion that is too short.
    ExpectQuat(out, 0.70710678f, 0, 0, 0.70710678f, 1e-6f);
    QuatSlerp(&p, &turned, 0.0f, &out);
    ExpectQuat(out, 0, 0, 0, 1, 1e-7f);
}

TEST(QuaternionFromMtx34, PicksTheLargestDiagonalWhenTheTraceIsNotPositive)
{
    struct Case {
        float diagonal[3];
        Quat q;
    };
    // For the half turns 1 + trace is 0 and so is w, so the formula that divides by w cannot be
    // used. The largest diagonal gives its own component instead: sqrt(1 + 1 + 1 + 1) / 2 = 1.
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0, 1}},     // trace 3
        {{1, -1, -1}, {1, 0, 0, 0}},   // a half turn about x
        {{-1, 1, -1}, {0, 1, 0, 0}},   // about y
        {{-1, -1, 1}, {0, 0, 1, 0}},   // about z: trace -1, component 2
    };
    for (const Case& c : cases) {
        Mtx34 m = {{{c.diagonal[0], 0, 0, 0}, {0, c.diagonal[1], 0, 0}, {0, 0, c.diagonal[2], 0}}};
        Quat q;
        QuaternionFromMtx34(&q, &m);
        ExpectQuat(q, c.q.x, c.q.y, c.q.z, c.q.w);
    }

    // A general rotation comes back as the quaternion it was built from.
    const Quat built = {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f};
    Mtx34 m;
    Mtx34FromQuaternion(&m, &built);
    Quat back;
    QuaternionFromMtx34(&back, &m);
    ExpectQuat(back, built.x, built.y, built.z, built.w, 1e-6f);
    // The trace is 1 + 2 * cos(2.5), about -0.6, so this takes the diagonal path with a w that is
    // not 0.
    Mtx34MakeAxisRotation(&m, 'x', 2.5f); // trace below 0
    QuaternionFromMtx34(&back, &m);
    ExpectQuat(back, SinF(1.25f), 0, 0, CosF(1.25f), 1e-6f);
}

TEST(Quat, NormalizeZeroesTinyQuaternions)
{
    Quat out;
    // Not zero, but short enough for the result to be zeroed rather than scaled up to unit length.
    const Quat tiny = {0.001f, 0, 0, 0}; // squared length 1e-6
    QuatNormalize(&tiny, &out);
    ExpectQuat(out, 0, 0, 0, 0);
    const Quat q = {0, 0, 3, 4};
    QuatNormalize(&q, &out);
    ExpectQuat(out, 0, 0, 0.6f, 0.8f);

    Vec3 zero = {0, 0, 0};
    Vec3 v;
    Vec3NormalizeSafe(&zero, &v);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    Vec3 threeFour = {3, 0, 4};
    Vec3NormalizeSafe(&threeFour, &v);
    EXPECT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.z, 0.8f);
}

TEST(Quat, ProductInverseAndQuotient)
{
    const Quat i = {1, 0, 0, 0};
    const Quat j = {0, 1, 0, 0};
    Quat out;
    QuatMultiply(&i, &j, &out);
    // i * j = k while j * i = -k, which pins down the order of the operands.
    ExpectQuat(out, 0, 0, 1, 0);
    QuatMultiply(&j, &i, &out);
    ExpectQuat(out, 0, 0, -1, 0);

    Quat q = {1, 2, 3, 4};
    Quat inverse;
    QuatInverse(&q, &inverse);
    // The conjugate divided by the squared length, 1 + 4 + 9 + 16 = 30.
    ExpectQuat(inverse, -1 / 30.0f, -2 / 30.0f, -3 / 30.0f, 4 / 30.0f);
    QuatMultiply(&q, &inverse, &q); // aliased output
    ExpectQuat(q, 0, 0, 0, 1, 1e-6f);
    const Quat zero = {0, 0, 0, 0};
    // Zero has no inverse; the result is zero instead of a division by 0.
    QuatInverse(&zero, &inverse);
    ExpectQuat(inverse, 0, 0, 0, 0);

    const Quat a = {0.5f, -0.5f, 0.5f, 0.5f};
    const Quat r = {0, 0.6f, 0, 0.8f};
    Quat p;
    QuatMultiply(&a, &r, &p);
    // The quotient puts the inverse on the left. The two rotations have different axes and do not
    // commute, so p * a⁻¹ would not give r back.
    QuatDivide(&p, &a, &out); // a⁻¹ (a r) = r
    ExpectQuat(out, r.x, r.y, r.z, r.w, 1e-6f);
}

TEST(Quat, ExpAndLogAreInverseForUnitQuaternions)
{
    const Quat v = {0.3f, -0.2f, 0.4f, 0};
    Quat e;
    QuatExp(&v, &e);
    // A quaternion without a real part has an exponential of unit length: w is the cosine of its
    // length, about 0.54, and the vector is scaled by sine over length.
    EXPECT_NEAR(QuatDot(&e, &e), 1.0f, 1e-6f);
    Quat back;
    QuatLogN(&e, &back);
    ExpectQuat(back, v.x, v.y, v.z, 0, 1e-6f);

    const Quat small = {1e-6f, 0, 0, 0};
    QuatExp(&small, &e);
    ExpectQuat(e, 1e-6f, 0, 0, 1); // factor 1 below 1e-5
    const Quat identity = {0, 0, 0, 1};
    // The vector part and the angle are both 0 here, so sine over angle must not be divided out.
    QuatLogN(&identity, &back);
    ExpectQuat(back, 0, 0, 0, 0);
}

TEST(Quat, ComponentWiseHelpers)
{
    const Quat p = {1, 2, 3, 4};
    const Quat q = {0.5f, -1, 2, -2};
    Quat out;
    QuatAdd(&p, &q, &out);
    ExpectQuat(out, 1.5f, 1, 5, 2);
    QuatSubtract(&p, &q, &out);
    ExpectQuat(out, 0.5f, 3, 1, 6);
    // QuatScale and QuatLerp take the output before the number, unlike QuatSlerp.
    QuatScale(&p, &out, 0.5f);
    ExpectQuat(out, 0.5f, 1, 1.5f, 2);
    EXPECT_EQ(QuatDot(&p, &q), 0.5f - 2 + 6 - 8);
    QuatLerp(&p, &q, &out, 0.5f);
    ExpectQuat(out, 0.75f, 0.5f, 2.5f, 1);
    QuatMakeClosest(&q, &p, &out); // dot below 0: negated
    ExpectQuat(out, -0.5f, 1, -2, 2);
    QuatMakeClosest(&p, &p, &out);
    ExpectQuat(out, 1, 2, 3, 4);

    // The axis has length 2 and must be normalised, or the sine part would come out doubled.
    Vec3 axis = {0, 0, 2};
    QuatFromAxisAngle(&out, &axis, 1.0f);
    ExpectQuat(out, 0, 0, SinF(0.5f), CosF(0.5f));
}

TEST(Quat, SquadPassesThroughItsEnds)
{
    const Quat p = {0, 0, 0, 1};
    const Quat q = {0, SinF(0.4f), 0, CosF(0.4f)};
    const Quat r = {0, SinF(0.9f), 0, CosF(0.9f)};
    Quat a;
    Quat b;
    // The control point belongs to the middle key of the three. The first key has no predecessor,
    // so it is passed twice.
    QuatCompA(&p, &p, &q, &a);
    QuatCompA(&p, &q, &r, &b);
    Quat out;
    // At t = 0 and t = 1 the control points carry no weight, so the curve meets its keys whatever
    // a and b are.
    QuatSquad(&p, &a, &b, &q, &out, 0.0f);
    ExpectQuat(out, p.x, p.y, p.z, p.w, 1e-6f);
    QuatSquad(&p, &a, &b, &q, &out, 1.0f);
    ExpectQuat(out, q.x, q.y, q.z, q.w, 1e-6f);
    // Equally spaced rotations about one axis need no correction: the control point is the key itself.
    Quat mid = {0, SinF(0.2f), 0, CosF(0.2f)};
    Quat control;
    Quat end = {0, SinF(0.4f), 0, CosF(0.4f)};
    // The logarithms towards the two neighbours are equal and opposite, so they cancel.
    QuatCompA(&p, &mid, &end, &control);
    ExpectQuat(control, mid.x, mid.y, mid.z, mid.w, 1e-6f);
}

TEST(Vec3, CrossReflectAndHalfAngle)
{
    Vec3 x = {1, 0, 0};
    Vec3 y = {0, 1, 0};
    Vec3 out;
    Vec3Cross(&x, &y, &out);
    EXPECT_EQ(out.z, 1.0f);
    Vec3Subtract(&x, &y, &out);
    EXPECT_EQ(out.y, -1.0f);

    Vec3 incident = {2, -2, 0};
    Vec3 normal = {0, 5, 0};
    // Neither input has unit length. Both are normalised first, so the result is the unit
    // direction (0.707, 0.707, 0), not (2, 2, 0).
    Vec3Reflect(&incident, &normal, &out);
    EXPECT_NEAR(out.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(out.y, 0.70710678f, 1e-6f);
    EXPECT_EQ(out.z, 0.0f);

    // Both directions are negated before they are added, so x and y give the unit vector halfway
    // between -x and -y.
    Vec3HalfAngle(&x, &y, &out);
    EXPECT_NEAR(out.x, -0.70710678f, 1e-6f);
    EXPECT_NEAR(out.y, -0.70710678f, 1e-6f);
    // Lengths 1 and 3 cancel to zero because each vector is normalised before the sum.
    Vec3 minusX = {-3, 0, 0};
    Vec3HalfAngle(&x, &minusX, &out); // opposite directions: the zero sum is given as it is
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
}

} // namespace
