#pragma once
// Puts the blood, flesh, fire and monochrome effects into the running game: the monochrome filter's
// registry loader, the characters' blood, the player's fire and breath, and the exploding death a grunt's
// cut body comes apart in. Once, at start-up, after the effect
// classes' loaders are in the registry and before the class-loader walk.
#include "game2/effect/BodyEffectMaker.h"
#include "game2/enemy/ZakoDeathEffects.h"

// A grunt's cut pieces burst with the common enemies' burst record: each piece's top, blood and section
// nodes stop being drawn after its burst, which goes off at its joint node.
class GameCutBodies final : public CutBodyMaker {
public:
    Task* Create(Model* model, int32_t lifeTime, const ZakoCutPiece* pieces, int32_t count) override;
};

// A character's blood vanishes where its drops land; the player's fire plays its burning sound.
class GameBodyEffects final : public BodyEffectMaker {
public:
    static constexpr int32_t kPlayerFireSound = 1544;
    Task* SpawnBloodAtNode(Model* model, ModelNode* node, float floorHeight, float speedScale) override;
    Task* SpawnModelFire(Model* model, const void* parameters) override;
    BreathEffect* CreateBreath(const Vec3& at, const Vec3& direction) override;
};

void InstallGoreEffects();
