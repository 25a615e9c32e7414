#pragma once
// The effect bench's backend that starts every kind through the effect's own creator or emission
// operation, with test values where the bench gives none. The emitters of the continuous kinds are built
// once by Build; the plasma and the versus display keep their state from press to press. The two kinds
// whose effect the game has no class for (the cut-in and the seven explosions) start nothing, as does the
// blend test. Main thread only.
#include "game2/debug/bench/RTestEffects.h"
#include "game2/system/task/Task.h"

class RTestEffectsLive final : public RTestEffects {
public:
    static constexpr int32_t kPlasmaSpheres = 8;
    static constexpr int32_t kLineSparks = 360;

    void Build(RTestScene& scene) override;
    Task* Act(int32_t kind, RTestScene& scene) override;
    void Release() override;

    // The emitters Build made; invalid ones were not made.
    TaskHandle spreadFire;  // kind 5
    TaskHandle flameRadi;   // kind 6
    TaskHandle poisonFog;   // kind 12
    TaskHandle bolts;       // kind 19
    TaskHandle swordTrail;  // kind 22
    TaskHandle bats;        // kind 23
    TaskHandle breath;      // kind 28
    TaskHandle plasma;      // kind 32
    TaskHandle slashSmoke;  // kind 34
    TaskHandle nodeSmoke;   // kind 35
    TaskHandle noGuard;     // kind 41
    TaskHandle lineSparks;  // kind 42
    // Made on the first press of kind 33.
    TaskHandle versus;

    // Kind 32: the spheres of the last press, sent off by the next one.
    int32_t plasmaSpheres[kPlasmaSpheres] = {-1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t plasmaLoaded = 0;
    // Kind 33: the display is shown.
    uint8_t versusShown = 0;

private:
    void ActPlasma(RTestScene& scene);
    Task* ActVersus();
};
