/*
 * Drives a vertex batch whose renderer records the runs it is given. Allocations reserve vertices
 * in a ring and describe them in records, and a flush hands the pending records to the renderer as
 * runs. The tests cover when records merge, what happens at the ring's end, how it grows, and
 * which requests are refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/GpuTexture.h"
#include "engine/text/VertexBatch.h"
#include "support/engine/FakeRenderDevice.h"
#include "BatchTopologies.h"

namespace {

struct VertexRecordShape {
    uint32_t type;
    uint32_t vertices;
    bool operator==(const VertexRecordShape&) const = default;
};

std::vector<VertexRecordShape> RecordsOf(const VertexBatch& batch)
{
    std::vector<VertexRecordShape> shapes;
    // Starts at 1 because record 0 is no pending run: it is still there after a flush, when the
    // count is 1.
    for (uint32_t i = 1; i < batch.Records().Count(); ++i)
        shapes.push_back({batch.Records()[i].type, batch.Records()[i].vertexCount});
    return shapes;
}

class VertexBatchTest : public ::testing::Test {
protected:
    // Declared before the batch because members are initialised in order and the batch's
    // constructor takes this pointer.
    RefPtr<RecordingQuadRenderer> renderer{new RecordingQuadRenderer()};
    RefPtr<VertexBatch> batch{new VertexBatch("test", renderer.Get())};
};

TEST_F(VertexBatchTest, OnlyLineListsMergeAStripNeverDoes)
{
    // The six requests total 18 vertices, so none reaches the ring's end and merging alone decides
    // the records.
    EXPECT_EQ(batch->VertexRing().capacity, 32u);
    batch->AllocVertices(nullptr, kLineStrip, 3);
    batch->AllocVertices(nullptr, kLineStrip, 3);
    batch->AllocVertices(nullptr, kTriangleList, 3);
    batch->AllocVertices(nullptr, kTriangleList, 3);
    batch->AllocVertices(nullptr, kLineList, 2);
    batch->AllocVertices(nullptr, kLineList, 4);
    EXPECT_EQ(RecordsOf(*batch), (std::vector<VertexRecordShape>{{kLineStrip, 3},
                                                           {kLineStrip, 3},
                                                           {kTriangleList, 3},
                                                           {kTriangleList, 3},
                                                           {kLineList, 6}}));
}

TEST_F(VertexBatchTest, AnAllocationPastTheEndStartsANewRecordAtZeroAndTheFlushReadsItThere)
{
    // Flushing 20 vertices first moves the write position to 20 with nothing pending.
    batch->AllocVertices(nullptr, kLineList, 20);
    batch->Flush();
    BatchVertex* first = batch->AllocVertices(nullptr, kLineList, 10); // 20..30
    BatchVertex* wrapped = batch->AllocVertices(nullptr, kLineList, 4); // 30..34 does not fit: 0..4
    EXPECT_EQ(first, batch->VertexRing().items + 20);
    EXPECT_EQ(wrapped, batch->VertexRing().items);
    // 32 - 30 = 2 places stay unused at the end. Both runs are line lists, yet they stay separate
    // records because their vertices are not adjacent.
    EXPECT_EQ(batch->VertexRing().wrapGap, 2u);
    EXPECT_EQ(RecordsOf(*batch), (std::vector<VertexRecordShape>{{kLineList, 10}, {kLineList, 4}}));
    wrapped[0].x = 42.0f;

    batch->Flush();
    const auto runs = renderer->Runs();
    // Run 0 comes from the first flush, the other two from the second.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].run.vertices, batch->VertexRing().items + 20);
    EXPECT_EQ(runs[2].run.vertices, batch->VertexRing().items);
    EXPECT_EQ(runs[2].vertices[0].x, 42.0f);
    EXPECT_EQ(runs[2].run.indices, nullptr);
    EXPECT_EQ(batch->VertexRing().wrapGap, 0u);
    EXPECT_EQ(batch->VerticesInFlight(), 0u) << "the renderer lowered what the flush raised";
    EXPECT_EQ(batch->Records().Count(), 1u);
}

TEST_F(VertexBatchTest, ALineStripIsSevenTransformedPointsWithTheWhiteTexture)
{
    RefPtr<GpuTexture> white(new GpuTexture());
    renderer->white = white.Get();
    const float points[7][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
    // This gives x' = 2x + 10 and y' = 20 - y, so the last point (6, 3) lands on (22, 17).
    const Transform2x3 matrix = {{{2, 0, 10}, {0, -1, 20}}};
    BatchVertex* strip = batch->AddLineStrip(points, 0xFF00FF00, matrix);
    ASSERT_NE(strip, nullptr);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(strip[i].x, 2 * points[i][0] + 10) << i;
        EXPECT_FLOAT_EQ(strip[i].y, 20 - points[i][1]) << i;
        EXPECT_EQ(strip[i].u, 0.0f);
        EXPECT_EQ(strip[i].v, 0.0f);
        EXPECT_EQ(strip[i].colour, 0xFF00FF00u);
    }
    EXPECT_EQ(RecordsOf(*batch), (std::vector<VertexRecordShape>{{kLineStrip, 7}}));
}

TEST_F(VertexBatchTest, ARequestNoRingCanHoldFailsAndLeavesTheBatchAlone)
{
    batch->AllocVertices(nullptr, kLineList, 4);
    // At 20 bytes a vertex this is 4294967300 bytes, which wraps to 4 in 32 bits. In the next
    // request the count itself is so large that adding the capacity of 32 would wrap to 16.
    EXPECT_EQ(batch->AllocVertices(nullptr, kLineList, 214748365u), nullptr);
    EXPECT_EQ(batch->AllocVertices(nullptr, kLineList, 0xFFFFFFF0u), nullptr);
    EXPECT_EQ(RecordsOf(*batch), (std::vector<VertexRecordShape>{{kLineList, 4}}));
    EXPECT_EQ(batch->VertexRing().capacity, 32u);
    // A request that fits after growing: the pending run moves along.
    BatchVertex* more = batch->AllocVertices(nullptr, kLineList, 40);
    ASSERT_NE(more, nullptr);
    // The 40 requested are added to the old 32, and the new vertices follow the 4 still pending.
    EXPECT_EQ(batch->VertexRing().capacity, 72u);
    EXPECT_EQ(more, batch->VertexRing().items + 4);
}

} // namespace
