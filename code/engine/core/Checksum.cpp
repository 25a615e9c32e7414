/*
 * Builds a 256-entry checksum table, runs bytes through it with the register held in either byte
 * order, and moves a tick count by a signed span. The table must be built before either checksum
 * call, since both take the eight shifts of each step from it.
 */
#include "engine/core/Checksum.h"

namespace {

uint32_t ReverseBytes(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

} // namespace

void Crc32Table::Build(Crc32Table& table)
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        // For byte 1 the register reaches 0x80000000 after seven shifts, the eighth gives
        // 0x04C11DB7, and 0xB71DC104 is stored.
        table.entries[i] = ReverseBytes(r);
    }
}

uint32_t Crc32Table::Update(const Crc32Table& table, const void* bytes, uint32_t count, uint32_t reg)
{
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (uint32_t i = 0; i < count; ++i)
        reg = (reg >> 8) ^ table.entries[(reg ^ in[i]) & 0xFF];
    return reg;
}

uint32_t Crc32Table::Residue(const Crc32Table& table, const void* bytes, uint32_t count)
{
    if (count < 4)
        return 0;
    const auto* in = static_cast<const uint8_t*>(bytes);
    uint32_t reg = ~(uint32_t(in[0]) << 24 | uint32_t(in[1]) << 16 | uint32_t(in[2]) << 8 | in[3]);
    for (uint32_t i = 4; i < count; ++i)
        reg = ((reg << 8) | in[i]) ^ table.entries[reg >> 24];
    return ~reg;
}

uint32_t TimeTicks::Add(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
{
    // Unsigned arithmetic wraps where a signed 64-bit sum of extreme parts would overflow.
    auto ticks = [](int32_t n, uint64_t unit) { return uint64_t(int64_t(n)) * unit; };
    // A negative part wraps and still subtracts: -1 millisecond becomes 2^64 - 10,000, which
    // lowers the sum by 10,000 modulo 2^64.
    uint64_t span = ticks(days, 864000000000ull) + ticks(hours, 36000000000ull) + ticks(minutes, 600000000ull) +
        ticks(seconds, 10000000ull) + ticks(milliseconds, 10000ull);
    uint64_t sum = Value() + span;
    low = uint32_t(sum);
    high = uint32_t(sum >> 32);
    return uint32_t(span);
}
