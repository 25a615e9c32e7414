#pragma once
// The one set of open flags that every open in the engine takes (FileSystem::Open, host files, mapped
// files). The values in use: 0x1 read, 0x11 read into memory, 0xE write/create/truncate, and 0x4000E
// the same directly on the host.
#include <cstdint>

constexpr uint32_t kOpenRead = 0x1;          // wins over kOpenWrite
constexpr uint32_t kOpenWrite = 0x2;         // only writable mounts are asked
constexpr uint32_t kOpenCreate = 0x4;        // create when missing
constexpr uint32_t kOpenTruncate = 0x8;      // with kOpenCreate: replace the file
constexpr uint32_t kOpenLoadToMemory = 0x10; // give a MemoryStream holding the whole file
constexpr uint32_t kOpenInflate = 0x20;      // through an inflating zlib filter
// Bits 6 to 15: through a deflating zlib filter whose level is the lowest set bit's number minus 6.
constexpr uint32_t kOpenDeflateMask = 0xFFC0;
constexpr uint32_t kOpenOverlapped = 0x10000;
constexpr uint32_t kOpenBuffered = 0x20000;   // wrap the result in a BufferedFile
constexpr uint32_t kOpenHostDirect = 0x40000; // bypass the mounts

// The deflate level that flags ask for, or -1 when they ask for none.
inline int32_t DeflateLevelOf(uint32_t flags)
{
    uint32_t bits = flags & kOpenDeflateMask;
    if (bits == 0)
        return -1;
    int32_t bit = 6;
    while ((bits & (1u << bit)) == 0)
        ++bit;
    return bit - 6;
}
