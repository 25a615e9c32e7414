#pragma once
// Puts the beam weapons of bosses and enemies into the running game: the enemy base's beam maker makes
// ModelBeam tasks. Once, at start-up.
#include <cstdint>

#include "game2/enemy/EnemyBaseServices.h"

class GameModelBeams final : public ModelBeamMaker {
public:
    // A ModelBeam of width scale 1 on model.
    Task* Create(Model* model, uint32_t colour) override;
    void SetColour(Task* beam, uint32_t colour) override;
    uint32_t Colour(Task* beam) override;
    void SetVisible(Task* beam, bool visible) override;
};

void InstallCutSceneEffects();
