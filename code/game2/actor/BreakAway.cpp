/*
 * Holds the one installed finder and passes lookups to it, answering null while there is no finder
 * or no model is given.
 */
#include "game2/actor/BreakAway.h"

#include "engine/core/ServiceCensus.h"

namespace {
BreakAwayFinder* g_finder = nullptr;
const CensusEntry g_census("BreakAwayFinder", [] { return g_finder != nullptr; });
} // namespace

BreakAway* FindBreakAway(Model* model)
{
    return g_finder != nullptr && model != nullptr ? g_finder->Find(model) : nullptr;
}

void SetBreakAwayFinder(BreakAwayFinder* finder)
{
    g_finder = finder;
}

BreakAwayFinder* GetBreakAwayFinder()
{
    return g_finder;
}
