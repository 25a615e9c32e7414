#pragma once
// The game's entry points for the engine: the init hook (GameInitHook), the tick hook (one GameStep), the
// frame-clear hook (forgets the render layer's eight bound textures, so each slot's first binding in the
// frame is sent again) and the frame-begin hook (nothing).
#include "engine/app/GameHooks.h"

// Installs every service of the running game in its slot and port (for the rest of the process), then gives
// the entry points.
GameHookTable GameMainHooks();
// The entry points alone, nothing installed: a process that runs other tests after the hooks' own keeps the
// services it set up.
GameHookTable GameMainHookTable();
