/*
 * Keeps the current pin effect in one slot and falls back to a Release that does nothing, so
 * callers get a reference and need no null check.
 */
#include "game2/player/PlayerPinEffect.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoPlayerPinEffect final : public PlayerPinEffect {
public:
    void Release(Player&) override {}
};

constinit ServiceSlot<PlayerPinEffect, NoPlayerPinEffect> g_pinEffectSlot;
const CensusEntry g_pinEffectCensus("PlayerPinEffect", [] { return g_pinEffectSlot.Installed(); });

} // namespace

PlayerPinEffect& GetPlayerPinEffect()
{
    return g_pinEffectSlot.Get();
}

void SetPlayerPinEffect(PlayerPinEffect* effect)
{
    g_pinEffectSlot.Set(effect);
}
