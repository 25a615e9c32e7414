// The debug shapes: every shape ends in polylines of negated points with packed colours, in the segment
// counts the shapes are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game2/dynamics/DynDebugShapes.h"
#include "support/game2/RecordingDynLines.h"

namespace {

// Exercises the debug drawing functions while a RecordingDynLines object is alive, then compares
// the segments it gathered with values worked out by hand. The recorder is never passed to a
// drawing call, so each test declares it first and draws afterwards. Recorded segments hold
// negated coordinates, whereas the point arrays handed back to a caller keep the model's own
// signs, and the expectations differ accordingly. Segment counts rest on one rule: a polyline of n
// points gives n - 1 segments.
constexpr Vec4 kWhite = {1.0f, 1.0f, 1.0f, 1.0f};

TEST(DynDebugShapes, PolylinesNegateTheirPointsAndPackTheirColour)
{
    RecordingDynLines lines;
    const Vec4 points[3] = {{1.0f, 2.0f, 3.0f, 1.0f}, {-4.0f, 5.0f, -6.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    DynDrawPolyline(points, 3, {1.0f, 0.5f, 0.0f, 1.0f});
    // Three points make two segments inside a single begin.
    ASSERT_EQ(lines.segments.size(), 2u);
    EXPECT_EQ(lines.begins, 1);
    const RecordingDynLines::Segment& s = lines.segments[0];
    // Red sits in the top byte and alpha in the lowest: 0.5 x 255 = 127.5 truncates to 0x7F,
    // giving FF 7F 00 FF.
    EXPECT_EQ(s.colour, 0xFF7F00FFu);
    EXPECT_EQ(s.x0, -1.0f);
    EXPECT_EQ(s.y0, -2.0f);
    EXPECT_EQ(s.z0, -3.0f);
    EXPECT_EQ(s.x1, 4.0f);
    EXPECT_EQ(s.y1, -5.0f);
    EXPECT_EQ(s.z1, 6.0f);
    // Negative and positive zero compare equal, so this checks the value but not the sign of the
    // zero.
    EXPECT_EQ(lines.segments[1].x1, -0.0f);

    lines.segments.clear();
    DynDrawPolyline(points, 1, kWhite);
    DynDrawPolyline(points, 0, kWhite);
    EXPECT_TRUE(lines.segments.empty()) << "fewer than two points draw nothing";
    // Still the one begin of the first polyline: the two short calls must not open a batch either.
    EXPECT_EQ(lines.begins, 1);
}

TEST(DynDebugShapes, ColourComponentsTruncateToBytes)
{
    // The last row tells truncation from rounding: 0.999 x 255 = 254.7 becomes 0xFE, not 0xFF, and
    // 0.004 x 255 = 1.02 becomes 0x01.
    const struct {
        Vec4 colour;
        uint32_t packed;
    } cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0x7F7F7F7Fu},
        {{0.0f, 0.0f, 1.0f, 1.0f}, 0x0000FFFFu},
        {{0.999f, 0.004f, 0.0f, 0.0f}, 0xFE010000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynPackColour(c.colour), c.packed) << std::hex << c.packed;
}

TEST(DynDebugShapes, ShapesDrawTheirSegmentCounts)
{
    Matrix44 at = kMatrix44Identity;
    at.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    const Vec4 o = kVec4Origin;
    const Vec4 p = {0.0f, 0.0f, 4.0f, 1.0f};
    // The counts build on each other: an arrow is 7 segments, so three axes are 21. A circle of 6
    // points has 5 segments because its last point repeats the first. An arrow whose ends are only
    // 0.0005 apart has no usable direction and draws nothing.
    const struct {
        const char* shape;
        std::function<void()> draw;
        size_t segments;
    } cases[] = {
        {"line", [&] { DynDrawLine(o, p, kWhite); }, 1},
        {"cross", [&] { DynDrawCross(o, 2.0f, kWhite); }, 3},
        {"arrow", [&] { DrawDebugArrow(o, kVec4UnitX, 3.0f, kWhite); }, 7},
        {"arrow to", [&] { DynDrawArrowTo(o, p, kWhite); }, 7},
        {"arrow to itself", [&] { DynDrawArrowTo(o, {0.0005f, 0.0f, 0.0f, 1.0f}, kWhite); }, 0},
        {"axes", [&] { DynDrawAxes(at, 5.0f); }, 21},
        {"three arrows", [&] { DynDrawArrows3(o, at, 5.0f); }, 21},
        {"circle of 6", [&] { DynDrawCircle(at, 2.0f, kWhite, 6); }, 5},
        {"ring", [&] { DynDrawRing10(at, 2.0f, kWhite); }, 9},
        {"turned ring", [&] { DynDrawRing10(at, 2.0f, kWhite, 0, 1.0f); }, 9},
        {"rings", [&] { DynDrawRings(at, 2.0f, kWhite); }, 90},
        {"axis ring", [&] { DynDrawAxisRing(o, p, 1.0f, kWhite); }, 9},
        {"segment shape", [&] { DynDrawSegmentShape(o, p, 1.0f, kWhite); }, 4 + 7},
        {"square", [&] { DynDrawSquare(at, 2.0f, kWhite); }, 3},
        {"box", [&] { DynDrawBox(at, kWhite); }, 9 + 7},
        {"box outline", [&] { DynDrawBoxOutline(at, kWhite); }, 8},
    };
    for (const auto& c : cases) {
        // A new recorder for each shape starts the count at zero.
        RecordingDynLines lines;
        c.draw();
        EXPECT_EQ(lines.segments.size(), c.segments) << c.shape;
    }
}

TEST(DynDebugShapes, AxesAreRedGreenAndBlueAlongTheRows)
{
    RecordingDynLines lines;
    Matrix44 at = kMatrix44Identity;
    at.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    DynDrawAxes(at, 5.0f);
    ASSERT_EQ(lines.segments.size(), 21u);
    const uint32_t colours[3] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
    for (int axis = 0; axis < 3; ++axis) {
        // Each arrow takes 7 consecutive segments with its shaft first, so the shafts are at 0, 7
        // and 14.
        const RecordingDynLines::Segment& shaft = lines.segments[size_t(axis) * 7];
        EXPECT_EQ(shaft.colour, colours[axis]);
        // The shaft runs from the (negated) position 5 along the row.
        EXPECT_EQ(shaft.x0, -1.0f);
        // Adding the position back leaves the negated offset: for the X axis the end is -(1 + 5) =
        // -6, and -6 + 1 = -5.
        EXPECT_FLOAT_EQ(shaft.x1 + 1.0f, axis == 0 ? -5.0f : 0.0f);
        EXPECT_FLOAT_EQ(shaft.y1 + 2.0f, axis == 1 ? -5.0f : 0.0f);
        EXPECT_FLOAT_EQ(shaft.z1 + 3.0f, axis == 2 ? -5.0f : 0.0f);
    }
}

TEST(DynDebugShapes, CirclesCloseOnTheirRadiusInTheFramesPlane)
{
    RecordingDynLines lines;
    Matrix44 at = kMatrix44Identity;
    at.SetRow(3, {1.0f, 2.0f, 3.0f, 1.0f});
    // This overload also hands the circle's points to the caller, without the negation applied to
    // the drawn lines.
    Vec4 points[10];
    DynDrawCircle(points, at, 2.0f, kWhite, 10);
    // Exact equality is intended: any gap between the last and first points would leave the circle
    // open.
    EXPECT_EQ(points[9].x, points[0].x);
    EXPECT_EQ(points[9].y, points[0].y);
    for (const Vec4& point : points) {
        EXPECT_NEAR(std::hypot(point.x - 1.0f, point.y - 2.0f), 2.0f, 1e-5f);
        EXPECT_EQ(point.z, 3.0f);
    }
    // Ten points with the last on the first leave nine steps of 40 degrees, so the second point is
    // at 2 x cos 40 = 1.53 from the centre along X.
    EXPECT_NEAR(points[1].x - 1.0f, 2.0f * std::cos(6.2831853f / 9.0f), 1e-5f);
}

TEST(DynDebugShapes, TheModelsDebugLinesDrawThroughTheShapes)
{
    RecordingDynLines lines;
    DebugLines& debug = DynDebugLines();
    debug.DrawDebugArrow(kVec4Origin, kVec4UnitY, 2.0f, kWhite);
    Vec4 points[5];
    debug.DrawDebugCircle(points, kMatrix44Identity, 1.0f, kWhite, 5);
    debug.DrawDebugAxes(kMatrix44Identity, 1.0f);
    // An arrow, a circle of 5 points and three axis arrows.
    EXPECT_EQ(lines.segments.size(), 7u + 4u + 21u);
}

} // namespace
