/*
 * Checks the geometry helpers with shapes simple enough to work out by hand, mostly planes through
 * the axes and right triangles with legs of 10. The cases gather at the borders: screen edges,
 * spheres that just meet, segments that stop short or run parallel, and angles at the wrap. Hit
 * tests answer with their return value and write details through pointers, so output variables are
 * reused and reset where an untouched value matters. The tests share no state beyond the small
 * vector builder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game2/system/world/GeometricTests.h"

namespace {

Vec4 V(float x, float y, float z)
{
    return {x, y, z, 0.0f};
}

TEST(GeometricTests, TheVirtualScreenExcludesItsLeftAndTopEdgesAndEndsAt853By479)
{
    // The lowest accepted coordinate is 1 and the highest is 853 or 479, one less than the width
    // and height checked below; a point at 0 is off the screen on either axis.
    const struct {
        int32_t x, y;
        bool on;
    } cases[] = {{0, 100, false}, {854, 100, false}, {853, 479, true}, {1, 1, true}, {100, 0, false},
                 {100, 480, false}, {-5, 10, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsOnVirtualScreen(c.x, c.y), c.on) << c.x << "," << c.y;
    EXPECT_EQ(GetVirtualScreenWidth(), 854);
    EXPECT_EQ(GetVirtualScreenHeight(), 480);
}

TEST(GeometricTests, ARayFromInsideASphereHitsAtDistanceZeroAndOutputsOnlyWhenAsked)
{
    const Vec4 centre = V(0, 0, 10);
    Vec4 point = V(9, 9, 9);
    float distance = -1;
    // From inside: distance 0, the point is the origin.
    EXPECT_TRUE(RayHitsSphere(V(0, 0, 9), V(0, 0, 1), centre, 2, &point, &distance));
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_FLOAT_EQ(point.z, 9.0f);
    // From outside toward it: the near surface.
    EXPECT_TRUE(RayHitsSphere(V(0, 0, 0), V(0, 0, 1), centre, 2, &point, &distance));
    // The sphere spans z 8 to 12, so a ray from the origin along +z meets it first at 8.
    EXPECT_FLOAT_EQ(distance, 8.0f);
    EXPECT_FLOAT_EQ(point.z, 8.0f);
    // Pointing away, and passing beside it.
    EXPECT_FALSE(RayHitsSphere(V(0, 0, 0), V(0, 0, -1), centre, 2, &point, &distance));
    // This ray runs 5 to the side of a centre whose radius is 2.
    EXPECT_FALSE(RayHitsSphere(V(5, 0, 0), V(0, 0, 1), centre, 2, &point, &distance));
    // Without a distance output nothing is written, not even the point.
    point = V(9, 9, 9);
    EXPECT_TRUE(RayHitsSphere(V(0, 0, 0), V(0, 0, 1), centre, 2, &point, nullptr));
    // A written hit point would have x 0, so the 9 shows that it was left alone.
    EXPECT_FLOAT_EQ(point.x, 9.0f);
}

TEST(GeometricTests, ASegmentPassesThroughATriangleOnlyBetweenItsEndsAndInsideTheTriangle)
{
    // In the plane y = 0 the triangle covers x and z from 0 with x + z up to 10: (2, 2) is inside,
    // while (8, 8) sums to 16 and is outside.
    const Vec4 corners[3] = {V(0, 0, 0), V(0, 0, 10), V(10, 0, 0)};
    Vec4 hit = V(0, 0, 0);
    EXPECT_TRUE(SegmentThroughTriangle(V(2, -5, 2), V(2, 5, 2), &hit, corners));
    EXPECT_NEAR(hit.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.x, 2.0f, 1e-5f);
    EXPECT_FALSE(SegmentThroughTriangle(V(2, 1, 2), V(2, 5, 2), &hit, corners)) << "stops short of the plane";
    EXPECT_FALSE(SegmentThroughTriangle(V(8, -5, 8), V(8, 5, 8), &hit, corners)) << "beside the triangle";
    EXPECT_FALSE(SegmentThroughTriangle(V(9, 5, 2), V(2, 5, 2), &hit, corners)) << "parallel to the plane";
}

TEST(GeometricTests, PointsPlanesSpheresAndAngles)
{
    EXPECT_TRUE(IsBetweenPoints(V(0, 0, 0), V(1, 2, 3), V(4, 4, 4)));
    EXPECT_TRUE(IsBetweenPoints(V(4, 4, 4), V(4, 2, 0), V(0, 0, 0))) << "either order, edges included";
    EXPECT_FALSE(IsBetweenPoints(V(0, 0, 0), V(1, 5, 3), V(4, 4, 4)));
    // The plane is y = 3 and the last argument is the tolerance: 3.05 is 0.05 away and passes, 3.2
    // is 0.2 away and fails.
    EXPECT_TRUE(IsOnPlane(V(0, 3.05f, 0), V(0, 1, 0), 3, 0.1f));
    EXPECT_FALSE(IsOnPlane(V(0, 3.2f, 0), V(0, 1, 0), 3, 0.1f));
    EXPECT_TRUE(SpheresTouch(V(0, 0, 0), 1, V(1.9f, 0, 0), 1));
    EXPECT_FALSE(SpheresTouch(V(0, 0, 0), 1, V(2, 0, 0), 1)) << "touching only at a point is not touching";
    const Vec4 corners[3] = {V(0, 0, 0), V(0, 0, 10), V(10, 0, 0)};
    // The point's height along the normal does not count: at y 50 it is still in the column over
    // the triangle.
    EXPECT_TRUE(IsInsideTriangleColumn(V(1, 50, 1), corners, V(0, 1, 0)));
    EXPECT_FALSE(IsInsideTriangleColumn(V(-1, 0, 1), corners, V(0, 1, 0)));

    EXPECT_FLOAT_EQ(PairToYaw(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(PairToYaw(1, 0), 1.5707964f);
    EXPECT_FLOAT_EQ(PairToYaw(-1, 0), -1.5707964f);
    EXPECT_FLOAT_EQ(PairToYaw(0, -1), -3.1415927f) << "straight back wraps to -pi";
    EXPECT_FLOAT_EQ(PitchOfYZ(1, 0), -1.5707964f) << "negated for y above 0";
    // Parts this small count as no direction; worked out as an angle, equal parts with z negative
    // would be 135 degrees in size.
    EXPECT_FLOAT_EQ(PitchOfYZ(0.00005f, -0.00005f), 0.0f);
    // The inverse of PairToYaw: a yaw of half pi came from the pair (1, 0) and leads back to +x.
    const Vec4 forward = YawToForward(1.5707964f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(WrapAngleOnce(-4.0f), -4.0f + 6.2831855f);
    EXPECT_FLOAT_EQ(WrapAngleOnce(-3.0f), -3.0f);
    // The result, about -13.7, is still below -pi, so an angle more than one turn out of range
    // stays out of range.
    EXPECT_FLOAT_EQ(WrapAngleOnce(-20.0f), -20.0f + 6.2831855f) << "only once";
}

} // namespace
