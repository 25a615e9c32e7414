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
#include "support/engine/MemoryArchive.h"

namespace {

constexpr int32_t kBenchLayers = 2;
constexpr int32_t kBenchPerTick = 50;
constexpr uint16_t kBenchLife = 100;

// An effect whose layers are full: every tick emits and removes kBenchPerTick particles each.
std::unique_ptr<ParticleEffect> FullEffect(uint32_t flags)
{
    auto effect = std::make_unique<ParticleEffect>();
    effect->layerCount = kBenchLayers;
    for (int32_t i = 0; i < kBenchLayers; ++i) {
        ParticleLayer& layer = effect->layers[i];
        layer.flags = flags;
        layer.life = kBenchLife;
        layer.keyCount = 1;
        EmitKey& key = layer.keys[0];
        key = {};
        key.count = kBenchPerTick;
        key.interval = 1;
        key.range = {2, 2, 2};
        key.spreadX = key.spreadY = 30;
        key.speed = 0.5f;
        key.gravity = 0.01f;
        key.randomSize = 50;
        layer.colorKeyCount = 2;
        layer.colorKeys[0] = {0, {}, 1, 1, 0xFFFFFFFF};
        layer.colorKeys[1] = {50, {}, 3, 3, 0xFF000000};
    }
    effect->Start();
    for (int32_t tick = 0; tick <= kBenchLife + 1; ++tick)
        effect->Step();
    return effect;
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
