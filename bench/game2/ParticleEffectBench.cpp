// The particle runtime at the sizes the game's effects reach: an effect of two layers that each hold
// 5,000 particles (50 emitted per tick over a life of 100 ticks, so every tick makes and removes 50), stepped
// once per tick, and the vertices of all its particles written once per draw. Several effects of a scene
// cost these figures times their number. Target: a tick of one such effect (step and draw) well under a
// millisecond natively.
#include <benchmark/benchmark.h>

#include <memory>

#include "console/gx/GxPipelineSelection.h"
#include "engine/files/FileSystem.h"
#include "game2/debug/particle/ParticleEffect.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "SteadyParticleEffect.h"
#include "support/engine/MemoryArchive.h"

namespace {

constexpr int32_t kBenchLayers = bench::kSteadyLayers;
constexpr int32_t kBenchPerTick = 50;

// An effect whose layers are full: every tick emits and removes kBenchPerTick particles each.
std::unique_ptr<ParticleEffect> FullEffect(uint32_t flags)
{
    return bench::SteadyParticleEffect(kBenchPerTick, flags);
}

void BM_ParticleEffectStep(benchmark::State& bench)
{
    auto effect = FullEffect(0x281);
    for (auto _ : bench)
        effect->Step();
    bench.SetItemsProcessed(bench.iterations() * effect->layers[0].liveCount * kBenchLayers);
}
BENCHMARK(BM_ParticleEffectStep);

// Vertex generation through the graphics emulation (without a device: the vertices go to its ring and
// the batches are dropped at each frame end).
void BM_ParticleEffectDraw(benchmark::State& bench)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    GcRenderInit(nullptr);
    const Vec3 eye = {0, 0, 50}, target = {0, 0, 0};
    GcSetCamera(&eye, &target, nullptr);
    auto effect = FullEffect(0x281);
    for (auto _ : bench) {
        effect->Draw();
        GcEndFrame();
    }
    bench.SetItemsProcessed(bench.iterations() * effect->layers[0].liveCount * kBenchLayers);
    effect.reset();
    GxShutdownEmulation();
    FileSystem::Shutdown();
}
BENCHMARK(BM_ParticleEffectDraw);

} // namespace
