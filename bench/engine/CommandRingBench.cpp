// Command ring throughput: records and payload bytes per second from one and from four producer threads
// into one loop thread, through a 1 MB ring with a producer lock (the resource loop's shape).
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/app/CommandLoop.h"
#include "engine/app/LoopThread.h"

namespace {

constexpr uint32_t kBenchType = 30;
constexpr uint32_t kRecordsPerProducer = 20000;

class CountingLoop : public CommandLoop {
public:
    CountingLoop() : CommandLoop(1 << 20, true, kWaitWithoutLimit) {}
    void HandleRecord(CommandRingRecord* record) override { bytes += record->payloadSize; }
    uint64_t bytes = 0;
};

void CommandRingRecords(benchmark::State& state)
{
    const int producers = int(state.range(0));
    const uint32_t payload = uint32_t(state.range(1));
    RefPtr<CountingLoop> loop(new CountingLoop());
    RefPtr<LoopThread> thread(new LoopThread(loop.Get()));
    if (!thread->Start(nullptr)) {
        state.SkipWithError("the loop thread did not start");
        return;
    }

    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int p = 0; p < producers; ++p) {
            threads.emplace_back([&] {
                for (uint32_t n = 0; n < kRecordsPerProducer; ++n) {
                    void* bytes = loop->Reserve(kBenchType, payload);
                    memset(bytes, int(n), payload);
                    loop->Advance(payload);
                    loop->Commit();
                }
            });
        }
        for (auto& t : threads)
            t.join();
        loop->Synchronise();
    }

    thread->Stop();
    const int64_t records = int64_t(state.iterations()) * producers * kRecordsPerProducer;
    if (loop->bytes != uint64_t(records) * payload)
        state.SkipWithError("records were lost");
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(records * payload);
}

BENCHMARK(CommandRingRecords)
    ->ArgNames({"producers", "payload"})
    ->Args({1, 64})
    ->Args({4, 64})
    ->Args({1, 4096})
    ->Args({4, 4096})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
