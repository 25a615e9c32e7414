// The skid mark: its point pairs, the ribbon's vertices and coordinates, the rolling list, and the mark's
// states from drawing through ending back to empty.
#include <gtest/gtest.h>

#include "game2/effect/DriftMark.h"
#include "game2/effect/EffectDrawFixture.h"

namespace {

using DriftMarkTest = EffectDrawFixture;

// Counts the vertices in use. vertexCount is the size of the whole buffer, so it says nothing
// about the ribbon's present length.
uint32_t EnabledVertices(const DriftMark& mark)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < mark.vertexCount; ++i)
        n += (mark.vertices[i].flags & EffectPrim::kEnabled) != 0 ? 1 : 0;
    return n;
}

TEST_F(DriftMarkTest, APairLiesHalfTheWidthEitherSideAcrossTheHeadingHalfAUnitUp)
{
    DriftMark* mark = DriftMark::Create(4);
    // Half of the width 6 is 3, so the pair lies at x = 10 + 3 and 10 - 3, and y is 1 + 0.5.
    ASSERT_TRUE(mark->AddPoint(0.0f, 6.0f, 10, 1, 20));
    EXPECT_FLOAT_EQ(mark->leftPoints[0].x, 13.0f);
    EXPECT_FLOAT_EQ(mark->rightPoints[0].x, 7.0f);
    EXPECT_FLOAT_EQ(mark->leftPoints[0].y, 1.5f);
    EXPECT_FLOAT_EQ(mark->rightPoints[0].z, 20.0f);
    ASSERT_TRUE(mark->AddPoint(1.5707964f, 6.0f, 0, 0, 0));
    EXPECT_NEAR(mark->leftPoints[1].z, -3.0f, 1e-5f) << "x turned a quarter about y";
    // The points alone bring the mark into the drawing state; no update has run yet.
    EXPECT_EQ(mark->State(), DriftMark::kDrawing);
    mark->Kill();
}

TEST_F(DriftMarkTest, ThreePointsBuildTwentySixVerticesWithTheEndWeightsAndVFallingAThirteenthAPair)
{
    DriftMark* mark = DriftMark::Create(120);
    // An interval between two points takes six vertex pairs and the last point adds one more: (119
    // x 6 + 1) x 2 = 1430.
    EXPECT_EQ(mark->vertexCount, 1430u);
    // The weights halfway along an interval, for interior, first and last intervals in that order.
    // Each row adds up to 1, so the curve keeps its place. The first interval has no point before
    // it and the last none after it, hence the zero at that end.
    const float middle[3][4] = {{-0.0625f, 0.5625f, 0.5625f, -0.0625f}, {0, 0.375f, 0.75f, -0.125f},
                                {-0.125f, 0.75f, 0.375f, 0}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(mark->interiorWeights[2][c], middle[0][c]);
        EXPECT_FLOAT_EQ(mark->firstWeights[2][c], middle[1][c]);
        EXPECT_FLOAT_EQ(mark->lastWeights[2][c], middle[2][c]);
    }
    // Points along z at 0, 6 and 18, across x.
    for (const float z : {0.0f, 6.0f, 18.0f})
        ASSERT_TRUE(mark->AddPoint(0.0f, 2.0f, 0, 0, z));
    mark->Update();
    // Two intervals of six pairs and the closing pair make 13 pairs, or 26 vertices.
    EXPECT_EQ(EnabledVertices(*mark), 26u);
    // The middle sample of the first interval takes the first weights: 0.375 x 0 + 0.75 x 6 - 0.125 x 18.
    EXPECT_FLOAT_EQ(mark->vertices[6].position.z, 2.25f);
    EXPECT_FLOAT_EQ(mark->vertices[6].position.x, 1.0f) << "left edge";
    EXPECT_FLOAT_EQ(mark->vertices[7].position.x, -1.0f) << "right edge";
    // Of the second, the last weights: -0.125 x 0 + 0.75 x 6 + 0.375 x 18.
    EXPECT_FLOAT_EQ(mark->vertices[18].position.z, 11.25f);
    // Vertex 12 opens pair 6, where the first interval ends and the second begins.
    EXPECT_FLOAT_EQ(mark->vertices[12].position.z, 6.0f) << "the shared pair is the point itself";
    // The divisor is the number of pairs, not of steps between them, so v ends at 1/13 on pair 12
    // and does not reach 0.
    for (uint32_t pair = 0; pair < 13; ++pair) {
        EXPECT_NEAR(mark->vertices[2 * pair].uv.v, 1.0f - float(pair) / 13.0f, 1e-5f) << pair;
        EXPECT_EQ(mark->vertices[2 * pair].uv.u, 0.0f);
        EXPECT_EQ(mark->vertices[2 * pair + 1].uv.u, 1.0f);
    }
    mark->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    // Of the 1430 vertices in the buffer only the 26 enabled ones are drawn.
    EXPECT_EQ(Begun()[0].count, 26u);
    mark->Kill();
}

TEST_F(DriftMarkTest, AFullListDropsItsOldestPointAndKeepsItsVertexCount)
{
    DriftMark* mark = DriftMark::Create(120);
    // The 121st point is still accepted: point 0 goes and the others move down one place, which
    // puts z = 1 at index 0 and z = 120 at index 119.
    for (int32_t i = 0; i < 121; ++i)
        ASSERT_TRUE(mark->AddPoint(0.0f, 6.0f, 0, 0, float(i)));
    EXPECT_EQ(mark->pointCount, 120u);
    EXPECT_FLOAT_EQ(mark->leftPoints[0].z, 1.0f);
    EXPECT_FLOAT_EQ(mark->leftPoints[119].z, 120.0f);
    mark->Update();
    EXPECT_EQ(EnabledVertices(*mark), 1430u);
    mark->Kill();
}

TEST_F(DriftMarkTest, AMarkEndsAfterHoldingAndRefusesPointsUntilItsFadeHasClearedIt)
{
    DriftMark* mark = DriftMark::Create(10);
    ASSERT_TRUE(mark->AddPoint(0.0f, 6.0f, 0, 0, 0));
    ASSERT_TRUE(mark->AddPoint(0.0f, 6.0f, 0, 0, 5));
    // An end needs at least three points; with two the call is refused and the mark goes on
    // drawing.
    EXPECT_FALSE(mark->End()) << "two points";
    ASSERT_TRUE(mark->AddPoint(0.0f, 6.0f, 0, 0, 10));
    // No update ran between the points, so all 160 updates count from the last of them.
    for (int32_t i = 0; i < 160; ++i)
        mark->Update();
    EXPECT_EQ(mark->State(), DriftMark::kDrawing);
    mark->Update();
    EXPECT_EQ(mark->State(), DriftMark::kEnding) << "ended by the 161st update without a point";
    EXPECT_FALSE(mark->End()) << "already ending";
    // A point refused during the ending must also leave the list as it was, or the fading ribbon
    // would change shape.
    EXPECT_FALSE(mark->AddPoint(0.0f, 6.0f, 0, 0, 15));
    EXPECT_EQ(mark->pointCount, 3u);
    for (int32_t i = 0; i < 240; ++i)
        mark->Update();
    EXPECT_EQ(mark->State(), DriftMark::kEnding);
    EXPECT_FLOAT_EQ(mark->vertices[0].color.a, 0.0f) << "faded out over 240 frames";
    // The update after the fade empties the mark: no points, no enabled vertices, and the alpha
    // back at 255 so that the next ribbon starts opaque.
    mark->Update();
    EXPECT_EQ(mark->State(), DriftMark::kEmpty);
    EXPECT_EQ(mark->pointCount, 0u);
    EXPECT_EQ(EnabledVertices(*mark), 0u);
    EXPECT_FLOAT_EQ(mark->vertices[0].color.a, 255.0f);
    EXPECT_TRUE(mark->AddPoint(0.0f, 6.0f, 0, 0, 0));
    mark->Kill();
}

TEST_F(DriftMarkTest, ACapacityWithoutRoomMakesAMarkThatTakesNoPoints)
{
    // Zero, negative and too large: by the count above, 6000 points would need 71990 vertices.
    // Create still returns a mark, and each of its calls must cope with having no buffers.
    for (const int32_t capacity : {0, -3, 6000}) {
        DriftMark* mark = DriftMark::Create(capacity);
        EXPECT_EQ(mark->flags & DriftMark::kAllocated, 0) << capacity;
        EXPECT_FALSE(mark->AddPoint(0.0f, 6.0f, 0, 0, 0));
        mark->Update();
        mark->Draw();
        mark->Kill();
    }
    EXPECT_TRUE(Begun().empty());
}

} // namespace
