/*
 * Routes an effect's allocations into its own frame heap through process-wide hooks. HookAlloc and
 * RestoreHooks bracket the set-up; in between, Alloc and Free find the heap through the current
 * effect, and with no current effect both report and do nothing.
 */
#include "mw/snd/AxFxImpl.h"

#include "console/heap/OsFrameHeap.h"
#include "mw/db/DbCheck.h"

namespace mw::snd {

namespace {

struct HookState {
    AxFxImpl* current = nullptr;
    uint32_t total = 0;
    FxAllocHook alloc = nullptr;
    FxFreeHook free = nullptr;
};

HookState& Hooks()
{
    static HookState state;
    return state;
}

// The current effect with a heap, or null after the report of what is missing.
AxFxImpl* CurrentWithHeap()
{
    AxFxImpl* mCurrentFx = Hooks().current;
    if (!MW_NOT_NULL(mCurrentFx))
        return nullptr;
    if (!MW_ASSERT_TEXT_AT(MW_HERE, mCurrentFx->mHandle != nullptr, "mCurrentFx->mHandle != MEM_HEAP_INVALID_HANDLE"))
        return nullptr;
    return mCurrentFx;
}

} // namespace

void AxFxImpl::HookAlloc(FxAllocHook* previousAlloc, FxFreeHook* previousFree)
{
    HookState& hooks = Hooks();
    hooks.current = this;
    *previousAlloc = hooks.alloc;
    *previousFree = hooks.free;
    hooks.alloc = &Alloc;
    hooks.free = &Free;
    hooks.total = 0;
}

uint32_t AxFxImpl::RestoreHooks(FxAllocHook alloc, FxFreeHook free)
{
    HookState& hooks = Hooks();
    hooks.alloc = alloc;
    hooks.free = free;
    hooks.current = nullptr;
    // The total is not cleared here; it stands until the next HookAlloc or ResetCurrent.
    return hooks.total;
}

void AxFxImpl::ResetCurrent()
{
    Hooks().current = nullptr;
    Hooks().total = 0;
}

void* AxFxImpl::Alloc(uint32_t size)
{
    AxFxImpl* current = CurrentWithHeap();
    if (current == nullptr)
        return nullptr;
    void* addr = OsFrameHeap::Alloc(current->mHandle, size, 4);
    if (!MW_NOT_NULL(addr))
        return nullptr;
    ++current->mAllocCount;
    // Counts the block with its rounding: a request of 10 bytes adds 12, and one of 0 bytes adds
    // 4.
    const uint32_t rounded = size < 4 ? 4 : (size + 3) & ~3u;
    Hooks().total += rounded;
    return addr;
}

void AxFxImpl::Free(void*)
{
    AxFxImpl* current = CurrentWithHeap();
    if (current == nullptr)
        return;
    // Blocks are not returned one by one. Of three blocks, the first two calls only lower the
    // count and the third empties the whole heap, whichever block each call names.
    if (current->mAllocCount > 1) {
        --current->mAllocCount;
        return;
    }
    current->mAllocCount = 0;
    OsFrameHeap::FreeAll(current->mHandle);
}

FxAllocHook AxFxImpl::CurrentAllocHook()
{
    return Hooks().alloc;
}

FxFreeHook AxFxImpl::CurrentFreeHook()
{
    return Hooks().free;
}

} // namespace mw::snd
