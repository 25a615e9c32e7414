/*
 * Holds one unowned pointer to the current arena object; the setter replaces it unconditionally
 * and the getter may return null.
 */
#include "game2/stage/ArenaGadgets.h"

#include "engine/core/ServiceCensus.h"
#include "game2/stage/StageObject.h"

namespace {

ArenaGadgets* g_arenaGadgets = nullptr;
const CensusEntry g_arenaGadgetsCensus("ArenaGadgets", [] { return HasStageGimmickMaker(kArenaGadgetsStage); });

} // namespace

ArenaGadgets* CurrentArenaGadgets() { return g_arenaGadgets; }

void SetCurrentArenaGadgets(ArenaGadgets* gadgets) { g_arenaGadgets = gadgets; }
