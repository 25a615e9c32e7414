/*
 * Stateless helpers for colours, directions and timing; RandomBurstDirection hands its draw to
 * UnitOrPlusX for scaling.
 */
#include "game2/effect/EffectBurstParts.h"

#include <cmath>

#include "game2/actor/Actor.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/util/GameRandom.h"

EffectColor EffectColorFromLowRed(uint32_t word)
{
    // 0x80402010 gives red 16, green 32, blue 64 and alpha 128.
    return {float(word & 0xff), float((word >> 8) & 0xff), float((word >> 16) & 0xff), float(word >> 24)};
}

Vec3 UnitOrPlusX(Vec3 v)
{
    // Without this a zero vector would divide 0 by 0 below and give NaN components.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        v.x = 1.0f;
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

Vec3 RandomBurstDirection()
{
    const float x = float(GameRandom::Range(-1000, 1000));
    const float y = float(GameRandom::Range(-1000, 1000));
    const float z = float(GameRandom::Range(-1000, 1000));
    return UnitOrPlusX({x, y, z});
}

float EffectTimeRate()
{
    ManagedPlayer* player = Actor::Player();
    return player != nullptr && player->SpecialModeValue() <= 0 ? DaRidiziVude::gameTimeScale : 1.0f;
}

uint16_t FadeFrames(int32_t frames)
{
    // Clamped before the cast, which would otherwise wrap: 70000 gives 65535, not 4464.
    return frames < 0 ? 0 : frames > 0xffff ? 0xffff : uint16_t(frames);
}
