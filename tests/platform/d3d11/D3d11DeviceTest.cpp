// The device's object model (interfaces, references, state queries) and the descriptions it refuses.
#include "support/D3d11TestKit.h"

namespace {

// One test follows objects a device has made through their interfaces, bindings and lifetimes, and
// the other offers it descriptions that it must turn away. Descriptions start from Tex2D, a
// single-sampled default-usage texture, or from a local helper, and differ in the field under
// test. Many refusals sit beside an accepted neighbour, so the error can be put down to that one
// change. References handed out by QueryInterface and the Get calls are released by hand, or
// passed to an Owned, so that the counts stay balanced.
D3D11_TEXTURE2D_DESC Tex2D(UINT w, UINT h, DXGI_FORMAT format, UINT bind, UINT mips = 1, UINT array = 1)
{
    // The initialiser goes by position: {1, 0} is one sample at quality 0, and the last two zeros
    // are the CPU access and misc flags.
    return {w, h, mips, array, format, {1, 0}, D3D11_USAGE_DEFAULT, bind, 0, 0};
}

} // namespace

TEST(D3d11Device, ObjectsAnswerForTheirInterfacesAndBindings)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();
    EXPECT_EQ(device->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_1);

    Owned<ID3D11Texture2D> texture;
    // Both bindings are needed because the texture gets a shader resource view and a render target
    // view below.
    const D3D11_TEXTURE2D_DESC desc =
        Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, Into(texture)), S_OK);
    void* out = nullptr;
    EXPECT_EQ(texture->QueryInterface(IID_ID3D11Resource, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(texture.get()));
    // The successful query added a reference, which must go back or the device would be kept alive
    // at the end of the test.
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(texture->QueryInterface(IID_ID3D11Texture3D, &out), E_NOINTERFACE);
    // The variable still held the texture from the query before, so a failing query must clear it.
    EXPECT_EQ(out, nullptr);
    // The interface is one the texture supports, so the missing out pointer is what fails.
    EXPECT_EQ(texture->QueryInterface(IID_ID3D11Texture2D, nullptr), E_POINTER);
    D3D11_RESOURCE_DIMENSION dimension;
    texture->GetType(&dimension);
    EXPECT_EQ(dimension, D3D11_RESOURCE_DIMENSION_TEXTURE2D);

    Owned<ID3D11RenderTargetView> rtv;
    Owned<ID3D11ShaderResourceView> srv;
    ASSERT_EQ(device->CreateRenderTargetView(texture.get(), nullptr, Into(rtv)), S_OK);
    ASSERT_EQ(device->CreateShaderResourceView(texture.get(), nullptr, Into(srv)), S_OK);
    ID3D11Resource* viewed = nullptr;
    rtv->GetResource(&viewed);
    EXPECT_EQ(viewed, static_cast<ID3D11Resource*>(texture.get()));
    viewed->Release();

    // What the state stack saves and restores comes back from the Get calls, each with a reference.
    D3D11_RASTERIZER_DESC rd{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, TRUE, FALSE, FALSE};
    Owned<ID3D11RasterizerState> raster;
    ASSERT_EQ(device->CreateRasterizerState(&rd, Into(raster)), S_OK);
    D3D11_SAMPLER_DESC sd{D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_MIRROR,
        D3D11_TEXTURE_ADDRESS_CLAMP, 0, 16, D3D11_COMPARISON_NEVER, {1, 1, 1, 1}, -3.402823466e38f, 3.402823466e38f};
    Owned<ID3D11SamplerState> sampler;
    ASSERT_EQ(device->CreateSamplerState(&sd, Into(sampler)), S_OK);
    // The second entry is null on purpose: a range may leave one of its slots empty.
    ID3D11ShaderResourceView* views[2] = {srv.get(), nullptr};
    ID3D11SamplerState* samplers[1] = {sampler.get()};
    ID3D11RenderTargetView* targets[1] = {rtv.get()};
    // Slots 14 and 15 are set, and the read below covers 13 to 15. The view must therefore come
    // back in the middle, between an unset slot and one set to null.
    context->PSSetShaderResources(14, 2, views);
    context->PSSetSamplers(15, 1, samplers);
    context->RSSetState(raster.get());
    context->OMSetRenderTargets(1, targets, nullptr);
    ID3D11ShaderResourceView* gotViews[3] = {};
    context->PSGetShaderResources(13, 3, gotViews);
    EXPECT_EQ(gotViews[0], nullptr);
    EXPECT_EQ(gotViews[1], srv.get());
    EXPECT_EQ(gotViews[2], nullptr);
    // A null entry carries no reference, so the middle view is the one to release.
    gotViews[1]->Release();
    ID3D11SamplerState* gotSampler = nullptr;
    context->PSGetSamplers(15, 1, &gotSampler);
    EXPECT_EQ(gotSampler, sampler.get());
    gotSampler->Release();
    ID3D11RasterizerState* gotRaster = nullptr;
    context->RSGetState(&gotRaster);
    EXPECT_EQ(gotRaster, raster.get());
    gotRaster->Release();
    ID3D11RenderTargetView* gotTarget = nullptr;
    // Starts as a non-null dummy, so null can only come from the call writing it. The geometry
    // shader pointer below is handled in the same way.
    ID3D11DepthStencilView* gotDepth = reinterpret_cast<ID3D11DepthStencilView*>(1);
    context->OMGetRenderTargets(1, &gotTarget, &gotDepth);
    EXPECT_EQ(gotTarget, rtv.get());
    EXPECT_EQ(gotDepth, nullptr);
    gotTarget->Release();
    ID3D11GeometryShader* gotShader = reinterpret_cast<ID3D11GeometryShader*>(1);
    context->GSGetShader(&gotShader, nullptr, nullptr);
    EXPECT_EQ(gotShader, nullptr);
    // Clearing unbinds slot 14, and it returns the rasterizer to the default state, which the Get
    // call reports as null. The rasterizer pointer still holds the old state at that point, so the
    // null must be written.
    context->ClearState();
    context->PSGetShaderResources(14, 1, gotViews);
    EXPECT_EQ(gotViews[0], nullptr);
    context->RSGetState(&gotRaster);
    EXPECT_EQ(gotRaster, nullptr);

    // A null out pointer validates only: S_FALSE for a good description, E_INVALIDARG for a bad one.
    D3D11_BUFFER_DESC good{64, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    // Constant buffers come in 16-byte steps: 64 is four of them, while 60 is three and 12 bytes
    // over.
    D3D11_BUFFER_DESC bad{60, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    EXPECT_EQ(device->CreateBuffer(&good, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(device->CreateBuffer(&bad, nullptr, nullptr), E_INVALIDARG);

    // Children keep the device: with the application's device and context references gone, a texture
    // still reaches a working device.
    Owned<ID3D11Texture2D> survivor = std::move(texture);
    // Views and states are children as well and would keep the device alive, so they go first and
    // leave the texture as the sole holder.
    rtv.reset();
    srv.reset();
    raster.reset();
    sampler.reset();
    t.context.reset();
    t.device.reset();
    ID3D11Device* again = nullptr;
    // GetDevice adds a reference for the caller, which the owner below takes over.
    survivor->GetDevice(&again);
    ASSERT_NE(again, nullptr);
    Owned<ID3D11Device> revived(again);
    Owned<ID3D11Buffer> buffer;
    // Making a buffer shows that the device still works, which a non-null pointer alone would not.
    EXPECT_EQ(revived->CreateBuffer(&good, nullptr, Into(buffer)), S_OK);
}

TEST(D3d11Device, RefusesDescriptionsItCannotMake)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    ID3D11Device* device = t.device.get();

    struct BufferCase {
        const char* what;
        D3D11_BUFFER_DESC desc;
        // Whether initial contents are passed. The dynamic row has both write access and contents,
        // so its refusal is about the usage itself.
        bool withData;
    } buffers[] = {
        {"empty", {0, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0}, false},
        {"constants not in 16-byte steps", {40, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0}, false},
        {"constants with another binding",
            {64, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_VERTEX_BUFFER, 0, 0, 0}, false},
        {"staging with a binding",
            {64, D3D11_USAGE_STAGING, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_READ, 0, 0}, false},
        {"staging without CPU access", {64, D3D11_USAGE_STAGING, 0, 0, 0, 0}, false},
        {"default with CPU access", {64, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0},
            false},
        {"immutable without data", {64, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0}, false},
        {"dynamic", {64, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0}, true},
        {"structured", {64, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0x40, 16}, false},
    };
    uint8_t bytes[65552] = {};
    D3D11_SUBRESOURCE_DATA data{bytes, 0, 0};
    for (const BufferCase& c : buffers) {
        Owned<ID3D11Buffer> buffer;
        EXPECT_EQ(device->CreateBuffer(&c.desc, c.withData ? &data : nullptr, Into(buffer)), E_INVALIDARG) << c.what;
        // A refused call must leave the owner empty as well as return the error.
        EXPECT_EQ(buffer, nullptr) << c.what;
    }
    // Constants beyond 64 KB are made: stages read them through bound ranges of at most 4096 constants.
    const D3D11_BUFFER_DESC ring = {0x200000, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    Owned<ID3D11Buffer> large;
    EXPECT_EQ(device->CreateBuffer(&ring, nullptr, Into(large)), S_OK);
    EXPECT_NE(large, nullptr);

    // Samples, quality and mip count vary separately, so a row can break one multisampling rule
    // and keep the others.
    auto msaa = [](UINT samples, UINT quality, UINT mips) {
        D3D11_TEXTURE2D_DESC d = Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET, mips);
        d.SampleDesc = {samples, quality};
        return d;
    };
    // The array size is the number of faces. A cube needs six, so five cannot make one.
    auto cube = [](UINT array) {
        D3D11_TEXTURE2D_DESC d = Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, 1, array);
        d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
        return d;
    };
    // Sizes sit just past a limit where there is one. A 16x16 chain has the levels 16, 8, 4, 2 and
    // 1, so a sixth is one too many. The paired format stores two pixels together, so a width of
    // 15 would split a pair.
    struct TextureCase {
        const char* what;
        D3D11_TEXTURE2D_DESC desc;
    } textures[] = {
        {"zero width", Tex2D(0, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE)},
        {"wider than 16384", Tex2D(16385, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE)},
        {"more levels than the chain", Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, 6)},
        {"a quality level above 0", msaa(4, 1, 1)},
        {"a multisampled mip chain", msaa(4, 0, 2)},
        {"more samples than the device has", msaa(64, 0, 1)},
        {"a cube of five faces", cube(5)},
        {"a compressed render target", Tex2D(16, 16, DXGI_FORMAT_BC1_UNORM, D3D11_BIND_RENDER_TARGET)},
        {"depth in a colour format", Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_DEPTH_STENCIL)},
        {"depth and colour at once",
            Tex2D(16, 16, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_RENDER_TARGET)},
        {"an alpha-only render target", Tex2D(16, 16, DXGI_FORMAT_A8_UNORM, D3D11_BIND_RENDER_TARGET)},
        {"an unknown format", Tex2D(16, 16, DXGI_FORMAT_UNKNOWN, D3D11_BIND_SHADER_RESOURCE)},
        {"a stencil view format", Tex2D(16, 16, DXGI_FORMAT_X24_TYPELESS_G8_UINT, D3D11_BIND_SHADER_RESOURCE)},
        {"odd-width pairs", Tex2D(15, 16, DXGI_FORMAT_R8G8_B8G8_UNORM, D3D11_BIND_SHADER_RESOURCE)},
    };
    for (const TextureCase& c : textures) {
        // A new owner for each row, so a texture made by mistake is released before the next row
        // runs.
        Owned<ID3D11Texture2D> texture;
        EXPECT_EQ(device->CreateTexture2D(&c.desc, nullptr, Into(texture)), E_INVALIDARG) << c.what;
    }
    // The sides are multiples of the 4-texel block, so the refusal is about compression in a
    // volume and not about its size.
    D3D11_TEXTURE3D_DESC volume{8, 8, 8, 1, DXGI_FORMAT_BC1_UNORM, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0};
    Owned<ID3D11Texture3D> texture3d;
    EXPECT_EQ(device->CreateTexture3D(&volume, nullptr, Into(texture3d)), E_INVALIDARG) << "compressed volume";

    // Views: within the family, of the binding the resource has, and of a dimension it supports.
    Owned<ID3D11Texture2D> typeless, depth, plain;
    D3D11_TEXTURE2D_DESC td = Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_TYPELESS,
        D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
    ASSERT_EQ(device->CreateTexture2D(&td, nullptr, Into(typeless)), S_OK);
    td = Tex2D(16, 16, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_DEPTH_STENCIL);
    ASSERT_EQ(device->CreateTexture2D(&td, nullptr, Into(depth)), S_OK);
    td = Tex2D(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    ASSERT_EQ(device->CreateTexture2D(&td, nullptr, Into(plain)), S_OK);
    Owned<ID3D11ShaderResourceView> srv;
    Owned<ID3D11RenderTargetView> rtv;
    Owned<ID3D11DepthStencilView> dsv;
    D3D11_SHADER_RESOURCE_VIEW_DESC sv{DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, D3D11_SRV_DIMENSION_TEXTURE2D, {}};
    // Starts at level 0, and a count of -1 takes the remaining levels.
    sv.Texture2D = {0, UINT(-1)};
    // The sRGB format belongs to the same family as the typeless one, so the view may reinterpret
    // the texels.
    EXPECT_EQ(device->CreateShaderResourceView(typeless.get(), &sv, Into(srv)), S_OK);
    // Without a description the view takes the texture's own format, and a typeless one does not
    // say how to read the texels.
    EXPECT_EQ(device->CreateShaderResourceView(typeless.get(), nullptr, Into(srv)), E_INVALIDARG) << "typeless";
    sv.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    EXPECT_EQ(device->CreateShaderResourceView(typeless.get(), &sv, Into(srv)), E_INVALIDARG) << "other family";
    // The description is changed step by step and keeps earlier edits, so a valid format has to
    // return before the level is tested.
    sv.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    // Asks for one level starting at level 1, but the texture has only level 0.
    sv.Texture2D = {1, 1};
    EXPECT_EQ(device->CreateShaderResourceView(typeless.get(), &sv, Into(srv)), E_INVALIDARG) << "missing level";
    sv.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
    // The per-dimension fields share a union, so they are written again whenever the dimension
    // changes.
    sv.TextureCube = {0, 1};
    EXPECT_EQ(device->CreateShaderResourceView(typeless.get(), &sv, Into(srv)), E_INVALIDARG) << "not a cube";
    // Back to a plain 2D view of level 0, so that the format alone decides the depth cases that
    // follow.
    sv.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    sv.Texture2D = {0, 1};
    sv.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    EXPECT_EQ(device->CreateShaderResourceView(depth.get(), &sv, Into(srv)), S_OK) << "depth read as colour";
    sv.Format = DXGI_FORMAT_X24_TYPELESS_G8_UINT;
    EXPECT_EQ(device->CreateShaderResourceView(depth.get(), &sv, Into(srv)), S_OK) << "stencil read as colour";
    // The combined depth format is for depth-stencil views. A shader reads one part at a time,
    // through the two formats accepted above.
    sv.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    EXPECT_EQ(device->CreateShaderResourceView(depth.get(), &sv, Into(srv)), E_INVALIDARG) << "depth format";
    // This texture was created for shader reading alone, so it cannot become a target.
    EXPECT_EQ(device->CreateRenderTargetView(plain.get(), nullptr, Into(rtv)), E_INVALIDARG) << "no binding";
    EXPECT_EQ(device->CreateDepthStencilView(depth.get(), nullptr, Into(dsv)), E_INVALIDARG) << "typeless depth";
    D3D11_DEPTH_STENCIL_VIEW_DESC dv{DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_DSV_DIMENSION_TEXTURE2D, 0, {}};
    EXPECT_EQ(device->CreateDepthStencilView(depth.get(), &dv, Into(dsv)), S_OK);
    // The reverse of the shader views: a format for reading depth as colour cannot be used to
    // write depth.
    dv.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    EXPECT_EQ(device->CreateDepthStencilView(depth.get(), &dv, Into(dsv)), E_INVALIDARG) << "colour depth view";

    // States: what Direct3D checks when the state is created.
    D3D11_BLEND_DESC blend{};
    // Zero is not a valid blend factor or operation, yet with blending off these fields are not
    // looked at.
    blend.RenderTarget[0] = {FALSE, D3D11_BLEND(0), D3D11_BLEND(0), D3D11_BLEND_OP(0), D3D11_BLEND(0),
        D3D11_BLEND(0), D3D11_BLEND_OP(0), 0xF};
    Owned<ID3D11BlendState> blendState;
    EXPECT_EQ(device->CreateBlendState(&blend, Into(blendState)), S_OK) << "factors are not read when off";
    // The same zeros now count, because the switch is the one thing that has changed.
    blend.RenderTarget[0].BlendEnable = TRUE;
    EXPECT_EQ(device->CreateBlendState(&blend, Into(blendState)), E_INVALIDARG) << "unset factors";
    // The fifth value is the source factor for alpha, and a colour factor has no meaning there.
    blend.RenderTarget[0] = {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_BLEND_SRC_COLOR,
        D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0xF};
    EXPECT_EQ(device->CreateBlendState(&blend, Into(blendState)), E_INVALIDARG) << "colour factor for alpha";
    // Replaces that one field with an alpha factor, and the state is accepted, so the rest of the
    // description was in order.
    blend.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_INV_SRC1_ALPHA;
    EXPECT_EQ(device->CreateBlendState(&blend, Into(blendState)), S_OK);
    // Depth testing is on, so the comparison is read, and 0 is not one of its values.
    D3D11_DEPTH_STENCIL_DESC ds{TRUE, D3D11_DEPTH_WRITE_MASK_ALL, D3D11_COMPARISON_FUNC(0), FALSE, 0xFF, 0xFF, {}, {}};
    Owned<ID3D11DepthStencilState> dsState;
    EXPECT_EQ(device->CreateDepthStencilState(&ds, Into(dsState)), E_INVALIDARG) << "no comparison";
    D3D11_RASTERIZER_DESC rs{D3D11_FILL_SOLID, D3D11_CULL_MODE(0), FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
    Owned<ID3D11RasterizerState> rsState;
    EXPECT_EQ(device->CreateRasterizerState(&rs, Into(rsState)), E_INVALIDARG) << "no cull mode";
    // Anisotropy goes up to 16, the value the other test has accepted; 17 is one past it.
    D3D11_SAMPLER_DESC sd{D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_WRAP,
        D3D11_TEXTURE_ADDRESS_WRAP, 0, 17, D3D11_COMPARISON_NEVER, {}, 0, 1};
    Owned<ID3D11SamplerState> sampler;
    EXPECT_EQ(device->CreateSamplerState(&sd, Into(sampler)), E_INVALIDARG) << "anisotropy 17";
    // Back within the limit, so what is left to refuse is a minimum LOD of 2 above the maximum of
    // 1.
    sd.MaxAnisotropy = 4;
    sd.MinLOD = 2;
    EXPECT_EQ(device->CreateSamplerState(&sd, Into(sampler)), E_INVALIDARG) << "empty LOD range";

    // Shader code: malformed, of another stage, not compiling, or not fed by the layout.
    std::vector<uint8_t> vs = Code(ShaderCodeStage::Vertex, kPassVertexGlsl, TestVertexInputs());
    Owned<ID3D11VertexShader> vertexShader;
    Owned<ID3D11PixelShader> pixelShader;
    Owned<ID3D11InputLayout> layout;
    // One byte short, so the code no longer matches its own length.
    EXPECT_EQ(device->CreateVertexShader(vs.data(), vs.size() - 1, nullptr, Into(vertexShader)), E_INVALIDARG);
    // The code is intact but was built for the vertex stage, so the pixel stage must refuse it.
    EXPECT_EQ(device->CreatePixelShader(vs.data(), vs.size(), nullptr, Into(pixelShader)), E_INVALIDARG);
    // The stage is right this time and the GLSL calls a function that does not exist, so the
    // refusal has to come from compiling it.
    std::vector<uint8_t> broken = Code(ShaderCodeStage::Pixel, "#version 450\nvoid main() { undefined(); }\n");
    EXPECT_EQ(device->CreatePixelShader(broken.data(), broken.size(), nullptr, Into(pixelShader)), E_INVALIDARG);
    // A count of 2 hides the third element, which leaves one of the shader's inputs without data.
    EXPECT_EQ(device->CreateInputLayout(kTestVertexLayout, 2, vs.data(), vs.size(), Into(layout)), E_INVALIDARG)
        << "TEXCOORD missing";
    // Works on a copy, so the shared layout stays unchanged for the cases after it.
    D3D11_INPUT_ELEMENT_DESC integers[3] = {kTestVertexLayout[0], kTestVertexLayout[1], kTestVertexLayout[2]};
    integers[1].Format = DXGI_FORMAT_R8G8B8A8_UINT;
    EXPECT_EQ(device->CreateInputLayout(integers, 3, vs.data(), vs.size(), Into(layout)), E_INVALIDARG)
        << "integers for a float input";
    D3D11_INPUT_ELEMENT_DESC highSlot[3] = {kTestVertexLayout[0], kTestVertexLayout[1], kTestVertexLayout[2]};
    highSlot[2].InputSlot = 16;
    EXPECT_EQ(device->CreateInputLayout(highSlot, 3, vs.data(), vs.size(), Into(layout)), E_INVALIDARG)
        << "slot 16";
    // The unmodified layout is accepted with the same shader code, so the three refusals above
    // come from the changes made to it.
    EXPECT_EQ(device->CreateInputLayout(kTestVertexLayout, 3, vs.data(), vs.size(), Into(layout)), S_OK);
}
