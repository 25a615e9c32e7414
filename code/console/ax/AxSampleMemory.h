#pragma once
// The memory that voices play their samples from. DSP-ADPCM addresses count nibbles, twice the byte
// address in 32 bits, so the top bit of a byte address is lost in them; all sample memory therefore comes
// from one region that does not cross 2 GB, and g_AXMemMostSignificantBit holds the top bit that every
// byte of it shares (0 below 2 GB, 0x80000000 above). A nibble address turns back into a byte address as
// (nibble >> 1) | g_AXMemMostSignificantBit.
//
// The region is reserved on first use and never given back: sample memory (the sound heaps, the set-up
// block, the stream buffer, the archive image) is taken once at start-up and lives as long as the process.
#include <cstdint>

extern uint32_t g_AXMemMostSignificantBit;

// Bytes the region holds.
constexpr uint32_t kAxSampleMemoryBytes = 96u << 20;

// A block of the region, aligned to 32 bytes and zeroed; null when the region is spent or cannot be
// reserved. Thread-safe.
void* AxAllocSampleMemory(uint32_t bytes);

// The byte at a sample memory address: a byte address, or a nibble address's byte.
inline const uint8_t* AxSampleByte(uint32_t byteAddress)
{
    return reinterpret_cast<const uint8_t*>(uintptr_t(byteAddress));
}
inline uint32_t AxNibbleToByteAddress(uint32_t nibbleAddress)
{
    return (nibbleAddress >> 1) | g_AXMemMostSignificantBit;
}
