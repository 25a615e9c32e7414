#pragma once
// Puts the blade effects and the film filter's scene reader into the running game: the characters' weapons
// get real beams (SwordLaser), sword trails (SlhTrack) and heat shimmers (BeamDistortion), and a scene's
// parameter text switches the film filter through its "#FILTER" block. Once, at start-up.
#include "game2/effect/EffectServices.h"

// The beams, trails and heat shimmers the characters' weapon code asks for.
class GameBladeEffects final : public BladeEffectMaker {
public:
    // The block in the beam's own layout (SwordLaserParams); null: the standard beam.
    SwordLaserEffect* CreateSwordLaser(const void* parameters) override;
    // A trail whose set-up failed is still made; it then refuses every operation.
    SwordTrailEffect* CreateSwordTrail(int32_t historyLength) override;
    // A haze over the weapon's "HEAT" mesh (BeamDistortion).
    HeatEffect* CreateHeatEffect(Model* weapon) override;
};

void InstallBladeEffects();
