#pragma once
// Puts the world and vehicle effects into the running game: the tyre marks, tyre smoke, exhaust flames and
// projected shadow the vehicles make, the stage's shared smoke cloud the actor manager makes, and the
// registry records' create functions of those classes. Once, at start-up, before the class-loader walk.
#include "game2/effect/EffectServices.h"
#include "game2/system/actors/ActorServices.h"

class GameVehicleEffects final : public VehicleEffectMaker {
public:
    DriftMarkEffect* CreateDriftMarks(int32_t capacity) override;
    SmokeSource* CreateKeepSmoke(int32_t capacity) override;
    FlameEffect* CreateFlame(const Vec3& at, const Vec3& direction, uint32_t colour, float speed, float size,
                             int32_t frames) override;
    void DrawProjectedShadow(const ProjectedShadowParams& params, Model* model, const Vec3& position,
                             const Vec3& mainLight) override;
};

class GameStageSmoke final : public StageSmokeMaker {
public:
    Task* CreateSmokeCloud(int32_t puffs) override;
};

void InstallVehicleEffects();
