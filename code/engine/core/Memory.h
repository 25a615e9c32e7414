#pragma once
// Heap primitives under the engine containers. Array storage comes from the aligned allocator with the
// element type's alignment; the string builders grow through MemRealloc on the plain heap.
#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "data files are fixed up in place as 32-bit records");

// Returns null when the size is 0 or cannot be had; a size whose byte count does not fit 32 bits is
// passed as all ones by the callers, which no allocator grants.
void* AlignedAlloc(size_t size, size_t alignment);
void AlignedFree(void* block);

// Byte size of n elements of elementSize, or SIZE_MAX when the product does not fit 32 bits.
inline size_t ByteSizeOf(uint32_t n, size_t elementSize)
{
    uint64_t bytes = uint64_t(n) * elementSize;
    return bytes > UINT32_MAX ? SIZE_MAX : size_t(bytes);
}

// Ends the process with a message. Containers that are not allowed to report a failed allocation to
// their caller stop here instead of writing through a null pointer.
[[noreturn]] void OutOfMemory(size_t size);

// size 0 frees the block and returns null; otherwise a new block of size bytes receiving the smaller of
// the old block's usable size and size. A null block just allocates.
void* MemRealloc(void* block, size_t size);

// Reverses the byte order of each 32-bit word in place and returns words. Blocks of 16 words take a
// shuffle path on processors that have it; the remainder is swapped word by word. count <= 0 does nothing.
uint32_t* ByteSwap32Array(uint32_t* words, int32_t count);
