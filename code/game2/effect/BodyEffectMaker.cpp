/*
 * Holds the installed maker in one slot with a do-nothing fallback, so callers test the effects
 * they get, not the maker.
 */
#include "game2/effect/BodyEffectMaker.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoBodyEffects final : public BodyEffectMaker {
public:
    Task* SpawnBloodAtNode(Model*, ModelNode*, float, float) override { return nullptr; }
    Task* SpawnModelFire(Model*, const void*) override { return nullptr; }
    BreathEffect* CreateBreath(const Vec3&, const Vec3&) override { return nullptr; }
};

// Constant initialisation makes the slot ready before start-up code such as the census entry can
// query it.
constinit ServiceSlot<BodyEffectMaker, NoBodyEffects> g_maker;
const CensusEntry g_census("BodyEffectMaker", [] { return g_maker.Installed(); });

} // namespace

BodyEffectMaker& GetBodyEffectMaker()
{
    return g_maker.Get();
}

void SetBodyEffectMaker(BodyEffectMaker* maker)
{
    g_maker.Set(maker);
}
