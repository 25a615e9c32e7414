/*
 * Keeps the one slot through which character code reaches its status effects. The getter and
 * setter work on that slot, and its fallback type makes nothing, so callers get a maker to call
 * even before one is installed.
 */
#include "game2/effect/CharacterEffectMaker.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

class NoCharacterEffects final : public CharacterEffectMaker {
public:
    DizzyStarEffect* CreateDizzyStar(const Vec3&, float, float) override { return nullptr; }
    // A height has no null answer, so the default of 20 is given.
    float DizzyStarHeight(const Actor&) override { return 20.0f; }
    Task* CreateNoGuard(Actor*) override { return nullptr; }
    Task* SpawnPowerFlash(Model*) override { return nullptr; }
    Task* SpawnShockWave(const Vec3&, const Vec3&, float, float, int32_t) override { return nullptr; }
    BladeWaveEffect* CreateBladeWave(const Vec3&, float, float, int32_t) override { return nullptr; }
    ShotEffect* CreateWaveShot(RslTable*, uint8_t, int32_t) override { return nullptr; }
};

// Constant-initialised, so other files' static constructors may already use it.
constinit ServiceSlot<CharacterEffectMaker, NoCharacterEffects> g_maker;
const CensusEntry g_census("CharacterEffectMaker", [] { return g_maker.Installed(); });

} // namespace

CharacterEffectMaker& GetCharacterEffectMaker()
{
    return g_maker.Get();
}

void SetCharacterEffectMaker(CharacterEffectMaker* maker)
{
    g_maker.Set(maker);
}
