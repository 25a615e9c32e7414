/*
 * Connects the line-spark and plasma seams to the real effect tasks. The adapters are
 * namespace-scope objects, so the pointers registered by InstallPlayerEffects outlast the call.
 */
#include "game2/chrfx/PlayerEffectsInstall.h"

#include "game2/chrfx/LineSpark.h"
#include "game2/chrfx/Plasma.h"
#include "game2/effect/LineSparkPool.h"

namespace {

class ChrfxLineSparkPools final : public LineSparkPools {
public:
    Task* Create(int32_t count) override { return LineSpark::Create(count); }
    // Only pools made here reach it: the seam hands out no other task.
    void Emit(Task* pool, float yaw, const Vec3& at, const Vec3& spread) override
    {
        // The class index is checked because the cast itself checks nothing; a null pool or
        // another task emits nothing.
        if (pool != nullptr && pool->classIndex == LineSpark::kClassIndex)
            static_cast<LineSpark*>(pool)->Emit(at, spread, yaw);
    }
};

class ChrfxPlasmaMaker final : public PlasmaMaker {
public:
    PlasmaEffect* CreatePlasma(int32_t spheres) override { return Plasma::Create(spheres); }
};

ChrfxLineSparkPools g_chrfxLineSparkPools;
ChrfxPlasmaMaker g_chrfxPlasmaMaker;

} // namespace

void InstallPlayerEffects()
{
    SetLineSparkPools(&g_chrfxLineSparkPools);
    SetPlasmaMaker(&g_chrfxPlasmaMaker);
}
