#pragma once
// A sound allocator over its own memory: blocks follow each other on 32-byte boundaries, every request is
// recorded, and a request that does not fit in the capacity left (or any request once refuseFrom
// requests have been served) gives null.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mw/snd/SoundAllocator.h"

class FakeSoundAllocator : public mw::snd::SoundAllocator {
public:
    explicit FakeSoundAllocator(uint32_t capacity = 64 * 1024)
        : memory(static_cast<uint8_t*>(aligned_alloc(32, (capacity + 31) / 32 * 32))), capacity(capacity)
    {
    }
    ~FakeSoundAllocator() override { free(memory); }
    FakeSoundAllocator(const FakeSoundAllocator&) = delete;
    FakeSoundAllocator& operator=(const FakeSoundAllocator&) = delete;

    void* Alloc(uint32_t size) override
    {
        requests.push_back(size);
        if (requests.size() > refuseFrom || size > capacity - used)
            return nullptr;
        uint8_t* block = memory + used;
        used += (size + 31) / 32 * 32 < capacity - used ? (size + 31) / 32 * 32 : capacity - used;
        return block;
    }

    std::vector<uint32_t> requests;
    size_t refuseFrom = SIZE_MAX; // requests served before every later one is refused

private:
    uint8_t* memory;
    uint32_t capacity;
    uint32_t used = 0;
};
