#pragma once
// The game's entry points for the engine: the init hook (GameInitHook), the tick hook (one GameStep), the
// frame-clear hook (forgets the render layer's eight bound textures, so each slot's first binding in the
// frame is sent again) and the frame-begin hook (nothing).
#include "engine/app/GameHooks.h"

GameHookTable GameMainHooks();
