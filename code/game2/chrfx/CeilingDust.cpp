/*
 * Spawns a scatter of smoke bursts and then has nothing left to do but end its own task.
 */
#include "game2/chrfx/CeilingDust.h"

#include "game2/effect/Smoke.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/util/GameRandom.h"

namespace {

// Red, green and blue 10, alpha 20.
constexpr uint32_t kCeilingDustColour = 0x140A0A0Au;

} // namespace

CeilingDust* CeilingDust::Create(const Vec3& point)
{
    CeilingDust* dust = new CeilingDust();
    for (int32_t i = 0; i < kBursts; ++i) {
        // Whole-number offsets in X and Z only; every burst starts at the height of point.
        const float dx = float(GameRandom::Range(-kScatter, kScatter));
        const float dz = float(GameRandom::Range(-kScatter, kScatter));
        Smoke::Spawn({point.x + dx, point.y, point.z + dz}, {0.0f, -1.0f, 0.0f}, {30.0f, 30.0f, 30.0f},
                     kCeilingDustColour, 1.0f, 7.0f, 15, kParticles, 0.98f, 60);
    }
    return dust;
}

void CeilingDust::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    if (DaRidiziVude::stageManager != nullptr)
        killRequest = 1;
}
