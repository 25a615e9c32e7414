#pragma once
// Puts the blood, flesh and monochrome effects into the running game: the monochrome filter's registry
// loader, and the exploding death a grunt's cut body comes apart in. Once, at start-up, after the effect
// classes' loaders are in the registry and before the class-loader walk.
#include "game2/enemy/ZakoDeathEffects.h"

// A grunt's cut pieces burst with the common enemies' burst record: each piece's top, blood and section
// nodes stop being drawn after its burst, which goes off at its joint node.
class GameCutBodies final : public CutBodyMaker {
public:
    Task* Create(Model* model, int32_t lifeTime, const ZakoCutPiece* pieces, int32_t count) override;
};

void InstallGoreEffects();
