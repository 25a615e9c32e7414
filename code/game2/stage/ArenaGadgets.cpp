#include "game2/stage/ArenaGadgets.h"

#include "engine/core/ServiceCensus.h"

namespace {

ArenaGadgets* g_arenaGadgets = nullptr;
const CensusEntry g_arenaGadgetsCensus("ArenaGadgets", [] { return g_arenaGadgets != nullptr; });

} // namespace

ArenaGadgets* CurrentArenaGadgets() { return g_arenaGadgets; }

void SetCurrentArenaGadgets(ArenaGadgets* gadgets) { g_arenaGadgets = gadgets; }
