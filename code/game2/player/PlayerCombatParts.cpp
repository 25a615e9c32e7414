/*
 * Keeps the installed PlayerCombatParts in one file-local slot, hands it out by reference, and
 * lets the census ask whether one is installed.
 */
#include "game2/player/PlayerCombatParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

constinit ServiceSlot<PlayerCombatParts, NoPlayerCombatParts> g_slot;
const CensusEntry g_census("PlayerCombatParts", [] { return g_slot.Installed(); });

} // namespace

PlayerCombatParts& GetPlayerCombatParts()
{
    return g_slot.Get();
}

void SetPlayerCombatParts(PlayerCombatParts* parts)
{
    g_slot.Set(parts);
}
