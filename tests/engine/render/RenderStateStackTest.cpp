/*
 * Saves a Direct3D context's pixel shader view, sampler and rasterizer state on a state stack,
 * restores them, and checks the reference counts along the way. The counts are taken once with the
 * objects bound and serve as the baseline for everything after. Both ways of pushing, with and
 * without clearing, run on the same context, so the second pass relies on the first having put the
 * bindings back.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderStateStack.h"
#include "support/D3d11TestKit.h"

namespace {

// Reads the count without changing it: Release returns what is left after taking back the AddRef.
// The object must not be null.
ULONG Refs(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

} // namespace

// The movie draw saves and clears the bound state around itself every frame: a stack that kept a
// reference too many would leak every bound view, one that gave up one too many would free a bound one.
TEST(RenderStateStack, SavedObjectsAreHeldWhileSavedAndGivenUpWhenRestoredOrDropped)
{
    GpuTestDevice device;
    ASSERT_TRUE(device.Create());
    ID3D11Device* d = device.device.get();
    ID3D11DeviceContext* context = device.context.get();
    D3D11_TEXTURE2D_DESC desc{4, 4, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE, 0, 0};
    Owned<ID3D11Texture2D> texture;
    ASSERT_EQ(d->CreateTexture2D(&desc, nullptr, Into(texture)), S_OK);
    Owned<ID3D11ShaderResourceView> view;
    ASSERT_EQ(d->CreateShaderResourceView(texture.get(), nullptr, Into(view)), S_OK);
    D3D11_RASTERIZER_DESC rd{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, TRUE, FALSE, FALSE};
    Owned<ID3D11RasterizerState> raster;
    ASSERT_EQ(d->CreateRasterizerState(&rd, Into(raster)), S_OK);
    D3D11_SAMPLER_DESC sd{D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP,
                          D3D11_TEXTURE_ADDRESS_CLAMP, 0, 1, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0, 1000};
    Owned<ID3D11SamplerState> sampler;
    ASSERT_EQ(d->CreateSamplerState(&sd, Into(sampler)), S_OK);

    ID3D11ShaderResourceView* boundView = view.get();
    ID3D11SamplerState* boundSampler = sampler.get();
    context->PSSetShaderResources(2, 1, &boundView);
    context->PSSetSamplers(1, 1, &boundSampler);
    context->RSSetState(raster.get());
    // Measured after binding, so whatever the context itself holds is already part of the
    // baseline.
    const ULONG viewRefs = Refs(view.get());
    const ULONG samplerRefs = Refs(sampler.get());
    const ULONG rasterRefs = Refs(raster.get());

    const struct {
        const char* name;
        bool clear;
    } cases[] = {{"kept bound", false}, {"cleared", true}};
    for (const auto& c : cases) {
        {
            RenderStateStack stack;
            stack.Push(context, 0xF, c.clear);
            // Clearing makes the context let go of its own bindings, so exactly one more than the
            // baseline is expected only when they stay bound.
            if (!c.clear) {
                EXPECT_EQ(Refs(view.get()), viewRefs + 1) << c.name;
                EXPECT_EQ(Refs(sampler.get()), samplerRefs + 1) << c.name;
                EXPECT_EQ(Refs(raster.get()), rasterRefs + 1) << c.name;
            }
            stack.Pop(context);
            EXPECT_EQ(stack.Depth(), 0u);
            EXPECT_EQ(Refs(view.get()), viewRefs) << c.name;
            EXPECT_EQ(Refs(sampler.get()), samplerRefs) << c.name;
            EXPECT_EQ(Refs(raster.get()), rasterRefs) << c.name;
            ID3D11ShaderResourceView* restored = nullptr;
            // The getter adds a reference to what it returns; it is released below, or later
            // counts would be one too high.
            context->PSGetShaderResources(2, 1, &restored);
            EXPECT_EQ(restored, view.get()) << c.name;
            if (restored != nullptr)
                restored->Release();

            // A stack dropped with entries still on it gives their references up.
            stack.Push(context, 0xF, false);
        }
        EXPECT_EQ(Refs(view.get()), viewRefs) << c.name;
        EXPECT_EQ(Refs(sampler.get()), samplerRefs) << c.name;
        EXPECT_EQ(Refs(raster.get()), rasterRefs) << c.name;
    }
    // Unbinds the objects while their owners are still in scope.
    context->ClearState();
}
