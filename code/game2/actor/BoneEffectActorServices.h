#pragma once
// The actors' model services over the models' own bone-effect managers (the ones the installed model
// hooks make when a model gets its type). The look the actors steer is the manager's kind-2 and kind-3
// bodies: the mode is the kind-2 body's node limit, the two switches are the kinds' enabled flags, the aim
// is their target, and the state is whether either is switched on. A model without a manager takes every
// call as nothing and answers 0. Main thread only.
#include "game2/actor/ActorModelServices.h"

class BoneEffectActorServices final : public ActorModelServices {
public:
    // Ready once the model has been typed, by these services or by anyone else.
    bool BoneEffectsReady(Model& model) override;
    // Types the model with the owner's name and kind, which makes its manager; asks for a redraw when the
    // manager built controllers, whose poses then need the late update.
    bool SetUpBoneEffects(Model& model, const char* name, int32_t kind) override;
    void SetBoneEffectMode(Model& model, int32_t mode) override;
    void SwitchBoneEffects(Model& model, bool first, bool second) override;
    int32_t BoneEffectState(Model& model) override;
    // A look already switched on holds to the wider reach, so it does not flicker at the edge.
    bool BoneEffectsWide(Model& model) override;
    void AimBoneEffects(Model& model, const Vec3& point) override;
    void SetLegBoneEffects(Model& model, bool on) override;
    void SetMotionName(Model& model, const char* name) override;
    void SetGroundType(Model& model, int32_t groundType) override;
    void ApplySurfaceShade(Model& model, float shade) override;
};

// The program's instance, installed with the models' bone effects.
BoneEffectActorServices& ProgramBoneEffectActorServices();
