// Graphics emulation primitives: the main-thread cost of a begin under unchanged state (one item appended
// to the open batch) and under a change that forces a flush, and the render thread's conversion rate.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GxBenchShaders.h"
#include "console/gx/GxContext.h"
#include "console/gx/GxPipelineSelection.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxStateBlock.h"

namespace {

struct Vertex {
    float x, y, z;
    uint8_t rgba[4];
};

// A context and state block over no device, with position and colour 0 in vertex format 0. Without a
// device no input layout exists, so the program is marked drawable by hand; without a render loop nothing
// is posted, so the render state is marked as posted by hand.
struct PrimitiveEmulation {
    PrimitiveEmulation()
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
        state->pixel.tevStageCount = 1;
        GxUpdatePipelineKey(0, kGxTriangles);
        state->current.vertex->usable = true;
        state->vertexKey.dirty = 0;
        state->pixelKey.dirty = 0;
        state->vertex.dirty = 0;
        state->pixel.dirty = 0;
        context.blendWordPosted = context.blendWord;
        context.zModePosted = context.zMode;
        context.depthBiasPosted = context.depthBias;
        context.rasterFlagsPosted = context.rasterFlags;
        std::memcpy(context.windowViewportPosted, context.windowViewport, sizeof(context.windowViewport));
        std::memcpy(context.windowScissorPosted, context.windowScissor, sizeof(context.windowScissor));
        std::memcpy(context.samplerWordsPosted, context.samplerWords, sizeof(context.samplerWords));
        std::memcpy(context.textureIdsPosted, context.textureIds, sizeof(context.textureIds));
        vertices.resize(64, Vertex{1, 2, 3, {4, 5, 6, 7}});
    }
    ~PrimitiveEmulation()
    {
        GxFlush();
        GxSetInstances(nullptr, nullptr);
        GxSetShaderGenerators(nullptr, nullptr);
        GxShaderCache::SetCompiler(nullptr);
    }
    GxContext context;
    std::unique_ptr<GxStateBlock> state;
    std::vector<Vertex> vertices;
};

// Target: well under a microsecond. The batch is closed every 4096 primitives so its item array stays
// the size a frame builds.
void BM_BeginPrimitiveUnchangedState(benchmark::State& bench)
{
    PrimitiveEmulation emulation;
    uint32_t n = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(GxBeginPrimitive(kGxTriangleStrip, 0, 4, emulation.vertices.data()));
        if (++n % 4096 == 0)
            GxFlush();
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BeginPrimitiveUnchangedState);

// Fans are always their own draw: every begin flushes the previous batch.
void BM_BeginPrimitiveWithFlush(benchmark::State& bench)
{
    PrimitiveEmulation emulation;
    for (auto _ : bench)
        benchmark::DoNotOptimize(GxBeginPrimitive(kGxTriangleFan, 0, 4, emulation.vertices.data()));
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BeginPrimitiveWithFlush);

void BM_ConvertHostVertices(benchmark::State& bench)
{
    PrimitiveEmulation emulation;
    const GxVertexLayout& layout = emulation.state->current.vertex->layout;
    const uint32_t count = 4096;
    std::vector<Vertex> source(count, Vertex{1, 2, 3, {4, 5, 6, 7}});
    std::vector<uint8_t> out(size_t(count) * layout.convertedSize);
    const GxVertexConstants& v = emulation.state->vertex;
    for (auto _ : bench)
        benchmark::DoNotOptimize(layout.convertHost(reinterpret_cast<const uint8_t*>(source.data()), sizeof(Vertex),
                                                    out.data(), layout.convertedSize, count, layout.attributes.begin(),
                                                    v.arrayBases, v.arrayStrides));
    bench.SetItemsProcessed(bench.iterations() * count);
}
BENCHMARK(BM_ConvertHostVertices);

} // namespace
