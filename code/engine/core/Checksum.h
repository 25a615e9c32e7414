#pragma once
// A 32-bit cyclic redundancy check with the polynomial 0x04C11DB7 processed most significant bit first,
// and the addition of a time span to a count of 100-nanosecond ticks.
#include <cstdint>

class Crc32Table {
public:
    uint32_t entries[256];

    // Entry i is the most-significant-bit-first remainder of the byte i, stored with its four bytes
    // reversed, so that Update can run the register byte-reversed and shift right.
    static void Build(Crc32Table& table);
    // register = (register >> 8) ^ table[(register ^ byte) & 0xFF] for each byte. Start value and final
    // inversion are the caller's.
    static uint32_t Update(const Crc32Table& table, const void* bytes, uint32_t count, uint32_t reg);
    // The complement of the first four bytes read big-endian, shifted left through the remaining bytes
    // with the table indexed by the register's top byte, complemented again. Fewer than five bytes give
    // the first four read big-endian; fewer than four give 0, as there is no register to start from.
    static uint32_t Residue(const Crc32Table& table, const void* bytes, uint32_t count);
};

// A 64-bit count of 100-nanosecond units.
struct TimeTicks {
    uint32_t low = 0;
    uint32_t high = 0;

    uint64_t Value() const { return uint64_t(high) << 32 | low; }
    // Adds the span, each part signed, with 64-bit carry (wrapping past the ends of the count); gives the
    // low 32 bits of the span that was added.
    uint32_t Add(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);
};
