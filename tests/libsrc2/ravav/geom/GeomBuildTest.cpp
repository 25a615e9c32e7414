/*
 * Checks the frame builders, the segment built from two end points and the linked pool laid out in
 * a raw block of bytes. Hand-worked tables pin down single results, including the fallbacks for
 * vertical directions and coincident points, while loops over seeded random vectors check
 * properties such as unit length and right angles. The pool tests read the links back through
 * Walk, which turns pointers into element indices so that a whole list can be compared with a
 * plain vector of numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/VecOps.h"

namespace {

using geom::Cross;
using geom::Dot;

void ExpectVec(const Vec3& got, const Vec3& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(got.x, expected.x, tolerance) << what;
    EXPECT_NEAR(got.y, expected.y, tolerance) << what;
    EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

TEST(MakeBasisFromDirection, DefaultUpAndItsVerticalFallback)
{
    // The squared length of (0.001, 1, 0) is 1.000001, so n is the factor that makes the "nearly
    // up" direction a unit vector. That case's up row leaves n out: -1 stands for about
    // -0.9999995, which the 1e-6 tolerance absorbs.
    const float n = 1.0f / std::sqrt(1.000001f);
    // The expected rows follow side = forward x up, then up = side x forward. For forward (0, 0,
    // 1) and up (0, 1, 0) this gives side (-1, 0, 0). A vertical forward (0, 1, 0) is crossed with
    // (1, 0, 0) instead, which gives side (0, 0, -1) and up (1, 0, 0).
    struct Case {
        const char* name;
        Vec3 direction;
        Vec3 side, up, forward;
    } cases[] = {
        {"forward z", {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"straight up, not unit", {0, 2, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {"straight down", {0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
        // x beyond 1e-7: crossed with (0, 1, 0), giving side +z where the x fallback would give -z
        {"nearly up", {0.001f, 1, 0}, {0, 0, 1}, {-1, 0.001f, 0}, {0.001f * n, n, 0}},
    };
    for (const Case& c : cases) {
        Basis33 b;
        MakeBasisFromDirection(b, c.direction, nullptr);
        ExpectVec(b.row[0], c.side, 1e-6f, c.name);
        ExpectVec(b.row[1], c.up, 1e-6f, c.name);
        ExpectVec(b.row[2], c.forward, 1e-6f, c.name);
    }
    // exact values for the first case
    Basis33 b;
    MakeBasisFromDirection(b, {0, 0, 1}, nullptr);
    EXPECT_EQ(b.row[0].x, -1.0f);
    EXPECT_EQ(b.row[1].y, 1.0f);
    EXPECT_EQ(b.row[2].z, 1.0f);
}

TEST(MakeBasisFromDirection, RowsAreOrthonormalAndUpLeansTowardsTheGivenUp)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> coord(-5.0f, 5.0f);
    for (int i = 0; i < 500; ++i) {
        const Vec3 direction{coord(rng), coord(rng), coord(rng)};
        const Vec3 up{coord(rng), coord(rng), coord(rng)};
        // A tiny direction, or an up almost parallel to it, leaves a cross product too short to
        // normalise accurately, so such draws are left out of the property check.
        if (geom::LengthSq(direction) < 0.01f || geom::LengthSq(Cross(direction, up)) < 0.01f)
            continue;
        Basis33 b;
        MakeBasisFromDirection(b, direction, &up);
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(geom::LengthSq(b.row[r]), 1.0f, 1e-5f) << i;
            EXPECT_NEAR(Dot(b.row[r], b.row[(r + 1) % 3]), 0.0f, 1e-5f) << i;
        }
        ExpectVec(b.row[2], geom::Normalise(direction), 1e-6f, "forward");
        // The given up is not a unit vector and can be over 8 long, which scales the rounding
        // error; hence a wider tolerance than for the rows among themselves.
        EXPECT_NEAR(Dot(b.row[0], up), 0.0f, 1e-4f) << i;
        EXPECT_GT(Dot(b.row[1], up), 0.0f) << i;
    }
}

TEST(MakeComplementBasis, GivesAnOrthonormalFrameOnBothBranches)
{
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> coord(-1.0f, 1.0f);
    // The two z directions have x and y both zero, a tie that counts as x dominant in the last
    // check below; (0.6, -0.8, 0) is a case where y dominates.
    std::vector<Vec3> ws = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.6f, -0.8f, 0}};
    for (int i = 0; i < 300; ++i)
        ws.push_back(geom::Normalise({coord(rng), coord(rng), coord(rng)}));
    for (const Vec3& w : ws) {
        Vec3 u, v;
        MakeComplementBasis(u, v, w);
        EXPECT_NEAR(geom::LengthSq(u), 1.0f, 1e-5f);
        EXPECT_NEAR(geom::LengthSq(v), 1.0f, 1e-5f);
        EXPECT_NEAR(Dot(u, v), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(u, w), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(v, w), 0.0f, 1e-6f);
        // With a tolerance of 0 this demands the very same floats, so v has to come from this
        // cross product and not from an equivalent formula that rounds differently.
        ExpectVec(Cross(w, u), v, 0.0f, "v = w x u");
        // u lies in the plane of w's dominant x or y axis with z
        EXPECT_EQ(std::fabs(w.x) >= std::fabs(w.y) ? u.y : u.x, 0.0f);
    }
}

TEST(GcCollSegmentSetEnds, CentreDirectionAndHalfLength)
{
    struct Case {
        const char* name;
        Vec3 a, b;
        Vec3 centre, direction;
        float halfLength;
    } cases[] = {
        {"along z", {0, 0, 0}, {0, 0, 4}, {0, 0, 2}, {0, 0, 1}, 2.0f},
        {"slanted", {1, 1, 1}, {4, 5, 1}, {2.5f, 3, 1}, {0.6f, 0.8f, 0}, 2.5f},
        {"coincident", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0, 1, 0}, 0.0f},
        {"closer than 1e-4", {0, 0, 0}, {5e-5f, 0, 0}, {2.5e-5f, 0, 0}, {0, 1, 0}, 2.5e-5f},
    };
    // The slanted case runs along (3, 4, 0), of length 5, hence direction (0.6, 0.8, 0) and half
    // length 2.5. Below the 1e-4 separation only the direction falls back to (0, 1, 0): the half
    // length stays 2.5e-5, and the 1e-6 tolerance is fine enough to tell that from zero.
    for (const Case& c : cases) {
        GcCollSegment s;
        s.SetEnds(c.a, c.b);
        ExpectVec(s.centre, c.centre, 1e-6f, c.name);
        ExpectVec(s.direction, c.direction, 1e-6f, c.name);
        EXPECT_NEAR(s.halfLength, c.halfLength, 1e-6f) << c.name;
    }
}

// Indices of a list walked from head along next, and back from the tail along prev.
std::vector<int> Walk(const PoolLink* head, const char* block, uint32_t stride, bool forward)
{
    std::vector<int> order;
    // The limit of 64 entries ends the walk even if a wrong link closes a cycle; the comparison
    // then fails instead of hanging.
    for (const PoolLink* p = head; p && order.size() < 64; p = forward ? p->next : p->prev)
        order.push_back(int((reinterpret_cast<const char*>(p) - block) / stride));
    return order;
}

TEST(InitLinkedPool, SentinelsFramePoolElementsBothWays)
{
    for (const uint32_t count : {5u, 8u}) {
        const uint32_t stride = 24;
        std::vector<char> block(count * stride, char(0x5A));
        PoolLink *active = nullptr, *free = nullptr;
        ASSERT_TRUE(InitLinkedPool(block.data(), count, stride, &active, &free));
        const char* base = block.data();
        EXPECT_EQ(Walk(active, base, stride, true), (std::vector<int>{0, 1}));
        // Elements 0 and 1 bound the active list, 2 and 3 the free list, and the usable elements
        // from 4 on sit between the latter two. Five elements therefore give 2, 4, 3 and eight
        // give 2, 4, 5, 6, 7, 3.
        std::vector<int> expected = {2};
        for (uint32_t k = 4; k < count; ++k)
            expected.push_back(int(k));
        expected.push_back(3);
        EXPECT_EQ(Walk(free, base, stride, true), expected) << count;
        std::vector<int> backward(expected.rbegin(), expected.rend());
        const PoolLink* tail = reinterpret_cast<const PoolLink*>(base + 3 * stride);
        EXPECT_EQ(Walk(tail, base, stride, false), backward) << count;
        const PoolLink* activeTail = reinterpret_cast<const PoolLink*>(base + stride);
        EXPECT_EQ(Walk(activeTail, base, stride, false), (std::vector<int>{1, 0}));
        // the user's bytes after the two links are untouched
        for (uint32_t k = 0; k < count; ++k)
            for (uint32_t byte = sizeof(PoolLink); byte < stride; ++byte)
                ASSERT_EQ(block[k * stride + byte], char(0x5A)) << k;
    }
}

TEST(InitLinkedPool, RefusesBlocksTooSmallForTheSentinels)
{
    std::vector<char> block(4 * 16, char(0x5A));
    // This address is a marker that is compared but not dereferenced; it shows that a refused call
    // leaves the caller's head alone.
    PoolLink* free = reinterpret_cast<PoolLink*>(1);
    EXPECT_FALSE(InitLinkedPool(block.data(), 4, 16, nullptr, &free));
    EXPECT_EQ(free, reinterpret_cast<PoolLink*>(1));
    for (const char byte : block)
        ASSERT_EQ(byte, char(0x5A));
    // the heads are optional
    std::vector<char> five(5 * 16);
    // Five is the smallest count accepted: four sentinels and one usable element.
    EXPECT_TRUE(InitLinkedPool(five.data(), 5, 16, nullptr, nullptr));
}

} // namespace
