#pragma once
// The game's initialisation, run once by the init hook on the main thread after the engine's start-up and
// before the first tick: the system record, the render layer, the file and disc services, the game-side
// threads (the LZ reader "tqdGcLzFileRead" and the background loader "YBBgThread"), the sound start-up,
// the collision world, the script machine's memory and shared variables, the debug text and the built-in
// system notices. Nothing here loads game data: the start-up sequence of the game step does that.
// Nothing made here is torn down: it lives until the process ends.
#include <cstddef>
#include <cstdint>

// The init hook: the sine table, then GameInit; when that fails it reports "ybapp initialize failed!" and
// gives false. Otherwise GameInitTiming, and true.
bool GameInitHook();

// The sequence of the initialisation. False, before any thread or service is started, when one of the
// large blocks (the LZ buffer, the sound stream buffer from sample memory, the model work area) cannot be
// had; false as well when the game's sound layer cannot be initialised.
bool GameInit();

// Start-up state 0, frames per tick 1, and now as the time of the previous tick.
void GameInitTiming();

// A zero-filled block of size bytes (a multiple of alignment) from the game block allocator, null when it
// cannot be had; given back with free(). GameInit's large blocks and the MAIN task's records come from it.
uint8_t* TakeGameBlock(size_t alignment, size_t size);
// Where TakeGameBlock takes its blocks, and with it the sound stream buffer; null puts back the C heap's
// aligned_alloc (and sample memory for the stream buffer). For tests that make an allocation fail.
using GameBlockAllocator = void* (*)(size_t alignment, size_t size);
void SetGameBlockAllocator(GameBlockAllocator allocator);
