#include "game2/player/PlayerParts.h"

namespace {

class NoPlayerParts final : public PlayerParts {
public:
    bool StepResourceLoading(Player&) override { return false; }
    bool IsEquipmentReady(Player&) override { return true; }
    void ReleaseSetMotions(Player&) override {}
    void BeforeCollision(Player&) override {}
    void PlaySound(Player&, int32_t) override {}
};

NoPlayerParts g_noParts;
PlayerParts* g_parts = &g_noParts;

} // namespace

PlayerParts& GetPlayerParts()
{
    return *g_parts;
}

void SetPlayerParts(PlayerParts* parts)
{
    g_parts = parts != nullptr ? parts : &g_noParts;
}
