// LZ decode throughput in raw bytes per second: the one-shot decoder over a whole image, the stream
// decoder fed in 2 MB pieces as the file reader feeds it, and a plain memcpy of the same raw bytes as the
// ceiling, both on its own and, as of_memcpy, measured beside each decode in the same iterations. The image mixes literals, short repeats and long far copies, like packed game data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "libsrc2/ravav/file/GcLz.h"
#include "support/LzWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Fixture {
    Bytes raw;
    Bytes image;
};

const Fixture& Data()
{
    static const Fixture fixture = [] {
        Fixture f;
        uint32_t state = 12345;
        auto next = [&] {
            state = state * 214013u + 2531011u;
            return (state >> 16) & 0x7FFF;
        };
        while (f.raw.size() < (8u << 20)) {
            uint32_t kind = next() % 4;
            if (kind == 0 || f.raw.size() < 4096) {
                for (int i = 0; i < 24; ++i)
                    f.raw.push_back(uint8_t(next() % 64));
            } else {
                size_t back = kind == 1 ? 1 + next() % 64 : kind == 2 ? 1 + next() * 3 % 30000 : 1 + next() * 100;
                back = back < f.raw.size() ? back : f.raw.size();
                size_t length = 4 + next() % (kind == 3 ? 2000 : 40);
                size_t from = f.raw.size() - back;
                for (size_t i = 0; i < length; ++i)
                    f.raw.push_back(f.raw[from + i]);
            }
        }
        f.image = LzWriter::Compress(f.raw, 0xF0);
        return f;
    }();
    return fixture;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Times decode() in each iteration and, outside the benchmark's own timing, a memcpy of the same raw bytes,
// so that of_memcpy (the decode's speed as a fraction of memcpy's) compares the two under the same
// conditions.
template <typename Decode>
void AgainstMemcpy(benchmark::State& state, Decode decode)
{
    const Fixture& f = Data();
    Bytes copy(f.raw.size());
    double decodeSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        decode();
        benchmark::ClobberMemory();
        decodeSeconds += Seconds(std::chrono::steady_clock::now() - start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        memcpy(copy.data(), f.raw.data(), f.raw.size());
        benchmark::ClobberMemory();
        copySeconds += Seconds(std::chrono::steady_clock::now() - start);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.raw.size()));
    state.counters["of_memcpy"] = copySeconds / decodeSeconds;
}

void LzDecodeOneShot(benchmark::State& state)
{
    const Fixture& f = Data();
    Bytes out(f.raw.size());
    AgainstMemcpy(state, [&] {
        uint32_t n = GcLzDecode(f.image.data(), out.data());
        benchmark::DoNotOptimize(n);
    });
    if (out != f.raw)
        state.SkipWithError("decoded bytes differ");
    state.counters["ratio"] = double(f.image.size()) / double(f.raw.size());
}

void LzDecodeStreamed(benchmark::State& state)
{
    const Fixture& f = Data();
    const uint32_t piece = uint32_t(state.range(0));
    Bytes out(f.raw.size());
    AgainstMemcpy(state, [&] {
        GcLzStreamDecoder decoder;
        decoder.Init(f.image.data(), out.data());
        for (size_t at = 0; at < f.image.size() && !decoder.IsIdle(); at += piece) {
            uint32_t n = uint32_t(f.image.size() - at < piece ? f.image.size() - at : piece);
            decoder.Feed(f.image.data() + at, n);
        }
    });
    if (out != f.raw)
        state.SkipWithError("decoded bytes differ");
}

void MemcpyRaw(benchmark::State& state)
{
    const Fixture& f = Data();
    Bytes out(f.raw.size());
    for (auto _ : state) {
        memcpy(out.data(), f.raw.data(), f.raw.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.raw.size()));
}

} // namespace

BENCHMARK(LzDecodeOneShot)->Unit(benchmark::kMillisecond);
BENCHMARK(LzDecodeStreamed)->Arg(0x200000)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyRaw)->Unit(benchmark::kMillisecond);
