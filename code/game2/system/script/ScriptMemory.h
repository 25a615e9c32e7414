#pragma once
// The script machine's two allocation pairs. Machine objects (VMs, frames, value objects, host-function
// definitions, variable arrays, host-object tables) come from the memory pair; string buffers and string
// objects from the text pair. An unset hook means the default heap. Each setter returns the hook it
// replaced, so a caller can put it back.
#include <cstddef>

using ScriptAllocHook = void* (*)(size_t size);
using ScriptFreeHook = void (*)(void* block);

void* ScriptMemAlloc(size_t size);
void ScriptMemFree(void* block);
void* ScriptTextAlloc(size_t size);
void ScriptTextFree(void* block);

ScriptAllocHook GetScriptMemAllocHook();
ScriptAllocHook SetScriptMemAllocHook(ScriptAllocHook hook);
ScriptFreeHook GetScriptMemFreeHook();
ScriptFreeHook SetScriptMemFreeHook(ScriptFreeHook hook);
ScriptAllocHook GetScriptTextAllocHook();
ScriptAllocHook SetScriptTextAllocHook(ScriptAllocHook hook);
ScriptFreeHook GetScriptTextFreeHook();
ScriptFreeHook SetScriptTextFreeHook(ScriptFreeHook hook);

// The game's allocator, installed for both pairs at script start-up: zero-filled blocks, and a request for
// 0 bytes still gets a (4-byte) block, so a null result always means the heap is exhausted.
void* ScriptGameAlloc(size_t size);
// Releases a block of ScriptGameAlloc; a null block is ignored.
void ScriptGameFree(void* block);
