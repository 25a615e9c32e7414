/*
 * Holds the installed sound owner in a slot that is constant-initialised, so it is ready before
 * dynamic initialisers run; the census lambda reads it when called.
 */
#include "game2/player/PlayerParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoPlayerParts final : public PlayerParts {
public:
    void PlaySound(Player&, int32_t) override {}
};

constinit ServiceSlot<PlayerParts, NoPlayerParts> g_slot;
const CensusEntry g_census("PlayerParts", [] { return g_slot.Installed(); });

} // namespace

PlayerParts& GetPlayerParts()
{
    return g_slot.Get();
}

void SetPlayerParts(PlayerParts* parts)
{
    g_slot.Set(parts);
}
