#include "game2/system/gfx/GameDraw2D.h"

namespace {

GameDraw2D* backend = nullptr;

} // namespace

GameDraw2D* GameDraw()
{
    return backend;
}

void SetGameDraw(GameDraw2D* installed)
{
    backend = installed;
}
