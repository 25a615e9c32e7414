/*
 * Puts the actor manager's player behind the interface the gauges read, using one shared view
 * object. CurrentHudPlayer returns an installed view first; otherwise it finds the player, binds
 * the shared view to it and returns that. The members use the bound pointer unchecked, so callers
 * ask for the view afresh each tick and do not keep it.
 */
#include "game2/ui/hud/HudPlayerView.h"

#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// The actor manager's player as the heads-up elements read it; rebound to the current player on each
// lookup, so a player that goes with its stage is never read afterwards.
class PlayerHudView final : public HudPlayerView {
public:
    float Life() const override { return player->life; }
    float MaxLife() const override { return player->maxLife; }
    float Tension() const override { return player->gauge; }
    int32_t SpecialModeTimer() const override { return player->GetBonusTimer(); }
    int32_t Battery() const override { return player->GetBatteryCharge(-1); }
    int32_t BatteryMax() const override { return player->GetBatteryMax(-1); }
    bool InChargeMotion() const override { return player->IsChargeMotion(-1); }
    int32_t ChargeInput() override { return player->GetDirectionInput(true); }
    int32_t Money() const override { return player->money; }
    float BikeSpeedFactor() const override { return player->bike != nullptr ? player->bike->GetSpeedFactor() : 0.0f; }
    bool BikeBoost() const override { return player->bike != nullptr && player->bike->boosting != 0; }
    float BikeFillRatio() const override { return player->GetBikeBoostGauge(); }
    bool OwnsBlade(int32_t blade) const override
    {
        // Either place is enough: with blade 2 in slot 0 the answer is true even if the locker
        // does not list it.
        return player->equipSlots[0].itemCode == blade || player->HasLockerItem(blade);
    }

    Player* player = nullptr;
};

PlayerHudView g_playerView;
HudPlayerView* g_playerViewOverride = nullptr;

} // namespace

HudPlayerView* CurrentHudPlayer()
{
    // Tested before the actor manager is touched, so an installed view works with no manager or
    // player.
    if (g_playerViewOverride != nullptr)
        return g_playerViewOverride;
    const ActorManager* manager = ActorManager::Instance();
    // The cast gives null both for an empty player pointer and for an actor that is not a Player.
    auto* player = manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
    if (player == nullptr)
        return nullptr;
    g_playerView.player = player;
    return &g_playerView;
}

void SetHudPlayerView(HudPlayerView* view)
{
    g_playerViewOverride = view;
}
