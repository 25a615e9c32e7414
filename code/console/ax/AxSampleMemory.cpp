#include "console/ax/AxSampleMemory.h"

#include <sys/mman.h>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

uint32_t g_AXMemMostSignificantBit = 0;

namespace {

constexpr uintptr_t kTwoGigabytes = uintptr_t(1) << 31;
constexpr uint32_t kAlignment = 32;

// The region and its ranges, by offset from the base: the free ones (neighbours always merged) and the
// blocks handed out. Guarded by the mutex; the base never changes once set.
struct Region {
    std::mutex mutex;
    uint8_t* base = nullptr;
    bool tried = false;
    std::map<uint32_t, uint32_t> free;
    std::map<uint32_t, uint32_t> used;
};

Region& TheRegion()
{
    // Never destroyed: blocks may be given back by objects that outlive static destruction.
    static Region* region = new Region;
    return *region;
}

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

void Adopt(Region& region, void* memory)
{
    region.base = static_cast<uint8_t*>(memory);
    region.free[0] = kAxSampleMemoryBytes;
    g_AXMemMostSignificantBit = uint32_t(uintptr_t(memory) & kTwoGigabytes);
}

// Wherever the system places it, unless that straddles 2 GB; then just below 2 GB, then from 1 GB up.
void ReserveAnywhere(Region& region)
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
    Adopt(region, memory);
}

} // namespace

bool AxReserveSampleMemory(uintptr_t at)
{
    Region& region = TheRegion();
    std::lock_guard<std::mutex> hold(region.mutex);
    if (region.tried || at == 0 || !OnOneSide(at, kAxSampleMemoryBytes) || at > UINTPTR_MAX - kAxSampleMemoryBytes)
        return false;
    void* memory = Map(reinterpret_cast<void*>(at));
    if (memory != reinterpret_cast<void*>(at)) {
        if (memory != nullptr)
            munmap(memory, kAxSampleMemoryBytes);
        return false;
    }
    region.tried = true;
    Adopt(region, memory);
    return true;
}

void* AxAllocSampleMemory(uint32_t bytes)
{
    Region& region = TheRegion();
    if (bytes > kAxSampleMemoryBytes)
        return nullptr;
    const uint32_t rounded = bytes == 0 ? kAlignment : (bytes + kAlignment - 1) & ~(kAlignment - 1);
    uint8_t* block = nullptr;
    {
        std::lock_guard<std::mutex> hold(region.mutex);
        if (!region.tried) {
            region.tried = true;
            ReserveAnywhere(region);
        }
        if (region.base == nullptr)
            return nullptr;
        // First fit: start-up takes a few large blocks that live for the run, so the front stays packed.
        for (auto range = region.free.begin(); range != region.free.end(); ++range) {
            if (range->second < rounded)
                continue;
            const uint32_t offset = range->first;
            const uint32_t rest = range->second - rounded;
            region.free.erase(range);
            if (rest != 0)
                region.free[offset + rounded] = rest;
            region.used[offset] = rounded;
            block = region.base + offset;
            break;
        }
    }
    // A block given back earlier holds its old owner's bytes.
    if (block != nullptr)
        memset(block, 0, rounded);
    return block;
}

void AxFreeSampleMemory(void* block)
{
    if (block == nullptr)
        return;
    Region& region = TheRegion();
    std::lock_guard<std::mutex> hold(region.mutex);
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t base = reinterpret_cast<uintptr_t>(region.base);
    if (region.base == nullptr || at < base || at - base >= kAxSampleMemoryBytes)
        return;
    const auto used = region.used.find(uint32_t(at - base));
    if (used == region.used.end())
        return;
    uint32_t offset = used->first;
    uint32_t length = used->second;
    region.used.erase(used);
    auto next = region.free.lower_bound(offset);
    if (next != region.free.end() && next->first == offset + length) {
        length += next->second;
        next = region.free.erase(next);
    }
    if (next != region.free.begin()) {
        auto previous = std::prev(next);
        if (previous->first + previous->second == offset) {
            offset = previous->first;
            length += previous->second;
            region.free.erase(previous);
        }
    }
    region.free[offset] = length;
}

bool AxIsSampleMemory(const void* address, uint32_t bytes)
{
    Region& region = TheRegion();
    std::lock_guard<std::mutex> hold(region.mutex);
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t base = reinterpret_cast<uintptr_t>(region.base);
    return region.base != nullptr && at >= base && at - base <= kAxSampleMemoryBytes &&
        bytes <= kAxSampleMemoryBytes - (at - base);
}
