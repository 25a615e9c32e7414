#include "game2/actor/BreakAway.h"

namespace {
BreakAwayFinder* g_finder = nullptr;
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
