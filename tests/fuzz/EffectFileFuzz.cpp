// Fuzz target of the particle effect readers: any bytes as an effect file, as an effect image of either
// byte order (read into an effect, which then runs a few ticks), and as a "canm" pattern image. Reads stay
// inside the bytes, a refused input leaves its output untouched, and an accepted effect never holds more
// layers or keys than its room.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game2/debug/particle/EffectFile.h"
#include "game2/debug/particle/ParticleEffect.h"

namespace {

int32_t FuzzRandom()
{
    static uint32_t state = 1;
    state = state * 214013u + 2531011u;
    return int32_t(state >> 16 & 0x7FFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly size bytes, so the sanitizer sees any read past them.
    std::vector<uint8_t> bytes(data, data + size);
    auto file = std::make_unique<EffectFile>();
    std::memset(file.get(), 0xA5, sizeof(EffectFile));
    const auto untouched = std::make_unique<EffectFile>(*file);
    const int32_t result = DecodeEffectFile(bytes.data(), bytes.size(), file.get());
    if (result != kEffectFileOk && std::memcmp(file.get(), untouched.get(), sizeof(EffectFile)) != 0)
        __builtin_trap();
    if (result == kEffectFileOk) {
        if (file->layerCount < 0 || file->layerCount > kEffectFileMaxLayers)
            __builtin_trap();
        // What was read writes back and reads again to the same values.
        const std::vector<uint8_t> again = EncodeEffectFile(*file);
        auto reread = std::make_unique<EffectFile>();
        if (DecodeEffectFile(again.data(), again.size(), reread.get()) != kEffectFileOk)
            __builtin_trap();
        for (int32_t i = 0; i < file->layerCount; ++i)
            if (reread->layers[i].keyCount != file->layers[i].keyCount ||
                reread->layers[i].colorKeyCount != file->layers[i].colorKeyCount)
                __builtin_trap();
    }

    ParticleEffect effect;
    if (effect.ReadImage(bytes.data(), bytes.size()) == kEffectFileOk) {
        for (int32_t i = 0; i < effect.layerCount; ++i) {
            effect.layers[i].random = &FuzzRandom;
            if (effect.layers[i].keyCount > ParticleLayer::kMaxKeys ||
                effect.layers[i].colorKeyCount > ParticleLayer::kMaxColorKeys)
                __builtin_trap();
        }
        effect.Start();
        for (int tick = 0; tick < 4; ++tick)
            effect.Step();
        for (int32_t i = 0; i < effect.layerCount; ++i)
            if (effect.layers[i].liveCount > ParticleLayer::kMaxParticles)
                __builtin_trap();
        effect.Stop();
        effect.Step();
    }

    AnimPattern pattern;
    if (pattern.Read(bytes.data(), uint32_t(bytes.size()))) {
        ParticleLayer layer;
        layer.pattern = &pattern;
        Particle particle = {};
        particle.life = 10;
        for (int tick = 0; tick < 3; ++tick)
            particle.Step(layer);
    }
    return 0;
}
