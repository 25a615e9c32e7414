// Console textures: decoding speed per texel format (items are texels, so the rate reads as pixels per
// second; the mipmap chain of the colour formats is included), and the cost of a texture-cache hit, the
// path every bound texture takes after its first use.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxTextureDecode.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

void DecodeFormat(benchmark::State& state)
{
    const auto format = uint32_t(state.range(0));
    const uint32_t side = 256;
    std::vector<uint8_t> data(GxTextureBaseSize(side, side, format));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 37 + (i >> 7));
    for (auto _ : state) {
        GxDecodedTexture out;
        DXGI_FORMAT d3d;
        benchmark::DoNotOptimize(GxDecodeTexture(data.data(), uint32_t(data.size()), side, side, format, out, &d3d));
        benchmark::DoNotOptimize(out.buffer.get());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    state.SetLabel("256x256");
}
BENCHMARK(DecodeFormat)
    ->ArgName("format")
    ->Arg(kGxTexI4)
    ->Arg(kGxTexI8)
    ->Arg(kGxTexIA4)
    ->Arg(kGxTexIA8)
    ->Arg(kGxTexRGB565)
    ->Arg(kGxTexRGB5A3)
    ->Arg(kGxTexRGBA8)
    ->Arg(kGxTexCMPR);

// A cache holding textures in 64 registered blocks, looked up at one of them.
void TextureCacheHit(benchmark::State& state)
{
    auto* device = new FakeDevice();
    device->formatSupport = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    auto gx = std::make_unique<GxContext>();
    gx->Init(device, device->context);
    GxSetInstances(gx.get(), nullptr);
    auto cache = std::make_unique<GXCache>(nullptr, nullptr, String());
    GxSetTextureCache(cache.get());
    std::vector<std::vector<uint8_t>> blocks(64, std::vector<uint8_t>(4096, 0x33));
    for (auto& block : blocks) {
        GxRegisterTextureMemory(block.data(), uint32_t(block.size()));
        for (uint32_t offset = 0; offset < block.size(); offset += 512)
            GxTextureCache::Lookup(block.data() + offset, 16, 16, kGxTexRGB5A3, 0, 0, false, false);
    }
    const uint8_t* image = blocks[37].data() + 1024;
    for (auto _ : state)
        benchmark::DoNotOptimize(GxTextureCache::Lookup(image, 16, 16, kGxTexRGB5A3, 1, 1, false, false));
    GxSetTextureCache(nullptr);
    cache.reset();
    GxSetInstances(nullptr, nullptr);
    gx.reset();
    device->Release();
}
BENCHMARK(TextureCacheHit);

} // namespace
