#pragma once
// The console's frame heap over a block that its caller owns: memory is taken from the bottom upwards
// (head) or from the top downwards (tail), never freed piece by piece, but rolled back to saved states or
// emptied at once. Heaps link into a tree: a heap created inside another heap's range becomes its child.
//
// The header lies at the block's start rounded up to 4 and the usable range follows it. The sound
// middleware reads the fields directly, so their order and widths are fixed. Every heap is created with
// options 0: it takes no lock of its own for its operations, so its user serialises them. The root list and
// the tree links change only under a global lock.
//
// Every allocation and state operation reports failure by null, 0 or false and leaves the heap unchanged.
// Sizes are compared with the room left (size > tail - block), never by forming an end address, so no size
// can wrap past the end of the address space and grant memory outside the heap.
#include <cstdint>

#include "console/heap/OsObjectList.h"
#include "platform/win32/CriticalSection.h"

constexpr uint32_t kOsExpHeapMagic = 0x45585048;   // "HPXE" in memory
constexpr uint32_t kOsFrameHeapMagic = 0x46524D48; // "HMRF" in memory
constexpr uint32_t kOsUnitHeapMagic = 0x554E5448;  // "HTNU" in memory

// Option bits, in the top byte of the options word.
constexpr uint32_t kOsHeapOptionZeroFill = 0x1u << 24;

// A saved state, taken from the heap itself.
struct OsFrameHeapState {
    uint32_t tag;
    uint8_t* head; // the head before the record
    uint8_t* tail;
    OsFrameHeapState* previous;
};

static_assert(sizeof(OsFrameHeapState) == 16, "a saved state costs 16 bytes of the heap");

struct OsFrameHeap {
    uint32_t magic;
    OsListLink link; // previous and next heap in the parent's child list
    OsObjectList children;
    uint8_t* start;  // first usable address, just after the header
    uint8_t* end;    // (block + size) rounded down to 4
    CRITICAL_SECTION* lock;
    uint32_t options;
    uint8_t* head;   // next free address from the bottom
    uint8_t* tail;   // end of free memory at the top
    OsFrameHeapState* states; // the most recent saved state, or null

    // The heap, or null when the 4-aligned range is empty or shorter than the header. The options argument
    // has no effect.
    static OsFrameHeap* Create(void* block, uint32_t size, uint32_t options);
    // Unlinks the heap from its parent (or the root list), clears the magic and deletes its lock. The memory
    // is the caller's.
    static void Destroy(OsFrameHeap* heap);

    // size is rounded up to 4 (4 for 0). Alignment 0 or more (a power of two) takes memory from the bottom at
    // the head rounded up; below 0 (minus a power of two) from the top, the block's address masked down.
    static void* Alloc(OsFrameHeap* heap, uint32_t size, int32_t alignment);
    // Head back to start and tail back to end, saved states dropped.
    static void FreeAll(OsFrameHeap* heap);
    // Head back to start, saved states dropped.
    static void FreeHead(OsFrameHeap* heap);
    // Tail back to end, and the tail of every saved state as well.
    static void FreeTail(OsFrameHeap* heap);
    // Resizes the block allocated last from the bottom (block..head). The new size rounded up to 4 (4 for
    // 0), or 0 when growing passes the tail or block is not in start..head.
    static uint32_t ResizeForBlock(OsFrameHeap* heap, void* block, uint32_t newSize);
    // When nothing is taken from the top, moves the end down to the head (the rest goes back to the
    // owner) and gives the heap's size counted from the header; else 0. Saved states keep no tail above the
    // new end.
    static uint32_t Adjust(OsFrameHeap* heap);
    static void* GetHead(const OsFrameHeap* heap) { return heap->head; }
    static void* GetTail(const OsFrameHeap* heap) { return heap->tail; }
    // The tail minus the head rounded up to 32, or 0; read under the audio lock.
    static uint32_t GetAllocatableSize(const OsFrameHeap* heap);
};

static_assert(sizeof(OsFrameHeap) == 52, "the header's field layout");

// Pushes a saved state at the head rounded up to 4; false when fewer than 16 bytes are free there.
bool MEMRecordStateForFrmHeap(OsFrameHeap* heap, uint32_t tag);
// Rolls head and tail back to the most recent state (tag 0) or to the most recent state with the tag; that
// state and every newer one are gone. False when no state matches.
bool MEMFreeByStateToFrmHeap(OsFrameHeap* heap, uint32_t tag);

class OsHeap {
public:
    // The innermost heap whose [start, end) holds the address, searched from the heaps of list down through
    // their child lists; null when none.
    static OsFrameHeap* FindContaining(const OsObjectList* list, const void* address);
    // The heaps that lie inside no other heap.
    static const OsObjectList* RootList();
    // Reports the heap's kind and range through OsLogFormat.
    static void DumpHeap(const OsFrameHeap* heap);
};
