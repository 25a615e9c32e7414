// The game's particle effects as their live particles grow: 0, 1,000, 5,000 and 20,000 particles spread over
// effects of two layers (at most 5,000 particles an effect, as a heavy effect of a scene holds), every layer
// emitting and removing the same number each tick so the count holds. One iteration is one frame of them:
// every effect stepped once and drawn once through the graphics emulation (without a device), and the frame
// ended. "live" is the particles the layers hold, counted from them; "ns_per_particle" the frame's cost over
// them in nanoseconds (the library prints it with a seconds suffix, as an inverted rate), which stays flat
// while the runtime grows linearly. At 0 the effects hold nothing: the fixed cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "console/gx/GxPipelineSelection.h"
#include "engine/files/FileSystem.h"
#include "game2/debug/particle/ParticleEffect.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "SteadyParticleEffect.h"
#include "support/engine/MemoryArchive.h"

namespace {

constexpr int64_t kLivePerEffect = 5000;

void LiveParticles(benchmark::State& state)
{
    const int64_t wanted = state.range(0);
    const int64_t effects = std::max<int64_t>(1, (wanted + kLivePerEffect - 1) / kLivePerEffect);
    const int32_t perTick = int32_t(wanted / (effects * bench::kSteadyLayers * bench::kSteadyLife));
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    GcRenderInit(nullptr);
    const Vec3 eye = {0, 0, 50}, target = {0, 0, 0};
    GcSetCamera(&eye, &target, nullptr);
    std::vector<std::unique_ptr<ParticleEffect>> running;
    for (int64_t i = 0; i < effects; ++i)
        running.push_back(bench::SteadyParticleEffect(perTick, 0x281));
    int64_t live = 0;
    for (auto _ : state) {
        for (auto& effect : running)
            effect->Step();
        for (auto& effect : running)
            effect->Draw();
        GcEndFrame();
    }
    for (const auto& effect : running)
        for (int32_t i = 0; i < effect->layerCount; ++i)
            live += effect->layers[i].liveCount;
    state.counters["live"] = double(live);
    if (live > 0)
        state.counters["ns_per_particle"] =
            benchmark::Counter(double(live) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    running.clear();
    GxShutdownEmulation();
    FileSystem::Shutdown();
}
BENCHMARK(LiveParticles)->Arg(0)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
