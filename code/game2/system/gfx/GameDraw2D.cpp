/*
 * Keeps the one installed drawing backend in a plain pointer and reports its presence to the
 * service census.
 */
#include "game2/system/gfx/GameDraw2D.h"

#include "engine/core/ServiceCensus.h"

namespace {

GameDraw2D* backend = nullptr;
const CensusEntry g_census("GameDraw2D", [] { return backend != nullptr; });

} // namespace

GameDraw2D* GameDraw()
{
    return backend;
}

void SetGameDraw(GameDraw2D* installed)
{
    backend = installed;
}
