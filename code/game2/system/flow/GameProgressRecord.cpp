/*
 * Reads and writes single event bits, counted from the lowest bit of each byte.
 */
#include "game2/system/flow/GameProgressRecord.h"

bool GameProgressRecord::EventBit(int32_t n) const
{
    if (!IsEventBit(n))
        return false;
    return (bytes[kEventBits + uint32_t(n) / 8] >> (n % 8) & 1) != 0;
}

void GameProgressRecord::SetEventBit(int32_t n, bool on)
{
    if (!IsEventBit(n))
        return;
    // Bit 847 is in byte 105 of the array, at offset 149, with mask 0x80.
    uint8_t& byte = bytes[kEventBits + uint32_t(n) / 8];
    const uint8_t mask = uint8_t(1u << (n % 8));
    byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}
