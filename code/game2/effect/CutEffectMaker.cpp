/*
 * Keeps the one slot for the maker of blade-cut effects, with a fallback that answers null to
 * every request. Blade code can therefore call the getter's result without asking whether a maker
 * is installed.
 */
#include "game2/effect/CutEffectMaker.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoCutEffectMaker final : public CutEffectMaker {
public:
    Task* SpawnCutMark(Model*, Actor*, const Vec3[3], uint32_t, int32_t, bool, float) override { return nullptr; }
    Task* StartHitLight(const Vec3&, int32_t, uint32_t) override { return nullptr; }
    Task* CreateDamageTint(Actor*, Model*, int32_t, uint32_t) override { return nullptr; }
    ClashGlowEffect* CreateClashGlow(const Vec3&) override { return nullptr; }
};

constinit ServiceSlot<CutEffectMaker, NoCutEffectMaker> g_cutMaker;
// The function is evaluated when the census asks, so a maker installed after start-up still
// counts.
const CensusEntry g_cutCensus[] = {{"CutEffectMaker", [] { return g_cutMaker.Installed(); }}};

} // namespace

CutEffectMaker& GetCutEffectMaker()
{
    return g_cutMaker.Get();
}

void SetCutEffectMaker(CutEffectMaker* maker)
{
    g_cutMaker.Set(maker);
}
