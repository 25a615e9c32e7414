#include <gtest/gtest.h>

#include <cmath>

#include "game2/model/BoundingSphere.h"
#include "support/game2/FakeDebugLines.h"
#include "support/game2/MatrixExpect.h"

namespace {

TEST(BoundingSphere, EveryConstructionAddsTheMarginAndMakesTheCentreAPoint)
{
    BoundingSphere s;
    EXPECT_EQ(&s.Set({1.0f, 2.0f, 3.0f, 0.0f}, 4.0f), &s);
    EXPECT_TRUE(Vec4Near(s.centre, {1.0f, 2.0f, 3.0f, 1.0f}, 0.0f));
    EXPECT_EQ(s.radius, 4.0f + kBoundingSphereMargin);
    s.SetRadius(0.0f);
    EXPECT_EQ(s.radius, 0.099999994f);

    s.FromSegment({0.0f, 0.0f, 0.0f, 7.0f}, {6.0f, 8.0f, 0.0f, 7.0f});
    EXPECT_TRUE(Vec4Near(s.centre, {3.0f, 4.0f, 0.0f, 1.0f}, 0.0f));
    EXPECT_FLOAT_EQ(s.radius, 5.0f + kBoundingSphereMargin);

    // The corners' mean, reaching the farthest corner.
    s.FromTriangle({0.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 6.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Vec4Near(s.centre, {1.0f, 2.0f, 0.0f, 1.0f}, 1e-6f));
    EXPECT_FLOAT_EQ(s.radius, std::sqrt(17.0f) + kBoundingSphereMargin);
}

TEST(BoundingSphere, MergeEnclosesBothSpheres)
{
    BoundingSphere a;
    BoundingSphere b;
    BoundingSphere m;
    // Equal centres: the larger radius plus 0.01 and the margin.
    a.Set({1.0f, 1.0f, 1.0f, 0.0f}, 2.0f);
    b.Set({1.0f, 1.0f, 1.0005f, 0.0f}, 3.0f);
    m.Merge(a, b);
    EXPECT_TRUE(Vec4Near(m.centre, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f));
    EXPECT_FLOAT_EQ(m.radius, b.radius + 0.11f);

    // Apart along x: from a's far side to b's far side.
    a.Set({0.0f, 0.0f, 0.0f, 0.0f}, 1.0f);
    b.Set({10.0f, 0.0f, 0.0f, 0.0f}, 2.0f);
    m.Merge(a, b);
    const float left = -a.radius;
    const float right = 10.0f + b.radius;
    EXPECT_TRUE(Vec4Near(m.centre, {(left + right) / 2.0f, 0.0f, 0.0f, 1.0f}, 1e-5f));
    EXPECT_FLOAT_EQ(m.radius, (right - left) / 2.0f + kBoundingSphereMargin);

    // One inside the other: the outer one, one margin larger. The result may replace an operand.
    a.Set({0.0f, 0.0f, 0.0f, 0.0f}, 10.0f);
    b.Set({0.0f, 1.0f, 0.0f, 0.0f}, 2.0f);
    const float outer = a.radius;
    a.Merge(a, b);
    EXPECT_TRUE(Vec4Near(a.centre, {0.0f, 0.0f, 0.0f, 1.0f}, 1e-6f));
    EXPECT_FLOAT_EQ(a.radius, outer + kBoundingSphereMargin);

    // Touching spheres a unit apart.
    a.Set({0.0f, 0.0f, 0.0f, 0.0f}, 0.5f);
    b.Set({0.0f, 0.0f, 1.0f, 0.0f}, 0.5f);
    m.Merge(a, b);
    EXPECT_TRUE(Vec4Near(m.centre, {0.0f, 0.0f, 0.5f, 1.0f}, 1e-6f));
    EXPECT_FLOAT_EQ(m.radius, 1.0f + kBoundingSphereMargin + kBoundingSphereMargin);
}

TEST(BoundingSphere, ContainmentOverlapAndLineTests)
{
    BoundingSphere s;
    s.centre = {0.0f, 0.0f, 0.0f, 1.0f};
    s.radius = 2.0f;
    EXPECT_TRUE(s.Contains({0.0f, 2.0f, 0.0f, 1.0f})) << "the surface counts";
    EXPECT_FALSE(s.Contains({1.5f, 1.5f, 0.0f, 1.0f}));

    BoundingSphere other;
    other.centre = {0.0f, 10.0f, 3.0f, 1.0f};
    other.radius = 1.0f;
    float d2 = 0.0f;
    EXPECT_FALSE(s.Overlaps(other, &d2));
    EXPECT_EQ(d2, 109.0f);
    other.centre = {3.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(s.Overlaps(other, nullptr)) << "touching";

    // From above, with each radius widened once more: 2.1 + 1.1 reaches 3.15 but not 3.25.
    other.centre = {3.15f, 50.0f, 0.0f, 1.0f};
    EXPECT_TRUE(s.OverlapsXZ(other));
    other.centre = {0.0f, -50.0f, 3.25f, 1.0f};
    EXPECT_FALSE(s.OverlapsXZ(other));

    // The line has no ends: it passes the sphere also when p lies beyond it.
    EXPECT_TRUE(s.IntersectsLine({1.9f, 0.0f, 40.0f, 1.0f}, kVec4UnitZ));
    EXPECT_TRUE(s.IntersectsLine({0.0f, 2.0f, -40.0f, 1.0f}, kVec4UnitZ));
    EXPECT_FALSE(s.IntersectsLine({2.1f, 0.0f, 40.0f, 1.0f}, kVec4UnitZ));
}

TEST(BoundingSphere, DebugDrawShowsSevenTurnedCircles)
{
    BoundingSphere s;
    s.Set({4.0f, 5.0f, 6.0f, 0.0f}, 1.0f);
    FakeDebugLines lines;
    s.DebugDraw(lines, kDebugGreen);
    ASSERT_EQ(lines.circles.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const FakeDebugLines::Circle& c = lines.circles[i];
        EXPECT_EQ(c.count, 10);
        EXPECT_EQ(c.radius, s.radius);
        EXPECT_TRUE(Vec4Near(c.colour, kDebugGreen, 0.0f));
        EXPECT_TRUE(Vec4Near(c.frame.Row(3), s.centre, 0.0f)) << i;
        // The circle's plane turns about Y by i pi / 7: its X axis is (cos, 0, -sin).
        const float a = float(i) * 0.44879895f;
        EXPECT_TRUE(Vec4Near(c.frame.Row(0), {std::cos(a), 0.0f, -std::sin(a), 0.0f}, 1e-6f)) << i;
        EXPECT_TRUE(Vec4Near(c.frame.Row(1), kVec4UnitY, 0.0f)) << i;
    }
}

} // namespace
