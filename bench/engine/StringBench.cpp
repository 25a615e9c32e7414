// String copy, compare and hash: the per-name costs behind every lookup of files, resources and settings.
#include <benchmark/benchmark.h>

#include "engine/core/String.h"

namespace {

const char* const kPath = "STG/ST01/ST01_AREA003_HIGH_DETAIL.GM2";

void BM_StringCopyShared(benchmark::State& state)
{
    String source(kPath);
    for (auto _ : state) {
        // The copy is also destroyed in each pass, so the time covers both.
        String copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_StringCopyShared);

void BM_StringAssignOwned(benchmark::State& state)
{
    for (auto _ : state) {
        // Starts from the raw characters, so each pass has to take in all 37 of them.
        String s(kPath);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StringAssignOwned);

void BM_StringEqual(benchmark::State& state)
{
    String a(kPath);
    // Built separately from the same text, so the comparison finds no early difference to stop at.
    String b(kPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.Equal(b));
}
BENCHMARK(BM_StringEqual);

void BM_StringEqualNoCase(benchmark::State& state)
{
    String a(kPath);
    // Differs from the first string only in letter case, so the match runs the full 37 characters.
    String b("stg/st01/st01_area003_high_detail.gm2");
    for (auto _ : state)
        benchmark::DoNotOptimize(a.EqualNoCase(b));
}
BENCHMARK(BM_StringEqualNoCase);

void BM_StringHash(benchmark::State& state)
{
    String a(kPath);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.Hash());
}
BENCHMARK(BM_StringHash);

} // namespace
