/*
 * Sends each allocation or release through the hook set for its pair, or to malloc and free while
 * that hook is null. The four hook slots are independent and shared by all callers. A release uses
 * the hook set at that moment, not the one that made the block, so change both hooks of a pair
 * together and while none of its blocks is outstanding.
 */
#include "game2/system/script/ScriptMemory.h"

#include <cstdlib>

namespace {

// Process-wide, touched only from the game's main thread.
ScriptAllocHook memAllocHook = nullptr;
ScriptFreeHook memFreeHook = nullptr;
ScriptAllocHook textAllocHook = nullptr;
ScriptFreeHook textFreeHook = nullptr;

void* AllocThrough(ScriptAllocHook hook, size_t size)
{
    return hook ? hook(size) : std::malloc(size);
}

void FreeThrough(ScriptFreeHook hook, void* block)
{
    if (hook)
        hook(block);
    else
        std::free(block);
}

// A null result means the default heap was in use, and passing that null back restores it.
template <typename Hook>
Hook Exchange(Hook& slot, Hook hook)
{
    Hook previous = slot;
    slot = hook;
    return previous;
}

} // namespace

void* ScriptMemAlloc(size_t size) { return AllocThrough(memAllocHook, size); }
void ScriptMemFree(void* block) { FreeThrough(memFreeHook, block); }
void* ScriptTextAlloc(size_t size) { return AllocThrough(textAllocHook, size); }
void ScriptTextFree(void* block) { FreeThrough(textFreeHook, block); }

ScriptAllocHook GetScriptMemAllocHook() { return memAllocHook; }
ScriptAllocHook SetScriptMemAllocHook(ScriptAllocHook hook) { return Exchange(memAllocHook, hook); }
ScriptFreeHook GetScriptMemFreeHook() { return memFreeHook; }
ScriptFreeHook SetScriptMemFreeHook(ScriptFreeHook hook) { return Exchange(memFreeHook, hook); }
ScriptAllocHook GetScriptTextAllocHook() { return textAllocHook; }
ScriptAllocHook SetScriptTextAllocHook(ScriptAllocHook hook) { return Exchange(textAllocHook, hook); }
ScriptFreeHook GetScriptTextFreeHook() { return textFreeHook; }
ScriptFreeHook SetScriptTextFreeHook(ScriptFreeHook hook) { return Exchange(textFreeHook, hook); }

void* ScriptGameAlloc(size_t size)
{
    // calloc may answer null for 0 bytes, hence the 4.
    return std::calloc(1, size == 0 ? 4 : size);
}

void ScriptGameFree(void* block)
{
    if (block)
        std::free(block);
}
