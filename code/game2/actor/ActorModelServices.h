#pragma once
// What the actor code asks of a model's bone-effect manager and its ground shading, beyond the Model's own
// members: the manager's set-up from the owner's name and kind, its mode, switches, state and aim point,
// its leg switch, the motion name it reads, and the ground type and surface shade the model is drawn with.
// The model code stands behind it (BoneEffectActorServices); until it is installed, models have no manager
// (state 0, never set up) and ignore the ground. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;

class ActorModelServices {
public:
    // Whether model's manager has been set up (UpdateBoneEffects sets it up once).
    virtual bool BoneEffectsReady(Model& model) = 0;
    // Sets the manager up from the owner's name and kind; true when the manager then asks its owner to be
    // drawn again (common objects mark their late update for it).
    virtual bool SetUpBoneEffects(Model& model, const char* name, int32_t kind) = 0;
    virtual void SetBoneEffectMode(Model& model, int32_t mode) = 0;
    // Both of the manager's switches.
    virtual void SwitchBoneEffects(Model& model, bool first, bool second) = 0;
    // 0 without a manager.
    virtual int32_t BoneEffectState(Model& model) = 0;
    // The manager reports its wide mode (the shotgun look-at reaches further).
    virtual bool BoneEffectsWide(Model& model) = 0;
    virtual void AimBoneEffects(Model& model, const Vec3& point) = 0;
    // The manager's leg switch: on plants the feet, off releases them.
    virtual void SetLegBoneEffects(Model& model, bool on) = 0;
    // The name of the motion the model plays (null: none).
    virtual void SetMotionName(Model& model, const char* name) = 0;
    // The parsed ground type under the owner; -1 counts as 0 before it gets here.
    virtual void SetGroundType(Model& model, int32_t groundType) = 0;
    // The damped shade of the ground surface (1.0 unshaded).
    virtual void ApplySurfaceShade(Model& model, float shade) = 0;

protected:
    ~ActorModelServices() = default;
};

ActorModelServices& GetActorModelServices();
// Null puts back the services that do nothing.
void SetActorModelServices(ActorModelServices* services);
