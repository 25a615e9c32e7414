// The named cases of the distance routines; DistanceOracleTest covers them at large.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomTestShapes.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

using namespace testshapes;

void ExpectVec(const Vec3& got, const Vec3& expected, const char* what)
{
    EXPECT_FLOAT_EQ(got.x, expected.x) << what;
    EXPECT_FLOAT_EQ(got.y, expected.y) << what;
    EXPECT_FLOAT_EQ(got.z, expected.z) << what;
}

const Triangle kGround{{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}};

TEST(DistSqPointSegment, EndsAndInterior)
{
    const GcCollSegment s = Segment({1, 0, 0}, {1, 0, 0}, 2); // x from -1 to 3
    struct Case {
        Vec3 p;
        float expected;
    } cases[] = {
        {{5, 0, 0}, 4}, {{-2, 1, 0}, 2}, {{3, 2, 0}, 4}, {{0, 0, 3}, 9}, {{1, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DistSqPointSegment(s, c.p), c.expected) << c.p.x;
}

TEST(ClosestPointsSegmentSegment, ParallelZeroLengthAndCrossing)
{
    struct Case {
        const char* name;
        GcCollSegment s1, s2;
        Vec3 p1, p2;
    } cases[] = {
        // parallel spans: denominator 0 takes s = 0 (the first start), t from the projection
        {"parallel overlapping", Segment({0, 0, 0}, {1, 0, 0}, 1), Segment({-0.5f, 1, 0}, {1, 0, 0}, 1), {-1, 0, 0}, {-1, 1, 0}},
        {"parallel, t clamped", Segment({0, 0, 0}, {1, 0, 0}, 1), Segment({3.5f, 1, 0}, {1, 0, 0}, 1), {1, 0, 0}, {2.5f, 1, 0}},
        {"two points", Segment({1, 2, 3}, {0, 1, 0}, 0), Segment({4, 5, 6}, {1, 0, 0}, 0), {1, 2, 3}, {4, 5, 6}},
        {"point and segment", Segment({2, 1, 0}, {0, 1, 0}, 0), Segment({0, 0, 0}, {1, 0, 0}, 5), {2, 1, 0}, {2, 0, 0}},
        {"segment and point", Segment({0, 0, 0}, {1, 0, 0}, 5), Segment({-9, 1, 0}, {0, 1, 0}, 0), {-5, 0, 0}, {-9, 1, 0}},
        {"crossing", Segment({0, 0, 0}, {1, 0, 0}, 2), Segment({1, 0, 0}, {0, 0, 1}, 2), {1, 0, 0}, {1, 0, 0}},
        {"skew", Segment({0, 0, 0}, {1, 0, 0}, 2), Segment({-1, 3, 0}, {0, 0, 1}, 2), {-1, 0, 0}, {-1, 3, 0}},
    };
    for (const Case& c : cases) {
        Vec3 p1, p2;
        ClosestPointsSegmentSegment(c.s1, p1, p2, c.s2);
        ExpectVec(p1, c.p1, c.name);
        ExpectVec(p2, c.p2, c.name);
    }
}

TEST(ClosestPointOnTriangle, VoronoiRegions)
{
    struct Case {
        const char* name;
        Vec3 p, expected;
    } cases[] = {
        {"above the middle", {1, 3, 1}, {1, 0, 1}},
        {"beyond V1", {6, 1, -1}, {4, 0, 0}},
        {"beyond V0", {-1, 0, -1}, {0, 0, 0}},
        {"beyond V2", {0, -2, 7}, {0, 0, 4}},
        {"beside edge V0 V1", {2, 1, -3}, {2, 0, 0}},
        {"beside edge V0 V2", {-3, 0, 1}, {0, 0, 1}},
        {"beside edge V1 V2", {3, 0, 3}, {2, 0, 2}},
    };
    for (const Case& c : cases) {
        Vec3 out;
        ClosestPointOnTriangle(kGround, out, c.p);
        ExpectVec(out, c.expected, c.name);
    }
}

TEST(DistSqTriangleLine, CrossingParallelAndDegenerate)
{
    float t = 99;
    // down through the interior: 0, t the crossing
    EXPECT_EQ(DistSqTriangleLine(kGround, Segment({1, 2, 1}, {0, -1, 0}, 0), &t), 0.0f);
    EXPECT_FLOAT_EQ(t, 2.0f);
    // slanted through the interior
    const Vec3 slant = geom::Normalise({1, -1, 0});
    EXPECT_EQ(DistSqTriangleLine(kGround, Segment({0, 1, 1}, slant, 0), &t), 0.0f);
    EXPECT_NEAR(t, std::sqrt(2.0f), 1e-6f);
    // parallel to the plane at height 2, over the triangle
    EXPECT_FLOAT_EQ(DistSqTriangleLine(kGround, Segment({1, 2, 1}, {1, 0, 0}, 0), &t), 4.0f);
    // passing beside the triangle: to the nearest edge
    EXPECT_FLOAT_EQ(DistSqTriangleLine(kGround, Segment({-3, 5, 1}, {0, 1, 0}, 0), &t), 9.0f);
    // a degenerate triangle is at 0 from every line and leaves t alone
    t = 99;
    const Triangle sliver{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    EXPECT_EQ(DistSqTriangleLine(sliver, Segment({0, 50, 0}, {0, 0, 1}, 0), &t), 0.0f);
    EXPECT_EQ(t, 99.0f);
}

TEST(DistSqTriangleSegment, MeasuresFromTheNearerEndWhenTheCrossingIsOutside)
{
    struct Case {
        const char* name;
        GcCollSegment s;
        float expected, value;
    } cases[] = {
        {"crossing inside the segment", Segment({1, 1, 1}, {0, -1, 0}, 2), 0, 1},
        {"crossing below the lower end", Segment({1, 4, 1}, {0, -1, 0}, 1), 9, 1},
        {"crossing beyond the start", Segment({1, 4, 1}, {0, 1, 0}, 1), 9, -1},
        {"beside, parallel", Segment({6, 1, 0}, {1, 0, 0}, 1), 2, -1},
    };
    for (const Case& c : cases) {
        float value = 42;
        EXPECT_FLOAT_EQ(DistSqTriangleSegment(kGround, c.s, &value), c.expected) << c.name;
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
    }
    // a degenerate triangle: parameter 0, distance 0
    const Triangle sliver{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    float value = 42;
    EXPECT_EQ(DistSqTriangleSegment(sliver, Segment({0, 50, 0}, {0, 0, 1}, 1), &value), 0.0f);
    EXPECT_EQ(value, 0.0f);
}

TEST(DistSqBoxes, PointsLinesAndSegments)
{
    const AlignedBox aligned{{1, 1, 1}, {1, 2, 3}};
    EXPECT_EQ(DistSqPointAlignedBox(aligned, {1.5f, 0, 3}), 0.0f);
    // 3 beyond the +x face and 4 beyond the +y face, near their edge
    EXPECT_FLOAT_EQ(DistSqPointAlignedBox(aligned, {5, 7, 1}), 25.0f);
    const OrientedBox turned = YawedBox({1, 1, 1}, {1, 2, 3}, 0.7);
    EXPECT_EQ(DistSqPointBox(turned, {1.5f, 0, 1.5f}), 0.0f);
    EXPECT_NEAR(DistSqPointBox(turned, geom::AddScaled(geom::AddScaled({1, 1, 1}, turned.Axis(0), 4), turned.Axis(1), 6)), 25.0f, 1e-4f);

    // a segment inside the box
    EXPECT_EQ(DistSqSegmentBox(Segment({1, 1, 1}, geom::Normalise({1, 2, 3}), 0.5f), turned), 0.0f);
    EXPECT_EQ(DistSqSegmentAlignedBox(Segment({1, 1, 1}, {0, 0, 1}, 2.9f), aligned), 0.0f);
    // along an axis, 3 above the top: constant in the other coordinates, t anywhere along the face
    float t = NAN;
    EXPECT_FLOAT_EQ(DistSqLineAlignedBox(Segment({1, 6, 10}, {0, 0, -1}, 0), aligned, t), 9.0f);
    EXPECT_GE(t, 6.0f);
    EXPECT_LE(t, 12.0f);
    // a segment along that line stopping short of the box: measured from its end
    EXPECT_FLOAT_EQ(DistSqSegmentAlignedBox(Segment({1, 6, 10}, {0, 0, -1}, 5), aligned), 9.0f + 1.0f);
    // the line through the box
    EXPECT_EQ(DistSqLineBox(Segment({-10, 1, 1}, {1, 0, 0}, 0), turned, t), 0.0f);
    EXPECT_LE(DistSqPointBox(turned, geom::AddScaled({-10, 1, 1}, {1, 0, 0}, t)), 1e-10f);
}

TEST(DistSqLozenge, ParallelogramInteriorEdgesAndParallelAxes)
{
    const Lozenge flat{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 2, 1, 0.5f};
    EXPECT_FLOAT_EQ(DistSqLozengePoint(flat, {1, 3, -0.5f}), 9.0f);  // over the inside
    EXPECT_FLOAT_EQ(DistSqLozengePoint(flat, {5, 4, 0}), 25.0f);     // beyond an edge
    // axes nearly parallel: the edges alone
    const Lozenge thin{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 2, 1, 0.5f};
    EXPECT_FLOAT_EQ(DistSqLozengePoint(thin, {1, 3, 0}), 9.0f);
    EXPECT_FLOAT_EQ(DistSqLozengePoint(thin, {5, 0, 0}), 4.0f);

    float t = NAN;
    EXPECT_EQ(DistSqLozengeLine(flat, Segment({1, 5, 0.5f}, {0, -1, 0}, 0), &t), 0.0f);
    EXPECT_FLOAT_EQ(t, 5.0f);
    // a line in a plane parallel to the parallelogram's
    EXPECT_FLOAT_EQ(DistSqLozengeLine(flat, Segment({0, 2, 7}, {1, 0, 0}, 0), &t), 4.0f + 36.0f);
    EXPECT_FLOAT_EQ(DistSqLozengeSegment(flat, Segment({1, 5, 0.5f}, {0, -1, 0}, 3)), 4.0f);
    EXPECT_FLOAT_EQ(DistSqLozengeSegment(flat, Segment({1, 5, 0.5f}, {0, 1, 0}, 3)), 4.0f);

    const Triangle above{{{-1, 3, -1}, {1, 3, -1}, {0, 2.5f, 1}}};
    EXPECT_FLOAT_EQ(DistSqLozengeTriangle(flat, above), 6.25f);
    // an edge shorter than 1e-5 (V1 to V0) still measures, as a point
    const Triangle shortEdge{{{0, 3, 0}, {0, 3, 5e-6f}, {100, 3, 0}}};
    EXPECT_FLOAT_EQ(DistSqLozengeTriangle(flat, shortEdge), 9.0f);
    // a degenerate triangle is at 0 from every lozenge edge, as from every segment
    const Triangle collapsed{{{0, 3, 0}, {0, 3, 0}, {0, 3, 5e-6f}}};
    EXPECT_EQ(DistSqLozengeTriangle(flat, collapsed), 0.0f);
}

TEST(SeparationLozengeBox, LargestGapOverFaceAndCrossAxes)
{
    const Lozenge over{{0, 10, 0}, {1, 0, 0}, {0, 0, 1}, 1, 1, 0.5f};
    const OrientedBox box = YawedBox({0, 0, 0}, {1, 1, 1}, 0);
    const AlignedBox aligned{{0, 0, 0}, {1, 1, 1}};
    // y gives 10 - 1 = 9; the other face axes -2; every cross axis is skipped
    EXPECT_FLOAT_EQ(SeparationLozengeBox(over, box), 9.0f);
    EXPECT_FLOAT_EQ(SeparationLozengeAlignedBox(over, aligned), 9.0f);
    // sunk into the box: every face axis negative, the skipped cross axes hold the result at 0
    Lozenge sunk = over;
    sunk.centre = {0, 0.5f, 0};
    EXPECT_EQ(SeparationLozengeBox(sunk, box), 0.0f);
    // beside the box along z, turned so no cross axis is skipped: the z face decides
    const Lozenge beside{{0, 0, 6}, geom::Normalise({1, 2, 3}), geom::Normalise({-2, 1, 0.5f}), 0.5f, 0.5f, 0};
    const float reach = 1 + std::fabs(beside.axisA.z) * 0.5f + std::fabs(beside.axisB.z) * 0.5f;
    EXPECT_FLOAT_EQ(SeparationLozengeBox(beside, box), 6 - reach);
    EXPECT_FLOAT_EQ(SeparationLozengeAlignedBox(beside, aligned), 6 - reach);
}

TEST(DistPlaneSegment, CrossingAboveAndBelow)
{
    const Plane plane{{0, 1, 0}, 1};
    EXPECT_EQ(DistPlaneSegment(plane, Segment({0, 1, 0}, geom::Normalise({1, 1, 0}), 2)), 0.0f);
    EXPECT_EQ(DistPlaneSegment(plane, Segment({0, 4, 0}, {1, 0, 0}, 2)), 3.0f);
    EXPECT_EQ(DistPlaneSegment(plane, Segment({0, -3, 0}, {0, 1, 0}, 1)), 3.0f);
    EXPECT_EQ(DistPlaneSegment(plane, Segment({0, 4, 0}, {0, -1, 0}, 3)), 0.0f);
}

} // namespace
