// The null graphics driver: the device over it needs no display and no GL library, validates and makes
// everything as the GL device does, maps real memory, presents to any window and draws nothing.
#include "support/D3d11TestKit.h"

#include "platform/d3d11/GraphicsDriver.h"
#include "support/ScopedEnvironment.h"

#include <SDL.h>

#include <thread>

namespace {

// Highest level first: D3D11CreateDevice takes the first entry it supports, so the 11_1 expected
// in Create depends on this order.
constexpr D3D_FEATURE_LEVEL kLevels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0};

// The driver has to be selected before Create is called, which every test here does. Members are
// destroyed in reverse order, so the context is let go before the device.
struct NullDevice {
    Owned<ID3D11Device> device;
    Owned<ID3D11DeviceContext1> context;

    // Through the system's entry point, as the render device makes it.
    void Create()
    {
        // The creation call hands out raw references. An ASSERT that fails below returns from
        // Create only, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ID3D11Device* d = nullptr;
        ID3D11DeviceContext* c = nullptr;
        D3D_FEATURE_LEVEL level{};
        ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, kLevels, 2, D3D11_SDK_VERSION, &d,
                      &level, &c),
            S_OK);
        // Ownership is taken before the next assertion, so the device is still released if the
        // query for the newer context interface fails.
        device.reset(d);
        EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_1);
        void* c1 = nullptr;
        ASSERT_EQ(c->QueryInterface(IID_ID3D11DeviceContext1, &c1), S_OK);
        // QueryInterface added a reference of its own. Dropping the one from creation leaves the
        // holder with exactly one.
        c->Release();
        context.reset(static_cast<ID3D11DeviceContext1*>(c1));
    }
};

// One level, one slice and no bind flags, since a staging resource cannot be bound to the
// pipeline. Both CPU access flags are set so that one description serves a texture that is written
// and one that is read.
D3D11_TEXTURE2D_DESC StagingDesc(UINT width, UINT height)
{
    return {width, height, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_STAGING, 0,
        D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE, 0};
}

} // namespace

TEST(NullDriver, TheSettingSelectsItAndItNeedsNoDisplayOrGlLibrary)
{
    ScopedEnvironment environment;
    environment.Set(kGraphicsDriverVariable, "null");
    // Neither a video driver nor a GL vendor library could be found.
    environment.Set("SDL_VIDEODRIVER", "no-such-video-driver");
    environment.Set("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/vendor.json");
    environment.Set("LIBGL_DRIVERS_PATH", "/nonexistent");
    // Fatal on purpose: with another driver selected, the creation below would say nothing about
    // the null driver.
    ASSERT_EQ(SelectedGraphicsDriver(), GraphicsDriver::Null);
    NullDevice t;
    ASSERT_NO_FATAL_FAILURE(t.Create());
    D3D11_TEXTURE2D_DESC desc{640, 480, 1, 1, DXGI_FORMAT_B8G8R8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE, 0, 0};
    Owned<ID3D11Texture2D> texture;
    EXPECT_EQ(t.device->CreateTexture2D(&desc, nullptr, Into(texture)), S_OK);
}

// Only the selection is checked, without making a device: a value that names no driver falls back
// to GL instead of failing.
TEST(NullDriver, ASettingThatNamesNoDriverKeepsGl)
{
    ScopedEnvironment environment;
    environment.Set(kGraphicsDriverVariable, "vulkan");
    EXPECT_EQ(SelectedGraphicsDriver(), GraphicsDriver::Gl);
}

TEST(NullDriver, RefusesAndAcceptsDescriptionsAsTheGlDeviceDoes)
{
    SelectGraphicsDriver(GraphicsDriver::Null);
    NullDevice t;
    ASSERT_NO_FATAL_FAILURE(t.Create());
    ID3D11Device* device = t.device.get();

    // The valid description. Each refused variant below changes one field of it, so each refusal
    // has a single cause.
    const D3D11_TEXTURE2D_DESC target{64, 32, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
        D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE, 0, 0};
    D3D11_TEXTURE2D_DESC empty = target;
    empty.Width = 0;
    D3D11_TEXTURE2D_DESC compressedTarget = target;
    // Block-compressed formats cannot be render targets, and the copied bind flags still ask for
    // one.
    compressedTarget.Format = DXGI_FORMAT_BC1_UNORM;
    D3D11_TEXTURE2D_DESC tooManyLevels = target;
    // The sides 64 by 32 halve through 32, 16, 8, 4 and 2 down to 1, which makes 7 levels; 8 is
    // one too many.
    tooManyLevels.MipLevels = 8;
    // With a null output pointer, Direct3D only validates: S_FALSE means the description would
    // have been accepted, and no object is made.
    EXPECT_EQ(device->CreateTexture2D(&target, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(device->CreateTexture2D(&empty, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->CreateTexture2D(&compressedTarget, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->CreateTexture2D(&tooManyLevels, nullptr, nullptr), E_INVALIDARG);

    // A made texture is sized as asked, its full chain counted when no level count is given.
    D3D11_TEXTURE2D_DESC chained = target;
    // A level count of 0 asks for the full chain. Generating mips requires both the render target
    // and the shader resource binding, which the base description has.
    chained.MipLevels = 0;
    chained.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
    Owned<ID3D11Texture2D> texture;
    ASSERT_EQ(device->CreateTexture2D(&chained, nullptr, Into(texture)), S_OK);
    D3D11_TEXTURE2D_DESC made{};
    texture->GetDesc(&made);
    EXPECT_EQ(made.Width, 64u);
    EXPECT_EQ(made.Height, 32u);
    EXPECT_EQ(made.MipLevels, 7u);

    D3D11_RENDER_TARGET_VIEW_DESC pastLastLevel{DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_RTV_DIMENSION_TEXTURE2D, {}};
    // The chain has levels 0 to 6, so 7 is the first slice past its end.
    pastLastLevel.Texture2D.MipSlice = 7;
    // Also 32 bits per texel, but a view can only reinterpret a texture within its own typeless
    // family, so an equal size is not enough.
    D3D11_RENDER_TARGET_VIEW_DESC otherFamily{DXGI_FORMAT_R16G16_FLOAT, D3D11_RTV_DIMENSION_TEXTURE2D, {}};
    EXPECT_EQ(device->CreateRenderTargetView(texture.get(), nullptr, nullptr), S_FALSE);
    EXPECT_EQ(device->CreateRenderTargetView(texture.get(), &pastLastLevel, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->CreateRenderTargetView(texture.get(), &otherFamily, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->CreateDepthStencilView(texture.get(), nullptr, nullptr), E_INVALIDARG)
        << "no depth-stencil binding";

    // Shader code is read and checked; the GLSL itself is not compiled.
    const std::vector<uint8_t> vertex = PassVertexCode();
    // The same pixel code is accepted as a pixel shader and refused as a vertex shader, so the
    // stage recorded in the code is what decides.
    const std::vector<uint8_t> pixel = Code(ShaderCodeStage::Pixel, kColorPixelGlsl);
    EXPECT_EQ(device->CreateVertexShader(vertex.data(), vertex.size(), nullptr, nullptr), S_FALSE);
    EXPECT_EQ(device->CreatePixelShader(pixel.data(), pixel.size(), nullptr, nullptr), S_FALSE);
    EXPECT_EQ(device->CreateVertexShader(pixel.data(), pixel.size(), nullptr, nullptr), E_INVALIDARG)
        << "code of another stage";
    EXPECT_EQ(device->CreateVertexShader(vertex.data(), vertex.size() - 1, nullptr, nullptr), E_INVALIDARG)
        << "truncated code";
    // The layout is checked against the inputs of the vertex code. All three elements satisfy it;
    // passing a count of 2 drops the last one.
    EXPECT_EQ(device->CreateInputLayout(kTestVertexLayout, 3, vertex.data(), vertex.size(), nullptr), S_FALSE);
    EXPECT_EQ(device->CreateInputLayout(kTestVertexLayout, 2, vertex.data(), vertex.size(), nullptr), E_INVALIDARG)
        << "the shader's texture coordinate has no element";

    // An immutable buffer cannot be written after creation, so it needs its contents up front.
    const D3D11_BUFFER_DESC immutableWithoutData{256, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    EXPECT_EQ(device->CreateBuffer(&immutableWithoutData, nullptr, nullptr), E_INVALIDARG);
}

TEST(NullDriver, MapsRealMemoryAndDrawsNothing)
{
    SelectGraphicsDriver(GraphicsDriver::Null);
    NullDevice t;
    ASSERT_NO_FATAL_FAILURE(t.Create());
    ID3D11Device* device = t.device.get();
    ID3D11DeviceContext1* context = t.context.get();

    // Staging memory keeps what is written and copies between staging resources.
    const D3D11_TEXTURE2D_DESC desc = StagingDesc(4, 2);
    Owned<ID3D11Texture2D> source, copy;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, Into(source)), S_OK);
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, Into(copy)), S_OK);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(source.get(), 0, D3D11_MAP_WRITE, 0, &mapped), S_OK);
    // Four texels of 4 bytes, with no padding at the end of the row.
    EXPECT_EQ(mapped.RowPitch, 16u);
    // Two rows of 16 bytes give 32 bytes, holding the values 1 to 32. None is zero, so a copy that
    // left cleared memory behind would fail at every byte.
    for (UINT i = 0; i < mapped.DepthPitch; ++i)
        static_cast<uint8_t*>(mapped.pData)[i] = uint8_t(i + 1);
    // The source must be unmapped before the copy, because Direct3D does not copy from a mapped
    // resource.
    context->Unmap(source.get(), 0);
    context->CopyResource(copy.get(), source.get());
    ASSERT_EQ(context->Map(copy.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    for (UINT i = 0; i < 32; ++i)
        EXPECT_EQ(static_cast<const uint8_t*>(mapped.pData)[i], uint8_t(i + 1)) << i;
    context->Unmap(copy.get(), 0);

    // A cleared target with a quad drawn over it reads back as nothing drawn.
    Target target = MakeTarget(device, 8, 8);
    DrawSetUp draw;
    ASSERT_NO_FATAL_FAILURE(draw.Create(device, PassVertexCode(), Code(ShaderCodeStage::Pixel, kColorPixelGlsl)));
    const FLOAT red[4] = {1, 0, 0, 1};
    context->ClearRenderTargetView(target.view.get(), red);
    draw.Bind(context, target.view.get(), nullptr, 8, 8);
    TestVertex quad[6];
    // The quad spans clip space from -1 to 1 and so would cover the whole target.
    WriteTestQuad(quad, -1, 1, 1, -1, 0.5f, 0x00FF00FF);
    draw.Draw(context, quad, 6);
    const std::vector<uint8_t> pixels = ReadBack(device, context, target.texture.get());
    ASSERT_EQ(pixels.size(), 8u * 8u * 4u);
    // Both the clear colour and the quad's colour are non-zero, so a zero in two opposite corners
    // shows that neither operation reached the texture.
    EXPECT_EQ(PixelAt(pixels, 8, 0, 0), 0u);
    EXPECT_EQ(PixelAt(pixels, 8, 7, 7), 0u);
}

TEST(NullDriver, OtherThreadsCreateWhileTheRenderThreadHoldsTheDevice)
{
    SelectGraphicsDriver(GraphicsDriver::Null);
    NullDevice t;
    ASSERT_NO_FATAL_FAILURE(t.Create());
    // Starts as a failure, so the check after the join passes only if the thread stored a success.
    HRESULT made = E_FAIL;
    Owned<ID3D11Texture2D> texture;
    std::thread loader([&] {
        const D3D11_TEXTURE2D_DESC desc{128, 128, 1, 1, DXGI_FORMAT_BC3_UNORM, {1, 0}, D3D11_USAGE_IMMUTABLE,
            D3D11_BIND_SHADER_RESOURCE, 0, 0};
        // BC3 stores 4 by 4 texels in 16 bytes: 32 by 32 blocks make 16384 bytes.
        std::vector<uint8_t> blocks(128 / 4 * 128 / 4 * 16, 0x5A);
        // The pitch is that of a row of blocks, not of texels: 32 blocks of 16 bytes are 512
        // bytes.
        const D3D11_SUBRESOURCE_DATA data{blocks.data(), 128 / 4 * 16, 0};
        made = t.device->CreateTexture2D(&desc, &data, Into(texture));
    });
    // The join is what makes the result and the texture, both written by the loader, readable on
    // this thread.
    loader.join();
    EXPECT_EQ(made, S_OK);
    Owned<ID3D11ShaderResourceView> view;
    EXPECT_EQ(t.device->CreateShaderResourceView(texture.get(), nullptr, Into(view)), S_OK);
}

TEST(NullDriver, TheSwapChainPresentsToAWindowWithoutGl)
{
    SelectGraphicsDriver(GraphicsDriver::Null);
    ScopedEnvironment environment;
    // SDL reads this variable when its video subsystem starts, so it has to be set before
    // SDL_InitSubSystem.
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    NullDevice t;
    ASSERT_NO_FATAL_FAILURE(t.Create());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("null", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);

    void* raw = nullptr;
    // The factory is reached from the device through its adapter, so it is the one the device
    // belongs to. Each reference returned through the reused raw pointer is given to a holder
    // before the next call overwrites it.
    ASSERT_EQ(t.device->QueryInterface(IID_IDXGIDevice, &raw), S_OK);
    Owned<IDXGIDevice> dxgi(static_cast<IDXGIDevice*>(raw));
    IDXGIAdapter* adapter = nullptr;
    ASSERT_EQ(dxgi->GetAdapter(&adapter), S_OK);
    Owned<IDXGIAdapter> adapterHolder(adapter);
    ASSERT_EQ(adapter->GetParent(IID_IDXGIFactory, &raw), S_OK);
    Owned<IDXGIFactory> factory(static_cast<IDXGIFactory*>(raw));

    DXGI_SWAP_CHAIN_DESC desc{};
    // Zero width and height ask DXGI to take the size of the output window, which the back
    // buffer's 320 by 240 confirms.
    desc.BufferDesc = {0, 0, {60, 1}, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
        DXGI_MODE_SCALING_UNSPECIFIED};
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_SHADER_INPUT | DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    // The window handle carries the SDL_Window pointer itself, not a native handle.
    desc.OutputWindow = reinterpret_cast<HWND>(window);
    desc.Windowed = TRUE;
    IDXGISwapChain* chain = nullptr;
    ASSERT_EQ(factory->CreateSwapChain(t.device.get(), &desc, &chain), S_OK);
    Owned<IDXGISwapChain> chainHolder(chain);
    ASSERT_EQ(chain->GetBuffer(0, IID_ID3D11Texture2D, &raw), S_OK);
    Owned<ID3D11Texture2D> back(static_cast<ID3D11Texture2D*>(raw));
    D3D11_TEXTURE2D_DESC backDesc{};
    back->GetDesc(&backDesc);
    EXPECT_EQ(backDesc.Width, 320u) << "the window's size";
    EXPECT_EQ(backDesc.Height, 240u);
    EXPECT_EQ(chain->Present(1, 0), S_OK);
    // DXGI accepts sync intervals from 0 to 4, so 5 is refused.
    EXPECT_EQ(chain->Present(5, 0), DXGI_ERROR_INVALID_CALL);

    // The chain goes before the window it presents to.
    chainHolder.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
