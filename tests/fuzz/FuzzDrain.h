#pragma once
// Reads a stream to its end or to a limit: claimed content sizes are not bounded by the input (a
// compressed entry may expand), so reads stop at kFuzzReadLimit; the entries of small inputs stay far
// below it.
#include <cstdint>

#include "engine/files/File.h"

constexpr uint64_t kFuzzReadLimit = 1 << 20;

inline void Drain(File& file)
{
    static uint8_t chunk[65536];
    uint64_t total = 0;
    while (total < kFuzzReadLimit) {
        uint32_t n = file.Read(chunk, sizeof chunk);
        if (n == 0 || n == kFileError32)
            break;
        total += n;
    }
}
