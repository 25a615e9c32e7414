// A frame's first use of N pipelines, with and without the pipeline cache file. Without the file each new
// key is generated and compiled on the main thread inside its primitive begin; with it the start-up has
// replayed the file and each key is found in the table. Real shader generators, templates (the "Shaders"
// folder beside the benchmark) and compiler; there is no render device, so the device's own shader
// creation, which both paths pay, is in neither. The emulator running the benchmarks distorts absolute
// times, so the counters give both frames and the start-up's replay of the file, measured in the same run,
// and the ratios of the frame without the file to the other two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "console/gx/GxPipelineCache.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxStateBlock.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "support/engine/GxDrawSetUp.h"
#include "support/engine/MemoryArchive.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Position and colour 0 in vertex format 0, one combiner stage whose colour inputs differ per pipeline,
// so that every pipeline has a pixel shader of its own.
void SelectPipeline(uint32_t index)
{
    GxSetFlatDrawState();
    GxSetVertexColourOnly();
    GxSetTevColorInputs(0, index & 15, index >> 4 & 15, index >> 8 & 15, 10);
    GxUpdatePipelineKey(0, 0x80);
}

// The first use of pipelines 0 to count - 1 by one frame; the time it took.
double Frame(uint32_t count)
{
    const Clock::time_point start = Clock::now();
    for (uint32_t i = 0; i < count; ++i)
        SelectPipeline(i);
    return SecondsSince(start);
}

void BM_FirstUseOfPipelinesWithAndWithoutCacheFile(benchmark::State& bench)
{
    const uint32_t count = static_cast<uint32_t>(bench.range(0));
    FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem()));
    FileSystem::MountProgramFolder();
    // The compiler's own first-use set-up, which no frame of a running program pays.
    GxStartEmulation();
    SelectPipeline(0xFFF);
    GxShutdownEmulation();
    double uncached = 0, cached = 0, replay = 0;
    for (auto _ : bench) {
        GxStartEmulation();
        const double withoutFile = Frame(count);
        if (GxState().pipelines.Count() != count)
            bench.SkipWithError("the frame did not build its pipelines");
        MemoryStream file(1 << 16);
        GxWritePipelineCache(GxState(), file);
        GxShutdownEmulation();

        // The start-up's replay of the file, which is what the file adds to it.
        GxStartEmulation();
        RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
        archive->Add(kGxPipelineCacheFile, std::vector<uint8_t>(file.buffer, file.buffer + file.length));
        const Clock::time_point start = Clock::now();
        GxReloadPipelineCache();
        const double startUp = SecondsSince(start);
        if (GxState().pipelines.Count() != count)
            bench.SkipWithError("the start-up did not replay the cache file");
        const double withFile = Frame(count);
        if (GxState().pipelines.Count() != count)
            bench.SkipWithError("the frame built pipelines that the cache file holds");
        GxShutdownEmulation();
        FileSystem::UnmountLast();

        bench.SetIterationTime(withoutFile);
        uncached += withoutFile;
        cached += withFile;
        replay += startUp;
    }
    FileSystem::Shutdown();
    const double frames = double(bench.iterations());
    bench.counters["frame_without_file_ms"] = 1000 * uncached / frames;
    bench.counters["frame_with_file_ms"] = 1000 * cached / frames;
    bench.counters["replay_ms"] = 1000 * replay / frames;
    bench.counters["without_per_with"] = cached > 0 ? uncached / cached : 0;
    bench.counters["without_per_replay"] = replay > 0 ? uncached / replay : 0;
}
BENCHMARK(BM_FirstUseOfPipelinesWithAndWithoutCacheFile)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
