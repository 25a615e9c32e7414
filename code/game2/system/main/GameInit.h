#pragma once
// The game's initialisation, run once by the init hook on the main thread after the engine's start-up and
// before the first tick: the system record, the render layer, the file and disc services, the game-side
// threads (the LZ reader "tqdGcLzFileRead" and the background loader "YBBgThread"), the sound start-up,
// the collision world, the script machine's memory and shared variables, the debug text and the built-in
// system notices. Nothing here loads game data: the start-up sequence of the game step does that.
// Nothing made here is torn down: it lives until the process ends.
#include <cstddef>

// The init hook: the sine table, then GameInit; when that fails it reports "ybapp initialize failed!" and
// gives false. Otherwise GameInitTiming, and true.
bool GameInitHook();

// The sequence of the initialisation. False, before any thread or service is started, when one of the
// large blocks (the LZ buffer, the sound stream buffer, the model work area) cannot be had.
bool GameInit();

// Start-up state 0, frames per tick 1, and now as the time of the previous tick.
void GameInitTiming();

// Where GameInit takes its large blocks (zero-filled by GameInit); null puts back the C heap's
// aligned_alloc. For tests that make an allocation fail.
using GameBlockAllocator = void* (*)(size_t alignment, size_t size);
void SetGameBlockAllocator(GameBlockAllocator allocator);
