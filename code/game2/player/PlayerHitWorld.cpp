#include "game2/player/PlayerHitWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

constinit ServiceSlot<PlayerHitWorld, PlainPlayerHitWorld> g_hitWorldSlot;
const CensusEntry g_hitWorldCensus("PlayerHitWorld", [] { return g_hitWorldSlot.Installed(); });

} // namespace

PlayerHitWorld& GetPlayerHitWorld()
{
    return g_hitWorldSlot.Get();
}

void SetPlayerHitWorld(PlayerHitWorld* world)
{
    g_hitWorldSlot.Set(world);
}
