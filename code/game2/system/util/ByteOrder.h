#pragma once
// Big-endian words and Shift JIS lead bytes of the console's data.
#include <cstdint>
#include <cstring>

#include "libsrc2/ravav/data/GcDataOrder.h"

// (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; p need not be aligned.
inline uint32_t ReadU32BE(const uint8_t* p)
{
    uint32_t stored;
    memcpy(&stored, p, 4);
    return GcByteSwap32(stored);
}

// The most significant byte first.
inline void WriteU32BE(uint8_t* p, uint32_t v)
{
    const uint32_t stored = GcByteSwap32(v);
    memcpy(p, &stored, 4);
}

inline uint32_t SwapU32(uint32_t v)
{
    return GcByteSwap32(v);
}

// Swaps the word in place and returns the swapped value.
inline uint32_t SwapU32InPlace(uint32_t* v)
{
    *v = GcByteSwap32(*v);
    return *v;
}

// The first byte of a two-byte Shift JIS character.
inline bool IsSjisLeadByte(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
