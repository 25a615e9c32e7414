#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/render/GpuTexture.h"
#include "engine/text/GenericBatch.h"
#include "support/engine/FakeD3D11.h"
#include "support/engine/FakeRenderDevice.h"
#include "support/engine/RenderLoopHarness.h"
#include "BatchTopologies.h"

namespace {

constexpr uint32_t kQuads = kBatchKindQuads;
const Transform2x3 kNoTransform = {{{1, 0, 0}, {0, 1, 0}}};

// A shader-resource view that counts its references.
struct View {
    View() : view(new FakeShaderView(nullptr, D3D11_SHADER_RESOURCE_VIEW_DESC{})) {}
    ~View() { view->Release(); }
    ID3D11ShaderResourceView* Get() const { return view; }
    ULONG Refs() const { return view->refs.load(); }
    FakeShaderView* view;
};

// Reserves a quad with the view and marks it with its running number in the first corner's x.
BatchVertex* MarkedQuad(GenericBatch& batch, ID3D11ShaderResourceView* view, float* mark)
{
    BatchVertex* quad = batch.ReserveQuad(view, kQuads);
    if (quad != nullptr)
        GenericBatch::WriteQuad(quad, *mark, 0, *mark + 1, 1, 0xFFFFFFFF, kNoTransform, 0, 0, 1, 1);
    *mark += 1;
    return quad;
}

struct RecordShape {
    ID3D11ShaderResourceView* view;
    uint32_t type;
    uint32_t vertices;
    bool operator==(const RecordShape&) const = default;
};

std::vector<RecordShape> RecordsOf(const GenericBatch& batch)
{
    std::vector<RecordShape> shapes;
    for (uint32_t i = 1; i < batch.Records().Count(); ++i) {
        const BatchDrawRecord& r = batch.Records()[i];
        shapes.push_back({r.view.Get(), r.type, r.vertexCount});
        EXPECT_EQ(r.indexCount, 0u);
    }
    return shapes;
}

// The marks of the runs' quads in the order the renderer received them.
std::vector<float> MarksOf(const std::vector<RecordingQuadRenderer::Run>& runs)
{
    std::vector<float> marks;
    for (const auto& run : runs)
        for (size_t i = 0; i < run.vertices.size(); i += 4)
            marks.push_back(run.vertices[i].x);
    return marks;
}

class GenericBatchTest : public ::testing::Test {
protected:
    RefPtr<RecordingQuadRenderer> renderer{new RecordingQuadRenderer()};
    RefPtr<GenericBatch> batch{new GenericBatch("test", renderer.Get())};
    View a;
    View b;
    float mark = 0;
};

TEST_F(GenericBatchTest, SameTextureAndMergeableTypeShareARecordAnythingElseStartsOne)
{
    EXPECT_EQ(batch->VertexRing().capacity, 64u);
    EXPECT_EQ(batch->IndexRing().capacity, 96u);
    ASSERT_EQ(batch->Records().Count(), 1u) << "only the sentinel";

    MarkedQuad(*batch, a.Get(), &mark);
    MarkedQuad(*batch, a.Get(), &mark);
    EXPECT_EQ(RecordsOf(*batch), (std::vector<RecordShape>{{a.Get(), kQuads, 8}}));
    EXPECT_EQ(a.Refs(), 2u) << "one reference for the record";

    MarkedQuad(*batch, b.Get(), &mark);            // another texture
    batch->ReserveQuad(b.Get(), kLineList);         // another type
    batch->ReserveQuad(b.Get(), kLineList);         // line lists merge
    batch->ReserveQuad(b.Get(), kTriangleStrip);    // strips never do
    batch->ReserveQuad(b.Get(), kTriangleStrip);
    EXPECT_EQ(RecordsOf(*batch), (std::vector<RecordShape>{{a.Get(), kQuads, 8},
                                                           {b.Get(), kQuads, 4},
                                                           {b.Get(), kLineList, 8},
                                                           {b.Get(), kTriangleStrip, 4},
                                                           {b.Get(), kTriangleStrip, 4}}));
    EXPECT_EQ(batch->VertexRing().pending, 28u);
}

TEST_F(GenericBatchTest, QuadsAreWrittenCornerByCornerThroughTheMatrix)
{
    // Scale by 2, shear x by y, move by (10, 20).
    const Transform2x3 matrix = {{{2, 1, 10}, {0, 2, 20}}};
    BatchVertex* quad = batch->AddQuad(QuadRect{1, 2, 5, 8}, 0x11223344, matrix);
    ASSERT_NE(quad, nullptr);
    const float expected[4][4] = {{2 + 2 + 10, 4 + 20, 0, 0}, {2 + 8 + 10, 16 + 20, 0, 1},
                                  {10 + 8 + 10, 16 + 20, 1, 1}, {10 + 2 + 10, 4 + 20, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(quad[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(quad[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(quad[i].v, expected[i][3]) << i;
        EXPECT_EQ(quad[i].colour, 0x11223344u);
    }

    // A 64 x 32 texture: the source rectangle's size at the matrix origin, uv from its corners.
    RefPtr<GpuTexture> texture(new GpuTexture());
    texture->SetSize(64, 32);
    const Transform2x3 move = {{{1, 0, 100}, {0, 1, 200}}};
    BatchVertex* shown = batch->AddTextureRect(texture.Get(), QuadRect{16, 8, 48, 24}, 0xFF, move);
    ASSERT_NE(shown, nullptr);
    const float rect[4][4] = {{100, 200, 0.25f, 0.25f}, {100, 216, 0.25f, 0.75f}, {132, 216, 0.75f, 0.75f},
                              {132, 200, 0.75f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(shown[i].x, rect[i][0]) << i;
        EXPECT_FLOAT_EQ(shown[i].y, rect[i][1]) << i;
        EXPECT_FLOAT_EQ(shown[i].u, rect[i][2]) << i;
        EXPECT_FLOAT_EQ(shown[i].v, rect[i][3]) << i;
    }
}

// A ring that cannot have storage for the request fails the reserve or the growth and stays as it was.
TEST_F(GenericBatchTest, GrowthPastTheLargestRingFailsAndLeavesTheRingAlone)
{
    MarkedQuad(*batch, a.Get(), &mark);
    const BatchVertex* storage = batch->VertexRing().items;
    EXPECT_FALSE(batch->GrowVertices(214748365u));
    EXPECT_FALSE(batch->GrowVertices(0xFFFFFFFFu));
    EXPECT_EQ(batch->VertexRing().items, storage);
    EXPECT_EQ(batch->VertexRing().capacity, 64u);
    EXPECT_EQ(batch->VertexRing().pending, 4u);

    EXPECT_TRUE(batch->GrowIndices(10));
    EXPECT_EQ(batch->IndexRing().capacity, 96u + 48u) << "grows by half when that is more than asked";
    EXPECT_TRUE(batch->GrowVertices(100));
    EXPECT_EQ(batch->VertexRing().capacity, 164u) << "grows by the request when that is more than half";
}

class GenericBatchOnRenderLoop : public GenericBatchTest {
protected:
    void SetUp() override { ASSERT_TRUE(r.Start()); }

    // Holds the render thread at the current point of the command stream until open is set.
    void Stall()
    {
        ASSERT_TRUE(r.loop->WriteCommand<GateCommand>(&open));
        r.loop->SubmitBatch();
    }
    void Drain()
    {
        open.store(true);
        r.loop->FlushBatch(true);
    }

    RunningRenderLoop r;
    std::atomic<bool> open{false};
};

TEST_F(GenericBatchOnRenderLoop, AFlushPostsOneDrawPerRecordAndAlwaysSubmits)
{
    RenderLoop& loop = *r.loop;
    const uint32_t offset = loop.WriteOffset();
    const uint32_t written = loop.CommandsWritten();
    RenderLog log;
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "frame"));
    batch->Flush();
    EXPECT_NE(loop.WriteOffset(), offset) << "submitted";
    EXPECT_EQ(loop.CommandsWritten(), written + 2) << "the log command and the end marker: no draw";

    MarkedQuad(*batch, a.Get(), &mark);
    MarkedQuad(*batch, a.Get(), &mark);
    MarkedQuad(*batch, b.Get(), &mark);
    batch->Flush();
    EXPECT_EQ(batch->Records().Count(), 1u);
    Drain();
    const auto runs = renderer->Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].run.kind, kQuads);
    EXPECT_EQ(runs[0].run.texture, a.Get());
    EXPECT_EQ(runs[0].run.count, 8u);
    EXPECT_EQ(runs[0].run.stride, 20u);
    EXPECT_EQ(runs[1].run.texture, b.Get());
    EXPECT_EQ(MarksOf(runs), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(batch->VerticesInFlight(), 0u);
    EXPECT_EQ(a.Refs(), 1u) << "the executed command released its reference";
}

TEST_F(GenericBatchOnRenderLoop, AQuadPastTheRingsEndStartsANewRecordAtZeroWhichTheFlushReadsFromZero)
{
    for (int i = 0; i < 14; ++i)
        MarkedQuad(*batch, a.Get(), &mark);
    batch->Flush();
    Drain();
    ASSERT_EQ(batch->VertexRing().write, 56u);

    MarkedQuad(*batch, a.Get(), &mark); // 56..60
    MarkedQuad(*batch, a.Get(), &mark); // 60..64, merged
    MarkedQuad(*batch, a.Get(), &mark); // past the end: 0..4, same texture and type but a new record
    EXPECT_EQ(RecordsOf(*batch), (std::vector<RecordShape>{{a.Get(), kQuads, 8}, {a.Get(), kQuads, 4}}));
    EXPECT_EQ(batch->VertexRing().write, 4u);
    batch->Flush();
    r.loop->FlushBatch(true);
    const auto runs = renderer->Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].run.vertices, batch->VertexRing().items + 56);
    EXPECT_EQ(runs[2].run.vertices, batch->VertexRing().items);
    EXPECT_EQ(runs[2].vertices[0].x, 16.0f);
}

// The render thread is held with a run in flight while the producer keeps writing: the ring grows rather
// than overwrite the run, moves the pending runs (one of them past the wrap) packed to the new storage in
// order, and the old storage stays readable until the held run has been drawn from it.
TEST_F(GenericBatchOnRenderLoop, AProducerAheadOfTheRenderThreadGrowsAndKeepsEveryRunIntact)
{
    for (int i = 0; i < 10; ++i)
        MarkedQuad(*batch, a.Get(), &mark); // 0..9
    batch->Flush();
    r.loop->FlushBatch(true);
    renderer->ClearRuns();

    Stall();
    for (int i = 0; i < 4; ++i)
        MarkedQuad(*batch, a.Get(), &mark); // 10..13 at 40..56
    batch->Flush();
    ASSERT_EQ(batch->VerticesInFlight(), 16u);
    const BatchVertex* oldStorage = batch->VertexRing().items;

    MarkedQuad(*batch, b.Get(), &mark); // 14, 15 at 56..64
    MarkedQuad(*batch, b.Get(), &mark);
    MarkedQuad(*batch, a.Get(), &mark); // 16 at 0..4 after the wrap
    ASSERT_EQ(batch->VertexRing().write, 4u);
    // 16 in flight and 12 pending: 9 more quads fill the 64 vertices without touching the held run.
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(MarkedQuad(*batch, a.Get(), &mark), nullptr); // 17..25
    ASSERT_EQ(batch->VertexRing().items, oldStorage) << "still room";
    MarkedQuad(*batch, a.Get(), &mark); // 26: grows
    EXPECT_EQ(batch->VertexRing().capacity, 96u);
    EXPECT_NE(batch->VertexRing().items, oldStorage);
    EXPECT_EQ(batch->KeptStorageCount(), 0u) << "its free was queued behind the held run";
    for (uint32_t i = 0; i < 13; ++i)
        EXPECT_EQ(batch->VertexRing().items[i * 4].x, float(14 + i)) << "packed from 0 in order";

    batch->Flush();
    Drain();
    const auto runs = renderer->Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].run.vertices, oldStorage + 40) << "the held run read the old storage";
    std::vector<float> expected;
    for (int i = 10; i < 27; ++i)
        expected.push_back(float(i));
    EXPECT_EQ(MarksOf(runs), expected);
    EXPECT_EQ(batch->VerticesInFlight(), 0u);
}

// Dropping the batch while its flushed runs wait: its storage and counters are freed behind them, so the
// render thread still reads intact vertices and lowers live counters (the sanitizer build would catch a
// read of freed memory).
TEST_F(GenericBatchOnRenderLoop, ABatchDroppedWithRunsInFlightIsFreedBehindThem)
{
    Stall();
    for (int i = 0; i < 3; ++i)
        MarkedQuad(*batch, a.Get(), &mark);
    batch->Flush();
    batch.Reset();
    EXPECT_EQ(a.Refs(), 2u) << "the command still holds the view";
    Drain();
    EXPECT_EQ(MarksOf(renderer->Runs()), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(a.Refs(), 1u);
}

} // namespace
