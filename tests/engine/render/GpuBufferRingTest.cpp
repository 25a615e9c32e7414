/*
 * Checks a ring of GPU buffers that hands out space by advancing an offset, and the immediate draw
 * functions that send vertices and indices through such a ring. A fake device with a recording
 * context takes the place of D3D11, keeping copies, bindings and draw calls in lists for the tests
 * to compare. The ring tests cover alignment, moving to the next buffer and refused writes. The
 * draw tests cover how much of a run is copied, drawn and taken off its pending counter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/render/BatchDrawTarget.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImmediateDraw.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

constexpr uint32_t kBuffer = GpuBufferRing::kBufferBytes;

struct RingFixture {
    RingFixture() { ring.Create(device, device->context, D3D11_BIND_VERTEX_BUFFER); }
    ~RingFixture() { device->Release(); }

    // Gives 99, which is no valid index, for a buffer that is not in the ring, so a comparison
    // with the expected index fails instead of matching by chance.
    uint32_t IndexOf(ID3D11Resource* buffer) const
    {
        for (uint32_t i = 0; i < GpuBufferRing::kBufferCount; ++i)
            if (ring.Buffer(i) == buffer)
                return i;
        return 99;
    }

    FakeDevice* device = new FakeDevice();
    GpuBufferRing ring;
};

} // namespace

TEST(GpuBufferRing, CreatesSixteenTwoMegabyteDefaultBuffersAndReleasesThemWhenRebuilt)
{
    // The counter is global and may already include objects from elsewhere, so the test compares
    // differences. It is read before the fixture creates its buffers.
    int aliveBefore = fakeObjectsAlive.load();
    RingFixture f;
    ASSERT_EQ(f.device->initialData.size(), 16u);
    for (uint32_t i = 0; i < 16; ++i) {
        auto* buffer = static_cast<FakeBuffer*>(f.ring.Buffer(i));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->desc.ByteWidth, 0x200000u);
        EXPECT_EQ(buffer->desc.Usage, D3D11_USAGE_DEFAULT);
        EXPECT_EQ(buffer->desc.BindFlags, uint32_t(D3D11_BIND_VERTEX_BUFFER));
        EXPECT_EQ(buffer->desc.CPUAccessFlags, 0u);
        EXPECT_EQ(buffer->desc.MiscFlags, 0u);
        EXPECT_EQ(f.device->initialData[i], nullptr);
    }
    EXPECT_EQ(fakeObjectsAlive.load(), aliveBefore + 16);

    // Calling Create on a ring that already has buffers replaces them. An unchanged count with new
    // bind flags shows that the old set was released and not just forgotten.
    ASSERT_TRUE(f.ring.Create(f.device, f.device->context, D3D11_BIND_CONSTANT_BUFFER));
    EXPECT_EQ(fakeObjectsAlive.load(), aliveBefore + 16) << "the first sixteen were released";
    EXPECT_EQ(static_cast<FakeBuffer*>(f.ring.Buffer(0))->desc.BindFlags, uint32_t(D3D11_BIND_CONSTANT_BUFFER));
}

TEST(GpuBufferRing, VertexWritesFillABufferThenMoveOnWithDiscardAndWrapAfterSixteen)
{
    // One write and what it should lead to: the size passed in, then the expected buffer index,
    // byte offset and copy flag.
    struct Write {
        uint32_t size;
        uint32_t buffer;
        uint32_t offset;
        uint32_t flags;
    };
    // NO_OVERWRITE promises the driver that the copy does not touch data the GPU may still be
    // reading, which holds while the offset only grows. DISCARD lets the driver drop the old
    // contents, which is needed once a buffer is entered from its start again.
    const uint32_t keep = D3D11_COPY_NO_OVERWRITE;
    const uint32_t discard = D3D11_COPY_DISCARD;
    // In the first case 6 bytes end at 6, so the next write starts at 8; the single byte at 16
    // ends at 17, so the last starts at 20. In the fourth, kBuffer - 3 rounds up to kBuffer and
    // leaves no room for 2 bytes. The very first write into buffer 0 keeps NO_OVERWRITE; only
    // moving on discards.
    struct Case {
        const char* name;
        std::vector<Write> writes;
    } cases[] = {
        {"small writes align to four bytes", {{6, 0, 0, keep}, {8, 0, 8, keep}, {1, 0, 16, keep}, {4, 0, 20, keep}}},
        {"a write ending exactly at the end stays", {{0x100000, 0, 0, keep}, {0x100000, 0, 0x100000, keep}}},
        {"one byte more moves on", {{0x100000, 0, 0, keep}, {0x100001, 1, 0, discard}, {4, 1, 0x100004, keep}}},
        {"alignment can push a write over", {{kBuffer - 3, 0, 0, keep}, {2, 1, 0, discard}}},
        {"after sixteen buffers the first comes back",
         {{kBuffer, 0, 0, keep}, {kBuffer, 1, 0, discard},  {kBuffer, 2, 0, discard},  {kBuffer, 3, 0, discard},
          {kBuffer, 4, 0, discard},  {kBuffer, 5, 0, discard},  {kBuffer, 6, 0, discard},  {kBuffer, 7, 0, discard},
          {kBuffer, 8, 0, discard},  {kBuffer, 9, 0, discard},  {kBuffer, 10, 0, discard}, {kBuffer, 11, 0, discard},
          {kBuffer, 12, 0, discard}, {kBuffer, 13, 0, discard}, {kBuffer, 14, 0, discard}, {kBuffer, 15, 0, discard},
          {kBuffer, 0, 0, discard}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ring for each case, as the offsets expected in the table count from an empty
        // buffer 0.
        RingFixture f;
        std::vector<uint8_t> data(kBuffer + 8);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7);
        RecordingContext* context = f.device->context;
        for (const Write& w : c.writes) {
            RingVertexWrite result = f.ring.WriteVertices(data.data(), w.size);
            EXPECT_EQ(f.IndexOf(result.buffer), w.buffer);
            EXPECT_EQ(result.offset, w.offset);
            const RecordingContext::Update& update = context->updates.back();
            EXPECT_EQ(update.resource, result.buffer);
            EXPECT_EQ(update.flags, w.flags);
            EXPECT_EQ(update.box.left, w.offset);
            // For a buffer the box is measured in bytes, and right is exclusive. Bottom and back
            // must be 1, since D3D11 treats a box with no height or depth as empty and copies
            // nothing.
            EXPECT_EQ(update.box.right, w.offset + w.size);
            EXPECT_EQ(update.box.top + update.box.front, 0u);
            EXPECT_EQ(update.box.bottom, 1u);
            EXPECT_EQ(update.box.back, 1u);
            // Each write takes its bytes from the start of the data, so the comparison begins
            // there whatever the offset in the ring.
            EXPECT_TRUE(std::equal(update.bytes.begin(), update.bytes.end(), data.begin()));
        }
        EXPECT_EQ(context->updates.size(), c.writes.size());
    }
}

TEST(GpuBufferRing, ConstantWritesReserve256ByteStepsButCopyOnlyTheirBytes)
{
    RingFixture f;
    std::vector<uint8_t> data(kBuffer);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i + 1);
    RecordingContext* context = f.device->context;

    // Leaves the offset at 6, so the constants that follow have to align it themselves. One
    // constant is 16 bytes, which makes offset 16 constant number 1.
    f.ring.WriteVertices(data.data(), 6);
    RingConstantWrite first = f.ring.WriteConstants(data.data(), 80);
    EXPECT_EQ(first.firstConstant, 1u) << "the offset aligns up to 16 bytes";
    EXPECT_EQ(first.constantCount, 16u);
    EXPECT_EQ(context->updates.back().box.left, 16u);
    EXPECT_EQ(context->updates.back().box.right, 96u);
    EXPECT_EQ(context->updates.back().bytes.size(), 80u);
    EXPECT_EQ(f.ring.Offset(), 16u + 256u);

    // The offset is 272, and 272 / 16 = 17. 257 bytes need two steps of 256, so 512 bytes or 32
    // constants are reserved.
    RingConstantWrite second = f.ring.WriteConstants(data.data(), 257);
    EXPECT_EQ(second.firstConstant, 17u);
    EXPECT_EQ(second.constantCount, 32u);
    EXPECT_EQ(context->updates.back().flags, uint32_t(D3D11_COPY_NO_OVERWRITE));

    // The ring stands at 272 + 512 = 784, where this write no longer fits, so it starts buffer 1
    // and leaves the offset at 0x1FFF00.
    RingConstantWrite third = f.ring.WriteConstants(data.data(), kBuffer - 0x100);
    EXPECT_EQ(f.IndexOf(third.buffer), 1u);
    EXPECT_EQ(third.firstConstant, 0u);
    f.ring.WriteVertices(data.data(), 4);
    // At 0x1FFF10 the 16 bytes would fit, but the 256 reserved for them do not.
    RingConstantWrite fifth = f.ring.WriteConstants(data.data(), 16);
    EXPECT_EQ(f.IndexOf(fifth.buffer), 2u);
    EXPECT_EQ(fifth.firstConstant, 0u);
    EXPECT_EQ(context->updates.back().flags, uint32_t(D3D11_COPY_DISCARD));
    EXPECT_EQ(context->updates.back().bytes.size(), 16u);

    // A write result carries its own buffer and range, so it can be bound after the ring has moved
    // on: the first two still refer to buffer 0 while the ring is in buffer 2.
    f.ring.BindVertexConstants(first);
    f.ring.BindGeometryConstants(second);
    f.ring.BindPixelConstants(fifth);
    ASSERT_EQ(context->constantBindings.size(), 3u);
    EXPECT_EQ(context->constantBindings[0].stage, 'v');
    EXPECT_EQ(context->constantBindings[0].first, 1u);
    EXPECT_EQ(context->constantBindings[0].count, 16u);
    EXPECT_EQ(context->constantBindings[1].stage, 'g');
    EXPECT_EQ(context->constantBindings[1].first, 17u);
    EXPECT_EQ(context->constantBindings[2].stage, 'p');
    EXPECT_EQ(context->constantBindings[2].buffer, f.ring.Buffer(2));
}

TEST(GpuBufferRing, RefusesWritesThatCouldNeverFitAndWritesToARingWithoutBuffers)
{
    RingFixture f;
    std::vector<uint8_t> data(kBuffer + 1);
    f.ring.WriteVertices(data.data(), 12);
    // A write larger than a whole buffer is refused before anything changes: no copy is made, and
    // neither offset nor index moves, so later writes go on from byte 12.
    EXPECT_EQ(f.ring.WriteVertices(data.data(), kBuffer + 1).buffer, nullptr);
    EXPECT_EQ(f.ring.WriteConstants(data.data(), kBuffer + 1).buffer, nullptr);
    EXPECT_EQ(f.device->context->updates.size(), 1u);
    EXPECT_EQ(f.ring.Offset(), 12u);
    EXPECT_EQ(f.ring.Index(), 0u);

    FakeDevice* starved = new FakeDevice();
    // The fourth buffer cannot be created. Create then reports failure, and the ring refuses
    // writes altogether and does not work with the three buffers it got.
    starved->buffersLeft = 3;
    GpuBufferRing ring;
    EXPECT_FALSE(ring.Create(starved, starved->context, D3D11_BIND_VERTEX_BUFFER));
    EXPECT_EQ(ring.WriteVertices(data.data(), 4).buffer, nullptr);
    EXPECT_TRUE(starved->context->updates.empty());
    starved->Release();
}

namespace {

// Sets up a graphics context on the fake device and a batch target that draws at most 3 quads at a
// time through a shared index buffer. The target takes the raw pointer from graphics, so it must
// not be used after the reset in the destructor.
struct DrawFixture {
    DrawFixture()
    {
        graphics->Create(device, device->context);
        D3D11_BUFFER_DESC desc = {};
        quadIndices = new FakeBuffer(desc);
        batch = {graphics.Get(), 3, quadIndices};
        for (uint32_t i = 0; i < 256; ++i)
            vertices[i] = i;
    }
    ~DrawFixture()
    {
        // Must come first: as a member, graphics would otherwise let go of its context only after
        // this body, when the device's reference has already been given up.
        graphics.Reset();
        quadIndices->Release();
        device->Release();
    }
    RecordingContext& Context() { return *device->context; }

    FakeDevice* device = new FakeDevice();
    RefPtr<GraphicsContext> graphics = new GraphicsContext();
    FakeBuffer* quadIndices;
    BatchDrawTarget batch;
    uint32_t vertices[256];
    // An address with no object behind it. It may be stored and compared, but a method call
    // through it, AddRef included, would crash.
    ID3D11ShaderResourceView* texture = reinterpret_cast<ID3D11ShaderResourceView*>(0x5000);
};

} // namespace

TEST(ImmediateDraw, SubmitCopiesTheRunLowersItsCounterAndDrawsItsTopology)
{
    DrawFixture f;
    std::atomic<uint32_t> pending{10};
    // 6 vertices of 12 bytes give the 72 bytes expected below, and the counter falls from 10 to 4.
    // In the recorded calls, topology 5 is the triangle strip and "draw 6 0" is the vertex count
    // and the start vertex.
    BatchRun run = {&pending, f.vertices, 12, 6, f.texture, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, nullptr, 0, nullptr};
    ImmediateDraw::Submit(*f.graphics, run);

    EXPECT_EQ(pending.load(), 4u);
    ASSERT_EQ(f.Context().updates.size(), 1u);
    EXPECT_EQ(f.Context().updates[0].bytes.size(), 72u);
    EXPECT_EQ(f.Context().updates[0].resource, f.graphics->Vertices().Buffer(0));
    ASSERT_EQ(f.Context().vertexBindings.size(), 1u);
    EXPECT_EQ(f.Context().vertexBindings[0].stride, 12u);
    EXPECT_EQ(f.Context().vertexBindings[0].offset, 0u);
    EXPECT_EQ(f.Context().pixelViews, std::vector<ID3D11ShaderResourceView*>{f.texture});
    EXPECT_EQ(f.Context().calls, (std::vector<std::string>{"topology 5", "ps view 0 1", "draw 6 0"}));

    // The counter is optional. The second run is appended behind the first, so its vertex binding
    // starts at byte 72.
    run.pending = nullptr;
    ImmediateDraw::Submit(*f.graphics, run);
    EXPECT_EQ(f.Context().vertexBindings[1].offset, 72u);
}

TEST(ImmediateDraw, QuadDrawsCarryAtMostTheBatchMaximum)
{
    struct Case {
        uint32_t quads;
        bool textured;
        uint32_t drawn;
    } cases[] = {{2, true, 2}, {3, true, 3}, {5, true, 3}, {7, false, 3}};
    // Here the run's count is in quads. With 5 quads and a maximum of 3, 3 * 4 vertices of 8 bytes
    // are copied, 6 * 3 = 18 indices are drawn, and the counter drops by the 3 drawn quads only,
    // leaving 97.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quads);
        DrawFixture f;
        std::atomic<uint32_t> pending{100};
        BatchRun run = {&pending, f.vertices, 8, c.quads, f.texture, kBatchKindQuads, nullptr, 0, nullptr};
        if (c.textured)
            DrawBatchQuads(f.batch, run);
        else
            DrawBatchQuadsUntextured(f.batch, run);

        EXPECT_EQ(pending.load(), 100 - c.drawn);
        ASSERT_EQ(f.Context().updates.size(), 1u);
        EXPECT_EQ(f.Context().updates[0].bytes.size(), c.drawn * 4 * 8);
        ASSERT_EQ(f.Context().indexBindings.size(), 1u);
        EXPECT_EQ(f.Context().indexBindings[0].buffer, f.quadIndices);
        EXPECT_EQ(f.Context().indexBindings[0].format, DXGI_FORMAT_R32_UINT);
        EXPECT_EQ(f.Context().indexBindings[0].offset, 0u);
        // Quads have no topology of their own: they are drawn as a triangle list, value 4, through
        // the shared index buffer. The untextured variant differs in binding no pixel view.
        std::vector<std::string> expected = {"topology 4"};
        if (c.textured)
            expected.push_back("ps view 0 1");
        expected.push_back("draw indexed " + std::to_string(6 * c.drawn) + " 0 0");
        EXPECT_EQ(f.Context().calls, expected);
    }
}

TEST(ImmediateDraw, GeneralDrawsHandleQuadListsIndexedAndPlainRuns)
{
    {
        SCOPED_TRACE("a quad list above the maximum");
        DrawFixture f;
        std::atomic<uint32_t> pending{40};
        // For this function the count of a quad list is in vertices: 40 vertices are 10 quads, cut
        // to 3. The counter still loses all 40, unlike in DrawBatchQuads, which subtracts just
        // what it draws.
        BatchRun run = {&pending, f.vertices, 8, 40, f.texture, kBatchKindQuads, nullptr, 0, nullptr};
        DrawBatchRun(f.batch, run);
        EXPECT_EQ(pending.load(), 0u) << "the whole vertex count is consumed";
        EXPECT_EQ(f.Context().updates[0].bytes.size(), 3u * 4 * 8);
        EXPECT_EQ(f.Context().indexBindings[0].buffer, f.quadIndices);
        EXPECT_EQ(f.Context().calls.back(), "draw indexed 18 0 0");
    }
    {
        SCOPED_TRACE("an indexed triangle list");
        DrawFixture f;
        std::atomic<uint32_t> pending{9};
        std::atomic<uint32_t> indexPending{6};
        uint32_t indices[] = {0, 1, 2, 2, 1, 3};
        // 4 vertices of 12 bytes fill the first 48 bytes, and 6 indices of 4 bytes follow. The
        // index binding carries the offset 48, so the draw itself starts at index 0. Vertices and
        // indices each have a counter.
        BatchRun run = {&pending, f.vertices, 12, 4, f.texture, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST,
                        indices, 6, &indexPending};
        DrawBatchRun(f.batch, run);
        EXPECT_EQ(pending.load(), 5u);
        EXPECT_EQ(indexPending.load(), 0u);
        ASSERT_EQ(f.Context().updates.size(), 2u);
        EXPECT_EQ(f.Context().updates[1].bytes.size(), 24u);
        EXPECT_EQ(f.Context().updates[1].box.left, 48u) << "indices follow the vertices in the same ring";
        ASSERT_EQ(f.Context().indexBindings.size(), 1u);
        EXPECT_EQ(f.Context().indexBindings[0].offset, 48u);
        EXPECT_EQ(f.Context().indexBindings[0].format, DXGI_FORMAT_R32_UINT);
        EXPECT_EQ(f.Context().calls, (std::vector<std::string>{"topology 4", "ps view 0 1", "draw indexed 6 0 0"}));
    }
    {
        SCOPED_TRACE("a line strip without indices");
        DrawFixture f;
        // With neither counter nor indices the run becomes a plain draw. The null texture is still
        // bound to slot 0, which clears whatever view an earlier draw left there.
        BatchRun run = {nullptr, f.vertices, 8, 5, nullptr, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, nullptr, 0, nullptr};
        DrawBatchRun(f.batch, run);
        EXPECT_TRUE(f.Context().indexBindings.empty());
        EXPECT_EQ(f.Context().calls, (std::vector<std::string>{"topology 3", "ps view 0 1", "draw 5 0"}));
    }
}
