/*
 * Splits a caller-owned block into a header, a head that grows up, a tail that grows down and the
 * free gap between them. Allocation and state calls only move those two pointers, keeping start <=
 * head <= tail <= end. Saved states are a chain of records lying in the head area, so the calls
 * that empty that area drop the chain too. Create and Destroy keep the tree of nested heaps up to
 * date under the global lock.
 */
#include "console/heap/OsFrameHeap.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "console/os/OsInterrupts.h"
#include "console/os/OsReport.h"
#include "engine/core/CriticalSection.h"

namespace {

// The root list and the child lists share this offset. A heap has a single link, so it can be in
// one list at a time.
constexpr uint16_t kHeapLinkOffset = offsetof(OsFrameHeap, link);
constexpr uintptr_t kHeaderSize = sizeof(OsFrameHeap);
constexpr uint32_t kStateSize = sizeof(OsFrameHeapState);

// The root list and the lock over the tree, made on first use.
struct HeapTree {
    OsObjectList root;
    CriticalSection lock;

    HeapTree() { OsListInit(&root, kHeapLinkOffset); }
};

HeapTree& Tree()
{
    // A function-local static is built once, on the first call, even when threads race for it, so
    // heaps may be created during static initialisation.
    static HeapTree tree;
    return tree;
}

uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

uint8_t* Pointer(uintptr_t address)
{
    return reinterpret_cast<uint8_t*>(address);
}

// Rounded up to 4, 4 for 0; false for a size that no multiple of 4 below 2^32 holds.
bool RoundSize(uint32_t size, uint32_t* rounded)
{
    if (size > 0xFFFFFFFCu)
        return false;
    *rounded = size == 0 ? 4 : (size + 3) & ~3u;
    return true;
}

// Create leaves options at 0, so this clears nothing unless the bit is set in the header
// afterwards.
void ZeroIfAsked(const OsFrameHeap* heap, uintptr_t from, uintptr_t to)
{
    if ((heap->options & kOsHeapOptionZeroFill) != 0 && to > from)
        memset(Pointer(from), 0, to - from);
}

} // namespace

OsFrameHeap* OsFrameHeap::Create(void* block, uint32_t size, uint32_t /*options*/)
{
    uintptr_t first = Address(block);
    // The start is rounded up and the end down. A block at 0x1002 of 0x100 bytes gives p = 0x1004
    // and end = 0x1100; after the 52-byte header the usable range is 0x1038 to 0x1100, 200 bytes.
    uintptr_t p = (first + 3) & ~uintptr_t(3);
    // A block that reaches the end of the address space ends there.
    uintptr_t last = size > UINTPTR_MAX - first ? UINTPTR_MAX : first + size;
    uintptr_t end = last & ~uintptr_t(3);
    if (p < first || end < p || end - p < kHeaderSize)
        return nullptr;

    auto* heap = reinterpret_cast<OsFrameHeap*>(p);
    heap->magic = kOsFrameHeapMagic;
    heap->link = {nullptr, nullptr};
    OsListInit(&heap->children, kHeapLinkOffset);
    heap->start = Pointer(p + kHeaderSize);
    heap->end = Pointer(end);
    heap->options = 0;
    heap->lock = static_cast<CRITICAL_SECTION*>(malloc(sizeof(CRITICAL_SECTION)));
    if (heap->lock != nullptr)
        InitializeCriticalSection(heap->lock);
    heap->head = heap->start;
    heap->tail = heap->end;
    heap->states = nullptr;

    HeapTree& tree = Tree();
    // The fields are filled in before the heap is linked, because other threads can find it once
    // the lock is released.
    CriticalSectionLock guard(&tree.lock);
    OsFrameHeap* parent = OsHeap::FindContaining(&tree.root, heap);
    OsListAppend(parent != nullptr ? &parent->children : &tree.root, heap);
    return heap;
}

void OsFrameHeap::Destroy(OsFrameHeap* heap)
{
    HeapTree& tree = Tree();
    {
        CriticalSectionLock guard(&tree.lock);
        // The header lies outside the heap's own range, so the innermost heap holding it is the parent.
        OsFrameHeap* parent = OsHeap::FindContaining(&tree.root, heap);
        OsListRemove(parent != nullptr ? &parent->children : &tree.root, heap);
    }
    heap->magic = 0;
    if (heap->lock != nullptr) {
        DeleteCriticalSection(heap->lock);
        free(heap->lock);
        heap->lock = nullptr;
    }
}

void* OsFrameHeap::Alloc(OsFrameHeap* heap, uint32_t size, int32_t alignment)
{
    uint32_t n;
    if (!RoundSize(size, &n))
        return nullptr;
    uintptr_t head = Address(heap->head);
    uintptr_t tail = Address(heap->tail);
    if (alignment >= 0) {
        uintptr_t mask = alignment > 0 ? uintptr_t(alignment) - 1 : 0;
        uintptr_t block = (head + mask) & ~mask;
        // The order matters: the first test catches rounding that wrapped, the second keeps tail -
        // block from going below zero, and only then is the difference compared with n.
        if (block < head || block > tail || n > tail - block)
            return nullptr;
        // Clearing starts at the old head, so the alignment gap below the block is zeroed as well.
        ZeroIfAsked(heap, head, block + n);
        heap->head = Pointer(block + n);
        return Pointer(block);
    }
    if (n > tail - head)
        return nullptr;
    // A negative alignment is its own mask: -32 becomes 0xFFFFFFE0. With the tail at 0x1000 and n
    // = 20, 0xFEC is masked down to 0xFE0; the 12 spare bytes above the block stay taken.
    uintptr_t block = (tail - n) & uintptr_t(alignment);
    if (block < head)
        return nullptr;
    ZeroIfAsked(heap, block, tail);
    heap->tail = Pointer(block);
    return Pointer(block);
}

void OsFrameHeap::FreeAll(OsFrameHeap* heap)
{
    heap->head = heap->start;
    heap->tail = heap->end;
    heap->states = nullptr;
}

void OsFrameHeap::FreeHead(OsFrameHeap* heap)
{
    heap->head = heap->start;
    // The records lie in the memory just released and the next allocation may overwrite them, so
    // the chain must go.
    heap->states = nullptr;
}

void OsFrameHeap::FreeTail(OsFrameHeap* heap)
{
    heap->tail = heap->end;
    // Without this, a later roll-back would put the tail back to its lower saved place and take
    // the freed top memory again.
    for (OsFrameHeapState* state = heap->states; state != nullptr; state = state->previous)
        state->tail = heap->end;
}

uint32_t OsFrameHeap::ResizeForBlock(OsFrameHeap* heap, void* block, uint32_t newSize)
{
    uint32_t n;
    uintptr_t at = Address(block);
    uintptr_t head = Address(heap->head);
    // The upper bound is the head, not the end, which also keeps head - at from wrapping.
    if (!RoundSize(newSize, &n) || at < Address(heap->start) || at > head)
        return 0;
    if (head - at == n)
        return n;
    if (head - at > n) {
        heap->head = Pointer(at + n);
        return n;
    }
    if (n > Address(heap->tail) - at)
        return 0;
    // Only the bytes beyond the old head are cleared; the block's present contents stay.
    ZeroIfAsked(heap, head, at + n);
    heap->head = Pointer(at + n);
    return n;
}

uint32_t OsFrameHeap::Adjust(OsFrameHeap* heap)
{
    if (heap->tail != heap->end)
        return 0;
    // Head, tail and end now coincide, so the heap has no room left until something is freed or
    // rolled back.
    heap->end = heap->head;
    heap->tail = heap->head;
    // A roll-back must not bring back a tail above the memory just given back.
    for (OsFrameHeapState* state = heap->states; state != nullptr; state = state->previous)
        state->tail = heap->end;
    return uint32_t(Address(heap->end) - Address(heap));
}

uint32_t OsFrameHeap::GetAllocatableSize(const OsFrameHeap* heap)
{
    OsAudioLock();
    uintptr_t head = Address(heap->head);
    uintptr_t tail = Address(heap->tail);
    OsAudioUnlock();
    // For a head at 0x1004 and a tail at 0x1100 the block would start at 0x1020, leaving 224
    // bytes. The test against head catches rounding that wrapped.
    uintptr_t block = (head + 31) & ~uintptr_t(31);
    return block >= head && block < tail ? uint32_t(tail - block) : 0;
}

bool MEMRecordStateForFrmHeap(OsFrameHeap* heap, uint32_t tag)
{
    uintptr_t head = Address(heap->head);
    uintptr_t tail = Address(heap->tail);
    uintptr_t at = (head + 3) & ~uintptr_t(3);
    if (at < head || at > tail || tail - at < kStateSize)
        return false;
    auto* state = reinterpret_cast<OsFrameHeapState*>(at);
    state->tag = tag;
    // The head from before the record and its padding is saved, so rolling back releases the
    // record itself too.
    state->head = heap->head;
    state->tail = heap->tail;
    state->previous = heap->states;
    heap->states = state;
    heap->head = Pointer(at + kStateSize);
    return true;
}

bool MEMFreeByStateToFrmHeap(OsFrameHeap* heap, uint32_t tag)
{
    OsFrameHeapState* state = heap->states;
    // Tag 0 skips the search, so a state recorded with tag 0 can be reached only while it is the
    // newest.
    if (tag != 0) {
        while (state != nullptr && state->tag != tag)
            state = state->previous;
    }
    if (state == nullptr)
        return false;
    // The record lies above the restored head but is still intact, since nothing is allocated
    // between here and the read of its previous link.
    heap->head = state->head;
    heap->tail = state->tail;
    heap->states = state->previous;
    return true;
}

OsFrameHeap* OsHeap::FindContaining(const OsObjectList* list, const void* address)
{
    uintptr_t at = Address(address);
    for (void* object = OsListNext(list, nullptr); object != nullptr; object = OsListNext(list, object)) {
        auto* heap = static_cast<OsFrameHeap*>(object);
        // The range begins after the header, so a heap never contains its own header. That lets
        // Create and Destroy look up a parent by the heap's address.
        if (at >= Address(heap->start) && at < Address(heap->end)) {
            OsFrameHeap* inner = FindContaining(&heap->children, address);
            return inner != nullptr ? inner : heap;
        }
    }
    return nullptr;
}

const OsObjectList* OsHeap::RootList()
{
    return &Tree().root;
}

void OsHeap::DumpHeap(const OsFrameHeap* heap)
{
    const char* kind = heap->magic == kOsExpHeapMagic     ? "Exp"
                       : heap->magic == kOsFrameHeapMagic ? "Frame"
                       : heap->magic == kOsUnitHeapMagic  ? "Unit"
                                                          : "";
    OsLogFormat("[OS Foundation %s Heap]\n", kind);
    OsLogFormat("    whole [%p - %p)\n", static_cast<const void*>(heap), static_cast<const void*>(heap->end));
}
