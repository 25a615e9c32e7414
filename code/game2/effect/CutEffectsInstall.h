#pragma once
// Puts the cut effects into the running game: the characters' blade code gets real cut marks, hit lights,
// damage tints and clash glows, and a grunt cut in two gets its glowing cut faces. Once, at start-up, before
// the class-loader walk.
#include "game2/effect/CutEffectMaker.h"
#include "game2/enemy/ZakoDeathEffects.h"

class GameCutEffects final : public CutEffectMaker {
public:
    Task* SpawnCutMark(Model* model, Actor* owner, const Vec3 triangle[3], uint32_t colour, int32_t kind, bool plain,
                       float size) override;
    Task* StartHitLight(const Vec3& at, int32_t kind, uint32_t colour) override;
    Task* CreateDamageTint(Actor* owner, Model* model, int32_t frames, uint32_t colour) override;
    ClashGlowEffect* CreateClashGlow(const Vec3& at) override;
};

// The grunts' cut faces, with the spark fan of the common enemies' cut (type 2).
class GameSectionFlashes final : public SectionFlashMaker {
public:
    static constexpr int32_t kFanType = 2;
    Task* Spawn(Model* body, const Vec3& direction, uint32_t colour, Actor* owner) override;
};

void InstallCutEffects();
