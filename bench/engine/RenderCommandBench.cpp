// Render command transport: commands written on the main thread and walked on the render thread per second
// for 16-, 64- and 1,024-byte commands (10,000 a flush), and a quad ring filled with 10,000 quads a frame,
// flushed and drawn by a renderer that only takes the vertices.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>

#include "engine/app/EngineTimer.h"
#include "engine/app/LoopThread.h"
#include "engine/app/RenderLoop.h"
#include "engine/core/QuadRing.h"
#include "support/engine/FakeRenderDevice.h"

namespace {

constexpr uint32_t kCommandsPerFlush = 10000;
constexpr uint32_t kQuadsPerFrame = 10000;
// 10,000 quads in runs of 250 make 40 texture runs a frame, ten for each of the four textures.
constexpr uint32_t kQuadsPerTexture = 250;

template <uint32_t Size>
class SizedCommand final : public RenderCommand {
public:
    // The 1 travels inside the command, so the total Execute builds up depends on bytes that
    // really went through the ring.
    explicit SizedCommand(uint32_t* executed) : executed(executed) { padding[0] = 1; }
    uint32_t Execute() override
    {
        *executed += padding[0];
        return sizeof(*this);
    }

private:
    uint32_t* executed;
    // The 8 bytes taken off are the base class and the pointer, 4 bytes each in a 32-bit build. A
    // 16-byte command thus has 8 bytes of padding.
    uint8_t padding[Size - 8];
};

// Copies each run's vertices as the renderer proper would, then lowers the ring's counter.
class CopyingQuadRenderer : public QuadRenderer {
public:
    void DrawQuads(const QuadDrawRecord& record) override
    {
        uint32_t bytes = record.quadCount * 4 * record.stride;
        // The scratch buffer holds one run of 250 quads. A longer run is copied only in part, yet
        // all its quads are still counted.
        if (bytes > sizeof(scratch))
            bytes = sizeof(scratch);
        memcpy(scratch, record.vertices, bytes);
        quads += record.quadCount;
        // Lowered only after the copy, because the count marks vertices that are still being read.
        if (record.inFlight)
            record.inFlight->fetch_sub(record.quadCount);
    }

    // The quad rings measured here never draw batch runs.
    void DrawRun(const BatchRun& run) override
    {
        if (run.pending)
            run.pending->fetch_sub(run.count);
        if (run.indexPending)
            run.indexPending->fetch_sub(run.indexCount);
    }
    GpuTexture* WhiteTexture() override { return nullptr; }

    // Added to while the render loop executes draws, and read by the benchmark only after its last
    // waiting flush.
    uint64_t quads = 0;

private:
    uint8_t scratch[kQuadsPerTexture * sizeof(Quad)];
};

class RenderThread {
public:
    RenderThread()
        : device(new RecordingRenderDevice()),
          loop(new RenderLoop(device.Get(), RenderLoop::kRingBytes, RenderLoop::kJobRingBytes)),
          thread(new LoopThread(loop.Get()))
    {
        // Done before the thread starts, so that code on it finds the timer already set up.
        EngineTimer::Init();
        ThreadDescriptor descriptor = {kThreadPriorityNormal, 0x10000, "ZQ RenderLoop", kNoPreferredProcessor, 0, 0};
        started = thread->Start(&descriptor);
    }
    ~RenderThread()
    {
        if (started)
            thread->Stop();
    }

    // Each of these three is built from the one before, so their order matters. They are released
    // in reverse, after the destructor has stopped the thread.
    RefPtr<RecordingRenderDevice> device;
    RefPtr<RenderLoop> loop;
    RefPtr<LoopThread> thread;
    bool started = false;
};

template <uint32_t Size>
void RenderCommands(benchmark::State& state)
{
    static_assert(sizeof(SizedCommand<Size>) == Size);
    RenderThread render;
    if (!render.started) {
        state.SkipWithError("the render thread did not start");
        return;
    }
    // A plain counter that the commands reach by pointer. The main thread touches it only after
    // FlushBatch(true), and no command may still be waiting when this function returns.
    uint32_t executed = 0;
    // Untimed: one pass over the whole ring, so that no measured flush pays for first touches of its pages.
    for (uint64_t bytes = 0; bytes < RenderLoop::kRingBytes + RenderLoop::kBlockBytes; bytes += Size) {
        render.loop->WriteCommand<SizedCommand<Size>>(&executed);
    }
    render.loop->FlushBatch(true);
    // The warm-up commands have counted themselves too; without this reset the check for lost
    // commands would fail.
    executed = 0;
    for (auto _ : state) {
        for (uint32_t i = 0; i < kCommandsPerFlush; ++i)
            render.loop->WriteCommand<SizedCommand<Size>>(&executed);
        // Inside the timed loop, so the rate covers executing the commands as well as writing
        // them.
        render.loop->FlushBatch(true);
    }
    const int64_t commands = int64_t(state.iterations()) * kCommandsPerFlush;
    // Both sides wrap at 32 bits. After 500,000 flushes, 5,000,000,000 commands compare as
    // 705,032,704 on each side.
    if (executed != uint32_t(commands))
        state.SkipWithError("commands were lost");
    state.SetItemsProcessed(commands);
    state.SetBytesProcessed(commands * Size);
}

// Real time is used because the work is spread over two threads, and the main thread's CPU time
// would leave out the render thread's part.
BENCHMARK_TEMPLATE(RenderCommands, 16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(RenderCommands, 64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(RenderCommands, 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuadRingFrames(benchmark::State& state)
{
    RenderThread render;
    if (!render.started) {
        state.SkipWithError("the render thread did not start");
        return;
    }
    RefPtr<CopyingQuadRenderer> renderer(new CopyingQuadRenderer());
    // Ring and renderer are declared after the render thread, so they are released while it still
    // exists.
    RefPtr<QuadRing> ring = QuadRing::Create(renderer.Get(), "quads");
    // The texture pointers are distinct made-up values with no object behind them, so nothing on
    // this path may dereference them. The fractions are one over width and height.
    const QuadTextureHolder textures[4] = {
        {reinterpret_cast<GpuTexture*>(0x1000), 256, 256, 1.0f / 256, 1.0f / 256},
        {reinterpret_cast<GpuTexture*>(0x2000), 128, 64, 1.0f / 128, 1.0f / 64},
        {reinterpret_cast<GpuTexture*>(0x3000), 512, 512, 1.0f / 512, 1.0f / 512},
        {reinterpret_cast<GpuTexture*>(0x4000), 64, 64, 1.0f / 64, 1.0f / 64},
    };
    for (auto _ : state) {
        for (uint32_t i = 0; i < kQuadsPerFrame; ++i) {
            // Quads 0 to 249 take texture 0, 750 to 999 take texture 3, and quad 1000 starts again
            // at texture 0.
            const QuadTextureHolder& holder = textures[(i / kQuadsPerTexture) % 4];
            // Quads lie 100 to a row in cells of 12 by 9. The last, 9,999, starts at 1188, 891 and
            // ends at 1200, 900.
            int32_t x = int32_t(i % 100) * 12;
            int32_t y = int32_t(i / 100) * 9;
            ring->AddRect(holder, QuadRect{x, y, x + 12, y + 9}, QuadRect{0, 0, 16, 16}, 0xFFFFFFFF);
        }
        // The ring hands over its remaining quads first, so that the batch flush below includes
        // them in this frame.
        ring->Flush(false);
        render.loop->FlushBatch(true);
    }
    const int64_t quads = int64_t(state.iterations()) * kQuadsPerFrame;
    if (renderer->quads != uint64_t(quads))
        state.SkipWithError("quads were lost");
    state.SetItemsProcessed(quads);
    state.counters["capacity"] = ring->Capacity();
}

BENCHMARK(QuadRingFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
