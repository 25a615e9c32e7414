/*
 * Checks where lines, rays and segments cross triangles, boxes, spheres and capsules. A crossing
 * is reported as a signed distance t from the line's centre along its unit direction; a line takes
 * any t, a ray only t >= 0 and a segment only |t| up to its half length. The tables hold cases
 * that can be worked out by hand, mostly the limits between two, one and no crossings. The random
 * tests instead turn each reported t back into a point with At and measure how that point lies to
 * the shape, partly with the double precision oracle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomOracle.h"
#include "GeomTestShapes.h"
#include "libsrc2/ravav/geom/Distance.h"
#include "libsrc2/ravav/geom/Intersect.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

using namespace testshapes;

// Copies just the reported entries, so the NAN fillers that the callers put in the buffer stay out
// of the comparison unless the count is too high.
std::vector<float> Params(const float* p, int count)
{
    return std::vector<float>(p, p + count);
}

Vec3 At(const GcCollSegment& line, float t)
{
    return geom::AddScaled(line.centre, line.direction, t);
}

TEST(RayHitTriangle, EitherFaceEdgesAndParallelLines)
{
    const Triangle t{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
    // Swapping the first and last corner flips the winding, and with it the normal; the expected
    // hits are the same for both.
    const Triangle reversed{{t.v[2], t.v[1], t.v[0]}};
    struct Case {
        const char* name;
        GcCollSegment line;
        bool hit;
        float t;
    } cases[] = {
        {"down", Segment({0.25f, 1, 0.25f}, {0, -1, 0}, 0), true, 1},
        {"up, behind the origin", Segment({0.25f, 1, 0.25f}, {0, 1, 0}, 0), true, -1},
        {"through a vertex", Segment({0, 1, 0}, {0, -1, 0}, 0), true, 1},
        {"through an edge", Segment({0.5f, 2, 0}, {0, -1, 0}, 0), true, 2},
        {"through the long edge", Segment({0.5f, 1, 0.5f}, {0, -1, 0}, 0), true, 1},
        {"beyond the long edge", Segment({0.6f, 1, 0.6f}, {0, -1, 0}, 0), false, 0},
        {"in the plane", Segment({0.25f, 0, 0.25f}, {1, 0, 0}, 0), false, 0},
        {"slanted", Segment({0, 1, 0}, geom::Normalise({0.2f, -1, 0.2f}), 0), true, std::sqrt(1.08f)},
    };
    for (const Case& c : cases)
        for (const Triangle& tri : {t, reversed}) {
            // The marker 123 must survive a miss, which shows that the output is written only on a
            // hit. In the slanted case the line drops by 1 / sqrt(1.08) per unit of t, so it
            // reaches the plane at t = sqrt(1.08), at the point (0.2, 0, 0.2).
            float hitT = 123;
            EXPECT_EQ(RayHitTriangle(c.line, tri, &hitT), c.hit) << c.name;
            EXPECT_FLOAT_EQ(hitT, c.hit ? c.t : 123) << c.name;
            EXPECT_EQ(RayHitTriangle(c.line, tri, nullptr), c.hit) << c.name;
        }
    // Three corners on one line have a zero normal, so there is no hit although the line passes
    // through (1, 0, 0).
    const Triangle sliver{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    EXPECT_FALSE(RayHitTriangle(Segment({1, 1, 0}, {0, -1, 0}, 0), sliver, nullptr));
}

TEST(RayHitTriangle, AgreesWithTheCrossingComputedInDouble)
{
    oracle::Inputs in(31);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Triangle tri = in.RandomTriangle();
        // aim near the triangle so that about half the lines hit
        const Vec3 target = geom::Scale(geom::Add(geom::Add(tri.v[0], tri.v[1]), tri.v[2]), 1.0f / 3);
        const Vec3 origin = in.Point(5.0f);
        const GcCollSegment line = Segment(origin, geom::Normalise(geom::Sub(geom::Add(target, in.Point(1.5f)), origin)), 0);
        // the crossing in double: barycentric coordinates of where the line meets the plane
        const double e1[3] = {double(tri.v[1].x) - tri.v[0].x, double(tri.v[1].y) - tri.v[0].y, double(tri.v[1].z) - tri.v[0].z};
        const double e2[3] = {double(tri.v[2].x) - tri.v[0].x, double(tri.v[2].y) - tri.v[0].y, double(tri.v[2].z) - tri.v[0].z};
        const double q[3] = {double(origin.x) - tri.v[0].x, double(origin.y) - tri.v[0].y, double(origin.z) - tri.v[0].z};
        const double d[3] = {line.direction.x, line.direction.y, line.direction.z};
        auto cross = [](const double* a, const double* b, double* out) {
            out[0] = a[1] * b[2] - a[2] * b[1];
            out[1] = a[2] * b[0] - a[0] * b[2];
            out[2] = a[0] * b[1] - a[1] * b[0];
        };
        auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        double n[3], qe2[3], e1q[3];
        cross(e1, e2, n);
        cross(q, e2, qe2);
        cross(e1, q, e1q);
        // From q + t d = b1 e1 + b2 e2, crossing with e2 and then taking the dot product with d
        // removes the terms in b2 and t and leaves b1 times g; crossing e1 with q isolates b2 in
        // the same way. A g near zero means a line almost parallel to the plane, where dividing by
        // it would magnify rounding.
        const double g = dot(d, n);
        if (std::fabs(g) < 1e-3)
            continue;
        const double b1 = dot(d, qe2) / g, b2 = dot(d, e1q) / g;
        // The smallest of the three barycentric coordinates: positive inside, negative outside.
        // With b1 = 0.2 and b2 = 0.3 the third is 0.5 and the margin 0.2.
        const double margin = std::min(std::min(b1, b2), 1 - b1 - b2);
        float t = NAN;
        const bool hit = RayHitTriangle(line, tri, &t);
        if (std::fabs(margin) < 1e-5)
            continue; // on an edge to rounding: either answer
        ASSERT_EQ(hit, margin > 0) << i;
        if (hit) {
            ++hits;
            // The parameter is checked through the point it leads to, which must lie on the
            // triangle to within 1e-4.
            ASSERT_NEAR(std::sqrt(oracle::DistSq(oracle::TriangleShape(tri), oracle::PointShape(At(line, t)))), 0.0, 1e-4) << i;
        }
    }
    // Guards against a run in which so few lines hit that the check above proves little.
    EXPECT_GT(hits, 300);
}

TEST(ClipLineBox, EntryAndExitParameters)
{
    // The box spans x from 4 to 6 and y and z from -1 to 1. The line at y = 1, z = 1 runs exactly
    // along an edge and still counts as crossing, while the one through (6, 1, 0) meets the box at
    // a single spot, so entry and exit merge into one parameter.
    const OrientedBox box = YawedBox({5, 0, 0}, {1, 1, 1}, 0);
    struct Case {
        const char* name;
        GcCollSegment line;
        std::vector<float> params;
    } cases[] = {
        {"the x axis", Segment({0, 0, 0}, {1, 0, 0}, 0), {4, 6}},
        {"the line y = 2", Segment({0, 2, 0}, {1, 0, 0}, 0), {}},
        {"along a face", Segment({0, 1, 1}, {1, 0, 0}, 0), {4, 6}},
        {"from inside", Segment({5, 0, 0}, {-1, 0, 0}, 0), {-1, 1}},
        {"through a corner only", Segment({6, 1, 0}, geom::Normalise({1, -1, 0}), 0), {0}},
    };
    for (const Case& c : cases) {
        float params[2] = {NAN, NAN};
        const int count = ClipLineBox(c.line, box, params);
        EXPECT_EQ(Params(params, count), c.params) << c.name;
        EXPECT_EQ(ClipLineBox(c.line, box, nullptr), count) << c.name;
    }
    // a turned box: along its own axis through its centre
    const OrientedBox turned = YawedBox({1, 2, 3}, {1, 2, 3}, 0.5);
    float params[2];
    // Along its own third axis the half extent is 3, so a line from the centre leaves at -3 and 3
    // whatever the turn.
    ASSERT_EQ(ClipLineBox(Segment({1, 2, 3}, turned.Axis(2), 0), turned, params), 2);
    EXPECT_NEAR(params[0], -3.0f, 1e-5f);
    EXPECT_NEAR(params[1], 3.0f, 1e-5f);

    // Only crossings of the surface within the segment count, so a segment wholly inside reports
    // none. With centre x = 3 and half length 1.5 the entry at t = 1 is kept and the exit at t = 3
    // dropped. A half length of exactly 1 about the box centre keeps both, so the ends are
    // inclusive.
    struct SegmentCase {
        const char* name;
        GcCollSegment s;
        std::vector<float> params;
    } segments[] = {
        {"inside the box", Segment({5, 0, 0}, {1, 0, 0}, 0.5f), {}},
        {"through the entry face only", Segment({3, 0, 0}, {1, 0, 0}, 1.5f), {1}},
        {"through the box", Segment({5, 0, 0}, {1, 0, 0}, 1), {-1, 1}},
    };
    for (const SegmentCase& c : segments) {
        float p[2] = {NAN, NAN};
        const int count = IntersectSegmentBox(c.s, box, p);
        EXPECT_EQ(Params(p, count), c.params) << c.name;
        EXPECT_EQ(IntersectSegmentBox(c.s, box, nullptr), count) << c.name;
    }
}

TEST(IntersectSegmentSphere, CrossingsWithinTheSegment)
{
    // At height 1.99999 the discriminant is 4 - 1.99999^2, about 4e-5. Exact roots would lie at
    // about 4.994 and 5.006, yet a single crossing at 5 is expected, so a discriminant this small
    // counts as a touch. At height 2.001 it is about -0.004 and the line misses.
    const Sphere sphere{{0, 0, 0}, 2};
    struct Case {
        const char* name;
        GcCollSegment s;
        std::vector<float> params;
    } cases[] = {
        {"through", Segment({-5, 0, 0}, {1, 0, 0}, 10), {3, 7}},
        {"touching", Segment({-5, 2, 0}, {1, 0, 0}, 10), {5}},
        {"grazing, discriminant 4e-5", Segment({-5, 1.99999f, 0}, {1, 0, 0}, 10), {5}},
        {"just missing", Segment({-5, 2.001f, 0}, {1, 0, 0}, 10), {}},
        {"wholly inside", Segment({0, 0, 0}, {1, 0, 0}, 1), {}},
        {"only the exit within", Segment({1, 0, 0}, {1, 0, 0}, 1.5f), {1}},
        {"only the entry within", Segment({-3, 0, 0}, {1, 0, 0}, 1.5f), {1}},
    };
    for (const Case& c : cases) {
        float p[2] = {NAN, NAN};
        const int count = IntersectSegmentSphere(c.s, sphere, p);
        EXPECT_EQ(Params(p, count), c.params) << c.name;
        EXPECT_EQ(IntersectSegmentSphere(c.s, sphere, nullptr), count) << c.name;
    }
}

TEST(IntersectCapsule, AxisWallAndEndSpheres)
{
    // The end spheres are centred at y = 0 and y = 4, so the capsule reaches from y = -0.5 to y =
    // 4.5.
    const Capsule capsule = MakeCapsule({1, 2, 3}, {0, 1, 0}, 2, 0.5f);
    float p[2] = {NAN, NAN};
    // from the centre along the axis: the entry is behind the ray; the exit at rho + H
    ASSERT_EQ(IntersectRayCapsule(Segment({1, 2, 3}, {0, 1, 0}, 0), capsule, p), 1);
    EXPECT_FLOAT_EQ(p[0], 2.5f);
    ASSERT_EQ(IntersectRayCapsule(Segment({1, 2, 3}, {0, -1, 0}, 0), capsule, p), 1);
    EXPECT_FLOAT_EQ(p[0], 2.5f);
    ASSERT_EQ(IntersectSegmentCapsule(Segment({1, 2, 3}, {0, 1, 0}, 10), capsule, p), 2);
    EXPECT_EQ(Params(p, 2), (std::vector<float>{-2.5f, 2.5f}));
    // off the axis but parallel: through both caps at the chord's height
    ASSERT_EQ(IntersectLineCapsule(Segment({1.3f, 0, 3}, {0, 1, 0}, 0), capsule, p), 2);
    // The line runs 0.3 from the axis, where a sphere of radius 0.5 has half chord sqrt(0.25 -
    // 0.09) = 0.4. Measured from y = 0 the crossings are therefore at -0.4 and 4.4.
    EXPECT_NEAR(p[0], 2 - 2 - 0.4f, 1e-6f);
    EXPECT_NEAR(p[1], 2 + 2 + 0.4f, 1e-6f);
    EXPECT_EQ(IntersectLineCapsule(Segment({1.6f, 0, 3}, {0, 1, 0}, 0), capsule, nullptr), 0);

    struct Case {
        const char* name;
        GcCollSegment line;
        std::vector<float> params;
    } cases[] = {
        {"across the middle", Segment({-4, 2, 3}, {1, 0, 0}, 0), {4.5f, 5.5f}},
        {"tangent to the top sphere", Segment({-4, 4.5f, 3}, {1, 0, 0}, 0), {5}},
        {"tangent to the bottom sphere", Segment({1, -0.5f, 10}, {0, 0, -1}, 0), {7}},
        {"wide of the top sphere", Segment({-4, 4.51f, 3}, {1, 0, 0}, 0), {}},
        {"far away", Segment({-4, 2, 13}, {1, 0, 0}, 0), {}},
    };
    for (const Case& c : cases) {
        const int count = IntersectLineCapsule(c.line, capsule, p);
        EXPECT_EQ(Params(p, count), c.params) << c.name;
        EXPECT_EQ(IntersectLineCapsule(c.line, capsule, nullptr), count) << c.name;
    }
    // a ray pointing away, a segment stopping short
    EXPECT_EQ(IntersectRayCapsule(Segment({-4, 2, 3}, {-1, 0, 0}, 0), capsule, p), 0);
    // The entry is at t = 4.5, just past a half length of 4.4. With half length 5 the entry is
    // within reach but the exit at 5.5 is not.
    EXPECT_EQ(IntersectSegmentCapsule(Segment({-4, 2, 3}, {1, 0, 0}, 4.4f), capsule, p), 0);
    ASSERT_EQ(IntersectSegmentCapsule(Segment({-4, 2, 3}, {1, 0, 0}, 5), capsule, p), 1);
    EXPECT_FLOAT_EQ(p[0], 4.5f);
}

// Random lines against random shapes: every reported crossing lies on the shape's surface, a pair brackets
// a stretch inside, and no crossing is reported for a line that stays clear.
TEST(IntersectProperties, CrossingsLieOnTheSurface)
{
    oracle::Inputs in(37);
    int pairs = 0;
    for (int i = 0; i < 1500; ++i) {
        const GcCollSegment line = in.Segment();
        float p[2];

        Capsule capsule;
        // Assigns only the segment part of the capsule, so the radius must be set separately
        // before use.
        static_cast<GcCollSegment&>(capsule) = in.Segment();
        capsule.radius = in.Uniform(0.2f, 1.5f);
        const float r2 = capsule.radius * capsule.radius;
        const int count = IntersectLineCapsule(line, capsule, p);
        const double lineDist2 = oracle::DistSq(oracle::LineShape(line), oracle::SegmentShape(capsule));
        for (int k = 0; k < count; ++k)
            ASSERT_NEAR(DistSqPointSegment(capsule, At(line, p[k])), r2, 2e-3f * std::max(1.0f, r2)) << i;
        if (count == 2) {
            ++pairs;
            ASSERT_LT(p[0], p[1]) << i;
            // A capsule is convex, so the midpoint between a true entry and exit has to lie inside
            // it.
            ASSERT_LE(DistSqPointSegment(capsule, At(line, (p[0] + p[1]) / 2)), r2 + 1e-4f) << i;
        } else {
            // none or a single touch: the line comes no closer than the radius, to rounding
            ASSERT_GT(lineDist2, r2 - 2e-3) << i << " count " << count;
        }
        // Both calls write to the same buffer, which is harmless because only their counts are
        // compared.
        float q[2];
        const int rays = IntersectRayCapsule(line, capsule, q);
        const int segs = IntersectSegmentCapsule(line, capsule, q + 0);
        // The expected counts come from filtering the crossings of the whole line, so the three
        // capsule routines have to agree with one another, limits included.
        int expectRays = 0, expectSegs = 0;
        for (int k = 0; k < count; ++k) {
            expectRays += p[k] >= 0;
            expectSegs += std::fabs(p[k]) <= line.halfLength;
        }
        ASSERT_EQ(rays, expectRays) << i;
        ASSERT_EQ(segs, expectSegs) << i;

        const OrientedBox box = in.Box();
        const int boxCount = ClipLineBox(line, box, p);
        for (int k = 0; k < boxCount; ++k) {
            const Vec3 at = At(line, p[k]);
            ASSERT_LE(DistSqPointBox(box, at), 1e-8f) << i;
            // The offset along each axis is divided by that half extent; the largest ratio is
            // below 1 inside, 1 on the surface and above 1 outside. An offset of 0.5 on a half
            // extent of 2 gives 0.25, so another axis has to supply the 1.
            float outermost = 0;
            for (int a = 0; a < 3; ++a)
                outermost = std::max(outermost, std::fabs(geom::Dot(geom::Sub(at, box.centre), box.Axis(a))) / box.halfExtents[a]);
            ASSERT_NEAR(outermost, 1.0f, 1e-4f) << i;
        }
        float t;
        // A line that the clipping says misses must also have a positive distance to the box,
        // which ties the two routines together.
        if (boxCount == 0) {
            ASSERT_GT(DistSqLineBox(line, box, t), 0.0f) << i;
        }

        const Sphere sphere{in.Point(2.0f), in.Uniform(0.2f, 2.0f)};
        const int sphereCount = IntersectSegmentSphere(line, sphere, p);
        for (int k = 0; k < sphereCount; ++k) {
            ASSERT_LE(std::fabs(p[k]), line.halfLength) << i;
            // Compares squared distances, so the 1e-3 tolerance applies to the square of the
            // radius and not to the radius itself.
            ASSERT_NEAR(geom::LengthSq(geom::Sub(At(line, p[k]), sphere.centre)), sphere.radius * sphere.radius, 1e-3f) << i;
        }
    }
    // Makes sure that enough lines really pass through a capsule for the two-crossing checks to
    // mean something.
    EXPECT_GT(pairs, 150);
}

} // namespace
