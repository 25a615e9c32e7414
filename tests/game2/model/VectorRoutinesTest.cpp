/*
 * Checks interpolation, distance scaling, rotation keys, a ray and triangle test and rounding,
 * mostly through tables of named cases. The cases gather around the places where such routines
 * break: the ends of a blend, zero lengths and durations, opposite quaternions, an arc sine near 1
 * and rays starting on or behind a face. Exact comparison is kept for results that must be copied
 * unchanged, and tolerances are used where arithmetic or trigonometry rounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game2/model/VectorRoutines.h"

namespace {

// Compares by value with no tolerance. As == does, it takes -0 and 0 as equal, and a NaN matches
// nothing.
bool SameBits(const Vec4& a, const Vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The rotation by angle about a unit axis.
Quat AxisAngle(float x, float y, float z, float angle)
{
    // A quaternion holds half the angle; with a unit axis the result has unit length too.
    const float s = std::sin(angle * 0.5f);
    return {x * s, y * s, z * s, std::cos(angle * 0.5f)};
}

TEST(VectorRoutines, ClampedLerpIsExactAtAndBeyondItsEnds)
{
    // These fractions have no exact float form, so a + 1 * (b - a) could miss b by a rounding
    // step. The clamped ends must therefore return a or b themselves.
    const Vec4 a = {0.1f, 0.2f, 0.3f, 0.4f};
    const Vec4 b = {0.7f, -0.9f, 1.3f, 2.9f};
    Vec4 out;
    for (float t : {0.0f, -0.5f}) {
        ClampedLerp4(out, a, t, b);
        EXPECT_TRUE(SameBits(out, a)) << t;
    }
    for (float t : {1.0f, 1.5f}) {
        ClampedLerp4(out, a, t, b);
        EXPECT_TRUE(SameBits(out, b)) << t;
    }
    ClampedLerp4(out, a, 0.5f, b);
    EXPECT_FLOAT_EQ(out.y, -0.35f);
    EXPECT_FLOAT_EQ(out.w, 1.65f);

    // The plain lerp runs on past its ends.
    Vec4Lerp(out, a, 2.0f, b);
    EXPECT_FLOAT_EQ(out.x, 1.3f);
    EXPECT_FLOAT_EQ(out.w, 5.4f);
}

TEST(VectorRoutines, PointAtDistanceScalesFromTheFrameOrFallsBack)
{
    Matrix44 frame;
    frame.SetIdentity();
    frame.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    const Vec4 fallback = {9.0f, 9.0f, 9.0f, 9.0f};
    Vec4 out;
    // From the frame's row 3 to the point is (3, 4, 0), of length 5; stretched to 10 it doubles to
    // (6, 8, 0) and is added to (1, 2, 3).
    PointAtDistance(out, {4.0f, 6.0f, 3.0f, 1.0f}, frame, fallback, 10.0f);
    EXPECT_FLOAT_EQ(out.x, 7.0f);
    EXPECT_FLOAT_EQ(out.y, 10.0f);
    EXPECT_FLOAT_EQ(out.z, 3.0f);
    EXPECT_FLOAT_EQ(out.w, 1.0f);

    // w does not count in the length, but moves with the rest.
    PointAtDistance(out, {1.0f, 2.0f, 5.0f, 3.0f}, frame, fallback, 4.0f);
    // The offset is 2 in z and 2 in w but its length is 2, so the factor is 4 / 2: z becomes 3 + 4
    // and w becomes 1 + 4.
    EXPECT_FLOAT_EQ(out.z, 7.0f);
    EXPECT_FLOAT_EQ(out.w, 5.0f);

    // The w values differ, 7 against 1, yet the length over x, y and z is 0. There is no direction
    // to scale, so the fallback is copied whole.
    PointAtDistance(out, {1.0f, 2.0f, 3.0f, 7.0f}, frame, fallback, 10.0f);
    EXPECT_TRUE(SameBits(out, fallback)) << "p on the frame's translation";
}

TEST(VectorRoutines, RotationKeyStepGivesTheBlendsAngles)
{
    struct Case {
        const char* what;
        Quat from, to;
        float duration, time;
        Vec3 angles;
    };
    const Quat identity = {0.0f, 0.0f, 0.0f, 1.0f};
    const Quat turnZ = AxisAngle(0.0f, 0.0f, 1.0f, 1.0f);
    // Negating all four components leaves the rotation the same but turns the sign of the dot
    // product, which is what the last two cases need.
    const Quat negatedTurnZ = {-turnZ.x, -turnZ.y, -turnZ.z, -turnZ.w};
    // The blend runs by time / duration, so 1 / 4 of one radian gives 0.25. A zero duration must
    // not be divided by, and at a dot of -1 the plain spherical blend would divide by a sine of
    // zero.
    const Case cases[] = {
        {"a quarter of the way about X", identity, AxisAngle(1.0f, 0.0f, 0.0f, 1.0f), 4.0f, 1.0f, {0.25f, 0.0f, 0.0f}},
        {"no duration: the from rotation", AxisAngle(0.0f, 1.0f, 0.0f, 0.5f), identity, 0.0f, 3.0f, {0.0f, 0.5f, 0.0f}},
        {"a negative dot takes the shorter arc", identity, negatedTurnZ, 2.0f, 1.0f, {0.0f, 0.0f, 0.5f}},
        {"a dot of -1 blends the same rotation", turnZ, negatedTurnZ, 2.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // The angles start at 7, a value no case expects, so a step that wrote nothing would fail.
        RotationTrack track = {c.from, c.to, c.duration, {7.0f, 7.0f, 7.0f}};
        RotationKeyStep(track, c.time);
        EXPECT_NEAR(track.angles.x, c.angles.x, 2e-6f) << c.what;
        EXPECT_NEAR(track.angles.y, c.angles.y, 2e-6f) << c.what;
        EXPECT_NEAR(track.angles.z, c.angles.z, 2e-6f) << c.what;
    }

    // At a quarter turn about Y the sine may round past 1: the angle holds at pi/2 rather than turning into
    // NaN (near 1 the arc sine is steep, hence the wider bound).
    for (float sign : {1.0f, -1.0f}) {
        // At time 0 the blend is the from rotation alone; the two signs try both ends of the arc
        // sine's range.
        RotationTrack track = {AxisAngle(0.0f, sign, 0.0f, 1.5707964f), identity, 1.0f, {}};
        RotationKeyStep(track, 0.0f);
        EXPECT_NEAR(track.angles.y, sign * 1.5707964f, 4e-4f);
    }
}

TEST(VectorRoutines, RayTriangleHitsTheFaceItsNormalShows)
{
    // Normal (c - a) x (b - a) = +Y.
    const Vec3 a = {0.0f, 0.0f, 0.0f}, b = {1.0f, 0.0f, 0.0f}, c = {0.0f, 0.0f, 1.0f};
    struct Case {
        const char* what;
        Vec3 origin, through;
        bool oneSided, hit;
        Vec3 point;
    };
    // The second point only gives the direction; the ray does not stop there. In these cases the
    // direction must run against the normal whether or not the test is one-sided. The flag decides
    // whether the origin must be on the front: without it, a ray from y = -1 heading down still
    // hits the plane at y = 0 behind its start.
    const Case cases[] = {
        {"down through the front", {0.25f, 1.0f, 0.25f}, {0.25f, 0.5f, 0.25f}, true, true, {0.25f, 0.0f, 0.25f}},
        {"the hit lies beyond the through point", {0.25f, 4.0f, 0.25f}, {0.25f, 3.0f, 0.25f}, true, true,
         {0.25f, 0.0f, 0.25f}},
        {"up into the back, one-sided", {0.25f, -1.0f, 0.25f}, {0.25f, 0.0f, 0.25f}, true, false, {}},
        {"up into the back, two-sided", {0.25f, -1.0f, 0.25f}, {0.25f, 0.0f, 0.25f}, false, false, {}},
        {"origin on the plane, one-sided", {0.25f, 0.0f, 0.25f}, {0.25f, -1.0f, 0.25f}, true, true,
         {0.25f, 0.0f, 0.25f}},
        {"origin behind, pointing away, one-sided", {0.25f, -1.0f, 0.25f}, {0.25f, -2.0f, 0.25f}, true, false, {}},
        {"origin behind, pointing away, two-sided", {0.25f, -1.0f, 0.25f}, {0.25f, -2.0f, 0.25f}, false, true,
         {0.25f, 0.0f, 0.25f}},
        {"outside the hypotenuse", {0.6f, 1.0f, 0.6f}, {0.6f, 0.0f, 0.6f}, true, false, {}},
        {"outside edge a-b", {0.5f, 1.0f, -0.1f}, {0.5f, 0.0f, -0.1f}, true, false, {}},
        {"on the corner", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true, true, {0.0f, 0.0f, 0.0f}},
        {"slanted", {0.0f, 2.0f, 0.0f}, {0.1f, 1.0f, 0.1f}, true, true, {0.2f, 0.0f, 0.2f}},
    };
    for (const Case& t : cases) {
        Vec3 point = {-9.0f, -9.0f, -9.0f}, normal = {};
        EXPECT_EQ(RayTriangle(t.origin, t.through, a, b, c, &point, &normal, t.oneSided), t.hit) << t.what;
        // A miss promises nothing here about the point and normal, so they are not looked at.
        if (!t.hit)
            continue;
        EXPECT_NEAR(point.x, t.point.x, 1e-6f) << t.what;
        EXPECT_NEAR(point.y, t.point.y, 1e-6f) << t.what;
        EXPECT_NEAR(point.z, t.point.z, 1e-6f) << t.what;
        EXPECT_EQ(normal.y, 1.0f) << t.what;
        // Both outputs are optional: null pointers must give the same answer as above.
        EXPECT_TRUE(RayTriangle(t.origin, t.through, a, b, c, nullptr, nullptr, t.oneSided)) << t.what;
    }
}

TEST(VectorRoutines, CeilingRoundsUpInDoublePrecision)
{
    EXPECT_EQ(Ceiling(1.2f), 2.0f);
    EXPECT_EQ(Ceiling(-1.7f), -1.0f);
    EXPECT_EQ(Ceiling(3.0f), 3.0f);
    // -0 compares equal to 0, so only the sign bit can show that the result is negative zero.
    EXPECT_TRUE(std::signbit(Ceiling(-0.5f)));
    // This is 2^23 - 0.5, the largest float that still has a fraction; a slip in rounding would
    // show here.
    EXPECT_EQ(Ceiling(8388607.5f), 8388608.0f);
}

} // namespace
