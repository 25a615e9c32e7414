#include "game2/player/PlayerPinEffect.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoPlayerPinEffect final : public PlayerPinEffect {
public:
    void Release(Player&) override {}
};

constinit ServiceSlot<PlayerPinEffect, NoPlayerPinEffect> g_slot;
const CensusEntry g_census("PlayerPinEffect", [] { return g_slot.Installed(); });

} // namespace

PlayerPinEffect& GetPlayerPinEffect()
{
    return g_slot.Get();
}

void SetPlayerPinEffect(PlayerPinEffect* effect)
{
    g_slot.Set(effect);
}
