// Graphics emulation pipelines: the key derivation every primitive pays when the state has not changed,
// and the start-up replay of a pipeline cache file, per pipeline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "GxBenchShaders.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineCache.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxStateBlock.h"
#include "engine/files/MemoryStream.h"

namespace {

// A context and state block over no device, with position and colour 0 in vertex format 0.
struct PipelineEmulation {
    PipelineEmulation()
    {
        GxShaderCache::SetCompiler(CopyCompile);
        GxSetShaderGenerators(Generate, GeneratePixel);
        context.Init(nullptr, nullptr);
        state = std::make_unique<GxStateBlock>();
        state->ResetPipelineState();
        GxSetInstances(&context, state.get());
        state->vertex.vertexDescriptor[0] = 1u << 18 | 1u << 22;
        state->vertex.formatCounts[0][0] = 1u << 18 | 1u << 22;
        state->vertex.formatTypes[0][0] = 4u << 27;
        state->vertex.formatTypes[0][1] = 5u << 1;
        state->vertex.texGenCount = 1;
        state->pixel.tevStageCount = 1;
    }
    ~PipelineEmulation()
    {
        GxSetInstances(nullptr, nullptr);
        GxSetShaderGenerators(nullptr, nullptr);
        GxShaderCache::SetCompiler(nullptr);
    }
    GxContext context;
    std::unique_ptr<GxStateBlock> state;
};

void BM_PipelineKeyUnchangedState(benchmark::State& bench)
{
    PipelineEmulation emulation;
    GxUpdatePipelineKey(0, 0x90);
    for (auto _ : bench) {
        emulation.state->vertexKey.dirty = 0;
        emulation.state->pixelKey.dirty = 0;
        benchmark::DoNotOptimize(GxUpdatePipelineKey(0, 0x90));
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_PipelineKeyUnchangedState);

void BM_PipelineCacheReplay(benchmark::State& bench)
{
    const uint32_t pipelines = static_cast<uint32_t>(bench.range(0));
    PipelineEmulation emulation;
    for (uint32_t i = 0; i < pipelines; ++i) {
        emulation.state->vertex.texGens[0] = i;
        GxUpdatePipelineKey(0, 0x90);
    }
    MemoryStream file(1 << 20);
    GxWritePipelineCache(*emulation.state, file);
    for (auto _ : bench) {
        bench.PauseTiming();
        auto fresh = std::make_unique<GxStateBlock>();
        file.Seek(0, SeekStart);
        bench.ResumeTiming();
        if (!GxReadPipelineCache(*fresh, file) || fresh->pipelines.Count() != pipelines)
            bench.SkipWithError("replay failed");
        bench.PauseTiming();
        fresh.reset();
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * pipelines);
}
BENCHMARK(BM_PipelineCacheReplay)->Arg(256);

} // namespace
