/*
 * Keeps the one slot through which the player's code reaches its outside parts, and tells the
 * service census whether an owner is installed there.
 */
#include "game2/player/PlayerThinkParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/player/Player.h"
#include "game2/system/util/ServiceSlot.h"

void NoPlayerThinkParts::SpawnElectricBolt(Player& player)
{
    player.SpawnElectricBolt();
}

namespace {

constinit ServiceSlot<PlayerThinkParts, NoPlayerThinkParts> g_slot;
const CensusEntry g_census("PlayerThinkParts", [] { return g_slot.Installed(); });

} // namespace

PlayerThinkParts& GetPlayerThinkParts()
{
    return g_slot.Get();
}

void SetPlayerThinkParts(PlayerThinkParts* parts)
{
    g_slot.Set(parts);
}
