/*
 * Emit claims a free slot in a fixed ring and starts its particle at a random point of the
 * rectangle, falling straight down. The budget is charged only after a slot is found, so a refused
 * call changes nothing and makes no draw.
 */
#include "game2/system/util/ParticleEmitter.h"

#include "game2/system/util/GameRandom.h"
#include "game2/system/util/GameScalar.h"

namespace {

// An integer in [-(int)half, (int)half] from one draw; the bounds are truncated before the draw.
float Offset(float half)
{
    const int32_t bound = TruncToInt32(half);
    // Negated in 64 bits because INT32_MIN has no 32-bit negation. A half of 2.9 gives whole
    // offsets -2 to 2.
    return float(int32_t(RandRange(uint32_t(-int64_t(bound)), uint32_t(bound))));
}

} // namespace

bool ParticleEmitter::Emit()
{
    if (budget >= kBudgetLimit)
        return false;
    FallingParticle* particle = nullptr;
    for (int32_t i = 0; i < kSlots && particle == nullptr; ++i) {
        FallingParticle& p = particles[(cursor + uint32_t(i)) % kSlots];
        if (p.inUse == 0)
            particle = &p;
    }
    if (particle == nullptr)
        return false;
    particle->inUse = 1;
    particle->position[0] = base[0] + Offset(halfWidth);
    particle->position[1] = base[1] + height;
    particle->position[2] = base[2] + Offset(halfDepth);
    particle->velocity[0] = 0.0f;
    particle->velocity[1] = -0.26f;
    particle->velocity[2] = 0.0f;
    // Draws of 0 to 5 give scales 1.0 to 1.5 in steps of 0.1.
    particle->scale = float(RandBelow(6) + 10) * 0.1f;
    budget += kBudgetPerParticle;
    cursor = (cursor + 1) % kSlots;
    return true;
}
