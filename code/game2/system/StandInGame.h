#pragma once
// The program's game entry points until the game's own exist. The init does the one thing of the game's
// init that the engine relies on today: the game library's render set-up starts the graphics emulation
// (context, state block, shader templates and the pipeline cache file), so frames draw, upload constants
// and copy through it. The tick, the frame begin and the frame clear do nothing yet. The game's own hook
// table takes this one's place in the process entry.
#include "engine/app/GameHooks.h"

GameHookTable StandInGameHooks();
