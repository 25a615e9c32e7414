#pragma once
// One ring of a 2D batch: elements written on the producer thread and read later by the render thread,
// in runs that are contiguous in the storage (a run that would pass the end starts at 0, leaving a gap).
//
// Positions: read is the first element not yet flushed, write the next free one; pending elements are
// written and not flushed; the wrap gap counts the elements left empty at the end by runs that restarted
// at 0 and are not flushed yet. Elements flushed and not yet copied by the render thread are counted by
// the owner's in-flight counter, which the room test reads, so they are never overwritten.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Array.h"
#include "engine/core/Memory.h"
#include "engine/render/InFlightStorage.h"
#include "engine/text/BatchVertex.h"

template <typename T, size_t Alignment>
struct BatchRing {
    // The most elements a ring may hold: larger storage has no 32-bit byte size.
    static constexpr uint32_t kMaxCapacity = uint32_t(UINT32_MAX / sizeof(T));

    T* items = nullptr;
    uint32_t capacity = 0;
    uint32_t read = 0;
    uint32_t write = 0;
    uint32_t pending = 0;
    uint32_t wrapGap = 0;

    // Storage of n elements; false when it cannot be had.
    bool Allocate(uint32_t n)
    {
        items = static_cast<T*>(AlignedAlloc(ByteSizeOf(n, sizeof(T)), Alignment));
        capacity = items != nullptr ? n : 0;
        return items != nullptr;
    }

    // Whether n more elements fit beside the pending, in-flight and gap elements, counting the tail that a
    // wrap would skip.
    bool HasRoom(uint32_t n, uint32_t inFlight) const
    {
        uint64_t tail = uint64_t(write) + n > capacity ? capacity - write : 0;
        return tail + pending + inFlight + wrapGap + n <= capacity;
    }

    // Moves the write position to 0 when n elements do not fit before the end; true when it did.
    bool WrapFor(uint32_t n)
    {
        if (uint64_t(write) + n <= capacity)
            return false;
        wrapGap += capacity - write;
        write = 0;
        return true;
    }

    // Counts n written elements at the write position and returns the first.
    T* Take(uint32_t n)
    {
        T* first = items + write;
        write += n;
        pending += n;
        return first;
    }

    // The flush side of a run of n: from the read position, or from 0 when the run would pass the end
    // (that gap is then no longer pending).
    T* TakeRun(uint32_t n)
    {
        if (uint64_t(read) + n > capacity) {
            wrapGap -= capacity - read;
            read = 0;
        }
        T* first = items + read;
        read += n;
        pending -= n;
        return first;
    }

    // The capacity a growth for n more elements asks for, or 0 when it passes kMaxCapacity.
    uint32_t GrownCapacity(uint32_t n) const
    {
        uint64_t grown = uint64_t(capacity) + std::max(n, capacity / 2);
        return grown > kMaxCapacity ? 0 : uint32_t(grown);
    }

    // Replaces the storage by storage for at least n more elements (GrownCapacity), moving the pending
    // runs (the count field of records 1 on) packed to its start in flush order, each read the way the flush
    // would read it. The old storage goes to inFlight, which frees it behind the runs still reading it.
    // False, with nothing changed, when the larger storage cannot be had.
    bool Grow(uint32_t n, const Array<BatchDrawRecord>& records, uint32_t BatchDrawRecord::*count,
              InFlightStorage& inFlight)
    {
        const uint32_t grown = GrownCapacity(n);
        T* fresh = grown != 0 ? static_cast<T*>(AlignedAlloc(ByteSizeOf(grown, sizeof(T)), Alignment)) : nullptr;
        if (fresh == nullptr)
            return false;
        uint32_t cursor = read;
        uint32_t packed = 0;
        for (uint32_t i = 1; pending != 0 && i < records.count; ++i) {
            const uint32_t length = records[i].*count;
            if (uint64_t(cursor) + length > capacity)
                cursor = 0;
            if (length != 0)
                memcpy(static_cast<void*>(fresh + packed), items + cursor, size_t(length) * sizeof(T));
            cursor += length;
            packed += length;
        }
        inFlight.Release(items);
        items = fresh;
        capacity = grown;
        read = 0;
        write = pending;
        wrapGap = 0;
        return true;
    }
};
