/*
 * Checks the yes-or-no overlap, containment and plane-side tests of the geometry code on small
 * hand-made shapes placed just inside or just outside the limit. Most tests walk a table of cases,
 * and many run the same shapes through related functions, both argument orders or a shifted copy,
 * which have to agree. Touching counts as overlapping, or as contained. Several expectations
 * record that a cross axis is skipped when its two directions share a component, so that shapes
 * which are really apart are reported as overlapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "GeomTestShapes.h"
#include "libsrc2/ravav/geom/Overlap.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

using namespace testshapes;

const Vec3 kOrigin{0, 0, 0};
// Used as half extents: a box made with it spans -1 to 1 on its own axes, so two unturned ones
// touch at a centre distance of 2.
const Vec3 kUnit{1, 1, 1};

TEST(OverlapBoxBox, FaceAxesDecideTouchingAndSeparation)
{
    // turnB is in radians. A box turned by 45 degrees reaches sqrt(2), about 1.414, along x
    // instead of 1, so the limit for the centre distance becomes 2.414: 2.41 stays within it and
    // 2.42 passes it.
    struct Case {
        const char* name;
        Vec3 offset;
        double turnB;
        bool overlap;
    } cases[] = {
        {"2 apart along x touch", {2, 0, 0}, 0, true},
        {"2.0001 apart along x", {2.0001f, 0, 0}, 0, false},
        {"2 apart along y touch", {0, 2, 0}, 0, true},
        {"2.0001 apart along z", {0, 0, -2.0001f}, 0, false},
        {"diagonal within reach", {1.9f, 1.9f, 1.9f}, 0, true},
        {"B turned 45 deg, corner within reach", {2.41f, 0, 0}, M_PI / 4, true},
        {"B turned 45 deg, corner out of reach", {2.42f, 0, 0}, M_PI / 4, false},
    };
    for (const Case& c : cases) {
        const OrientedBox a = YawedBox(kOrigin, kUnit, 0);
        const OrientedBox b = YawedBox(c.offset, kUnit, c.turnB);
        EXPECT_EQ(OverlapBoxBox(a, b), c.overlap) << c.name;
        // Swapping the boxes reverses the offset between them, and the answer must not depend on
        // that.
        EXPECT_EQ(OverlapBoxBox(b, a), c.overlap) << c.name;
        // the same with the unturned box as an aligned box
        EXPECT_EQ(OverlapBoxAlignedBox(b, AlignedBox{kOrigin, kUnit}), c.overlap) << c.name;
    }
}

TEST(OverlapBoxBox, CrossAxesWithANearEqualComponentAreSkipped)
{
    const OrientedBox a = YawedBox(kOrigin, kUnit, 0);
    // CrossAxisSkipped sees only the axes, so the centre at x 3 plays no part in this half of the
    // test.
    const OrientedBox b = YawedBox({3, 0, 0}, kUnit, M_PI / 4);
    std::vector<std::pair<int, int>> tested;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!CrossAxisSkipped(a.Axis(i), b.Axis(j)))
                tested.emplace_back(i, j);
    // Axis 1 is y for both boxes and the other axes are horizontal. Two horizontal axes agree in y
    // (0 and 0), y against y agrees everywhere, and a's x or z against b's y shares a 0 in z or x.
    // Only a's y against b's turned axes, (0, 1, 0) and about (0.707, 0, 0.707) up to signs,
    // differs in all three components.
    EXPECT_EQ(tested, (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}}));

    // Two thin skew sticks 0.5 apart along a x b, which is the only axis that separates them. With
    // a = (0.6, 0.8, 0) and b = (0.6, 0, 0.8) the x components agree and the axis is skipped: overlap is
    // reported. Turning b a little (x 0.61) brings the axis back and the sticks apart.
    auto stick = [](const Vec3& along, const Vec3& n, const Vec3& centre) {
        // n is a unit vector at right angles to along, so m completes the set of axes. The sides
        // are turned 45 degrees away from n on purpose: with n itself as a face axis, the sticks
        // would be separated without any cross axis.
        const Vec3 m = geom::Cross(along, n);
        const float r = 1.0f / std::sqrt(2.0f);
        return Box(centre, {5, 0.05f, 0.05f}, along, geom::Scale(geom::Add(n, m), r), geom::Scale(geom::Sub(n, m), r));
    };
    for (const float bx : {0.6f, 0.61f}) {
        const Vec3 along1{0.6f, 0.8f, 0};
        // (0.6, 0, 0.8) already has length 1 and keeps its x, while (0.61, 0, 0.8) has length
        // 1.006 and ends up with x near 0.606, which is far enough from 0.6 for the axis to be
        // used.
        const Vec3 along2 = geom::Normalise({bx, 0, 0.8f});
        const Vec3 n = geom::Normalise(geom::Cross(along1, along2));
        const OrientedBox s1 = stick(along1, n, kOrigin);
        // Turned by 45 degrees, a stick reaches 0.05 * sqrt(2), about 0.071, along n. Two reach
        // 0.141, so centres 0.5 apart leave a gap and centres 0.05 apart do not.
        const OrientedBox s2 = stick(along2, n, geom::Scale(n, 0.5f));
        // The exact comparison holds because bx is a copy of the same float literal.
        const bool skipped = bx == 0.6f;
        EXPECT_EQ(CrossAxisSkipped(along1, along2), skipped);
        EXPECT_EQ(OverlapBoxBox(s1, s2), skipped) << bx;
        // moved together until they cross, they overlap either way
        EXPECT_TRUE(OverlapBoxBox(s1, stick(along2, n, geom::Scale(n, 0.05f)))) << bx;
    }
}

TEST(OverlapTriangleBox, AxesOfTheBoxEdgesAndNormal)
{
    // Along (1, 1, 1) the box reaches 1 + 1 + 1 = 3. The plane through (10, -3.4, -3.4) has the
    // coordinate sum 3.2 and misses the corner, the one through (10, -3.55, -3.55) has 2.9 and
    // cuts it. The degenerate triangle has its points on one line and counts as no overlap,
    // although it lies inside the box.
    struct Case {
        const char* name;
        Triangle t;
        bool overlap;
    } cases[] = {
        {"inside", {{{-0.2f, 0, 0}, {0.2f, 0.1f, 0}, {0, 0.2f, 0.3f}}}, true},
        {"above", {{{-1, 3, 0}, {1, 3, 0}, {0, 3.5f, 1}}}, false},
        {"crossing a face", {{{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}}, true},
        {"plane beyond the corner", {{{10, -3.4f, -3.4f}, {-3.4f, 10, -3.4f}, {-3.4f, -3.4f, 10}}}, false},
        {"plane cutting the corner", {{{10, -3.55f, -3.55f}, {-3.55f, 10, -3.55f}, {-3.55f, -3.55f, 10}}}, true},
        {"wide of one face", {{{1.2f, -5, -5}, {1.2f, 5, -5}, {1.2f, 0, 5}}}, false},
        {"degenerate", {{{0, 0, 0}, {0.5f, 0, 0}, {0.25f, 0, 0}}}, false},
    };
    // Beyond the box's y-z edge with the triangle's edge (1, 1, -1): only the axis x x (1, 1, -1) separates,
    // and the x components 1 and 1 agree, so it is skipped. An edge of x extent 1.01 brings it back.
    for (const float extent : {1.0f, 1.01f}) {
        // The separating axis is (0, 1, 1), on which the box reaches 2. p gives 0.6 + 1.5 = 2.1,
        // the other end of the edge 1.6 + 0.5 = 2.1, and the third vertex 6, so the edge is the
        // nearest part. The extent changes x only and leaves this gap as it is.
        const Vec3 p{-0.5f, 0.6f, 1.5f};
        const Triangle beyondEdge{{p, geom::Add(p, {extent, 1, -1}), {0, 3, 3}}};
        const bool skipped = extent == 1.0f;
        EXPECT_EQ(OverlapTriangleAlignedBox(beyondEdge, AlignedBox{kOrigin, kUnit}), skipped) << extent;
        EXPECT_EQ(OverlapTriangleBox(beyondEdge, YawedBox(kOrigin, kUnit, 0)), skipped) << extent;
    }
    // At 1000 neighbouring floats are about 0.00006 apart, well below the margins in the table, so
    // rounding from the shift cannot change an expected result.
    const Vec3 far{1000, -500, 250};
    for (const Case& c : cases) {
        EXPECT_EQ(OverlapTriangleBox(c.t, YawedBox(kOrigin, kUnit, 0)), c.overlap) << c.name;
        EXPECT_EQ(OverlapTriangleAlignedBox(c.t, AlignedBox{kOrigin, kUnit}), c.overlap) << c.name;
        // the same configuration far from the origin
        Triangle moved = c.t;
        for (Vec3& v : moved.v)
            v = geom::Add(v, far);
        EXPECT_EQ(OverlapTriangleBox(moved, YawedBox(far, kUnit, 0)), c.overlap) << c.name;
        EXPECT_EQ(OverlapTriangleAlignedBox(moved, AlignedBox{far, kUnit}), c.overlap) << c.name;
    }
    // a tall box reaches a triangle 4 to 4.5 above its centre
    const Triangle high{{{-0.1f, 4, -0.1f}, {0.1f, 4.5f, 0}, {0, 4.2f, 0.1f}}};
    EXPECT_TRUE(OverlapTriangleAlignedBox(high, AlignedBox{kOrigin, {1, 5, 1}}));
    EXPECT_TRUE(OverlapTriangleBox(high, YawedBox(kOrigin, {1, 5, 1}, 0.3)));
    // A half height of 3.9 stops 0.1 below the lowest vertex, at y 4.
    EXPECT_FALSE(OverlapTriangleAlignedBox(high, AlignedBox{kOrigin, {1, 3.9f, 1}}));
}

TEST(OverlapTriangleTriangle, SeparatingAxesAndSkippedNormals)
{
    const Triangle flat{{{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}};
    const Triangle tilted{{{0.3f, 0.1f, -0.7f}, {1.1f, 0.9f, 0.4f}, {-0.6f, 0.5f, 0.8f}}};
    auto moved = [](Triangle t, const Vec3& by) {
        for (Vec3& v : t.v)
            v = geom::Add(v, by);
        return t;
    };
    // Unit length makes the factors 0.5 and -0.5 below real distances between the two parallel
    // planes.
    const Vec3 tiltedNormal = geom::Normalise(geom::Cross(geom::Sub(tilted.v[1], tilted.v[0]), geom::Sub(tilted.v[2], tilted.v[0])));
    // Shifting by v[1] - v[0] puts the copy's first vertex on the original's second, so the two
    // triangles share that point.
    struct Case {
        const char* name;
        Triangle t1, t2;
        bool overlap;
    } cases[] = {
        {"vertical through flat", flat, {{{0, -1, -0.5f}, {0, 1, -0.5f}, {0, 0, 0.8f}}}, true},
        {"sharing a vertex", tilted, moved(tilted, geom::Sub(tilted.v[1], tilted.v[0])), true},
        {"tilted apart along its normal", tilted, moved(tilted, geom::Scale(tiltedNormal, 0.5f)), false},
        {"tilted apart against its normal", tilted, moved(tilted, geom::Scale(tiltedNormal, -0.5f)), false},
        {"tilted far along x", tilted, moved(tilted, {10, 0, 0}), false},
        // every axis of two horizontal triangles has y factors 0: all skipped
        {"flat above flat", flat, moved(flat, {0, 3, 0}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OverlapTriangleTriangle(c.t1, c.t2), c.overlap) << c.name;
        EXPECT_EQ(OverlapTriangleTriangle(c.t2, c.t1), c.overlap) << c.name;
    }
    // the flat triangle's own normal axis is skipped: its edges share y = 0
    const Vec3 e0 = geom::Sub(flat.v[1], flat.v[0]), e1 = geom::Sub(flat.v[2], flat.v[1]);
    // False here means only that this one axis does not separate them; the triangles are 3 apart.
    EXPECT_FALSE(SeparatedOnEdgeCross(flat, moved(flat, {0, 3, 0}), e1, e0));
    // the tilted triangle's normal separates it from its copy on either side
    for (const float side : {0.5f, -0.5f})
        EXPECT_TRUE(SeparatedOnEdgeCross(tilted, moved(tilted, geom::Scale(tiltedNormal, side)),
                                         geom::Sub(tilted.v[2], tilted.v[1]), geom::Sub(tilted.v[1], tilted.v[0])))
            << side;
}

TEST(TestSegmentBox, FaceAndCrossAxes)
{
    const Vec3 diagonal = geom::Normalise({1, -1, 0});
    // The quarter turn lays the half extent of 10 along x, so the box spans x -3 to 17 but z only
    // 1 to 3. A point 5 away from the centre is outside along z and inside along x, which fails if
    // the turn is ignored.
    const OrientedBox turned = YawedBox({7, 1, 2}, {1, 1, 10}, M_PI / 2);
    // A half length of 0 makes the segment a point. For the edge cases compare x + y, where the
    // box reaches 2: 1.6 + 1.6 is beyond, 0.9 + 0.9 is within, and 1.0009 + 1.0009 = 2.0018 is
    // only just beyond.
    struct Case {
        const char* name;
        GcCollSegment s;
        OrientedBox box;
        bool touches;
    } cases[] = {
        {"point beyond the short side", Segment({7, 1, 7}, {0, 1, 0}, 0), turned, false},
        {"point along the long side", Segment({12, 1, 2}, {0, 1, 0}, 0), turned, true},
        {"through the box", Segment({0, 0, 3}, {0, 0, 1}, 3), YawedBox(kOrigin, kUnit, 0), true},
        {"short of a face", Segment({0, 0, 3}, {0, 0, 1}, 1.99f), YawedBox(kOrigin, kUnit, 0), false},
        {"beside an edge, cross axis separates", Segment({1.6f, 1.6f, 0}, diagonal, 3), YawedBox(kOrigin, kUnit, 0), false},
        {"across the edge", Segment({0.9f, 0.9f, 0}, diagonal, 3), YawedBox(kOrigin, kUnit, 0), true},
        // just beyond the edge: the cross axis separates a segment of half length 0.01, but one of 0.0015
        // is too short to have cross axes and its face-axis reach counts as touching
        {"short segment beyond an edge", Segment({1.0009f, 1.0009f, 0}, diagonal, 0.01f), YawedBox(kOrigin, kUnit, 0), false},
        {"tiny segment beyond an edge", Segment({1.0009f, 1.0009f, 0}, diagonal, 0.0015f), YawedBox(kOrigin, kUnit, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestSegmentBox(c.s, c.box), c.touches) << c.name;
}

TEST(OverlapSphereAlignedBox, ClampedCentreAgainstTheRadius)
{
    const AlignedBox box{{1, 2, 3}, kUnit};
    // The box spans x 0 to 2, y 1 to 3 and z 2 to 4. From (2.6, 3.6, 4.6) the nearest corner is
    // 0.6 away on each axis, a distance of 1.039, which a radius of 1 misses and 1.05 covers. A
    // sphere of radius 0 is a point and may still overlap.
    struct Case {
        Sphere s;
        bool overlap;
    } cases[] = {
        {{{1, 2, 3}, 0.1f}, true}, {{{1, 2, 3}, 0}, true},         {{{3, 2, 3}, 1}, true},
        {{{3.001f, 2, 3}, 1}, false}, {{{2.6f, 3.6f, 4.6f}, 1}, false}, {{{2.6f, 3.6f, 4.6f}, 1.05f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverlapSphereAlignedBox(c.s, box), c.overlap) << c.s.centre.x << " r " << c.s.radius;
}

TEST(ContainmentInAlignedBox, TouchingAFaceFromInsideCounts)
{
    const AlignedBox box{kOrigin, {5, 5, 5}};
    // Half length and radius add up along the capsule's axis, 3 + 2 = 5, but only the radius
    // counts sideways, 3 + 2 = 5 from the centre at x 3. The lower end of the last case is at -1 -
    // 3 - 1.5 = -5.5.
    struct Case {
        const char* name;
        Capsule c;
        bool inside;
    } cases[] = {
        {"end sphere touching the top", MakeCapsule(kOrigin, {0, 1, 0}, 3, 2), true},
        {"0.0001 higher", MakeCapsule({0, 0.0001f, 0}, {0, 1, 0}, 3, 2), false},
        {"side touching", MakeCapsule({3, 0, 0}, {0, 1, 0}, 1, 2), true},
        {"side 0.0001 out", MakeCapsule({3.0001f, 0, 0}, {0, 1, 0}, 1, 2), false},
        {"lower end out", MakeCapsule({0, -1, 0}, {0, 1, 0}, 3, 1.5f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CapsuleInsideAlignedBox(box, c.c), c.inside) << c.name;

    const AlignedBox far{{100, 0, 0}, {2, 2, 2}};
    Lozenge l{{100, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1, 0.5f};
    EXPECT_TRUE(LozengeInsideAlignedBox(far, l));
    // In x this reaches down to 99.5 - 1 - 0.5 = 98, the box's face, and in y up to 0.5 + 1 + 0.5
    // = 2, the other face. At 99.4 the low end is 97.9.
    l.centre = {99.5f, 0.5f, 0};
    EXPECT_TRUE(LozengeInsideAlignedBox(far, l)); // every corner exactly touching or within
    l.centre = {99.4f, 0.5f, 0};
    EXPECT_FALSE(LozengeInsideAlignedBox(far, l)); // only the (-, -) and (-, +) corners leave
    l.centre = {100, 0, 0};
    // Centred again, the reach in x and y is 1 + 1.0001, just over the box's 2.
    l.radius = 1.0001f;
    EXPECT_FALSE(LozengeInsideAlignedBox(far, l));
}

TEST(ClassifyCapsuleByPlane, BelowAboveAndTouching)
{
    const Plane ground{{0, 1, 0}, 0};
    // side is 1 when the whole capsule is above the plane, -1 when it is below and 0 when it
    // touches or crosses. Upright at height 2 the lower end is at 2 - 1 - 1 = 0 and touches. Lying
    // flat at 0.5, the half length adds nothing and 0.5 - 0.4 stays above. The direction of the
    // axis may point either way.
    struct Case {
        Capsule c;
        int side;
    } cases[] = {
        {MakeCapsule({0, 3, 0}, {0, 1, 0}, 1, 1), 1},
        {MakeCapsule({0, 2, 0}, {0, 1, 0}, 1, 1), 0},
        {MakeCapsule({0, -3, 0}, {0, 1, 0}, 1, 1), -1},
        {MakeCapsule({0, -2, 0}, {0, -1, 0}, 1, 1), 0},
        {MakeCapsule({5, 0.5f, 0}, {1, 0, 0}, 4, 0.4f), 1},
        {MakeCapsule({5, 0.5f, 0}, geom::Normalise({1, 1, 0}), 4, 0), 0}, // a segment crossing the plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyCapsuleByPlane(ground, c.c), c.side) << c.c.centre.y;
    // a plane off the origin: n . p = 2
    EXPECT_EQ(ClassifyCapsuleByPlane(Plane{{0, 0, 1}, 2}, MakeCapsule({0, 0, 0}, {0, 1, 0}, 5, 1)), -1);
}

} // namespace
