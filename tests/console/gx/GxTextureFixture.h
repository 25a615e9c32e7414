#pragma once
// A context over a device whose textures keep their texels in memory, installed as the process-wide
// context, with no screen-target size; and a helper that forges texture data with a chosen content hash.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexObject.h"
#include "support/engine/FakeD3D11Device.h"

class GxTextureFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = new FakeDevice();
        device->formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
        gx = std::make_unique<GxContext>();
        gx->Init(device, device->context);
        GxSetInstances(gx.get(), nullptr);
        GxSetScreenTargetSize(0, 0);
    }
    void TearDown() override
    {
        GxSetInstances(nullptr, nullptr);
        gx.reset();
        device->Release();
        GxSetScreenTargetSize(0, 0);
    }

    FakeDevice* device = nullptr;
    std::unique_ptr<GxContext> gx;
};

// Inverse arithmetic of the hash, to build data whose sampled content hash is a chosen value.
namespace gxforge {

inline uint32_t Inverse(uint32_t a)
{
    uint32_t x = a; // Newton's iteration for the inverse modulo 2^32 of an odd number
    for (int i = 0; i < 5; ++i)
        x *= 2 - a * x;
    return x;
}
inline uint32_t Rotr(uint32_t v, int s) { return (v >> s) | (v << (32 - s)); }
inline uint32_t Rotl(uint32_t v, int s) { return (v << s) | (v >> (32 - s)); }
inline uint32_t UnshiftXor(uint32_t v, int s)
{
    uint32_t x = v;
    for (int i = 0; i < 32 / s + 1; ++i)
        x = v ^ (x >> s);
    return x;
}
inline uint32_t Unfinish(uint32_t h, uint32_t length)
{
    h = UnshiftXor(h, 16);
    h *= Inverse(0xc2b2ae35u);
    h = UnshiftXor(h, 13);
    h *= Inverse(0x85ebca6bu);
    h = UnshiftXor(h, 16);
    return h ^ length;
}
inline uint32_t Mix(uint32_t h, uint32_t k)
{
    k *= 0xcc9e2d51u;
    k = Rotl(k, 15);
    k *= 0x1b873593u;
    h ^= k;
    h = Rotl(h, 13);
    return h * 5 + 0xe6546b64u;
}

// Rewrites the last block of data (at most 64 blocks, no tail) so that its hash with seed becomes target.
inline void Forge(std::vector<uint8_t>& data, uint32_t seed, uint32_t target)
{
    const uint32_t blocks = uint32_t(data.size() / 4);
    uint32_t h = seed;
    for (uint32_t i = 0; i + 1 < blocks; ++i) {
        uint32_t k;
        std::memcpy(&k, &data[i * 4], 4);
        h = Mix(h, k);
    }
    const uint32_t last = Unfinish(target, uint32_t(data.size()));
    uint32_t scrambled = Rotr((last - 0xe6546b64u) * Inverse(5), 13) ^ h;
    uint32_t k = Rotr(scrambled * Inverse(0x1b873593u), 15) * Inverse(0xcc9e2d51u);
    std::memcpy(&data[(blocks - 1) * 4], &k, 4);
}

} // namespace gxforge
