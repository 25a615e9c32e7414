#pragma once
// Words of the parameter tables that are opened without byte-order conversion: they stay as the data
// files store them, big-endian, and the bodies read them through these at any alignment.
#include <cstdint>
#include <cstring>

inline uint32_t DynStoredWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

inline int32_t DynStoredInt(const uint8_t* bytes)
{
    return int32_t(DynStoredWord(bytes));
}

inline float DynStoredFloat(const uint8_t* bytes)
{
    const uint32_t bits = DynStoredWord(bytes);
    float value;
    memcpy(&value, &bits, 4);
    return value;
}
