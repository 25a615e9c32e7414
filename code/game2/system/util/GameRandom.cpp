/*
 * Integer draws scale the top 16 bits of one shared seed, while the fraction, bool, jitter and
 * angle draws use CrtRand, so neither kind disturbs the other's sequence.
 */
#include "game2/system/util/GameRandom.h"

#include "platform/crt/CrtRand.h"

uint32_t GameRandSeed = 0;

namespace {

uint32_t NextGameRandom()
{
    return GameRandomStep() >> 16;
}

} // namespace

uint32_t GameRandomStep()
{
    GameRandSeed = GameRandSeed * 1566083941u + 2531011u;
    return GameRandSeed;
}

uint32_t RandRange(uint32_t lo, uint32_t hi)
{
    // With lo 10, hi 15 and a draw of 40000, 240000 >> 16 is 3, giving 13.
    return lo + ((NextGameRandom() * (hi - lo + 1u)) >> 16);
}

uint32_t RandSpan(uint32_t lo, uint32_t hi)
{
    return lo + ((NextGameRandom() * (hi - lo)) >> 16);
}

uint32_t RandBelow(uint32_t n)
{
    return (NextGameRandom() * n) >> 16;
}

float RandFraction()
{
    return float(CrtRand()) * (1.0f / 32768.0f);
}

bool RandomBool()
{
    return RandFraction() < 0.5f;
}

float RandJitter(float v, float s)
{
    const float k = v * s;
    return (v - k * 0.5f) + RandFraction() * k;
}

float RandAngle50()
{
    return RandFraction() * 0.87266463f;
}
