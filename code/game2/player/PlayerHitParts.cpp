#include "game2/player/PlayerHitParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// No effect yet: the hit step deals its damage and nothing more.
class NoPlayerHitParts final : public PlayerHitParts {
public:
    void PlayHitEffect(Player&, Actor&, float) override {}
    void SpawnBlowEffect(Player&, const Vec3&) override {}
};

constinit ServiceSlot<PlayerHitParts, NoPlayerHitParts> g_slot;
const CensusEntry g_census("PlayerHitParts", [] { return g_slot.Installed(); });

} // namespace

PlayerHitParts& GetPlayerHitParts()
{
    return g_slot.Get();
}

void SetPlayerHitParts(PlayerHitParts* parts)
{
    g_slot.Set(parts);
}
