/*
 * Connects the burst effects to the code that makes them by class index or through the explosion
 * maker. InstallBurstEffects writes each class's CreateDefault into its registry record, then
 * hands over the maker, which passes its arguments on to Explosion::Spawn unchanged.
 */
#include "game2/effect/BurstEffectsInstall.h"

#include "game2/effect/Explosion.h"
#include "game2/effect/FinishBlow.h"
#include "game2/effect/Muzzle.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/Pop.h"
#include "game2/effect/Smoke.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

// Static because SetExplosionMaker is given its address; it holds no state.
GameExplosions g_explosions;

} // namespace

Task* GameExplosions::Spawn(const Vec3& at, uint8_t debris, float size, uint32_t colour, int32_t hold, int32_t fade,
                            float countScale, uint8_t flash)
{
    return Explosion::Spawn(at, debris, size, colour, hold, fade, countScale, flash);
}

void InstallBurstEffects()
{
    TaskRegistry[Explosion::kClassIndex].create = &Explosion::CreateDefault;
    TaskRegistry[Smoke::kClassIndex].create = &Smoke::CreateDefault;
    TaskRegistry[Pop::kClassIndex].create = &Pop::CreateDefault;
    TaskRegistry[Muzzle::kClassIndex].create = &Muzzle::CreateDefault;
    TaskRegistry[PointSpark::kClassIndex].create = &PointSpark::CreateDefault;
    TaskRegistry[FinishBlow::kClassIndex].create = &FinishBlow::CreateDefault;
    SetExplosionMaker(&g_explosions);
}
