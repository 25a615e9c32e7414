/*
 * Checks signed area, triangulation, triangle overlap and a rectangle given by its centre against
 * values worked out by hand and a brute-force reference. The helpers build polygons and decide
 * overlap from cross products, so the library's answers meet an independent one. Coordinates are
 * mostly small integers and halves, which float arithmetic handles exactly, so the tests can
 * demand one definite answer even where shapes only touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/PlaneGeometry.h"

namespace {

Array<Point2> Polygon(std::vector<Point2> points)
{
    Array<Point2> polygon;
    for (const Point2& p : points)
        polygon.Append(p);
    return polygon;
}

// Half the cross product of two edges, positive when a, b, c run counter-clockwise with y up:
// (0,0), (1,0), (0,1) gives 0.5, and swapping the last two gives -0.5.
float TriangleArea(const Point2& a, const Point2& b, const Point2& c)
{
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Reference overlap of two triangles with exact (small integer) coordinates: a vertex of one inside or on
// the other, or two edges that meet.
bool InsideOrOn(const Triangle2& t, const Point2& p)
{
    float d[3];
    for (int i = 0; i < 3; ++i) {
        const Point2& a = t.p[i];
        const Point2& b = t.p[(i + 1) % 3];
        d[i] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    // Both sign patterns count as inside because the triangles come in either winding, and a zero
    // means p is on that edge's line. A zero-area triangle would accept every point on its line,
    // however far away, so callers must leave those out.
    return (d[0] >= 0 && d[1] >= 0 && d[2] >= 0) || (d[0] <= 0 && d[1] <= 0 && d[2] <= 0);
}

float Cross(const Point2& a, const Point2& b, const Point2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Only a bounding-box check: it means "on the segment" only for a point already known to be on the
// line through a and b, that is, when Cross gave 0.
bool OnSegment(const Point2& a, const Point2& b, const Point2& p)
{
    return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
        p.y <= std::fmax(a.y, b.y);
}

bool SegmentsMeet(const Point2& a, const Point2& b, const Point2& c, const Point2& d)
{
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing: each segment has its end points strictly on opposite sides of the other.
    // Zeros are left to the return below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // An end point on the other segment's line meets it only within that segment's box. This also
    // settles collinear segments, where all four values are 0.
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
        (d4 == 0 && OnSegment(a, b, d));
}

// The vertex checks catch a triangle wholly inside the other, where no edges meet; the nine edge
// pairs catch triangles that cross like a star with no vertex inside either.
bool ReferenceOverlap(const Triangle2& a, const Triangle2& b)
{
    for (int i = 0; i < 3; ++i)
        if (InsideOrOn(a, b.p[i]) || InsideOrOn(b, a.p[i]))
            return true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (SegmentsMeet(a.p[i], a.p[(i + 1) % 3], b.p[j], b.p[(j + 1) % 3]))
                return true;
    return false;
}

} // namespace

TEST(PlaneGeometry, AreaIsSignedByWinding)
{
    EXPECT_FLOAT_EQ(PolygonArea(Polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}})), 2);
    EXPECT_FLOAT_EQ(PolygonArea(Polygon({{0, 0}, {0, 1}, {2, 1}, {2, 0}})), -2);
    EXPECT_FLOAT_EQ(PolygonArea(Array<Point2>()), 0);
}

TEST(PlaneGeometry, TriangulatesEitherWindingCounterClockwise)
{
    for (bool clockwise : {false, true}) {
        Array<Point2> square = clockwise ? Polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}})
                                         : Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        Array<Point2> out;
        ASSERT_TRUE(Triangulate(square, out));
        ASSERT_EQ(out.Count(), 6u);
        EXPECT_GT(TriangleArea(out[0], out[1], out[2]), 0);
        // Both areas must be positive for the clockwise square too, so the output winding does not
        // follow the input's.
        EXPECT_GT(TriangleArea(out[3], out[4], out[5]), 0);
        EXPECT_FLOAT_EQ(TriangleArea(out[0], out[1], out[2]) + TriangleArea(out[3], out[4], out[5]), 1);
    }
}

TEST(PlaneGeometry, ConcavePolygonGivesTrianglesInsideIt)
{
    // An L: the notch corner (1, 1) is the one place an ear test can go wrong.
    Array<Point2> ell = Polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Array<Point2> out;
    ASSERT_TRUE(Triangulate(ell, out));
    // A simple polygon of n corners splits into n - 2 triangles: 6 corners give 4 triangles, or 12
    // points.
    ASSERT_EQ(out.Count(), 12u);
    float total = 0;
    for (uint32_t t = 0; t < out.Count(); t += 3) {
        float area = TriangleArea(out[t], out[t + 1], out[t + 2]);
        EXPECT_GT(area, 0);
        total += area;
        // Every triangle's centroid lies in the L, never in the missing square (1..2, 1..2).
        float cx = (out[t].x + out[t + 1].x + out[t + 2].x) / 3;
        float cy = (out[t].y + out[t + 1].y + out[t + 2].y) / 3;
        EXPECT_FALSE(cx > 1 && cy > 1) << cx << ',' << cy;
    }
    // The 2 by 2 square less the missing 1 by 1 notch.
    EXPECT_FLOAT_EQ(total, 3);
}

TEST(PlaneGeometry, DegeneratePolygonsFail)
{
    Array<Point2> out;
    EXPECT_FALSE(Triangulate(Polygon({{0, 0}, {1, 1}}), out));
    // Four points on one line have enough corners but enclose no area, so this fails for another
    // reason than the two-point case. Neither failure may leave points in the output.
    EXPECT_FALSE(Triangulate(Polygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), out));
    EXPECT_EQ(out.Count(), 0u);
}

TEST(PlaneGeometry, TriangleOverlapAgreesWithAReferenceTest)
{
    const Triangle2 base{{{0, 0}, {4, 0}, {0, 4}}};
    const Triangle2 sharedVertex{{{4, 0}, {8, 0}, {8, 4}}};
    EXPECT_TRUE(TriangleOverlap2D(base, sharedVertex));
    const Triangle2 apart{{{5, 5}, {8, 5}, {5, 8}}};
    EXPECT_FALSE(TriangleOverlap2D(base, apart));

    // Small integer coordinates keep every orientation exact, so touching cases are decided the same way
    // by both tests; every winding and vertex order is met.
    uint32_t state = 12345;
    // A linear congruential generator with a fixed seed repeats the same triangles on each run, so
    // the index printed on failure identifies the case. Unsigned overflow wraps by definition, and
    // the upper bits are used because the low ones repeat quickly. Results are 0 to 6.
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return float((state >> 16) % 7);
    };
    int overlaps = 0;
    for (int i = 0; i < 20000; ++i) {
        // Braced initialisers are evaluated left to right, so the order of the next() calls, and
        // with it each triangle, is fixed.
        Triangle2 a{{{next(), next()}, {next(), next()}, {next(), next()}}};
        Triangle2 b{{{next(), next()}, {next(), next()}, {next(), next()}}};
        if (TriangleArea(a.p[0], a.p[1], a.p[2]) == 0 || TriangleArea(b.p[0], b.p[1], b.p[2]) == 0)
            continue;
        bool expected = ReferenceOverlap(a, b);
        overlaps += expected;
        ASSERT_EQ(TriangleOverlap2D(a, b), expected) << i;
        ASSERT_EQ(TriangleOverlap2D(b, a), expected) << i;
    }
    // Without a fair number of overlapping pairs, a function that always answered false could pass
    // the loop.
    EXPECT_GT(overlaps, 1000);
}

TEST(PlaneGeometry, CenterRectAnchorsRunRowByRowFromTheTopLeft)
{
    const CenterRect rect{10, 20, 2, 3};
    // Centre (10, 20) with half sizes 2 and 3 spans x 8 to 12 and y 17 to 23; y grows downwards
    // here, so the top row is 17.
    const Point2 expected[9] = {{8, 17}, {10, 17}, {12, 17}, {8, 20}, {10, 20}, {12, 20}, {8, 23}, {10, 23}, {12, 23}};
    for (uint32_t i = 0; i < 9; ++i) {
        Point2 p{-1, -1};
        rect.Anchor(i, p);
        EXPECT_EQ(p.x, expected[i].x) << i;
        EXPECT_EQ(p.y, expected[i].y) << i;
    }
    Point2 untouched{-1, -1};
    // Index 9 is one past the last anchor and must leave the point as it was.
    rect.Anchor(9, untouched);
    EXPECT_EQ(untouched.x, -1);
    const Point2 named[8] = {rect.TopLeft(), rect.TopCenter(), rect.TopRight(), rect.MiddleLeft(),
        rect.MiddleRight(), rect.BottomLeft(), rect.BottomCenter(), rect.BottomRight()};
    // Maps each named corner or edge to its anchor index; 4, the centre, is not among the named
    // points.
    const uint32_t index[8] = {0, 1, 2, 3, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(named[i].x, expected[index[i]].x) << i;
        EXPECT_EQ(named[i].y, expected[index[i]].y) << i;
    }
}

TEST(PlaneGeometry, CenterRectOverlapsTrianglesAndSegments)
{
    const CenterRect rect{0, 0, 1, 1};
    EXPECT_TRUE(rect.OverlapsTriangle(Triangle2{{{0.5f, 0.5f}, {3, 0.5f}, {0.5f, 3}}}));
    EXPECT_TRUE(rect.OverlapsTriangle(Triangle2{{{1, 1}, {3, 1}, {3, 3}}})); // a shared corner
    EXPECT_FALSE(rect.OverlapsTriangle(Triangle2{{{2, 2}, {3, 2}, {2, 3}}}));

    struct Case {
        Point2 a, b;
        bool overlaps;
    };
    // The rectangle spans -1 to 1 on both axes. In the last case the bounding boxes overlap, but
    // the segment lies on x + y = 3 while the nearest corner reaches only 2, so a box check alone
    // would be wrong.
    const Case cases[] = {
        {{-3, 0}, {3, 0}, true},        // through the middle
        {{-3, 3}, {3, -3}, true},       // diagonal through the centre
        {{-3, 2.5f}, {3, 2.5f}, false}, // above
        {{0.5f, -5}, {0.5f, 5}, true},  // vertical inside the x range
        {{0.5f, 2}, {0.5f, 5}, false},  // vertical, but its y range misses
        {{1.5f, -5}, {1.5f, 5}, false}, // vertical beside the rectangle
        {{1, 1}, {3, 3}, true},         // touching the corner
        {{2, 0}, {4, 0}, false},        // right of it
        {{0, 3}, {3, 0}, false},        // passes the corner outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.OverlapsSegment(c.a, c.b), c.overlaps) << c.a.x << ',' << c.a.y << " " << c.b.x << ',' << c.b.y;
        // Swapping the end points must not change the answer.
        EXPECT_EQ(rect.OverlapsSegment(c.b, c.a), c.overlaps);
    }
}
