/*
 * Keeps the one slot through which the actor code reaches the model code's services. The getter
 * hands out what the slot holds, and the setter changes it.
 */
#include "game2/actor/ActorModelServices.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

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

// Constant initialisation makes the slot usable before the dynamic initialisers of other source
// files run.
constinit ServiceSlot<ActorModelServices, NoModelServices> g_slot;
// The census gets a function to ask, not a value, so its answer follows later installs.
const CensusEntry g_census("ActorModelServices", [] { return g_slot.Installed(); });

} // namespace

ActorModelServices& GetActorModelServices()
{
    return g_slot.Get();
}

void SetActorModelServices(ActorModelServices* services)
{
    g_slot.Set(services);
}
