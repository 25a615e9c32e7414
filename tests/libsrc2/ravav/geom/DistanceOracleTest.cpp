// Every distance routine against the double-precision face-pair oracle on seeded random shapes, with a share
// of exactly parallel, axis-aligned and zero-length cases. Where a routine reports a line parameter, the
// point there must be as far from the shape as the reported distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GeomOracle.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

using namespace oracle;

// Each test seeds its own Inputs, so a failing case index can be reproduced. Adding, removing or
// reordering draws changes the shapes of the cases after it.
constexpr int kCases = 400;

// Squared distances agree to 1e-4, relative beyond 1.
void ExpectAgrees(double got, double expected, int index, const char* what)
{
    // An expected 9 allows an error of 9e-4, while 0.04 still allows 1e-4, so values near zero are
    // not held to a vanishing tolerance.
    EXPECT_NEAR(got, expected, 1e-4 * std::max(1.0, expected)) << what << " case " << index;
}

// A GcCollSegment also serves as an infinite line here: t is measured from the centre along the
// direction and may lie beyond the segment's ends.
Vec3 LinePoint(const GcCollSegment& line, float t)
{
    return geom::AddScaled(line.centre, line.direction, t);
}

// This bounds the oracle from one side: a distance that is too large fails here. The other tests
// then hold the routines to the oracle in both directions.
TEST(DistanceOracle, TheOracleIsNeverAboveADenseSampling)
{
    Inputs in(7);
    for (int i = 0; i < 60; ++i) {
        const Shape pairs[][2] = {
            {TriangleShape(in.RandomTriangle()), SegmentShape(in.Segment())},
            {BoxShape(in.Box()), SegmentShape(in.Segment())},
            {ParallelogramShape(in.RandomLozenge()), TriangleShape(in.RandomTriangle())},
            {LineShape(in.Segment()), BoxShape(in.Box())},
        };
        for (const auto& pair : pairs) {
            const double exact = DistSq(pair[0], pair[1]);
            const double sampled = SampledDistSq(pair[0], pair[1], 12);
            // the samples can only come near the least distance from above
            EXPECT_LE(exact, sampled + 1e-9) << i;
        }
    }
}

TEST(DistanceOracle, PointSegmentAndSegmentPairs)
{
    Inputs in(11);
    for (int i = 0; i < kCases; ++i) {
        const GcCollSegment s1 = in.Segment();
        GcCollSegment s2 = in.Segment();
        // Copying the direction makes the two exactly parallel, which separate random draws would
        // hardly ever do.
        if (in.Chance(20))
            s2.direction = s1.direction; // parallel spans
        const Vec3 p = in.Point();
        ExpectAgrees(DistSqPointSegment(s1, p), DistSq(SegmentShape(s1), PointShape(p)), i, "point-segment");

        Vec3 p1, p2;
        ClosestPointsSegmentSegment(s1, p1, p2, s2);
        const double expected = DistSq(SegmentShape(s1), SegmentShape(s2));
        // Parallel spans can have many nearest pairs, so the points are not compared with a fixed
        // answer. It is enough that they are the least distance apart and that each lies on its
        // own segment; the 1e-9 below is squared, about 3e-5 in length.
        ExpectAgrees(geom::LengthSq(geom::Sub(p1, p2)), expected, i, "segment-segment");
        EXPECT_NEAR(DistSq(SegmentShape(s1), PointShape(p1)), 0.0, 1e-9) << i;
        EXPECT_NEAR(DistSq(SegmentShape(s2), PointShape(p2)), 0.0, 1e-9) << i;

        GcCollSegment line = in.Segment();
        if (in.Chance(20))
            line.direction = s1.direction;
        // NaN keeps a t that the routine failed to write from passing as a plausible parameter.
        float t = NAN;
        const float q = DistSqLineSegment(line, s1, &t);
        ExpectAgrees(q, DistSq(LineShape(line), SegmentShape(s1)), i, "line-segment");
        // Any t at the least distance is accepted, since a line parallel to the segment has a
        // whole range of them.
        ExpectAgrees(DistSq(PointShape(LinePoint(line, t)), SegmentShape(s1)), q, i, "line-segment t");
    }
}

TEST(DistanceOracle, Triangles)
{
    Inputs in(13);
    for (int i = 0; i < kCases; ++i) {
        const Triangle tri = in.RandomTriangle();
        const Vec3 p = in.Point(4.0f);
        Vec3 closest;
        ClosestPointOnTriangle(tri, closest, p);
        ExpectAgrees(geom::LengthSq(geom::Sub(p, closest)), DistSq(TriangleShape(tri), PointShape(p)), i, "point");
        // Without this check, a point off the triangle that happened to be at the right distance
        // from p would pass.
        EXPECT_NEAR(DistSq(TriangleShape(tri), PointShape(closest)), 0.0, 1e-9) << i;

        GcCollSegment segment = in.Segment();
        // The direction follows the edge from V0 to V1 or V2, scaled to unit length like a drawn
        // one. The centre stays random, so the line usually runs at some height over the plane.
        if (in.Chance(20)) // along the triangle's plane
            segment.direction = geom::Normalise(geom::Sub(tri.v[in.Chance(50) ? 1 : 2], tri.v[0]));
        float t = NAN;
        const float q = DistSqTriangleLine(tri, segment, &t);
        ExpectAgrees(q, DistSq(TriangleShape(tri), LineShape(segment)), i, "line");
        ExpectAgrees(DistSq(TriangleShape(tri), PointShape(LinePoint(segment, t))), q, i, "line t");
        // The segment's parameter is optional and is not asked for here; only the distance is
        // compared.
        ExpectAgrees(DistSqTriangleSegment(tri, segment, nullptr), DistSq(TriangleShape(tri), SegmentShape(segment)),
                     i, "segment");
    }
}

TEST(DistanceOracle, Boxes)
{
    Inputs in(17);
    for (int i = 0; i < kCases; ++i) {
        const OrientedBox box = in.Box();
        const AlignedBox aligned = in.Aligned();
        const Vec3 p = in.Point(4.0f);
        ExpectAgrees(DistSqPointBox(box, p), DistSq(BoxShape(box), PointShape(p)), i, "point");
        ExpectAgrees(DistSqPointAlignedBox(aligned, p), DistSq(AlignedBoxShape(aligned), PointShape(p)), i,
                     "point aligned");

        GcCollSegment segment = in.Segment();
        // With a zero direction component in the box's frame, a routine cannot divide by it to
        // find where the line meets those faces.
        if (in.Chance(20)) // along a box axis: the other two coordinates are constant
            segment.direction = box.Axis(in.Chance(50) ? 0 : 2);
        float t = NAN;
        float q = DistSqLineBox(segment, box, t);
        ExpectAgrees(q, DistSq(BoxShape(box), LineShape(segment)), i, "line");
        ExpectAgrees(DistSqPointBox(box, LinePoint(segment, t)), q, i, "line t");
        ExpectAgrees(DistSqSegmentBox(segment, box), DistSq(BoxShape(box), SegmentShape(segment)), i, "segment");

        // The call above has set t, so it is cleared again before the aligned box is measured.
        t = NAN;
        q = DistSqLineAlignedBox(segment, aligned, t);
        ExpectAgrees(q, DistSq(AlignedBoxShape(aligned), LineShape(segment)), i, "line aligned");
        ExpectAgrees(DistSqPointAlignedBox(aligned, LinePoint(segment, t)), q, i, "line aligned t");
        // The segment may end before the line's nearest point, so its distance can be larger than
        // the line's and is compared with an oracle value of its own.
        ExpectAgrees(DistSqSegmentAlignedBox(segment, aligned), DistSq(AlignedBoxShape(aligned), SegmentShape(segment)),
                     i, "segment aligned");
    }
}

TEST(DistanceOracle, Lozenges)
{
    Inputs in(19);
    for (int i = 0; i < kCases; ++i) {
        const Lozenge l = in.RandomLozenge();
        // The routines measure to the bare parallelogram and take no thickness off: in
        // DistanceTest a point 3 above the flat lozenge gives 9.
        const Shape parallelogram = ParallelogramShape(l);
        const Vec3 p = in.Point(4.0f);
        ExpectAgrees(DistSqLozengePoint(l, p), DistSq(parallelogram, PointShape(p)), i, "point");

        GcCollSegment segment = in.Segment();
        if (in.Chance(20)) // in the parallelogram's plane
            segment.direction = in.Chance(50) ? l.axisA : l.axisB;
        float t = NAN;
        const float q = DistSqLozengeLine(l, segment, &t);
        ExpectAgrees(q, DistSq(parallelogram, LineShape(segment)), i, "line");
        // A line crossing the inside must report the crossing itself, as q is then 0 and so must
        // be the distance at t.
        ExpectAgrees(DistSq(parallelogram, PointShape(LinePoint(segment, t))), q, i, "line t");
        ExpectAgrees(DistSqLozengeSegment(l, segment), DistSq(parallelogram, SegmentShape(segment)), i, "segment");

        const Triangle tri = in.RandomTriangle();
        ExpectAgrees(DistSqLozengeTriangle(l, tri), DistSq(parallelogram, TriangleShape(tri)), i, "triangle");
    }
}

// The gap between the projections of two shapes on a unit axis is never more than their distance,
// so the largest gap over several axes is a lower bound. It falls short when, for example, two
// corners are nearest and no tested axis joins them.
TEST(DistanceOracle, LozengeBoxSeparationNeverExceedsTheDistance)
{
    Inputs in(23);
    int tight = 0;
    for (int i = 0; i < kCases; ++i) {
        const Lozenge l = in.RandomLozenge();
        const OrientedBox box = in.Box();
        const AlignedBox aligned = in.Aligned();
        // The separation is a plain length, so the oracle's squared distance needs its root before
        // the two are compared.
        const double distance = std::sqrt(DistSq(ParallelogramShape(l), BoxShape(box)));
        const float gap = SeparationLozengeBox(l, box);
        EXPECT_LE(gap, distance + 1e-4) << i;
        // Counts the cases where the bound is reached. At least 41 of the 400 must do so, or a
        // routine that returned 0 for everything would pass the upper limit alone.
        tight += std::fabs(gap - distance) <= 1e-4;
        EXPECT_LE(SeparationLozengeAlignedBox(l, aligned),
                  std::sqrt(DistSq(ParallelogramShape(l), AlignedBoxShape(aligned))) + 1e-4)
            << i;
    }
    // a face axis gives the exact distance whenever a face of either shape is nearest
    EXPECT_GT(tight, kCases / 10);
}

TEST(DistanceOracle, PlaneSegment)
{
    Inputs in(29);
    for (int i = 0; i < kCases; ++i) {
        // Braces evaluate their items from left to right, so the direction is drawn before the
        // offset with every compiler.
        const Plane plane{in.Direction(), in.Uniform(-2.0f, 2.0f)};
        const GcCollSegment segment = in.Segment();
        // DistPlaneSegment returns an unsigned, unsquared distance, 0 when the segment crosses the
        // plane, so it is compared with the root at a fixed tolerance.
        EXPECT_NEAR(DistPlaneSegment(plane, segment), std::sqrt(DistSq(PlaneShape(plane), SegmentShape(segment))),
                    1e-4)
            << i;
    }
}

} // namespace
