#include "game2/player/PlayerHitWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

constinit ServiceSlot<PlayerHitWorld, PlainPlayerHitWorld> g_slot;
const CensusEntry g_census("PlayerHitWorld", [] { return g_slot.Installed(); });

} // namespace

PlayerHitWorld& GetPlayerHitWorld()
{
    return g_slot.Get();
}

void SetPlayerHitWorld(PlayerHitWorld* world)
{
    g_slot.Set(world);
}
