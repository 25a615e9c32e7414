#pragma once
// The game's 2D drawing over the game graphics library: textures are library handles bound to the
// images, and every draw is the library's own. The program's init installs it.
#include "game2/system/gfx/GameDraw2D.h"

GameDraw2D& GcGameDraw2D();
