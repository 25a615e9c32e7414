#pragma once
// Conventions of the console's data images, shared by every in-place converter: big-endian words, flag
// fields allocated from the most significant bit, and the one scramble key of the string tables.
#include <cstdint>
#include <cstring>

// The key with which string tables are scrambled: every byte of a scrambled name (or each half of every
// 16-bit unit of a scrambled wide string), the terminator included, is combined with it by exclusive-or.
// The data files are made with this value; it is chosen so that it appears in no name.
constexpr uint8_t kGcScrambleKey = 0xA7;
constexpr uint16_t kGcScrambleKey16 = uint16_t(kGcScrambleKey << 8 | kGcScrambleKey);

inline uint16_t GcByteSwap16(uint16_t v)
{
    return uint16_t(v << 8 | v >> 8);
}

inline uint32_t GcByteSwap32(uint32_t v)
{
    return __builtin_bswap32(v);
}

// Whether a word (in host order) holds a finite float: the converters refuse images whose placements, keys
// or sizes are NaN or infinite.
inline bool GcFiniteFloatBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return __builtin_isfinite(value);
}

// Byte-swaps a 16-bit or 32-bit field in place, at any alignment.
inline void GcSwap16At(void* field)
{
    uint16_t v;
    std::memcpy(&v, field, 2);
    v = GcByteSwap16(v);
    std::memcpy(field, &v, 2);
}

inline void GcSwap32At(void* field)
{
    uint32_t v;
    std::memcpy(&v, field, 4);
    v = GcByteSwap32(v);
    std::memcpy(field, &v, 4);
}

// Flag n of a big-endian flag byte is its bit 7 - n; reversing the byte makes it bit n.
inline uint8_t GcReverseBits8(uint8_t v)
{
    v = uint8_t((v & 0xF0) >> 4 | (v & 0x0F) << 4);
    v = uint8_t((v & 0xCC) >> 2 | (v & 0x33) << 2);
    return uint8_t((v & 0xAA) >> 1 | (v & 0x55) << 1);
}

// Reverses the order of all 32 bits.
inline uint32_t GcReverseBits32(uint32_t v)
{
    v = (v & 0xFFFF0000u) >> 16 | (v & 0x0000FFFFu) << 16;
    v = (v & 0xFF00FF00u) >> 8 | (v & 0x00FF00FFu) << 8;
    v = (v & 0xF0F0F0F0u) >> 4 | (v & 0x0F0F0F0Fu) << 4;
    v = (v & 0xCCCCCCCCu) >> 2 | (v & 0x33333333u) << 2;
    return (v & 0xAAAAAAAAu) >> 1 | (v & 0x55555555u) << 1;
}

// A big-endian flag word as stored in memory (flag n at bit 31 - n of its big-endian value) to the host
// word with flag n at bit n.
inline uint32_t GcFlagsFromBigEndian(uint32_t stored)
{
    return GcReverseBits32(GcByteSwap32(stored));
}

// A field of an image in host order, at any alignment.
inline uint32_t GcLoad32(const uint8_t* at)
{
    uint32_t v;
    memcpy(&v, at, 4);
    return v;
}

inline void GcStore32(uint8_t* at, uint32_t v)
{
    memcpy(at, &v, 4);
}

inline uint16_t GcLoad16(const uint8_t* at)
{
    uint16_t v;
    memcpy(&v, at, 2);
    return v;
}

inline void GcStore16(uint8_t* at, uint16_t v)
{
    memcpy(at, &v, 2);
}

// The 32-bit address that a converted image stores in place of an offset.
inline uint32_t GcAddress(const void* p)
{
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

// The image offset that a stored link leads to: an offset before conversion, an address once converted;
// 0 stays 0 (none). False when it leads outside the size bytes of the image.
inline bool GcImageLink(const uint8_t* image, uint32_t size, uint32_t stored, bool converted, uint64_t* at)
{
    *at = 0;
    if (stored == 0)
        return true;
    uint32_t offset = stored;
    if (converted) {
        if (stored < GcAddress(image))
            return false;
        offset = stored - GcAddress(image);
    }
    if (offset == 0 || offset >= size)
        return false;
    *at = offset;
    return true;
}
