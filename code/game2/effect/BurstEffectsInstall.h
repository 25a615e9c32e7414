#pragma once
// Puts the explosions and bursts into the running game: the registry records' create functions of the
// explosion, smoke, hit burst, muzzle flash, point spark and finish blow, and the explosion maker the enemy
// shots call. Once, at start-up, before the class-loader walk.
#include "game2/enemy/EnemyEffectMakers.h"

// The fireballs of explosive enemy shots.
class GameExplosions final : public ExplosionMaker {
public:
    Task* Spawn(const Vec3& at, uint8_t debris, float size, uint32_t colour, int32_t hold, int32_t fade,
                float countScale, uint8_t flash) override;
};

void InstallBurstEffects();
