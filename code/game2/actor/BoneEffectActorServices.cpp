/*
 * Passes the actors' requests on to a model's own fields or to its bone-effect manager.
 * SetUpBoneEffects types the model, which is what BoneEffectsReady later tests, and the steering
 * calls then reach the manager if there is one.
 */
#include "game2/actor/BoneEffectActorServices.h"

#include <cstdint>

#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"

bool BoneEffectActorServices::BoneEffectsReady(Model& model)
{
    return model.GetTypeName() != nullptr;
}

bool BoneEffectActorServices::SetUpBoneEffects(Model& model, const char* name, int32_t kind)
{
    model.SetModelType(name, kind);
    // True only if typing left a manager that holds at least one controller.
    return model.boneEffects != nullptr && model.boneEffects->Controllers().Count() > 0;
}

void BoneEffectActorServices::SetBoneEffectMode(Model& model, int32_t mode)
{
    if (model.boneEffects != nullptr)
        model.boneEffects->SetKind2FrameNode(mode);
}

void BoneEffectActorServices::SwitchBoneEffects(Model& model, bool first, bool second)
{
    if (model.boneEffects != nullptr)
        model.boneEffects->SetKind2And3Enabled(first ? 1 : 0, second ? 1 : 0);
}

int32_t BoneEffectActorServices::BoneEffectState(Model& model)
{
    return model.boneEffects != nullptr && model.boneEffects->IsKind2Or3Enabled() ? 1 : 0;
}

bool BoneEffectActorServices::BoneEffectsWide(Model& model)
{
    // The current on state serves as the answer, so the caller must ask before it switches the
    // look.
    return BoneEffectState(model) != 0;
}

void BoneEffectActorServices::AimBoneEffects(Model& model, const Vec3& point)
{
    // The manager keeps its targets in the models' negated space; it negates what it is given.
    if (model.boneEffects != nullptr)
        model.boneEffects->SetKind2And3Drive(Vec4{point.x, point.y, point.z, 1.0f});
}

void BoneEffectActorServices::SetLegBoneEffects(Model& model, bool on)
{
    if (model.boneEffects != nullptr)
        model.boneEffects->SetKind1Enabled23(on ? 1 : 0);
}

void BoneEffectActorServices::SetMotionName(Model& model, const char* name)
{
    model.motionFileName = name;
}

void BoneEffectActorServices::SetGroundType(Model& model, int32_t groundType)
{
    model.groundType = groundType;
}

void BoneEffectActorServices::ApplySurfaceShade(Model& model, float shade)
{
    // The shade comes from a material name: keep a stray value inside the brightness factor's range.
    const float factor = shade * 256.0f;
    // A shade of 0.5 gives 128 and 1 gives 256. Zero, negative and NaN shades fail the first test
    // and give 0, and the cap is applied before the integer cast so that a huge value cannot
    // overflow it.
    model.SetBrightness(factor > 0.0f ? uint16_t(factor < 65535.0f ? int32_t(factor) : 65535) : uint16_t(0));
}

BoneEffectActorServices& ProgramBoneEffectActorServices()
{
    static BoneEffectActorServices services;
    return services;
}
