// LZ decode throughput in raw bytes per second.
//
// LzAgainstZstd3: the one-shot decoder beside libzstd at level 3 on the same raw bytes, for four kinds
// of data: text lines, incompressible blocks, short-period runs (copies longer than their distance) and
// long far copies. Both halves are timed in thread CPU time in the same iterations; of_zstd3 is the LZ
// decode's speed as a fraction of zstd's (1.0 or more: LZ is as fast or faster). The program is also
// built for the host's 64-bit target (bench/native), where the ratios mean what they mean on a player's
// machine; under the emulator they do not.
//
// LzDecodeOneShot, LzDecodeStreamed: a mix of literals, short repeats and long far copies like packed
// game data, whole and fed in pieces as the file reader feeds it, beside a memcpy of the same raw bytes
// (of_memcpy).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>
#include <zstd.h>

#include "common/ThreadClock.h"
#include "libsrc2/ravav/file/GcLz.h"
#include "support/LzWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Rand {
public:
    explicit Rand(uint32_t seed) : state(seed) {}
    uint32_t Next()
    {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    }

private:
    uint32_t state;
};

constexpr size_t kKindSize = 2u << 20;

enum Kind { kText, kIncompressible, kShortPeriod, kFarCopies, kKindCount };
const char* const kKindNames[kKindCount] = {"text", "incompressible", "short_period", "far_copies"};

// Lines of a settings or script table: words, numbers and repeated keys.
Bytes TextLines()
{
    static const char* const words[] = {"position", "rotation", "scale", "enemy", "spawn", "wait", "camera",
                                        "event", "flag", "door", "light", "sound", "motion", "stage"};
    Rand r(7);
    std::string text;
    for (int line = 0; text.size() < kKindSize; ++line) {
        text += words[r.Next() % 14];
        text += ' ';
        text += std::to_string(line);
        for (int i = 0; i < 3; ++i) {
            text += ' ';
            text += std::to_string(int(r.Next() % 2000) - 1000);
            text += '.';
            text += std::to_string(r.Next() % 100);
        }
        text += ' ';
        text += words[r.Next() % 14];
        text += '\n';
    }
    text.resize(kKindSize);
    return Bytes(text.begin(), text.end());
}

// Random bytes of every value, as already-packed textures and sounds are (a 32-bit xorshift: the LCG's
// short-period low bits would leave thousands of 4-byte repeats in them).
Bytes Incompressible()
{
    uint32_t x = 0x9E3779B9u;
    Bytes out(kKindSize);
    for (uint8_t& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x >> 24);
    }
    return out;
}

// Runs of a short random period (1 to 15 bytes) repeated for hundreds of bytes, as fills and patterns are.
Bytes ShortPeriodRuns()
{
    Rand r(13);
    Bytes out;
    while (out.size() < kKindSize) {
        uint32_t period = 1 + r.Next() % 15;
        uint32_t run = 64 + r.Next() % 2000;
        size_t start = out.size();
        for (uint32_t i = 0; i < period; ++i)
            out.push_back(uint8_t(r.Next()));
        for (uint32_t i = period; i < run; ++i)
            out.push_back(out[start + i - period]);
    }
    out.resize(kKindSize);
    return out;
}

// Long copies from far back in the output with a few literals between, as repeated meshes and tables are.
Bytes FarCopies()
{
    Rand r(17);
    Bytes out;
    for (int i = 0; i < 65536; ++i)
        out.push_back(uint8_t(r.Next()));
    while (out.size() < kKindSize) {
        for (int i = 0; i < 8; ++i)
            out.push_back(uint8_t(r.Next()));
        size_t back = 1024 + (r.Next() * 16 + r.Next() % 16) % (out.size() - 1024);
        size_t length = 200 + r.Next() % 4000;
        size_t from = out.size() - back;
        for (size_t i = 0; i < length; ++i)
            out.push_back(out[from + i]);
    }
    out.resize(kKindSize);
    return out;
}

struct Packed {
    Bytes raw;
    Bytes lz;
    Bytes zstd;
};

const Packed& KindData(int kind)
{
    static Packed packed[kKindCount];
    Packed& p = packed[kind];
    if (p.raw.empty()) {
        p.raw = kind == kText ? TextLines() : kind == kIncompressible ? Incompressible()
              : kind == kShortPeriod                                 ? ShortPeriodRuns()
                                                                     : FarCopies();
        p.lz = LzWriter::Compress(p.raw, 0xF0);
        p.zstd.resize(ZSTD_compressBound(p.raw.size()));
        size_t n = ZSTD_compress(p.zstd.data(), p.zstd.size(), p.raw.data(), p.raw.size(), 3);
        p.zstd.resize(ZSTD_isError(n) ? 0 : n);
    }
    return p;
}

void LzAgainstZstd3(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const Packed& p = KindData(kind);
    state.SetLabel(kKindNames[kind]);
    Bytes lzOut(p.raw.size());
    Bytes zstdOut(p.raw.size());
    ZSTD_DCtx* context = ZSTD_createDCtx();
    bench::ThreadTimer lz, zstd;
    bool same = true;
    for (auto _ : state) {
        uint32_t lzSize = 0;
        size_t zstdSize = 0;
        lz.Time([&] { lzSize = GcLzDecode(p.lz.data(), lzOut.data()); });
        zstd.Time([&] { zstdSize = ZSTD_decompressDCtx(context, zstdOut.data(), zstdOut.size(), p.zstd.data(), p.zstd.size()); });
        benchmark::ClobberMemory();
        same = same && lzSize == p.raw.size() && zstdSize == p.raw.size();
    }
    ZSTD_freeDCtx(context);
    if (!same || lzOut != p.raw || zstdOut != p.raw) {
        state.SkipWithError("decoded bytes differ");
        return;
    }
    const double bytes = double(state.iterations()) * double(p.raw.size());
    state.counters["lz_MBps"] = bytes / lz.Seconds() / 1e6;
    state.counters["zstd3_MBps"] = bytes / zstd.Seconds() / 1e6;
    state.counters["of_zstd3"] = zstd.Seconds() / lz.Seconds();
    state.counters["lz_ratio"] = double(p.lz.size()) / double(p.raw.size());
    state.counters["zstd3_ratio"] = double(p.zstd.size()) / double(p.raw.size());
}
BENCHMARK(LzAgainstZstd3)->DenseRange(0, kKindCount - 1)->ArgName("kind")->Unit(benchmark::kMillisecond);

struct Fixture {
    Bytes raw;
    Bytes image;
};

const Fixture& Data()
{
    static const Fixture fixture = [] {
        Fixture f;
        Rand r(12345);
        while (f.raw.size() < (8u << 20)) {
            uint32_t kind = r.Next() % 4;
            if (kind == 0 || f.raw.size() < 4096) {
                for (int i = 0; i < 24; ++i)
                    f.raw.push_back(uint8_t(r.Next() % 64));
            } else {
                size_t back = kind == 1 ? 1 + r.Next() % 64 : kind == 2 ? 1 + r.Next() * 3 % 30000 : 1 + r.Next() * 100;
                back = back < f.raw.size() ? back : f.raw.size();
                size_t length = 4 + r.Next() % (kind == 3 ? 2000 : 40);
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

// Times decode() in each iteration and, beside it, a memcpy of the same raw bytes, so that of_memcpy (the
// decode's speed as a fraction of memcpy's) compares the two under the same conditions.
template <typename Decode>
void AgainstMemcpy(benchmark::State& state, Decode decode)
{
    const Fixture& f = Data();
    Bytes copy(f.raw.size());
    bench::ThreadTimer decodeTime, copyTime;
    for (auto _ : state) {
        decodeTime.Time([&] {
            decode();
            benchmark::ClobberMemory();
        });
        state.PauseTiming();
        copyTime.Time([&] {
            memcpy(copy.data(), f.raw.data(), f.raw.size());
            benchmark::ClobberMemory();
        });
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.raw.size()));
    state.counters["of_memcpy"] = copyTime.Seconds() / decodeTime.Seconds();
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
