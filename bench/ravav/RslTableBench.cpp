// Conversion and lookup cost of a named-resource table of 10,000 items and 10 nested tables of 100 items,
// as a large resource list has them: one string table for the whole tree, big-endian as stored.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

const Bytes& LargeTableImage()
{
    static const Bytes bytes = [] {
        RslWriter top;
        top.scrambled = true;
        for (int i = 0; i < 10000; ++i)
            top.Item("item_" + std::to_string(i), BytesOf("data"));
        for (int t = 0; t < 10; ++t) {
            RslWriter nested;
            nested.stringTable = false;
            for (int i = 0; i < 100; ++i)
                nested.Item("inner_" + std::to_string(t) + "_" + std::to_string(i), BytesOf("in"));
            top.Table("table_" + std::to_string(t), nested);
        }
        return top.Build(true);
    }();
    return bytes;
}

// Each iteration converts a fresh copy; the copy is part of the measured time.
void BM_RslOpen(benchmark::State& state)
{
    const Bytes& fixture = LargeTableImage();
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[fixture.size()]);
    for (auto _ : state) {
        memcpy(buffer.get(), fixture.data(), fixture.size());
        benchmark::DoNotOptimize(RslTable::Open(buffer.get(), uint32_t(fixture.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.size()));
}
BENCHMARK(BM_RslOpen);

// Opening a table that is converted already still checks it.
void BM_RslOpenConverted(benchmark::State& state)
{
    Bytes buffer = LargeTableImage();
    RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(RslTable::Open(buffer.data(), uint32_t(buffer.size())));
}
BENCHMARK(BM_RslOpenConverted);

// The worst case of the linear scan: the last item of 10,000, found without regard to case.
void BM_RslFindItemLast(benchmark::State& state)
{
    Bytes buffer = LargeTableImage();
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(table->FindItem("ITEM_9999"));
}
BENCHMARK(BM_RslFindItemLast);

// A nested table looked up through FindTableDeep: the whole top table is scanned first.
void BM_RslFindTableDeepLast(benchmark::State& state)
{
    Bytes buffer = LargeTableImage();
    RslTable* table = RslTable::Open(buffer.data(), uint32_t(buffer.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(table->FindTableDeep("table_9"));
}
BENCHMARK(BM_RslFindTableDeepLast);

} // namespace
