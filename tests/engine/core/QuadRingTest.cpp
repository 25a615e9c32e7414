/*
 * Exercises a ring of quads that groups neighbours of one texture into runs, draws the runs on a
 * flush and reuses the drawn slots. Many tests use Flush(true), which draws before it returns; the
 * later ones queue draws on a render loop, where a gate command holds the render thread while the
 * ring grows or is dropped. AddQuads gives each quad a rising mark, and the checks on order,
 * wrapping and storage lifetime read it back from the slots or the recorded draws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/QuadRing.h"
#include "support/engine/FakeRenderDevice.h"
#include "support/engine/RenderLoopHarness.h"

namespace {

// The ring only compares and passes on texture addresses.
GpuTexture* Texture(uintptr_t n)
{
    // Made-up addresses that must never be dereferenced. Different small n give different
    // pointers, and n = 0 would give the null texture.
    return reinterpret_cast<GpuTexture*>(n * 16);
}

// Allocates count quads of texture, each marked with its running number in the top-left x.
void AddQuads(QuadRing& ring, GpuTexture* texture, uint32_t count, float* mark)
{
    for (uint32_t i = 0; i < count; ++i) {
        // The slot must be filled before the next AllocQuad, which may grow the ring and move its
        // storage.
        Quad* slot = ring.AllocQuad(texture);
        // The mark lives with the caller, so several calls continue one sequence: 20 quads and
        // then 13 carry marks 0 to 32.
        QuadRing::FillQuad(slot, *mark, 0, *mark + 1, 1, 0, 0, 1, 1, 0xFFFFFFFF);
        *mark += 1;
    }
}

std::vector<std::pair<GpuTexture*, uint32_t>> RunsOf(const QuadRing& ring)
{
    std::vector<std::pair<GpuTexture*, uint32_t>> runs;
    // Starts at 1 because entry 0 is the permanent empty run, which is never drawn.
    for (uint32_t i = 1; i < ring.Runs().Count(); ++i)
        runs.emplace_back(ring.Runs()[i].texture, ring.Runs()[i].count);
    return runs;
}

using Runs = std::vector<std::pair<GpuTexture*, uint32_t>>;

TEST(QuadRing, StartsWithThirtyTwoSlotsAndOnlyTheEmptyRun)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    EXPECT_STREQ(ring->Name().CStr(), "quads");
    EXPECT_EQ(ring->Renderer(), renderer.Get());
    EXPECT_EQ(ring->Capacity(), 32u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ring->Slots()) % 16, 0u);
    ASSERT_EQ(ring->Runs().Count(), 1u);
    EXPECT_EQ(ring->Runs()[0].texture, nullptr);
    EXPECT_EQ(ring->Runs()[0].count, 0u);
    EXPECT_GE(ring->Runs().capacity, 4u);
    EXPECT_EQ(ring->ReadIndex() + ring->WriteIndex() + ring->Pending() + ring->InFlight(), 0u);
}

TEST(QuadRing, ConsecutiveQuadsOfOneTextureFormOneRunAndAFullRingGrowsByHalf)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    float mark = 0;
    AddQuads(*ring, Texture(1), 32, &mark);
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(1), 32}}));
    EXPECT_EQ(ring->Capacity(), 32u);

    // The 33rd quad finds all 32 slots taken, so the ring grows to 32 + 16 = 48. The open run
    // carries on across the growth instead of being split.
    AddQuads(*ring, Texture(1), 1, &mark);
    EXPECT_EQ(ring->Capacity(), 48u);
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(1), 33}}));
    EXPECT_EQ(ring->Pending(), 33u);
    for (uint32_t i = 0; i < 33; ++i)
        ASSERT_EQ(ring->Slots()[i].corners[0].x, float(i)) << "quads kept in order";

    // A change of texture starts a run; going back starts another.
    AddQuads(*ring, Texture(2), 2, &mark);
    AddQuads(*ring, Texture(1), 1, &mark);
    // A quad joins only the latest run, never an earlier one of the same texture, so quads are
    // drawn in the order they were added.
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(1), 33}, {Texture(2), 2}, {Texture(1), 1}}));
}

TEST(QuadRing, QuadsAreWrittenTopLeftBottomLeftBottomRightTopRight)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    // The texture is 64 by 32 texels, followed by the reciprocals that turn texels into texture
    // coordinates.
    const QuadTextureHolder holder = {Texture(3), 64, 32, 1.0f / 64, 1.0f / 32};

    // The second rectangle is in texels: 16 to 48 of 64 and 8 to 24 of 32 both become 0.25 to
    // 0.75.
    ring->AddRect(holder, QuadRect{10, 20, 110, 70}, QuadRect{16, 8, 48, 24}, 0x80FF0000);
    // A sprite takes the texture's full size from its top-left corner: 5.5 + 64 = 69.5 and 6.25 +
    // 32 = 38.25, with coordinates 0 to 1.
    ring->AddSprite(holder, 5.5f, 6.25f, 0xFF00FF00);
    Quad* slot = ring->AllocQuad(Texture(3));
    QuadRing::FillQuad(slot, 1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f, 7);

    struct Expected {
        QuadVertex corners[4];
    };
    const Expected expected[] = {
        {{{10, 20, 0x80FF0000, 0.25f, 0.25f},
          {10, 70, 0x80FF0000, 0.25f, 0.75f},
          {110, 70, 0x80FF0000, 0.75f, 0.75f},
          {110, 20, 0x80FF0000, 0.75f, 0.25f}}},
        {{{5.5f, 6.25f, 0xFF00FF00, 0, 0},
          {5.5f, 38.25f, 0xFF00FF00, 0, 1},
          {69.5f, 38.25f, 0xFF00FF00, 1, 1},
          {69.5f, 6.25f, 0xFF00FF00, 1, 0}}},
        {{{1, 2, 7, 0.1f, 0.2f}, {1, 4, 7, 0.1f, 0.4f}, {3, 4, 7, 0.3f, 0.4f}, {3, 2, 7, 0.3f, 0.2f}}},
    };
    for (int q = 0; q < 3; ++q) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "quad " << q << " corner " << c);
            const QuadVertex& got = ring->Slots()[q].corners[c];
            const QuadVertex& want = expected[q].corners[c];
            // Exact comparison holds because the reciprocals are powers of two and the third
            // quad's values pass through unchanged.
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.colour, want.colour);
            EXPECT_EQ(got.u, want.u);
            EXPECT_EQ(got.v, want.v);
        }
    }
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(3), 3}}));
}

TEST(QuadRing, AnImmediateFlushDrawsEachRunFromItsSlotsAndEmptiesTheRunList)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "profiler");
    float mark = 0;
    AddQuads(*ring, Texture(1), 3, &mark);
    AddQuads(*ring, Texture(2), 2, &mark);
    ring->Flush(true);

    auto draws = renderer->Draws();
    ASSERT_EQ(draws.size(), 2u);
    const uint32_t counts[] = {3, 2};
    // The second run starts at slot 3, straight after the three quads of the first.
    const uint32_t starts[] = {0, 3};
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(draws[d].record.texture, Texture(d + 1));
        EXPECT_EQ(draws[d].record.quadCount, counts[d]);
        // Two position floats, a 32-bit colour and two texture floats: 5 * 4 = 20 bytes per
        // vertex.
        EXPECT_EQ(draws[d].record.stride, 20u);
        EXPECT_EQ(draws[d].record.vertices, ring->Slots()[starts[d]].corners);
        // The second draw sees 2, not 5: the first run's quads are taken off the count before the
        // next run's are added.
        EXPECT_EQ(draws[d].inFlightBefore, counts[d]) << "raised before the draw";
        EXPECT_EQ(draws[d].vertices[0].x, float(starts[d]));
    }
    EXPECT_EQ(ring->InFlight(), 0u);
    EXPECT_EQ(ring->Pending(), 0u);
    EXPECT_EQ(ring->Runs().Count(), 1u);
    // A flush moves the read index past the drawn quads; it does not go back to slot 0.
    EXPECT_EQ(ring->ReadIndex(), 5u);

    ring->Flush(true);
    EXPECT_EQ(renderer->Draws().size(), 2u) << "nothing to draw";
}

TEST(QuadRing, ReachingTheEndOfTheStorageWrapsToSlotZeroWithANewRun)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    float mark = 0;
    AddQuads(*ring, Texture(1), 20, &mark);
    ring->Flush(true);
    // Twelve quads fill slots 20 to 31 and the thirteenth goes to slot 0. It needs a run of its
    // own, although the texture is the same, because one draw reads its vertices from consecutive
    // slots.
    AddQuads(*ring, Texture(1), 13, &mark);
    EXPECT_EQ(ring->Capacity(), 32u) << "the drawn slots were reused, not grown";
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(1), 12}, {Texture(1), 1}}));
    EXPECT_EQ(ring->WriteIndex(), 1u);

    ring->Flush(true);
    auto draws = renderer->Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].record.vertices, ring->Slots()[20].corners);
    EXPECT_EQ(draws[1].record.quadCount, 12u);
    EXPECT_EQ(draws[2].record.vertices, ring->Slots()[0].corners);
    // The quad in slot 0 is the 33rd added, so its mark is 32 (20 + 12).
    EXPECT_EQ(draws[2].vertices[0].x, 32.0f);
    EXPECT_EQ(ring->ReadIndex(), 1u);
}

TEST(QuadRing, GrowingKeepsTheUnflushedQuadsInOrderAcrossTheWrap)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    float mark = 0;
    AddQuads(*ring, Texture(1), 28, &mark);
    ring->Flush(true);
    // Unflushed quads fill the ring: 4 slots at the end, then 28 from slot 0.
    AddQuads(*ring, Texture(2), 32, &mark);
    EXPECT_EQ(ring->Capacity(), 32u);
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(2), 4}, {Texture(2), 28}}));

    // Growing copies the unflushed quads to the front of the new storage, oldest first, so reading
    // restarts at 0 and writing goes on at 33. The runs of 4 and 28 stay separate even though
    // their slots are now adjacent.
    AddQuads(*ring, Texture(3), 1, &mark);
    EXPECT_EQ(ring->Capacity(), 48u);
    EXPECT_EQ(ring->ReadIndex(), 0u);
    EXPECT_EQ(ring->WriteIndex(), 33u);
    EXPECT_EQ(RunsOf(*ring), (Runs{{Texture(2), 4}, {Texture(2), 28}, {Texture(3), 1}}));
    // Slot 0 holds mark 28 because marks 0 to 27 were drawn by the first flush.
    for (uint32_t i = 0; i < 33; ++i)
        ASSERT_EQ(ring->Slots()[i].corners[0].x, float(28 + i));

    ring->Flush(true);
    auto draws = renderer->Draws();
    // Draw 0 belongs to the first flush; the other three start at slots 0, 4 and 32, the running
    // sums of the run lengths.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[1].record.vertices, ring->Slots()[0].corners);
    EXPECT_EQ(draws[2].record.vertices, ring->Slots()[4].corners);
    EXPECT_EQ(draws[3].record.vertices, ring->Slots()[32].corners);
    EXPECT_EQ(draws[3].vertices[0].x, 60.0f);
    EXPECT_EQ(ring->InFlight(), 0u);
}

TEST(QuadRing, QuadsWithoutATextureAreDrawnToo)
{
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    float mark = 0;
    AddQuads(*ring, nullptr, 2, &mark);
    // The empty run at entry 0 has a null texture too, so matching by texture alone would count
    // these quads into it and they would never be drawn.
    EXPECT_EQ(RunsOf(*ring), (Runs{{nullptr, 2}}));
    EXPECT_EQ(ring->Runs()[0].count, 0u) << "the empty run stays empty";
    ring->Flush(true);
    ASSERT_EQ(renderer->Draws().size(), 1u);
    EXPECT_EQ(ring->Pending(), 0u);
}

TEST(QuadRing, AFlushQueuesOneDrawPerRunInTheBlockAndSubmitsItEvenWithoutRuns)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");

    RenderLog log;
    // Leaves an unsubmitted command in the block, so the flush below has something to submit
    // though the ring has no quads.
    ASSERT_TRUE(loop.WriteCommand<LogCommand>(&log, "frame"));
    const uint32_t offset = loop.WriteOffset();
    const uint32_t written = loop.CommandsWritten();
    ring->Flush(false);
    EXPECT_NE(loop.WriteOffset(), offset) << "submitted";
    EXPECT_EQ(loop.CommandsWritten(), written + 1) << "only the end marker";

    float mark = 0;
    AddQuads(*ring, Texture(1), 5, &mark);
    AddQuads(*ring, Texture(2), 5, &mark);
    ring->Flush(false);
    // The draws run on the render thread, so the records and the in-flight count are read only
    // after this has flushed the loop.
    loop.FlushBatch(true);
    auto draws = renderer->Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].record.texture, Texture(1));
    EXPECT_EQ(draws[1].record.texture, Texture(2));
    EXPECT_EQ(draws[1].vertices[0].x, 5.0f);
    EXPECT_EQ(ring->InFlight(), 0u) << "lowered by the render thread";
}

// A grow while the render thread is held with draws from the old storage still queued: the storage must
// outlive those draws, whether its free is queued behind them or, when the block cannot take the command,
// kept by the ring. Only one render loop runs in the program; a second one, never started (no block open),
// stands for a loop that cannot take it.
TEST(QuadRing, StorageReplacedByAGrowOutlivesTheDrawsQueuedFromIt)
{
    for (bool freeQueued : {true, false}) {
        SCOPED_TRACE(freeQueued ? "free queued" : "free kept");
        RunningRenderLoop r;
        ASSERT_TRUE(r.Start());
        RenderLoop& loop = *r.loop;
        RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
        RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");

        std::atomic<bool> open{false};
        // The gate has to go in ahead of the draws: the render thread stops at it until open
        // becomes true, which keeps everything behind it queued.
        ASSERT_TRUE(loop.WriteCommand<GateCommand>(&open));
        loop.SubmitBatch();
        float mark = 0;
        AddQuads(*ring, Texture(1), 32, &mark);
        const Quad* oldStorage = ring->Slots();
        ring->Flush(false);
        // The flush has emptied the run list, but the 32 quads stay in flight and their slots may
        // not be reused yet. That is why one more quad forces a grow instead of wrapping to slot
        // 0.
        ASSERT_EQ(ring->InFlight(), 32u);
        {
            // This scope drops the second loop before the first one is flushed. While it lives, it
            // is the instance the ring finds when it grows.
            RefPtr<RenderLoop> closed;
            if (!freeQueued) {
                closed = new RenderLoop(r.device.Get(), 1 << 20, RenderLoop::kJobRingBytes);
                ASSERT_EQ(RenderLoop::Instance(), closed.Get());
            }
            AddQuads(*ring, Texture(1), 1, &mark);
        }
        EXPECT_EQ(ring->Capacity(), 48u);
        EXPECT_NE(ring->Slots(), oldStorage);
        EXPECT_EQ(ring->KeptStorageCount(), freeQueued ? 0u : 1u);

        open.store(true);
        loop.FlushBatch(true);
        auto draws = renderer->Draws();
        ASSERT_EQ(draws.size(), 1u);
        // The draw was queued with the address of the old storage, and a grow does not redirect
        // it.
        EXPECT_EQ(draws[0].record.vertices, oldStorage->corners);
        // Each quad has four vertices, so index i * 4 is the top-left corner that carries the
        // mark.
        for (uint32_t i = 0; i < 32; ++i)
            ASSERT_EQ(draws[0].vertices[i * 4].x, float(i)) << "the draw read the old storage intact";
        EXPECT_EQ(ring->InFlight(), 0u);
        // The next flush finds nothing in flight and lets kept storage go.
        ring->Flush(true);
        EXPECT_EQ(ring->KeptStorageCount(), 0u);
    }
}

// Dropping the ring while its flushed quads wait for the held render thread: the storage and the counter
// go behind those draws, which still read intact quads (the sanitizer build would catch freed memory).
TEST(QuadRing, ARingDroppedWithQuadsInFlightIsFreedBehindTheirDraws)
{
    RunningRenderLoop r;
    ASSERT_TRUE(r.Start());
    RenderLoop& loop = *r.loop;
    RefPtr<RecordingQuadRenderer> renderer(new RecordingQuadRenderer());
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");

    std::atomic<bool> open{false};
    ASSERT_TRUE(loop.WriteCommand<GateCommand>(&open));
    loop.SubmitBatch();
    float mark = 0;
    AddQuads(*ring, Texture(1), 3, &mark);
    ring->Flush(false);
    ring.Reset();
    // The one count left is the test's own, so the queued draw holds no reference and the test
    // must keep the renderer alive until the loop has run it.
    EXPECT_EQ(renderer->RefCount(), 1) << "the ring released the renderer";

    open.store(true);
    loop.FlushBatch(true);
    auto draws = renderer->Draws();
    ASSERT_EQ(draws.size(), 1u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(draws[0].vertices[i * 4].x, float(i));
    // The in-flight counter still reads 3 after the ring is gone, so it too has to live until the
    // draw has used it.
    EXPECT_EQ(draws[0].inFlightBefore, 3u);
}

} // namespace
