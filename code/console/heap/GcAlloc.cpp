/*
 * Hands out zero-filled calloc blocks behind two atomic switches, one gating each request and the
 * other allowing a second attempt.
 */
#include "console/heap/GcAlloc.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<uint32_t> allocEnabled{0};
std::atomic<uint32_t> allocRetry{0};

} // namespace

void* GcAlloc(uint32_t size)
{
    if (allocEnabled.load() == 0)
        return nullptr;
    size_t n = size != 0 ? size : 4;
    void* block = calloc(1, n);
    if (block == nullptr && allocRetry.load() != 0)
        block = calloc(1, n);
    return block;
}

uint32_t GcSetAllocEnabled(uint32_t value)
{
    // The exchange swaps and reads in one atomic step.
    return allocEnabled.exchange(value);
}

uint32_t GcSetAllocRetry(uint32_t value)
{
    return allocRetry.exchange(value);
}
