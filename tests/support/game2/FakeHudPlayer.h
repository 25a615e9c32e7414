/*
 * Answers HudPlayerView from public fields, so a test drives the elements by writing a field and
 * running them, with no setter in between. The queries are const reads except the charge input,
 * which uses up its queue. The default fields describe a player at full life and full battery who
 * owns blades 0 to 3.
 */
#pragma once
// The player as the heads-up elements read it, answered from plain fields; installs itself while it lives.
// The charge input answers the queued strengths one a call, then 0.
#include <deque>
#include <set>

#include "game2/ui/hud/HudPlayerView.h"

class FakeHudPlayer final : public HudPlayerView {
public:
    FakeHudPlayer() { SetHudPlayerView(this); }
    ~FakeHudPlayer() { SetHudPlayerView(nullptr); }
    // A copy is ruled out because its destructor would register null while the original is still
    // in use.
    FakeHudPlayer(const FakeHudPlayer&) = delete;
    FakeHudPlayer& operator=(const FakeHudPlayer&) = delete;

    float Life() const override { return life; }
    float MaxLife() const override { return maxLife; }
    float Tension() const override { return tension; }
    int32_t SpecialModeTimer() const override { return specialModeTimer; }
    int32_t Battery() const override { return battery; }
    int32_t BatteryMax() const override { return batteryMax; }
    bool InChargeMotion() const override { return inChargeMotion; }
    int32_t ChargeInput() override
    {
        // With 3 and 1 queued, successive calls give 3, 1, 0, 0. Each call consumes an entry, even
        // if the caller ignores the answer.
        if (chargeInputs.empty())
            return 0;
        const int32_t strength = chargeInputs.front();
        chargeInputs.pop_front();
        return strength;
    }
    int32_t Money() const override { return money; }
    float BikeSpeedFactor() const override { return bikeSpeedFactor; }
    bool BikeBoost() const override { return bikeBoost; }
    float BikeFillRatio() const override { return bikeFillRatio; }
    bool OwnsBlade(int32_t blade) const override { return ownedBlades.count(blade) != 0; }

    float life = 100;
    float maxLife = 100;
    float tension = 0;
    int32_t specialModeTimer = 0;
    int32_t battery = 1000;
    int32_t batteryMax = 1000;
    bool inChargeMotion = false;
    std::deque<int32_t> chargeInputs;
    int32_t money = 0;
    float bikeSpeedFactor = 0;
    bool bikeBoost = false;
    float bikeFillRatio = 0;
    std::set<int32_t> ownedBlades = {0, 1, 2, 3};
};
