#include "console/ax/AxSampleMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <mutex>

uint32_t g_AXMemMostSignificantBit = 0;

namespace {

constexpr uintptr_t kTwoGigabytes = uintptr_t(1) << 31;

uint8_t* regionBase = nullptr;
std::atomic<uint32_t> regionUsed{0};

// Whether [base, base + bytes) lies wholly on one side of 2 GB.
bool OnOneSide(uintptr_t base, uint32_t bytes)
{
    return (base & kTwoGigabytes) == ((base + bytes - 1) & kTwoGigabytes);
}

void* Map(void* hint)
{
    void* memory = mmap(hint, kAxSampleMemoryBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

// Wherever the system places it, unless that straddles 2 GB; then just below 2 GB, then from 1 GB up.
void ReserveRegion()
{
    void* memory = Map(nullptr);
    for (uintptr_t hint : {kTwoGigabytes - kAxSampleMemoryBytes, kTwoGigabytes / 2}) {
        if (memory == nullptr || OnOneSide(uintptr_t(memory), kAxSampleMemoryBytes))
            break;
        munmap(memory, kAxSampleMemoryBytes);
        memory = Map(reinterpret_cast<void*>(hint));
    }
    if (memory == nullptr || !OnOneSide(uintptr_t(memory), kAxSampleMemoryBytes)) {
        if (memory != nullptr)
            munmap(memory, kAxSampleMemoryBytes);
        return;
    }
    regionBase = static_cast<uint8_t*>(memory);
    g_AXMemMostSignificantBit = uint32_t(uintptr_t(memory) & kTwoGigabytes);
}

} // namespace

void* AxAllocSampleMemory(uint32_t bytes)
{
    static std::once_flag reserved;
    std::call_once(reserved, ReserveRegion);
    if (regionBase == nullptr || bytes > kAxSampleMemoryBytes)
        return nullptr;
    const uint32_t rounded = (bytes + 31u) & ~31u;
    uint32_t used = regionUsed.load();
    do {
        if (rounded > kAxSampleMemoryBytes - used)
            return nullptr;
    } while (!regionUsed.compare_exchange_weak(used, used + rounded));
    return regionBase + used;
}
