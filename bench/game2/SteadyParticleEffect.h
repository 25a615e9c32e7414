#pragma once
// The particle effects the particle benchmarks run: kSteadyLayers layers, each emitting perTick particles a
// tick for a life of kSteadyLife ticks, stepped until every tick makes and removes as many as it holds
// (perTick × kSteadyLife a layer).
#include <cstdint>
#include <memory>

#include "game2/debug/particle/ParticleEffect.h"

namespace bench {

constexpr int32_t kSteadyLayers = 2;
constexpr uint16_t kSteadyLife = 100;

inline std::unique_ptr<ParticleEffect> SteadyParticleEffect(int32_t perTick, uint32_t flags)
{
    auto effect = std::make_unique<ParticleEffect>();
    effect->layerCount = kSteadyLayers;
    for (int32_t i = 0; i < kSteadyLayers; ++i) {
        ParticleLayer& layer = effect->layers[i];
        layer.flags = flags;
        layer.life = kSteadyLife;
        layer.keyCount = 1;
        EmitKey& key = layer.keys[0];
        key = {};
        key.count = perTick;
        key.interval = 1;
        key.range = {2, 2, 2};
        key.spreadX = key.spreadY = 30;
        key.speed = 0.5f;
        key.gravity = 0.01f;
        key.randomSize = 50;
        layer.colorKeyCount = 2;
        layer.colorKeys[0] = {0, {}, 1, 1, 0xFFFFFFFF};
        layer.colorKeys[1] = {50, {}, 3, 3, 0xFF000000};
    }
    effect->Start();
    for (int32_t tick = 0; tick <= kSteadyLife + 1; ++tick)
        effect->Step();
    return effect;
}

} // namespace bench
