/*
 * Connects the effects to the game through two static objects, whose addresses stay valid for the
 * whole run. The maker's methods forward to each effect's own factory and keep no pointer to the
 * result.
 */
#include "game2/effect/BladeEffectsInstall.h"

#include "game2/effect/BeamDistortion.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/SwordLaser.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/SceneParamReaders.h"

namespace {

class FilmFilterReader final : public SceneParamReaders {
public:
    // The leading :: is needed: without it the name would find this method, which would call
    // itself endlessly.
    void ReadFilterParams(const char* text, int32_t length) override { ::ReadFilterParams(text, length); }
};

GameBladeEffects g_blades;
FilmFilterReader g_filterReader;

} // namespace

SwordLaserEffect* GameBladeEffects::CreateSwordLaser(const void* parameters)
{
    return SwordLaser::Spawn(static_cast<const SwordLaserParams*>(parameters));
}

SwordTrailEffect* GameBladeEffects::CreateSwordTrail(int32_t historyLength)
{
    return SlhTrack::Create(historyLength);
}

HeatEffect* GameBladeEffects::CreateHeatEffect(Model* weapon)
{
    // Null when Create fails, so callers must allow for it.
    return BeamDistortion::Create(weapon);
}

void InstallBladeEffects()
{
    SetBladeEffectMaker(&g_blades);
    GamePortSet.paramReaders = &g_filterReader;
}
