/*
 * Provides heap blocks and swaps byte order in word arrays. AlignedAlloc reports failure as null,
 * while MemRealloc ends the process through OutOfMemory, so its callers get null only for size 0.
 */
#include "engine/core/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include <tmmintrin.h>

void* AlignedAlloc(size_t size, size_t alignment)
{
    if (size == 0 || size == SIZE_MAX)
        return nullptr;
    // posix_memalign refuses alignments smaller than a pointer.
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    void* block = nullptr;
    if (posix_memalign(&block, alignment, size) != 0)
        return nullptr;
    return block;
}

void AlignedFree(void* block)
{
    free(block);
}

void OutOfMemory(size_t size)
{
    fprintf(stderr, "out of memory: %zu bytes\n", size);
    abort();
}

void* MemRealloc(void* block, size_t size)
{
    if (size == 0) {
        free(block);
        return nullptr;
    }
    void* fresh = malloc(size);
    if (fresh == nullptr)
        OutOfMemory(size);
    // The block always moves, so old pointers into it become invalid. Both blocks exist during the
    // copy.
    if (block != nullptr) {
        size_t old = malloc_usable_size(block);
        memcpy(fresh, block, old < size ? old : size);
        free(block);
    }
    return fresh;
}

namespace {

uint32_t Swap32(uint32_t v)
{
    return __builtin_bswap32(v);
}

__attribute__((target("ssse3"))) void Swap16WordBlocks(uint32_t* words, int32_t blocks)
{
    // Reverses the bytes within each word: 0x11223344 becomes 0x44332211.
    const __m128i order = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    auto* p = reinterpret_cast<__m128i*>(words);
    for (int32_t b = 0; b < blocks; ++b, p += 4) {
        for (int g = 0; g < 4; ++g)
            _mm_storeu_si128(p + g, _mm_shuffle_epi8(_mm_loadu_si128(p + g), order));
    }
}

bool HasShufflePath()
{
    // Processors with SSE4.2 also have the SSSE3 shuffle, which must not run unchecked.
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}

} // namespace

uint32_t* ByteSwap32Array(uint32_t* words, int32_t count)
{
    if (count <= 0)
        return words;
    int32_t done = 0;
    if (count >= 16 && HasShufflePath()) {
        Swap16WordBlocks(words, count / 16);
        // For 37 words, two blocks cover 32 and the loop below swaps the last five.
        done = count & ~15;
    }
    for (int32_t i = done; i < count; ++i)
        words[i] = Swap32(words[i]);
    return words;
}
