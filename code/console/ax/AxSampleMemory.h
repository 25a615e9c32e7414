#pragma once
// The memory that voices play their samples from. DSP-ADPCM addresses count nibbles, twice the byte
// address in 32 bits, so the top bit of a byte address is lost in them; all sample memory therefore comes
// from one region that does not cross 2 GB, and g_AXMemMostSignificantBit holds the top bit that every
// byte of it shares (0 below 2 GB, 0x80000000 above). A nibble address turns back into a byte address as
// (nibble >> 1) | g_AXMemMostSignificantBit. Where the region lands is the system's choice: a native
// 32-bit process usually gets it above 2 GB while its small blocks come from below, so sample data kept
// anywhere else would be read from the wrong address.
//
// The region is reserved on first use (or placed by AxReserveSampleMemory before that) and never
// unmapped. The game's sound memory lives in it for the whole run: the zero buffer, the two sound heaps
// (7.5 MiB), the stream buffer (1.5 MiB), the archive player's set-up block and the sound archive's
// image, which together stay well inside the region; blocks can be given back (a start-up step that
// fails, an archive read that is retried, a sound layer torn down by a test).
#include <cstdint>
#include <memory>

extern uint32_t g_AXMemMostSignificantBit;

// Bytes the region holds.
constexpr uint32_t kAxSampleMemoryBytes = 96u << 20;

// Reserves the region at the address `at` (a multiple of the page size). False when the region exists
// already or that place is not free; the first allocation reserves it wherever the system places it.
bool AxReserveSampleMemory(uintptr_t at);

// A block of the region, aligned to 32 bytes and zeroed; null when the region has no such free range or
// cannot be reserved. Thread-safe.
void* AxAllocSampleMemory(uint32_t bytes);
// Gives a block of AxAllocSampleMemory back; null is ignored. Thread-safe.
void AxFreeSampleMemory(void* block);
// Whether [address, address + bytes) lies inside the region.
bool AxIsSampleMemory(const void* address, uint32_t bytes);

// An owned block of sample memory.
struct AxSampleMemoryDeleter {
    void operator()(void* block) const { AxFreeSampleMemory(block); }
};
using AxSampleBlock = std::unique_ptr<uint8_t[], AxSampleMemoryDeleter>;

// The byte at a sample memory address: a byte address, or a nibble address's byte.
inline const uint8_t* AxSampleByte(uint32_t byteAddress)
{
    return reinterpret_cast<const uint8_t*>(uintptr_t(byteAddress));
}
inline uint32_t AxNibbleToByteAddress(uint32_t nibbleAddress)
{
    return (nibbleAddress >> 1) | g_AXMemMostSignificantBit;
}
