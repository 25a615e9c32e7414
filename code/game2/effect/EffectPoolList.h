#pragma once
// The intrusive lists of the particle pools: records start with a PoolLink, each list runs between a head
// and an end record that serve only through their links, and records move by being unlinked and put at the
// front of another list. The pool block is threaded once by InitLinkedPool, which leaves every usable record
// on the free list (head 2, end 3) and an empty second list (head 0, end 1). Main thread only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "libsrc2/ravav/geom/GeomBuild.h"

struct EffectPoolList {
    PoolLink* head = nullptr;
    PoolLink* end = nullptr;

    bool Empty() const { return head->next == end; }
    // The first record, or null for an empty list.
    PoolLink* First() const { return Empty() ? nullptr : head->next; }
    // The record after r, or null when r is the last.
    PoolLink* After(const PoolLink* r) const { return r->next == end ? nullptr : r->next; }
    void PushFront(PoolLink* r) const
    {
        r->prev = head;
        r->next = head->next;
        head->next->prev = r;
        head->next = r;
    }
    // Links head straight to end.
    void Clear() const
    {
        head->prev = nullptr;
        head->next = end;
        end->prev = head;
        end->next = nullptr;
    }
    static void Unlink(PoolLink* r)
    {
        r->prev->next = r->next;
        r->next->prev = r->prev;
        r->prev = r->next = nullptr;
    }
};

// A zero-filled block of capacity + 4 records of stride bytes, threaded: 'second' gets records 0 and 1,
// 'free' records 2 and 3 with all the rest between. Null for a capacity below 1, a size past what the
// platform can address, or a failed allocation.
inline void* EffectPoolAllocate(int32_t capacity, size_t stride, EffectPoolList& second, EffectPoolList& free)
{
    if (capacity < 1 || size_t(capacity) > (SIZE_MAX / stride) - 4)
        return nullptr;
    const size_t count = size_t(capacity) + 4;
    void* block = std::calloc(count, stride);
    if (block == nullptr)
        return nullptr;
    PoolLink* secondHead = nullptr;
    PoolLink* freeHead = nullptr;
    InitLinkedPool(block, uint32_t(count), uint32_t(stride), &secondHead, &freeHead);
    auto at = [block, stride](size_t k) { return reinterpret_cast<PoolLink*>(static_cast<char*>(block) + k * stride); };
    second = {secondHead, at(1)};
    free = {freeHead, at(3)};
    return block;
}
