/*
 * Connects the effect classes to the code that asks for them through interfaces.
 * InstallVehicleEffects fills the create entries of four registry records and hands out two
 * file-local objects, whose methods then pass each request straight on to the effect class
 * concerned.
 */
#include "game2/effect/VehicleEffectsInstall.h"

#include "game2/effect/DriftMark.h"
#include "game2/effect/FixFire.h"
#include "game2/effect/KeepSmoke.h"
#include "game2/effect/ProjectedShadow.h"
#include "game2/effect/SmokeCloud.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

GameVehicleEffects g_vehicleEffects;
GameStageSmoke g_stageSmoke;

} // namespace

DriftMarkEffect* GameVehicleEffects::CreateDriftMarks(int32_t capacity)
{
    return DriftMark::Create(capacity);
}

SmokeSource* GameVehicleEffects::CreateKeepSmoke(int32_t capacity)
{
    return KeepSmoke::Create(capacity);
}

FlameEffect* GameVehicleEffects::CreateFlame(const Vec3& at, const Vec3& direction, uint32_t colour, float speed,
                                             float size, int32_t frames)
{
    return FixFire::Spawn(at, direction, colour, speed, size, frames);
}

void GameVehicleEffects::DrawProjectedShadow(const ProjectedShadowParams& params, Model* model, const Vec3& position,
                                             const Vec3& mainLight)
{
    // The light is set first because Draw takes none of its own.
    ProjectedShadow::UpdateLight(mainLight);
    ProjectedShadow::Draw(params, model, position);
}

Task* GameStageSmoke::CreateSmokeCloud(int32_t puffs)
{
    return SmokeCloud::Create(puffs);
}

void InstallVehicleEffects()
{
    TaskRegistry[SmokeCloud::kClassIndex].create = &SmokeCloud::CreateDefault;
    TaskRegistry[KeepSmoke::kClassIndex].create = &KeepSmoke::CreateDefault;
    TaskRegistry[FixFire::kClassIndex].create = &FixFire::CreateDefault;
    TaskRegistry[DriftMark::kClassIndex].create = &DriftMark::CreateDefault;
    // Only addresses are handed over here and below, so both objects need static storage to
    // outlive their users.
    SetVehicleEffectMaker(&g_vehicleEffects);
    ActorPortSet.stageSmoke = &g_stageSmoke;
}
