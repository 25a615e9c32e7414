#pragma once
// Shared by the VFS3 archive tests: loading an archive from bytes, reading a stream to its end, and
// content that does not compress.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/files/MemoryStream.h"
#include "engine/files/VfsArchive.h"
#include "support/engine/TextStream.h"

inline RefPtr<VfsArchive> LoadVfs(const std::string& bytes, int32_t readAheadBlockSize = 0, bool byteSwap = false)
{
    RefPtr<File> stream(new TextStream(bytes));
    stream->byteSwap = byteSwap ? 1 : 0;
    RefPtr<VfsArchive> archive(new VfsArchive);
    if (!archive->Init(stream, readAheadBlockSize))
        return RefPtr<VfsArchive>();
    return archive;
}

// An archive loaded whole into memory (a MemoryStream), whose entries read their stored bytes in place.
inline RefPtr<VfsArchive> LoadVfsInMemory(const std::string& bytes)
{
    auto* copy = static_cast<uint8_t*>(malloc(bytes.size() != 0 ? bytes.size() : 1));
    memcpy(copy, bytes.data(), bytes.size());
    RefPtr<VfsArchive> archive(new VfsArchive);
    if (!archive->Init(RefPtr<File>(new MemoryStream(copy, uint32_t(bytes.size()), uint32_t(bytes.size()), true)), 0))
        return RefPtr<VfsArchive>();
    return archive;
}

// Both ways an archive is read: through a stream (copies of the stored bytes) and held in memory.
using VfsLoader = RefPtr<VfsArchive> (*)(const std::string& bytes);
inline RefPtr<VfsArchive> LoadVfsFromStream(const std::string& bytes)
{
    return LoadVfs(bytes);
}
constexpr VfsLoader kVfsLoaders[] = {LoadVfsFromStream, LoadVfsInMemory};

// Reads in steps of step bytes until a read gives 0 or fails; "<error>" is appended on a failure.
inline std::string ReadToEnd(File& file, uint32_t step = 4096)
{
    std::string out;
    std::string chunk(step, '\0');
    for (;;) {
        uint32_t n = file.Read(chunk.data(), step);
        if (n == kFileError32)
            return out + "<error>";
        if (n == 0)
            return out;
        out.append(chunk, 0, n);
    }
}

// A stream's whole content, or "<none>" for no stream.
inline std::string Read(const RefPtr<File>& file)
{
    return file ? ReadToEnd(*file) : "<none>";
}

// n bytes from a fixed pseudo-random sequence: incompressible, so stored sizes stay near n.
inline std::string NoiseBytes(size_t n, uint32_t seed = 1)
{
    std::string out(n, '\0');
    uint32_t state = seed;
    for (char& c : out) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    return out;
}

// n bytes of repeated text: compresses well.
inline std::string TextBytes(size_t n)
{
    std::string out;
    for (int line = 0; out.size() < n; ++line)
        out += "line " + std::to_string(line) + " of the sample text\n";
    out.resize(n);
    return out;
}
