// The view wedge's overlap test against an area rectangle.
#include <gtest/gtest.h>

#include "game2/stage/StageAreaGeometry.h"

// The rectangle includes its maximum sides and leaves out its minimum ones. Vertices are tried,
// then crossing edges, then corners inside the triangle, which depends on the order of p, q and r.
// In the one-side row the edge from (-5, 5) to (5, 13) meets x = 0 at z = 9, inside the side; the
// next row's edge meets it at z = 10, the corner itself, and fails.
TEST(StageAreaGeometry, TriangleOverlapsRectByVertexEdgeOrCorner)
{
    // Rectangle x 0..10, z 0..10.
    const struct {
        const char* what;
        AreaPoint p, q, r;
        bool overlaps;
    } cases[] = {
        {"a vertex inside", {5, 5}, {50, 50}, {50, 60}, true},
        {"a vertex on the maximum corner is inside", {10, 10}, {50, 50}, {50, 60}, true},
        {"a vertex on the minimum edge is not inside", {0, 5}, {-50, 5}, {-50, 6}, false},
        {"an edge through two sides", {-5, 4}, {15, 6}, {15, 40}, true},
        {"an edge through one side", {-5, 5}, {5, 13}, {-5, 15}, true},
        {"an edge through the corner exactly does not count", {-5, 5}, {5, 15}, {-5, 15}, false},
        {"a triangle that covers the rectangle", {-100, -100}, {0, 100}, {100, -100}, true},
        {"the same triangle in the other turning sense is not seen", {-100, -100}, {100, -100}, {0, 100}, false},
        {"a triangle beside the rectangle", {20, 0}, {30, 0}, {25, 10}, false},
        {"a wedge from an eye left of the rectangle pointing away", {-5, 5}, {-100, 40}, {-100, -30}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TriangleOverlapsRect(c.p, c.q, c.r, 0, 10, 0, 10), c.overlaps) << c.what;
}
