#pragma once
// Puts the general effect maker into the running game: the bolts, after-image, blade charge, distortion
// surfaces, impact effects, smoke and lock-on markers the character, camera and cut-scene code make through
// GetEffectMaker. Once, at start-up.
#include "game2/effect/EffectServices.h"

class GameEffectMaker final : public EffectMaker {
public:
    BoltEffect* CreateBolts() override;
    // The player's speed blur, shared with its screen effects.
    AfterImageEffect* CreateAfterImage() override;
    BladeAuraEffect* CreateBladeAura(Model* weapon) override;
    DistortionBatch* CreateDistortionBatch(int32_t vertexCount) override;
    SlashSmokeEffect* CreateSlashSmoke() override;
    ConcentrationLinesEffect* CreateConcentrationLines() override;

    Task* SpawnBlowDamage(const Vec3& at, const Vec3& direction, int32_t kind) override;
    // With debris, the usual hold and fade (12 and 15), count as the particle count's scale, no flash.
    Task* SpawnExplosion(const Vec3& at, float radius, uint32_t colour, int32_t count) override;
    // The standard spark: orange streaks thrown upward, their default count and fade.
    Task* SpawnHitSpark(const Vec3& at) override;
    Task* CreateMetalSpark() override;
    Task* SpawnPointSparkAt(const Vec3& at, float sizeA, float sizeB, float sizeC) override;
    // The burst takes the last of the three sizes (the flying blade wave bursts the same red pop at 25).
    Task* SpawnPop(const Vec3& at, uint32_t colour, float sizeA, float sizeB, float sizeC) override;
    // Into the emitter when it is a smoke cloud, else into the actor manager's smoke cloud; parameters is
    // an ActorDustParameters. Nothing without a cloud.
    void EmitAtNodes(Task* emitter, const Vec3* positions, int32_t count, const void* parameters) override;
    Task* CreateSmoke(int32_t particles, int32_t mode) override;
    // Only into a Smoke task (anything else is left alone): speed base 0.5, size base 1, hold 5, decay
    // 0.98, fade 10.
    void EmitSmoke(Task* smoke, const Vec3& at, const Vec3& direction, const Vec3& ranges, uint32_t colour) override;

    bool HasLockMarker(const Actor* actor) override;
    void CreateLockMarker(Actor* actor) override;
    void RemoveLockMarker(Actor* actor) override;
    Actor* LockMarkerAfter(const Actor* actor) override;
};

void InstallGeneralEffects();
