// VFS3 archive speeds: opening an entry and reading it whole (MB/s of content) for the stored, zlib and
// zstd kinds beside the plain library calls on the same bytes, and the cost of one path lookup. The
// emulator the benchmarks run under here slows everything, so the ratios to the references of the same
// run are what count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>
#include <zstd.h>

#include "common/PlainDecode.h"
#include "common/ThreadClock.h"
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

// The stored bytes decoded by the library's own streaming calls into one buffer of piece bytes, reused for
// every piece as a reader in pieces reuses its buffer: what the library itself does for a read in pieces,
// the bound of the archive's reads in pieces (a piece smaller than the content cannot be the decoder's
// history, so each decoded byte is copied out of the decoder's window once).
bool PlainDecodeInPieces(uint32_t kind, const std::string& stored, uint8_t* piece, uint32_t pieceSize, size_t size)
{
    size_t total = 0;
    switch (kind) {
    case kVfsDeflate: {
        z_stream z = {};
        if (inflateInit(&z) != Z_OK)
            return false;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
        z.avail_in = uInt(stored.size());
        int result = Z_OK;
        while (result == Z_OK) {
            z.next_out = piece;
            z.avail_out = pieceSize;
            result = inflate(&z, Z_NO_FLUSH);
            total += pieceSize - z.avail_out;
        }
        inflateEnd(&z);
        return result == Z_STREAM_END && total == size;
    }
    case kVfsZstd: {
        static ZSTD_DStream* decoder = ZSTD_createDStream();
        ZSTD_initDStream(decoder);
        ZSTD_inBuffer in = {stored.data(), stored.size(), 0};
        for (;;) {
            ZSTD_outBuffer out = {piece, pieceSize, 0};
            size_t result = ZSTD_decompressStream(decoder, &out, &in);
            total += out.pos;
            if (ZSTD_isError(result))
                return false;
            if (result == 0)
                return total == size;
            if (out.pos == 0 && in.pos == in.size)
                return false;
        }
    }
    default:
        for (size_t at = 0; at < size; at += pieceSize)
            memcpy(piece, stored.data() + at, size - at < pieceSize ? size - at : pieceSize);
        return true;
    }
}

// Opens the entry and reads it in pieces of range(1) bytes (64 KB as the loaders stream, or the whole
// content at once as whole-file loads read). Each iteration also decodes the same stored bytes with the
// plain library call, so that of_plain, the read's speed as a fraction of the plain call's, compares the
// two under the same conditions (both in thread CPU time). Beside them the library's own streaming in
// pieces of the same size: pieces_of_plain is its speed as a fraction of the plain call's (the bound for
// reads in pieces), of_pieces the read's speed as a fraction of it.
void OpenAndRead(benchmark::State& state)
{
    constexpr size_t kSize = 4 << 20;
    const uint32_t kind = uint32_t(state.range(0));
    const uint32_t piece = uint32_t(state.range(1));
    std::string content = SampleContent(kSize);
    const std::string stored = VfsWriter::Encode(content, kind);
    VfsWriter writer;
    writer.AddFile("Data/Entry.bin", content, kind);
    RefPtr<VfsArchive> archive = InMemory(writer.Build());
    if (!archive) {
        state.SkipWithError("archive did not mount");
        return;
    }
    std::vector<uint8_t> buffer(piece);
    std::vector<uint8_t> whole(kSize);
    String path("Data/Entry.bin");
    bench::ThreadTimer read, plain, pieces;
    for (auto _ : state) {
        size_t total = 0;
        read.Time([&] {
            RefPtr<File> file = archive->Open(path, 1);
            for (;;) {
                uint32_t n = file->Read(buffer.data(), uint32_t(buffer.size()));
                if (n == 0 || n == kFileError32)
                    break;
                total += n;
            }
            benchmark::DoNotOptimize(buffer.data());
        });
        bool plainDone = false;
        plain.Time([&] {
            plainDone = bench::PlainDecode(kind, stored, whole.data(), kSize);
            benchmark::ClobberMemory();
        });
        bool piecesDone = false;
        pieces.Time([&] {
            piecesDone = PlainDecodeInPieces(kind, stored, buffer.data(), piece, kSize);
            benchmark::ClobberMemory();
        });
        if (total != kSize || !plainDone || !piecesDone)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
    state.counters["of_plain"] = plain.Seconds() / read.Seconds();
    state.counters["pieces_of_plain"] = plain.Seconds() / pieces.Seconds();
    state.counters["of_pieces"] = pieces.Seconds() / read.Seconds();
}
BENCHMARK(OpenAndRead)
    ->ArgsProduct({{kVfsStored, kVfsDeflate, kVfsZstd}, {64 << 10, 4 << 20}})
    ->ArgNames({"kind", "piece"})
    ->Unit(benchmark::kMillisecond);

// The plain library call alone, beside the reads above, for its own speed in MB/s.
void PlainDecodeReference(benchmark::State& state)
{
    constexpr size_t kSize = 4 << 20;
    const uint32_t kind = uint32_t(state.range(0));
    const std::string stored = VfsWriter::Encode(SampleContent(kSize), kind);
    std::vector<uint8_t> whole(kSize);
    for (auto _ : state) {
        if (!bench::PlainDecode(kind, stored, whole.data(), kSize))
            state.SkipWithError("decode failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}
BENCHMARK(PlainDecodeReference)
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
