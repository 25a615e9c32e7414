#pragma once
// Puts the character status effects into the running game: the stars, no-guard streaks, body glow, shock
// waves and wave projectiles the character code makes, the grunts' question mark, streaks and glow, and the registry
// records' create functions of those classes. Once, at start-up, before the class-loader walk.
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/enemy/ZakoServices.h"

class GameCharacterEffects final : public CharacterEffectMaker {
public:
    DizzyStarEffect* CreateDizzyStar(const Vec3& centre, float size, float radius) override;
    float DizzyStarHeight(const Actor& actor) override;
    Task* CreateNoGuard(Actor* actor) override;
    Task* SpawnPowerFlash(Model* model) override;
    Task* SpawnShockWave(const Vec3& at, const Vec3& direction, float growth, float scale,
                         int32_t fadeFrames) override;
    BladeWaveEffect* CreateBladeWave(const Vec3& at, float yaw, float speed, int32_t lifetime) override;
    ShotEffect* CreateWaveShot(RslTable* effects, uint8_t collision, int32_t startFrame) override;
};

class GameZakoEffects final : public ZakoEffects {
public:
    // Shown at once: active and drawn.
    Task* CreateQuestionMark(const Vec3& at) override;
    void MoveQuestionMark(Task* mark, const Vec3& at) override;
    void FadeQuestionMark(Task* mark, int32_t frames) override;
    void EmitNoGuard(Actor& actor) override;
    void StartGlow(Actor& actor, int32_t frames, uint32_t colour) override;
};

void InstallStatusEffects();
