#pragma once
// What the heads-up elements read of the player each tick: life, tension, the bonus-mode timer, the
// equipped blade's battery and charge, money, the bike and which blades the player owns. CurrentHudPlayer
// answers a view of the actor manager's player (null while there is none), or the view a test installed.
// Main thread only.
#include <cstdint>

class HudPlayerView {
public:
    virtual float Life() const = 0;
    virtual float MaxLife() const = 0;
    // 0 to 1.
    virtual float Tension() const = 0;
    // The special (bonus) mode's time left, 1/6000 s; 0 while none runs.
    virtual int32_t SpecialModeTimer() const = 0;
    // The battery of the blade slot that holds the equipped blade (slot 0 when none does).
    virtual int32_t Battery() const = 0;
    virtual int32_t BatteryMax() const = 0;
    // In one of the four battery-charge motions.
    virtual bool InChargeMotion() const = 0;
    // The charge input of this tick: 0 none, 3 or 6 for a stick flick (6 against the previous flick), 1 for
    // a shake. The player's own record of the previous flick is left as it is.
    virtual int32_t ChargeInput() = 0;
    virtual int32_t Money() const = 0;
    // sin(speed ratio x pi / 2) of the player's bike; 0 without a bike.
    virtual float BikeSpeedFactor() const = 0;
    virtual bool BikeBoost() const = 0;
    // 0 without a bike.
    virtual float BikeFillRatio() const = 0;
    // Blade code 0..3 is in the item locker or is the equipped blade.
    virtual bool OwnsBlade(int32_t blade) const = 0;

protected:
    ~HudPlayerView() = default;
};

HudPlayerView* CurrentHudPlayer();
// A test's view in place of the player's; null puts the player's back.
void SetHudPlayerView(HudPlayerView* view);
