#include "game2/actor/ActorModelServices.h"

namespace {

// Without the model code's services no model has a bone-effect manager and the ground leaves models as
// they are.
class NoModelServices final : public ActorModelServices {
public:
    bool BoneEffectsReady(Model&) override { return false; }
    bool SetUpBoneEffects(Model&, const char*, int32_t) override { return false; }
    void SetBoneEffectMode(Model&, int32_t) override {}
    void SwitchBoneEffects(Model&, bool, bool) override {}
    int32_t BoneEffectState(Model&) override { return 0; }
    bool BoneEffectsWide(Model&) override { return false; }
    void AimBoneEffects(Model&, const Vec3&) override {}
    void SetLegBoneEffects(Model&, bool) override {}
    void SetMotionName(Model&, const char*) override {}
    void SetGroundType(Model&, int32_t) override {}
    void ApplySurfaceShade(Model&, float) override {}
};

NoModelServices g_none;
ActorModelServices* g_services = &g_none;

} // namespace

ActorModelServices& GetActorModelServices()
{
    return *g_services;
}

void SetActorModelServices(ActorModelServices* services)
{
    g_services = services != nullptr ? services : &g_none;
}
