#pragma once
// The memory side of the aux-bus effects: each effect's frame heap over the work memory the game hands it,
// and the pair of allocation hooks through which an effect's set-up takes memory from that heap. The hooks
// are process-wide and serve one effect at a time: HookAlloc makes an effect current and installs them,
// RestoreHooks puts the previous pair back and says how much was taken meanwhile.
#include <cstdint>

struct OsFrameHeap;

namespace mw::snd {

using FxAllocHook = void* (*)(uint32_t size);
using FxFreeHook = void (*)(void* block);

struct AxFxImpl {
    OsFrameHeap* mHandle = nullptr; // the work memory's heap, or none
    uint32_t mAllocCount = 0;

    // This effect becomes the current one; the hooks become Alloc and Free, the total 0. The previous hooks
    // come back through the out-arguments.
    void HookAlloc(FxAllocHook* previousAlloc, FxFreeHook* previousFree);
    // Puts the given hooks back and forgets the current effect; the bytes handed out since HookAlloc.
    static uint32_t RestoreHooks(FxAllocHook alloc, FxFreeHook free);
    // Forgets the current effect and the total (an effect starting or stopping).
    static void ResetCurrent();

    // The installed hooks: a block from the head of the current effect's heap (4-byte aligned, size
    // rounded up to 4), or null after a report; Free gives everything back once the last block is freed.
    static void* Alloc(uint32_t size);
    static void Free(void* block);

    // The hooks as installed now (none until an effect hooks them).
    static FxAllocHook CurrentAllocHook();
    static FxFreeHook CurrentFreeHook();
};

} // namespace mw::snd
