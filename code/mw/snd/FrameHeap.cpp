/*
 * Hands out memory from an OsFrameHeap and groups the blocks into sections, a new one for each
 * saved state, so that going back to a state releases what was allocated after it. Section and
 * block records lie in the heap memory itself, so sections are disposed and callbacks run before
 * that memory is freed. A valid heap needs at least one section, because Alloc appends to the last
 * one without checking.
 */
#include "mw/snd/FrameHeap.h"

#include <new>

#include "console/heap/OsFrameHeap.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"

namespace mw::snd {

bool FrameHeap::Create(void* startAddress, uint32_t size)
{
    if (!MW_NOT_NULL(startAddress))
        return false;
    // A heap already held is torn down here, callbacks included. A null address returns earlier
    // and leaves it in place.
    Destroy();
    const uintptr_t start = reinterpret_cast<uintptr_t>(startAddress);
    // A start of 0x1001 becomes 0x1004, and the 3 bytes skipped come off the size. The check below
    // keeps that subtraction from wrapping.
    const uintptr_t rounded = (start + 3) & ~uintptr_t(3);
    if (rounded - start > size)
        return false;
    handle = OsFrameHeap::Create(reinterpret_cast<void*>(rounded), size - uint32_t(rounded - start), 0);
    if (handle == nullptr)
        return false;
    if (!NewSection()) {
        OsFrameHeap::Destroy(handle);
        handle = nullptr;
        return false;
    }
    return true;
}

void FrameHeap::Destroy()
{
    if (!IsValid())
        return;
    DisposeAll();
    OsFrameHeap::FreeAll(handle);
    OsFrameHeap::Destroy(handle);
    handle = nullptr;
}

bool FrameHeap::NewSection()
{
    void* memory = OsFrameHeap::Alloc(handle, sizeof(Section), 4);
    if (memory == nullptr)
        return false;
    sections.PushBack(new (memory) Section);
    return true;
}

void FrameHeap::DisposeLastSection()
{
    Section& section = sections.GetBack();
    while (!section.blocks.IsEmpty()) {
        Block& block = section.blocks.GetBack();
        // Blocks go newest first, each unlinked before its callback runs. The callback receives
        // the size that was asked for, not the rounded one.
        section.blocks.Erase(&block);
        if (block.callback != nullptr)
            block.callback(reinterpret_cast<uint8_t*>(&block) + kHeaderSize, block.size, block.argument);
    }
    // Only the lists change here; the callers give the memory back afterwards.
    sections.Erase(&section);
}

void FrameHeap::DisposeAll()
{
    while (!sections.IsEmpty())
        DisposeLastSection();
}

void* FrameHeap::Alloc(uint32_t size, DisposeCallback callback, void* argument)
{
    if (!MW_ASSERT(IsValid()))
        return nullptr;
    // Keeps the rounding and the added header from wrapping round to a small size.
    if (size > UINT32_MAX - kHeaderSize - (kBlockAlignment - 1))
        return nullptr;
    const uint32_t rounded = (size + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    void* memory = OsFrameHeap::Alloc(handle, rounded + kHeaderSize, int32_t(kBlockAlignment));
    if (memory == nullptr)
        return nullptr;
    static_assert(sizeof(Block) <= kHeaderSize);
    auto* block = new (memory) Block;
    block->size = size;
    block->callback = callback;
    block->argument = argument;
    sections.GetBack().blocks.PushBack(block);
    return static_cast<uint8_t*>(memory) + kHeaderSize;
}

void FrameHeap::Clear()
{
    if (!MW_ASSERT(IsValid()))
        return;
    DisposeAll();
    OsFrameHeap::FreeAll(handle);
    if (!NewSection())
        db::ReportPanic(__FILE__, __LINE__, "FrameHeap::Clear(): NewSection is Failed");
}

int32_t FrameHeap::SaveState()
{
    if (!MW_ASSERT(IsValid()))
        return -1;
    // The section count is both the returned level and the tag of the state: the first save after
    // Create finds one section and returns 1. The state is recorded before NewSection, so the new
    // section's own record is released with it.
    const int32_t count = sections.GetSize();
    if (!MEMRecordStateForFrmHeap(handle, uint32_t(count)))
        return -1;
    if (!NewSection()) {
        if (!MEMFreeByStateToFrmHeap(handle, 0))
            db::ReportPanic(__FILE__, __LINE__, "FrameHeap::SaveState(): MEMFreeByStateToFrmHeap is Failed");
        return -1;
    }
    return count;
}

void FrameHeap::LoadState(int32_t level)
{
    if (!MW_ASSERT(IsValid()) || !MW_MINMAXLT_ASSERT(level, 0, sections.GetSize()))
        return;
    if (level == 0) {
        Clear();
        return;
    }
    // After two saves there are three sections. Loading level 1 drops two and then opens a new
    // one, which leaves two, as right after the first save.
    while (sections.GetSize() > level)
        DisposeLastSection();
    if (!MEMFreeByStateToFrmHeap(handle, uint32_t(level)))
        db::ReportPanic(__FILE__, __LINE__, "FrameHeap::LoadState(): MEMFreeByStateToFrmHeap is Failed");
    // Recorded again under the same tag so that this level can be loaded more than once.
    if (!MEMRecordStateForFrmHeap(handle, uint32_t(level)))
        db::ReportPanic(__FILE__, __LINE__, "FrameHeap::LoadState(): MEMRecordStateForFrmHeap is Failed");
    if (!NewSection())
        db::ReportPanic(__FILE__, __LINE__, "FrameHeap::LoadState(): NewSection is Failed");
}

uint32_t FrameHeap::GetFreeSize() const
{
    if (!IsValid())
        return 0;
    // Held over both reads, so that head and tail belong to the same moment.
    AxLock lock;
    const uintptr_t head = (reinterpret_cast<uintptr_t>(handle->head) + kBlockAlignment - 1) & ~uintptr_t(kBlockAlignment - 1);
    const uintptr_t tail = reinterpret_cast<uintptr_t>(handle->tail);
    if (tail <= head)
        return 0;
    const uintptr_t left = tail - head;
    // The next Alloc would add a header and round its size up, so the header comes off and the
    // remainder is rounded down.
    return left > kBlockAlignment - 1 ? uint32_t((left - kHeaderSize) & ~uintptr_t(kBlockAlignment - 1)) : 0;
}

uint32_t FrameHeap::GetSize() const
{
    return IsValid() ? uint32_t(handle->end - handle->start) : 0;
}

} // namespace mw::snd
