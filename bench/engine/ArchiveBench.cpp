// VFS3 archive speeds: opening an entry and reading it whole (MB/s of content) for the stored, zlib and
// zstd kinds, and the cost of one path lookup.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/files/VfsArchive.h"
#include "support/VfsWriter.h"

namespace {

// Half text, half noise: compresses about as game data does rather than to nothing.
std::string SampleContent(size_t n)
{
    std::string out;
    uint32_t state = 12345;
    for (int line = 0; out.size() < n; ++line) {
        out += "record " + std::to_string(line) + " position 1.0 2.0 3.0 flags ";
        for (int i = 0; i < 24; ++i) {
            state = state * 1664525u + 1013904223u;
            out += char(state >> 24);
        }
    }
    out.resize(n);
    return out;
}

RefPtr<VfsArchive> InMemory(const std::string& bytes)
{
    auto* copy = static_cast<uint8_t*>(malloc(bytes.size()));
    memcpy(copy, bytes.data(), bytes.size());
    RefPtr<VfsArchive> archive(new VfsArchive);
    if (!archive->Init(RefPtr<File>(new MemoryStream(copy, uint32_t(bytes.size()), uint32_t(bytes.size()), true)), 0))
        return RefPtr<VfsArchive>();
    return archive;
}

void OpenAndRead(benchmark::State& state)
{
    constexpr size_t kSize = 4 << 20;
    std::string content = SampleContent(kSize);
    VfsWriter writer;
    writer.AddFile("Data/Entry.bin", content, uint32_t(state.range(0)));
    RefPtr<VfsArchive> archive = InMemory(writer.Build());
    if (!archive) {
        state.SkipWithError("archive did not mount");
        return;
    }
    std::vector<uint8_t> buffer(65536);
    String path("Data/Entry.bin");
    for (auto _ : state) {
        RefPtr<File> file = archive->Open(path, 1);
        size_t total = 0;
        for (;;) {
            uint32_t n = file->Read(buffer.data(), uint32_t(buffer.size()));
            if (n == 0 || n == kFileError32)
                break;
            total += n;
        }
        if (total != kSize)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(OpenAndRead)
    ->Arg(kVfsStored)
    ->Arg(kVfsDeflate)
    ->Arg(kVfsZstd)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond);

// Whole-entry reads of small zstd entries take the one-call path.
void OpenAndReadWholeSmallZstd(benchmark::State& state)
{
    constexpr size_t kSize = 96 << 10;
    std::string content = SampleContent(kSize);
    VfsWriter writer;
    writer.AddFile("Small.bin", content, kVfsZstd);
    RefPtr<VfsArchive> archive = InMemory(writer.Build());
    std::vector<uint8_t> buffer(kSize);
    String path("Small.bin");
    for (auto _ : state) {
        RefPtr<File> file = archive->Open(path, 1);
        if (file->Read(buffer.data(), uint32_t(kSize)) != kSize)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(OpenAndReadWholeSmallZstd);

void LookupPath(benchmark::State& state)
{
    VfsWriter writer;
    std::vector<String> paths;
    for (int folder = 0; folder < 40; ++folder) {
        for (int file = 0; file < 50; ++file) {
            std::string path = "Stage" + std::to_string(folder) + "/Models/Part" + std::to_string(file) + ".bin";
            writer.AddFile(path, "x");
            paths.push_back(String(path.c_str()));
        }
    }
    RefPtr<VfsArchive> archive = InMemory(writer.Build());
    size_t i = 0;
    for (auto _ : state) {
        uint32_t kind = 0;
        bool found = archive->GetInfo(paths[i], kind);
        benchmark::DoNotOptimize(found);
        i = (i + 37) % paths.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(LookupPath);

} // namespace
