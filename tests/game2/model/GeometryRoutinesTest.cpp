/*
 * Checks the vector, sphere, box, triangle and segment helpers, and the sine table that RotateY
 * can read in place of the exact functions. The shapes are small enough to work out on paper: a
 * sphere of radius 2 on the z axis and a right triangle lying in the plane y = 0. Triangles carry
 * their normal with them. Triangle3 fills it through TriangleNormal for the tests that only read
 * the triangle, while RayTriangle is given one without a normal and stores it itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/SineTable.h"

namespace {

using namespace Geometry;

// Compares component by component. A tolerance of 0 demands equal values, which suits small whole
// numbers that floats hold exactly.
void ExpectVec3(const Vec3& v, const Vec3& want, float tolerance, const char* what = "")
{
    EXPECT_NEAR(v.x, want.x, tolerance) << what;
    EXPECT_NEAR(v.y, want.y, tolerance) << what;
    EXPECT_NEAR(v.z, want.z, tolerance) << what;
}

// The normal starts out zeroed and is filled by TriangleNormal, which leaves it unnormalised. Its
// direction follows the order of the corners, so swapping two of them turns the face over.
TriangleWithNormal Triangle3(const Vec3& a, const Vec3& b, const Vec3& c)
{
    TriangleWithNormal t = {{a, b, c}, {}};
    TriangleNormal(t);
    return t;
}

// The floor triangle (0,0,0), (0,0,4), (4,0,0), facing up.
TriangleWithNormal Floor()
{
    return Triangle3({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, {4.0f, 0.0f, 0.0f});
}

// A turn is 4096 steps and the table runs on for another 1024, up to index 5119. With that extra
// quarter, a cosine can be read as the sine 1024 entries later without wrapping.
TEST(SineTable, HoldsATurnAndAQuarterStepByStep)
{
    const SineTable& table = GeometrySineTable();
    EXPECT_EQ(table.entries[0], 0.0f);
    EXPECT_EQ(table.entries[1024], 1.0f);
    EXPECT_EQ(table.Sin(kHalfPi), 1.0f);
    EXPECT_EQ(table.Cos(0.0f), 1.0f);
    EXPECT_NEAR(table.entries[5119], std::sin(2.0 * M_PI * 5119 / 4096), 1e-6);
    for (int i = 0; i < SineTable::kEntries; i += 37)
        ASSERT_NEAR(table.entries[i], std::sin(2.0 * M_PI * i / 4096), 1e-6) << i;

    // Steps truncate toward zero and wrap into one turn; a negative angle reads from the end.
    struct Case {
        float angle;
        int32_t step;
    };
    // One step is 2pi / 4096, about 0.001534, so 0.0015 stays in step 0 and 0.0016 reaches step 1.
    // Step -1 wraps to 4095 and -1024 to 3072. Angles too large to convert and NaN must still give
    // a valid index, here 0.
    const Case cases[] = {
        {0.0f, 0},     {0.0015f, 0},      {0.0016f, 1},   {kTwoPi + 0.0016f, 1},
        {-0.0016f, 4095}, {-kHalfPi, 3072}, {1e20f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SineTable::Step(c.angle), c.step) << c.angle;
    EXPECT_EQ(table.Sin(-kHalfPi), -1.0f);

    // A table of our own fills the same way.
    static SineTable own;
    // A table declared directly has to be filled by Init before it is read; the one from
    // GeometrySineTable is usable as returned.
    EXPECT_TRUE(own.Init());
    EXPECT_EQ(own.entries[777], table.entries[777]);
}

TEST(GeometryRoutines, VectorArithmeticWithItsOwnArgumentOrders)
{
    const Vec3 x = {1.0f, 0.0f, 0.0f};
    const Vec3 y = {0.0f, 1.0f, 0.0f};
    Vec3 out;
    // The operands are taken in reverse: x and y give -z where the usual cross product gives +z.
    // Subtract is reversed as well, so swapping arguments at a call flips the sign of the result.
    Cross(x, y, out);
    ExpectVec3(out, {0.0f, 0.0f, -1.0f}, 0.0f, "b x a");
    Subtract({1.0f, 2.0f, 3.0f}, {5.0f, 5.0f, 5.0f}, out);
    ExpectVec3(out, {4.0f, 3.0f, 2.0f}, 0.0f, "b - a");
    Add({1.0f, 2.0f, 3.0f}, {5.0f, 5.0f, 5.0f}, out);
    ExpectVec3(out, {6.0f, 7.0f, 8.0f}, 0.0f);
    Scale({1.0f, -2.0f, 3.0f}, out, 2.0f);
    ExpectVec3(out, {2.0f, -4.0f, 6.0f}, 0.0f);
    EXPECT_EQ(Dot({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}), 32.0f);
    EXPECT_EQ(Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 5.0f);
    EXPECT_EQ(Length({0.0f, 3.0f, 4.0f}), 5.0f);
    Vec3 v = {0.0f, 3.0f, 4.0f};
    Normalize(v);
    ExpectVec3(v, {0.0f, 0.6f, 0.8f}, 0.0f);

    // A quarter turn about Y takes +Z to +X; the table and the exact sine agree there, y is not written.
    for (const bool exact : {true, false}) {
        // The 9s mark components that are not written; y must still be 9 afterwards, although the
        // input has 5 there.
        out = {9.0f, 9.0f, 9.0f};
        RotateY({0.0f, 5.0f, 1.0f}, out, kHalfPi, exact);
        ExpectVec3(out, {1.0f, 9.0f, 0.0f}, 1e-6f, exact ? "exact" : "table");
    }
    // Off the table's steps the two differ.
    Vec3 exact;
    Vec3 table;
    // 0.0012 is less than one table step, so the table reads the sine of 0 while the exact path
    // returns about 0.0012.
    RotateY({0.0f, 0.0f, 1.0f}, exact, 0.0012f, true);
    RotateY({0.0f, 0.0f, 1.0f}, table, 0.0012f, false);
    EXPECT_NEAR(exact.x, 0.0012f, 1e-6f);
    EXPECT_EQ(table.x, 0.0f);
}

TEST(GeometryRoutines, VectorToAnglesMeasuresAboutEachAxis)
{
    struct Case {
        Vec3 v;
        Vec3 angles;
    };
    // Angles run from 0 up to a full turn instead of going negative: -x gives 3pi/2 where +x gives
    // pi/2, and (0, 1, 1) gives 7pi/4 about x. The zero vector has no direction and yields zeros,
    // not NaN.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {0.0f, kHalfPi, kHalfPi}},
        {{-1.0f, 0.0f, 0.0f}, {0.0f, kHalfPi + kPi, kHalfPi + kPi}},
        {{0.0f, 1.0f, 1.0f}, {kPi / 4.0f * 3.0f + kPi, 0.0f, 0.0f}},
        {{0.0f, -1.0f, 1.0f}, {kPi / 4.0f, 0.0f, kPi}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vec3 out;
        VectorToAngles(c.v, out);
        ExpectVec3(out, c.angles, 1e-5f);
    }
}

TEST(GeometryRoutines, RaysAndSegmentsAgainstSpheres)
{
    const Sphere sphere = {{0.0f, 0.0f, 10.0f}, 2.0f};
    float t = -1.0f;
    Vec3 point = {};
    ASSERT_TRUE(RaySphere({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, sphere, &t, &point));
    EXPECT_FLOAT_EQ(t, 8.0f);
    ExpectVec3(point, {0.0f, 0.0f, 8.0f}, 1e-6f);
    // From inside: distance 0 at the start.
    ASSERT_TRUE(RaySphere({{0.0f, 1.0f, 9.0f}, {1.0f, 0.0f, 0.0f}}, sphere, &t, &point));
    // The start is sqrt(2) from the centre, less than the radius of 2, so the start itself is
    // reported as the hit.
    EXPECT_EQ(t, 0.0f);
    ExpectVec3(point, {0.0f, 1.0f, 9.0f}, 0.0f);
    EXPECT_FALSE(RaySphere({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}, sphere, nullptr, nullptr)) << "away";
    EXPECT_FALSE(RaySphere({{0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, sphere, nullptr, nullptr)) << "beside";

    EXPECT_TRUE(SegmentSphere({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f}}, sphere, &point)) << "ends on it";
    // Cleared so that the check below can't pass on the point left by the previous call.
    point = {};
    EXPECT_FALSE(SegmentSphere({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 7.0f}}, sphere, &point)) << "ends before it";
    ExpectVec3(point, {0.0f, 0.0f, 8.0f}, 1e-6f, "the entry is still written");
    // The point lies inside the sphere, 1 from its centre, yet a segment without length is
    // rejected.
    EXPECT_FALSE(SegmentSphere({{0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, 9.0f}}, sphere, nullptr)) << "no length";

    EXPECT_TRUE(SpheresOverlap(sphere, {{0.0f, 0.0f, 14.9f}, 3.0f}));
    EXPECT_FALSE(SpheresOverlap(sphere, {{0.0f, 0.0f, 15.0f}, 3.0f})) << "touching is not overlapping";
}

TEST(GeometryRoutines, PointsInPrismsAndBoxes)
{
    const TriangleWithNormal floor = Floor();
    // The length of 16 is twice the triangle's area: legs of 4 and 4.
    ExpectVec3(floor.normal, {0.0f, 16.0f, 0.0f}, 0.0f);
    struct Case {
        Vec3 p;
        bool inside;
    };
    const Case cases[] = {
        {{1.0f, -30.0f, 1.0f}, true}, // any height
        {{2.0f, 0.0f, 2.0f}, true},   // on the long edge
        {{0.0f, 5.0f, 2.0f}, true},   // on a short edge
        {{0.0f, 0.0f, 0.0f}, true},   // a corner
        {{3.0f, 0.0f, 3.0f}, false},
        {{-0.1f, 0.0f, 1.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInTrianglePrism(c.p, floor), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;

    // Each axis is sorted on its own, giving x 0 to 1, y 0 to 2 and z 3 to 5. Limits are
    // inclusive: this point lies on three faces at once.
    EXPECT_TRUE(PointInBox({1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 5.0f}, {1.0f, 0.0f, 3.0f})) << "either order";
    EXPECT_FALSE(PointInBox({1.0f, 2.0f, 2.9f}, {0.0f, 2.0f, 5.0f}, {1.0f, 0.0f, 3.0f}));
    EXPECT_FALSE(PointInBox({1.1f, 1.0f, 4.0f}, {0.0f, 2.0f, 5.0f}, {1.0f, 0.0f, 3.0f}));
}

TEST(GeometryRoutines, RaysAndSegmentsAgainstTriangles)
{
    TriangleWithNormal floor = {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, {4.0f, 0.0f, 0.0f}}, {}};
    Vec3 point = {};
    // From above, downward: a hit, and the normal is stored.
    ASSERT_TRUE(RayTriangle({{1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}}, floor, &point));
    ExpectVec3(point, {1.0f, 0.0f, 1.0f}, 1e-6f);
    ExpectVec3(floor.normal, {0.0f, 16.0f, 0.0f}, 0.0f);
    // Falling 2 at 0.8 per unit takes a distance of 2.5, which moves x by 1.5. The hit lies on the
    // edge z = 0, and edges count.
    ASSERT_TRUE(RayTriangle({{0.0f, 2.0f, 0.0f}, {0.6f, -0.8f, 0.0f}}, floor, &point)) << "slanted";
    ExpectVec3(point, {1.5f, 0.0f, 0.0f}, 1e-6f);
    // From below, or edge-on, or beside it: no hit.
    EXPECT_FALSE(RayTriangle({{1.0f, -5.0f, 1.0f}, {0.0f, 1.0f, 0.0f}}, floor, nullptr));
    EXPECT_FALSE(RayTriangle({{-1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}}, floor, nullptr));
    EXPECT_FALSE(RayTriangle({{3.0f, 5.0f, 3.0f}, {0.0f, -1.0f, 0.0f}}, floor, nullptr));

    // Segments: the crossing must lie between the ends and over the triangle; both faces count.
    floor = Floor();
    // The ends are 1 above and 1 below the plane, so the crossing is halfway and z is 1.5.
    EXPECT_TRUE(SegmentTriangle({{1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 2.0f}}, floor, &point));
    ExpectVec3(point, {1.0f, 0.0f, 1.5f}, 1e-6f);
    EXPECT_TRUE(SegmentTriangle({{1.0f, -1.0f, 1.0f}, {1.0f, 3.0f, 1.0f}}, floor, nullptr)) << "from below";
    EXPECT_FALSE(SegmentTriangle({{1.0f, 3.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}, floor, nullptr)) << "stops short";
    EXPECT_FALSE(SegmentTriangle({{3.0f, 1.0f, 3.0f}, {3.0f, -1.0f, 3.0f}}, floor, nullptr)) << "beside";
    EXPECT_FALSE(SegmentTriangle({{0.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f}}, floor, nullptr)) << "parallel";
}

TEST(GeometryRoutines, SquaredDistancesBetweenSegmentsAndTriangles)
{
    struct Case {
        const char* what;
        Segment a, b;
        float distance2;
    };
    // Distances are squared: the end-to-end pair is 3 and 4 apart, giving 25. The rows with
    // coinciding or nearly coinciding ends need separate handling, since projecting onto a segment
    // divides by its squared length.
    const Case cases[] = {
        {"parallel, one apart", {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, 1.0f},
        {"parallel, overlapping a little", {{0, 0, 0}, {1, 0, 0}}, {{0.5f, 0, 2}, {3, 0, 2}}, 4.0f},
        {"crossing", {{-1, 0, 0}, {1, 0, 0}}, {{0, -1, 0}, {0, 1, 0}}, 0.0f},
        {"skew", {{-1, 0, 0}, {1, 0, 0}}, {{0, -1, 3}, {0, 1, 3}}, 9.0f},
        {"end to end", {{0, 0, 0}, {1, 0, 0}}, {{4, 4, 0}, {9, 9, 0}}, 25.0f},
        {"a point and a segment", {{2, 2, 0}, {2, 2, 0}}, {{0, 0, 0}, {4, 0, 0}}, 4.0f},
        {"two points", {{0, 0, 0}, {0.0001f, 0, 0}}, {{0, 3, 4}, {0, 3, 4}}, 25.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SegmentSegmentDistance2(c.a, c.b), c.distance2, 1e-5f) << c.what;
        EXPECT_NEAR(SegmentSegmentDistance2(c.b, c.a), c.distance2, 1e-5f) << c.what << ", swapped";
    }

    const TriangleWithNormal floor = Floor();
    // Only the first segment of each row is used; the second stays empty because the triangle
    // takes its place.
    const Case toFloor[] = {
        {"hanging over it", {{1, 2, 1}, {1, 5, 1}}, {}, 4.0f},
        {"beside an edge", {{-3, 0, 1}, {-3, 0, 3}}, {}, 9.0f},
        {"lying over it", {{0.5f, 1, 0.5f}, {1, 1, 1}}, {}, 1.0f},
        {"over one end only", {{1, -2, 1}, {9, -2, 1}}, {}, 4.0f},
        // The ends are 1 and 3 from the plane, but the segment passes through the triangle.
        {"through it", {{1, 1, 1}, {1, -3, 1}}, {}, 0.0f},
    };
    for (const Case& c : toFloor)
        EXPECT_NEAR(SegmentTriangleDistance2(c.a, floor), c.distance2, 1e-5f) << c.what;
}

TEST(GeometryRoutines, OffsetAlongAPlaneNormal)
{
    const Plane plane = {{0.0f, 1.0f, 0.0f}, 2.0f};
    Vec3 out = {};
    // The point is 5 - 2 = 3 above the plane and moves a further 3 along the normal, to 8, instead
    // of being dropped onto the plane. A point on the plane therefore stays put.
    const Vec3 result = OffsetAlongPlaneNormal({1.0f, 5.0f, 1.0f}, plane, &out);
    ExpectVec3(out, {1.0f, 8.0f, 1.0f}, 0.0f);
    ExpectVec3(result, out, 0.0f);
    ExpectVec3(OffsetAlongPlaneNormal({1.0f, 2.0f, 1.0f}, plane, nullptr), {1.0f, 2.0f, 1.0f}, 0.0f);
}

} // namespace
