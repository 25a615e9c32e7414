/*
 * Checks what the profiler overlay hands to a recording quad renderer and to a font. Boxes collect
 * in a quad ring and lines in a vertex batch until Flush draws them, so a test either inspects
 * what is pending or flushes and reads the recorded draws. Labels bypass both and reach the font
 * at once. Every test gets a fresh overlay from the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/ProfilerOverlay.h"
#include "support/engine/FakeRenderDevice.h"

namespace {

class FakeProfilerFont : public ProfilerFont {
public:
    // A fixed 7 units per character makes widths easy to work out: "60.0" measures 28.
    float MeasureWidth(const char* text) override { return 7.0f * float(strlen(text)); }
    void DrawText(const char* text, float x, float y, uint32_t) override { draws.push_back({text, x, y}); }
    struct Draw {
        std::string text;
        float x, y;
    };
    std::vector<Draw> draws;
};

class ProfilerOverlayTest : public ::testing::Test {
protected:
    RefPtr<RecordingQuadRenderer> quadRenderer{new RecordingQuadRenderer()};
    FakeProfilerFont font;
    // The overlay is handed raw pointers to the two members above, so it is declared after them
    // and destroyed before them.
    RefPtr<ProfilerOverlay> overlay{new ProfilerOverlay(quadRenderer.Get(), &font, nullptr)};
    // Scale by 2, move by (10, 20).
    const Transform2x3 transform = {{{2, 0, 10}, {0, 2, 20}}};
};

TEST_F(ProfilerOverlayTest, BoxIsATransformedHalfBlackQuadInARingGrownBy1152)
{
    EXPECT_EQ(overlay->Ring()->Capacity(), QuadRing::kInitialQuads + ProfilerOverlay::kRingQuads);
    EXPECT_STREQ(overlay->Ring()->Name().CStr(), "profiler");
    // The far corner (30, 40) becomes (2 * 30 + 10, 2 * 40 + 20) = (70, 100), and the origin
    // becomes (10, 20). There is no Flush, so the quad can still be read from its slot.
    overlay->DrawBox(30, 40, transform);
    ASSERT_EQ(overlay->Ring()->Pending(), 1u);
    const Quad& q = overlay->Ring()->Slots()[0];
    // top-left, bottom-left, bottom-right, top-right
    const float expected[4][4] = {{10, 20, 0, 0}, {10, 100, 0, 1}, {70, 100, 1, 1}, {70, 20, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(q.corners[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].v, expected[i][3]) << i;
        EXPECT_EQ(q.corners[i].colour, 0x80000000u);
    }
}

TEST_F(ProfilerOverlayTest, GraphAndShapeAreColouredLineStripsThroughTheBatch)
{
    EXPECT_STREQ(overlay->Batch()->Name().CStr(), "profiler");
    EXPECT_EQ(overlay->Batch()->VertexRing().capacity, VertexBatch::kInitialVertices + ProfilerOverlay::kBatchVertices);
    // DrawGraph takes no count and draws 418 points, so the array has to hold that many.
    float points[418][2];
    for (int i = 0; i < 418; ++i) {
        points[i][0] = float(i);
        points[i][1] = float(i % 7);
    }
    overlay->DrawGraph(points, transform);
    overlay->DrawShape(points, 3, transform);
    overlay->Flush();
    auto runs = quadRenderer->Runs();
    // Each strip keeps its own run; joined into one, a line would link the graph's last point to
    // the shape's first.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].run.kind, ProfilerOverlay::kLineStrip);
    ASSERT_EQ(runs[0].vertices.size(), 418u);
    EXPECT_FLOAT_EQ(runs[0].vertices[417].x, 2 * 417 + 10);
    // 417 % 7 is 4, so y is 2 * 4 + 20 = 28.
    EXPECT_FLOAT_EQ(runs[0].vertices[417].y, 2 * (417 % 7) + 20);
    EXPECT_EQ(runs[0].vertices[0].colour, 0xFF00FF00u);
    ASSERT_EQ(runs[1].vertices.size(), 3u);
    EXPECT_EQ(runs[1].vertices[2].colour, 0xFFFF0000u);
}

TEST_F(ProfilerOverlayTest, LabelLeftAndValueRightAlignedAndFlushPutsBoxesFirst)
{
    overlay->DrawLabel("fps", "60.0", 100, 50);
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].text, "fps");
    EXPECT_FLOAT_EQ(font.draws[0].x, 101);
    EXPECT_FLOAT_EQ(font.draws[0].y, 64);
    // The value ends at 308 whatever its length: with a width of 28 it starts at 280.
    EXPECT_FLOAT_EQ(font.draws[1].x + 4 * 7.0f, 308);
    EXPECT_FLOAT_EQ(font.draws[1].y, 64);

    // The overlay runs on the render thread: its boxes and lines are drawn at once, with no render loop to
    // queue them in; the recording renderer numbers both kinds of draw in one sequence.
    const float line[2][2] = {{0, 0}, {1, 1}};
    // The line is queued before the box, the reverse of the expected drawing order, so the check
    // below fails if Flush merely follows the order of the calls.
    overlay->DrawShape(line, 2, transform);
    overlay->DrawBox(1, 1, transform);
    overlay->Flush();
    ASSERT_EQ(quadRenderer->Draws().size(), 1u);
    ASSERT_EQ(quadRenderer->Runs().size(), 1u);
    EXPECT_LT(quadRenderer->Draws()[0].sequence, quadRenderer->Runs()[0].sequence) << "boxes lie under lines";
    EXPECT_EQ(overlay->Ring()->Pending() + overlay->Ring()->InFlight(), 0u);
    EXPECT_EQ(overlay->Batch()->VerticesInFlight(), 0u);

    overlay->Flush(); // nothing pending: no draw
    EXPECT_EQ(quadRenderer->Draws().size(), 1u);
    EXPECT_EQ(quadRenderer->Runs().size(), 1u);
}

} // namespace
