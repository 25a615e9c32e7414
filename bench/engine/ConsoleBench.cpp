#include <benchmark/benchmark.h>

#include <vector>

#include "console/mtx/Mtx34.h"
#include "console/os/OsTime.h"
#include "engine/app/EngineTimer.h"

namespace {

// One counter query and the conversion to console ticks; the game, the background loader and the sound
// middleware each call it several times a frame.
void BM_OsGetTicks(benchmark::State& state)
{
    EngineTimer::Init();
    for (auto _ : state)
        benchmark::DoNotOptimize(OsGetTicks());
}
BENCHMARK(BM_OsGetTicks);

Mtx34 Sample(float offset)
{
    Mtx34 m;
    Mtx34MakeAxisRotation(&m, 'y', 0.3f + offset);
    Mtx34TransApply(&m, &m, 1.0f, -2.0f, offset);
    return m;
}

void BM_Mtx34Concat(benchmark::State& state)
{
    const Mtx34 a = Sample(0.1f);
    const Mtx34 b = Sample(0.7f);
    Mtx34 out;
    for (auto _ : state) {
        Mtx34Concat(&a, &b, &out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mtx34Concat);

void BM_Mtx34MultVecArray(benchmark::State& state)
{
    const Mtx34 m = Sample(0.2f);
    const auto count = uint32_t(state.range(0));
    std::vector<Vec3> in(count);
    for (uint32_t i = 0; i < count; ++i)
        in[i] = {float(i), float(i) * 0.5f, -float(i)};
    std::vector<Vec3> out(count);
    for (auto _ : state) {
        Mtx34MultVecArray(&m, in.data(), out.data(), count);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Mtx34MultVecArray)->Arg(64)->Arg(4096);

} // namespace
