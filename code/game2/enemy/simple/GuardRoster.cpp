/*
 * Hands out the installed roster, or the empty answers of NoGuards, by reference, so a caller can
 * ask for the count and loop without first testing whether a mission installed one.
 */
#include "game2/enemy/simple/GuardRoster.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoGuards final : public GuardRoster {
public:
    bool GuardsBlind() override { return false; }
    int32_t GuardCount() override { return 0; }
    PatrolGuard* Guard(int32_t) override { return nullptr; }
};

constinit ServiceSlot<GuardRoster, NoGuards> g_roster;
const CensusEntry g_rosterCensus("GuardRoster", [] { return g_roster.Installed(); });

} // namespace

GuardRoster& GetGuardRoster()
{
    return g_roster.Get();
}

void SetGuardRoster(GuardRoster* roster)
{
    g_roster.Set(roster);
}
