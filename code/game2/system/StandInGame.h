#pragma once
// The program's game entry points until the game's own exist. The init does what the engine and the game
// library rely on of the game's init today: the sound start-up (the audio voice engine over the platform's
// audio device, whose thread renders from then on and which the application's pauses reach, and the sound
// middleware's output stage, task thread and sound frame); the
// render layer's set-up, which starts the graphics emulation (context, state block, shader templates and the
// pipeline cache file) so frames draw, upload constants and copy through it, then aspect correction on; the
// debug font with print style 2 and a cleared debug text grid; and the bound system-notice text image. The
// tick does what the game step does every tick: the debug text cleared, then at its end the default 2D draw
// state, a flush of the open draw batch and the render layer's frame end. The frame begin and the frame
// clear do nothing yet. The game's own hook table takes this one's place in the process entry.
#include "engine/app/GameHooks.h"

GameHookTable StandInGameHooks();
