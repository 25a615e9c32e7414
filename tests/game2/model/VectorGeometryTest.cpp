/*
 * Checks plane, triangle, axis, polygon and sphere helpers on Vec4 values picked so that the
 * expected numbers can be worked out by hand. Functions that produce a vector write it through an
 * output argument, while the tests for hits and containment return a bool. Many comparisons use a
 * tolerance of 0, since the inputs are small values that floats hold exactly. Several checks pin
 * what happens to w or to an output on failure, because callers can come to depend on both.
 */
#include <gtest/gtest.h>

#include "game2/model/VectorGeometry.h"
#include "support/game2/MatrixExpect.h"

namespace {

TEST(VectorGeometry, ProjectionsAndReflectionsCarryW)
{
    const Vec4 up = kVec4UnitY;
    Vec4 out;
    ProjectPointOntoPlane(out, {3.0f, 5.0f, -1.0f, 1.0f}, {0.0f, 2.0f, 0.0f, 1.0f}, up);
    EXPECT_TRUE(Vec4Near(out, {3.0f, 2.0f, -1.0f, 1.0f}, 0.0f));
    // The dot product takes x, y and z only: v . n is 5, so w becomes 2 - 5 * 0.5 = -0.5. Counting
    // w would make the dot 6 and leave y at -1.
    RemoveComponent(out, {3.0f, 5.0f, -1.0f, 2.0f}, {0.0f, 1.0f, 0.0f, 0.5f});
    EXPECT_TRUE(Vec4Near(out, {3.0f, 0.0f, -1.0f, -0.5f}, 0.0f)) << "w loses n.w (v . n) too";
    Reflect(out, {1.0f, -2.0f, 0.0f, 0.0f}, up);
    EXPECT_TRUE(Vec4Near(out, {1.0f, 2.0f, 0.0f, 0.0f}, 0.0f));

    // The distance is signed and measured from the second argument's plane point to the third's:
    // -1 - 2 = -3 along up. Swapping the two points flips the sign.
    EXPECT_FLOAT_EQ(PointPlaneDistance({0.0f, 2.0f, 0.0f, 1.0f}, {7.0f, -1.0f, 7.0f, 1.0f}, up), -3.0f);
    EXPECT_TRUE(IsOpposed(kVec4UnitX, {-1.0f, 5.0f, 0.0f, 0.0f}));
    // A right angle has a dot product of 0, which does not count as opposed; the pair above gives
    // -1.
    EXPECT_FALSE(IsOpposed(kVec4UnitX, kVec4UnitY));

    // The edges from the first corner are (2, 0, 0) and (0, 0, -5), whose cross product is (0, 10,
    // 0). Its length is twice the triangle's area, so callers needing a unit normal must normalise
    // it.
    TriangleNormal(out, {1.0f, 1.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, -4.0f, 1.0f});
    EXPECT_TRUE(Vec4Near(out, {0.0f, 10.0f, 0.0f, 0.0f}, 0.0f)) << "unnormalised, w 0";

    // The first vector holds the weights: y is 3 * 1 + 4 * 1 = 7 and w is 2 * 1 + 4 * 2 = 10. Its
    // own w, 99, must not reach the result.
    CombineAxes(out, {2.0f, 3.0f, 4.0f, 99.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 1.0f, 2.0f});
    EXPECT_TRUE(Vec4Near(out, {2.0f, 7.0f, 4.0f, 10.0f}, 0.0f));
}

TEST(VectorGeometry, SegmentsCrossAPlaneOnlyFromSideToSide)
{
    const Vec4 floor = {0.0f, 1.0f, 0.0f, -2.0f}; // y = 2
    // The point lies 0.005 above the plane, inside the first tolerance and outside the second.
    EXPECT_TRUE(PlaneContainsPoint(floor, 0.01f, {5.0f, 2.005f, 5.0f, 1.0f}));
    EXPECT_FALSE(PlaneContainsPoint(floor, 0.001f, {5.0f, 2.005f, 5.0f, 1.0f}));

    Vec4 hit = {};
    // The ends lie 4 above and 2 below the plane, so the crossing is 4 / 6 of the way along and z
    // is 4 * 2 / 3.
    ASSERT_TRUE(PlaneIntersectSegment(floor, hit, {1.0f, 6.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 4.0f, 1.0f}));
    EXPECT_TRUE(Vec4Near(hit, {1.0f, 2.0f, 2.6666667f, 1.0f}, 1e-6f));
    // One end touching counts.
    ASSERT_TRUE(PlaneIntersectSegment(floor, hit, {0.0f, 2.0f, 0.0f, 1.0f}, {0.0f, 9.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Vec4Near(hit, {0.0f, 2.0f, 0.0f, 1.0f}, 0.0f));

    struct Miss {
        const char* what;
        Vec4 p, q;
    };
    // The last case does straddle the plane, by 0.0004 on each side, but its ends differ by only
    // 0.0008 in height, too little to divide by.
    const Miss misses[] = {
        {"both above", {0.0f, 3.0f, 0.0f, 1.0f}, {0.0f, 9.0f, 0.0f, 1.0f}},
        {"lying in the plane", {0.0f, 2.0f, 0.0f, 1.0f}, {8.0f, 2.0f, 0.0f, 1.0f}},
        {"ends closer than 0.001 in height", {0.0f, 2.0004f, 0.0f, 1.0f}, {9.0f, 1.9996f, 0.0f, 1.0f}},
    };
    for (const Miss& m : misses) {
        // Filling hit with ones beforehand shows that a miss leaves the output untouched.
        hit = kVec4One;
        EXPECT_FALSE(PlaneIntersectSegment(floor, hit, m.p, m.q)) << m.what;
        EXPECT_TRUE(Vec4Near(hit, kVec4One, 0.0f)) << m.what;
    }
}

TEST(VectorGeometry, PointsInAConvexPolygonOfEitherWinding)
{
    const Vec4 square[] = {{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 2.0f, 1.0f},
                           {0.0f, 0.0f, 2.0f, 1.0f}};
    // Reversing the order flips the sign of each edge test while the normal stays the same, so the
    // answer must rest on the signs agreeing with each other, not on one fixed sign.
    const Vec4 reversed[] = {square[3], square[2], square[1], square[0]};
    struct Case {
        Vec4 p;
        bool inside;
    };
    const Case cases[] = {
        {{1.0f, 5.0f, 1.0f, 1.0f}, true}, // height above the plane does not matter
        {{0.0f, 0.0f, 1.0f, 1.0f}, true}, // on an edge
        {{3.0f, 0.0f, 1.0f, 1.0f}, false},
        {{1.0f, 0.0f, -0.5f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsideConvexPolygon(c.p, 4, square, kVec4UnitY), c.inside) << c.p.x << " " << c.p.z;
        EXPECT_EQ(IsInsideConvexPolygon(c.p, 4, reversed, kVec4UnitY), c.inside) << c.p.x << " " << c.p.z;
    }
    // A degenerate polygon gives 0 on every edge, and nothing contradicts.
    const Vec4 point[] = {square[0], square[0], square[0]};
    EXPECT_TRUE(IsInsideConvexPolygon({9.0f, 9.0f, 9.0f, 1.0f}, 3, point, kVec4UnitY));
}

TEST(VectorGeometry, SegmentsEnterSpheresBeforeTheirEnd)
{
    // With a radius of 2, the sphere spans z 8 to 12 on the axis that the first segments follow.
    const Vec4 centre = {0.0f, 0.0f, 10.0f, 1.0f};
    const Vec4 start = {0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 hit = {0.0f, 0.0f, 0.0f, 5.0f};
    EXPECT_TRUE(RaySphereIntersect(start, {0.0f, 0.0f, 20.0f, 1.0f}, 2.0f, centre, &hit));
    EXPECT_TRUE(Vec4Near(hit, {0.0f, 0.0f, 8.0f, 5.0f}, 1e-6f)) << "only x, y, z written";

    // Short of the sphere: false, but the entry point is still written.
    hit = {};
    EXPECT_FALSE(RaySphereIntersect(start, {0.0f, 0.0f, 5.0f, 1.0f}, 2.0f, centre, &hit));
    EXPECT_FLOAT_EQ(hit.z, 8.0f);

    // From inside: a hit at the start.
    hit = {};
    EXPECT_TRUE(RaySphereIntersect({0.0f, 1.0f, 10.0f, 1.0f}, {0.0f, 1.0f, 30.0f, 1.0f}, 2.0f, centre, &hit));
    EXPECT_TRUE(Vec4Near(hit, {0.0f, 1.0f, 10.0f, 0.0f}, 0.0f));

    EXPECT_FALSE(RaySphereIntersect(start, {0.0f, 0.0f, -20.0f, 1.0f}, 2.0f, centre, nullptr)) << "moving away";
    // This line runs parallel to the axis 3 away from the centre, outside the radius of 2.
    EXPECT_FALSE(RaySphereIntersect({3.0f, 0.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 20.0f, 1.0f}, 2.0f, centre, nullptr));
    EXPECT_FALSE(RaySphereIntersect(centre, centre, 2.0f, centre, nullptr)) << "no length, even inside";
}

} // namespace
