// The DXGI face of the device: adapter, output mode lists, factory and the swap chain of an SDL window.
#include "support/D3d11TestKit.h"

#include "platform/d3d11/DxgiObjects.h"

#include <SDL.h>

#include <iterator>
#include <thread>

namespace {

Owned<IDXGIAdapter> AdapterOf(ID3D11Device* device)
{
    void* raw = nullptr;
    EXPECT_EQ(device->QueryInterface(IID_IDXGIDevice, &raw), S_OK);
    Owned<IDXGIDevice> dxgi(static_cast<IDXGIDevice*>(raw));
    IDXGIAdapter* adapter = nullptr;
    if (dxgi) {
        EXPECT_EQ(dxgi->GetAdapter(&adapter), S_OK);
    }
    return Owned<IDXGIAdapter>(adapter);
}

Owned<IDXGIFactory> FactoryOf(IDXGIAdapter* adapter)
{
    void* raw = nullptr;
    EXPECT_EQ(adapter->GetParent(IID_IDXGIFactory, &raw), S_OK);
    return Owned<IDXGIFactory>(static_cast<IDXGIFactory*>(raw));
}

bool MonitorWithSmallAndDoubledModes(UINT output, std::vector<DxgiDisplayMode>& modes)
{
    if (output != 0)
        return false;
    modes = {{1920, 1080, 60}, {320, 240, 60}, {800, 600, 59}, {640, 400, 70}, {640, 480, 60}, {800, 600, 60},
        {1024, 768, 0}, {1920, 1080, 60}, {600, 800, 60}};
    return true;
}

struct DisplayQuery {
    explicit DisplayQuery(DxgiDisplayQuery query) { SetDxgiDisplayQuery(query); }
    ~DisplayQuery() { SetDxgiDisplayQuery(nullptr); }
};

// An SDL window made for GL on the offscreen driver, destroyed with the test.
struct TestWindow {
    SDL_Window* window = nullptr;
    TestWindow(int width, int height)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("swap chain", 0, 0, width, height, SDL_WINDOW_OPENGL);
    }
    ~TestWindow()
    {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    HWND Handle() const { return reinterpret_cast<HWND>(window); }
};

// The description the render device fills for its window.
DXGI_SWAP_CHAIN_DESC WindowDesc(HWND window, UINT width, UINT height, BOOL windowed)
{
    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc = {width, height, {60, 1}, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
        DXGI_MODE_SCALING_UNSPECIFIED};
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_SHADER_INPUT | DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window;
    desc.Windowed = windowed;
    desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
}

Owned<ID3D11Texture2D> BackBuffer(IDXGISwapChain* chain)
{
    void* raw = nullptr;
    EXPECT_EQ(chain->GetBuffer(0, IID_ID3D11Texture2D, &raw), S_OK);
    return Owned<ID3D11Texture2D>(static_cast<ID3D11Texture2D*>(raw));
}

// The RGBA bytes of window pixel (x, y counted from the top) of the framebuffer just presented.
// In the program's order (the window exists before the render thread makes the device): a window, a
// device and a windowed swap chain of bufferWidth x bufferHeight buffers over it.
struct PresentingWindow {
    PresentingWindow(int width, int height, UINT bufferWidth, UINT bufferHeight)
        : window((SelectHeadlessGl(), width), height)
    {
        if (window.window == nullptr || !t.Create())
            return;
        factory = FactoryOf(AdapterOf(t.device.get()).get());
        DXGI_SWAP_CHAIN_DESC desc = WindowDesc(window.Handle(), bufferWidth, bufferHeight, TRUE);
        IDXGISwapChain* raw = nullptr;
        EXPECT_EQ(factory->CreateSwapChain(t.device.get(), &desc, &raw), S_OK);
        chain.reset(raw);
    }

    TestWindow window;
    GpuTestDevice t;
    Owned<IDXGIFactory> factory;
    Owned<IDXGISwapChain> chain;
};

uint32_t WindowPixel(SDL_Window* window, int x, int y)
{
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    uint8_t p[4] = {};
    constexpr unsigned kRgba = 0x1908, kUnsignedByte = 0x1401;
    read(x, height - 1 - y, 1, 1, kRgba, kUnsignedByte, p);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

TEST(DxgiOutput, ModeListHoldsDesktopSizesOnceEach)
{
    DisplayQuery monitor(MonitorWithSmallAndDoubledModes);
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    Owned<IDXGIAdapter> adapter = AdapterOf(t.device.get());
    ASSERT_TRUE(adapter);
    IDXGIOutput* raw = nullptr;
    ASSERT_EQ(adapter->EnumOutputs(0, &raw), S_OK);
    Owned<IDXGIOutput> output(raw);
    EXPECT_EQ(adapter->EnumOutputs(1, &raw), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(raw, nullptr);

    UINT count = 0;
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, nullptr), S_OK);
    std::vector<DXGI_MODE_DESC> modes(count);
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, modes.data()), S_OK);
    // Sorted by size then refresh; below 640 x 480 in either direction never listed; an unknown refresh
    // rate taken as 60 Hz.
    struct Expected {
        UINT width, height, hz;
    };
    const Expected expected[] = {{640, 480, 60}, {800, 600, 59}, {800, 600, 60}, {1024, 768, 60}, {1920, 1080, 60}};
    ASSERT_EQ(count, std::size(expected));
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(modes[i].Width, expected[i].width) << i;
        EXPECT_EQ(modes[i].Height, expected[i].height) << i;
        EXPECT_EQ(modes[i].RefreshRate.Numerator, expected[i].hz) << i;
        EXPECT_EQ(modes[i].RefreshRate.Denominator, 1u) << i;
        EXPECT_EQ(modes[i].Format, DXGI_FORMAT_R8G8B8A8_UNORM) << i;
    }
    count = 2;
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, modes.data()), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R32G32B32A32_FLOAT, 0, &count, nullptr), S_OK);
    EXPECT_EQ(count, 0u) << "no display scans out that format";
}

TEST(DxgiOutput, SdlDisplaysGiveOutputZeroWithDesktopModes)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    Owned<IDXGIAdapter> adapter = AdapterOf(t.device.get());
    ASSERT_TRUE(adapter);
    IDXGIOutput* raw = nullptr;
    ASSERT_EQ(adapter->EnumOutputs(0, &raw), S_OK);
    Owned<IDXGIOutput> output(raw);
    UINT count = 0;
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, nullptr), S_OK);
    std::vector<DXGI_MODE_DESC> modes(count);
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, modes.data()), S_OK);
    for (const DXGI_MODE_DESC& mode : modes) {
        EXPECT_GE(mode.Width, 640u);
        EXPECT_GE(mode.Height, 480u);
    }
}

TEST(DxgiSwapChain, PresentShowsTheBackBufferUprightInTheWindow)
{
    PresentingWindow presenting(32, 16, 32, 16);
    ASSERT_TRUE(presenting.chain) << SDL_GetError();
    TestWindow& window = presenting.window;
    GpuTestDevice& t = presenting.t;
    Owned<IDXGISwapChain>& chain = presenting.chain;
    EXPECT_EQ(presenting.factory->MakeWindowAssociation(window.Handle(), DXGI_MWA_NO_ALT_ENTER), S_OK);

    // Top half red, bottom half blue, and a green left column in the top half; B8G8R8A8 bytes.
    Owned<ID3D11Texture2D> back = BackBuffer(chain.get());
    ASSERT_TRUE(back);
    std::vector<uint8_t> bgra(32 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &bgra[size_t(y * 32 + x) * 4];
            const bool top = y < 8;
            p[0] = top ? 0 : 255;
            p[1] = top && x < 4 ? 255 : 0;
            p[2] = top && x >= 4 ? 255 : 0;
            p[3] = 255;
        }
    }
    t.context->UpdateSubresource(back.get(), 0, nullptr, bgra.data(), 32 * 4, 0);
    ASSERT_EQ(chain->Present(1, 0), S_OK);
    EXPECT_EQ(WindowPixel(window.window, 10, 2), 0xFF0000FFu);
    EXPECT_EQ(WindowPixel(window.window, 1, 2), 0x00FF00FFu);
    EXPECT_EQ(WindowPixel(window.window, 10, 13), 0x0000FFFFu);
    EXPECT_EQ(WindowPixel(window.window, 1, 13), 0x0000FFFFu);

    // The device's drawing is unchanged by presenting: a later clear of an own target still reads back.
    Target target = MakeTarget(t.device.get(), 4, 4);
    const FLOAT green[4] = {0, 1, 0, 1};
    t.context->ClearRenderTargetView(target.view.get(), green);
    EXPECT_EQ(PixelAt(ReadBack(t.device.get(), t.context.get(), target.texture.get()), 4, 1, 1), 0x00FF00FFu);

    EXPECT_EQ(chain->Present(5, 0), DXGI_ERROR_INVALID_CALL);
    HRESULT elsewhere = S_OK;
    std::thread([&] { elsewhere = chain->Present(1, 0); }).join();
    EXPECT_EQ(elsewhere, DXGI_ERROR_INVALID_CALL) << "only the immediate context's thread presents";
}

// Buffers of another size than the window's (kept from an earlier size, or given explicitly) are stretched
// with filtering: a two-texel buffer, black then white, becomes a ramp across the window.
TEST(DxgiSwapChain, PresentStretchesASmallerBufferWithFiltering)
{
    PresentingWindow presenting(32, 16, 2, 1);
    ASSERT_TRUE(presenting.chain) << SDL_GetError();
    TestWindow& window = presenting.window;
    Owned<IDXGISwapChain>& chain = presenting.chain;
    Owned<ID3D11Texture2D> back = BackBuffer(chain.get());
    ASSERT_TRUE(back);
    const uint8_t bgra[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    presenting.t.context->UpdateSubresource(back.get(), 0, nullptr, bgra, 8, 0);
    ASSERT_EQ(chain->Present(1, 0), S_OK);

    // Window column x samples the buffer at u = (x + 0.5) / 16 texels: column 15 lies 47% of the way from
    // the black texel's centre to the white one's.
    EXPECT_EQ(WindowPixel(window.window, 0, 8), 0x000000FFu);
    EXPECT_EQ(WindowPixel(window.window, 31, 8), 0xFFFFFFFFu);
    const uint32_t middle = WindowPixel(window.window, 15, 8) >> 24;
    EXPECT_NEAR(int(middle), 120, 4) << "a filtered stretch, not the nearer texel";
    EXPECT_LT(WindowPixel(window.window, 12, 8) >> 24, middle);
    EXPECT_GT(WindowPixel(window.window, 18, 8) >> 24, middle);
}

TEST(DxgiSwapChain, ResizeAndFullScreenFollowTheWindow)
{
    GpuTestDevice t;
    ASSERT_TRUE(t.Create());
    TestWindow window(64, 48);
    ASSERT_NE(window.window, nullptr) << SDL_GetError();
    Owned<IDXGIAdapter> adapter = AdapterOf(t.device.get());
    Owned<IDXGIFactory> factory = FactoryOf(adapter.get());

    // Created full-screen at the window's size.
    DXGI_SWAP_CHAIN_DESC desc = WindowDesc(window.Handle(), 64, 48, FALSE);
    IDXGISwapChain* raw = nullptr;
    ASSERT_EQ(factory->CreateSwapChain(t.device.get(), &desc, &raw), S_OK);
    Owned<IDXGISwapChain> chain(raw);
    BOOL fullscreen = FALSE;
    EXPECT_EQ(chain->GetFullscreenState(&fullscreen, nullptr), S_OK);
    EXPECT_EQ(fullscreen, TRUE);
    EXPECT_TRUE(SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN);
    D3D11_TEXTURE2D_DESC td{};
    BackBuffer(chain.get())->GetDesc(&td);
    EXPECT_EQ(td.Width, 64u);
    EXPECT_EQ(td.Height, 48u);
    EXPECT_EQ(td.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
    EXPECT_EQ(td.BindFlags, UINT(D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE));

    EXPECT_EQ(chain->SetFullscreenState(FALSE, nullptr), S_OK);
    EXPECT_FALSE(SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN);

    // An explicit size is taken as given; zero takes the window's client area.
    struct Case {
        UINT width, height, expectWidth, expectHeight;
    };
    SDL_SetWindowSize(window.window, 40, 30);
    int clientWidth = 0, clientHeight = 0;
    SDL_GL_GetDrawableSize(window.window, &clientWidth, &clientHeight);
    const Case cases[] = {{300, 200, 300, 200}, {0, 0, UINT(clientWidth), UINT(clientHeight)}};
    for (const Case& c : cases) {
        Owned<ID3D11Texture2D> old = BackBuffer(chain.get());
        ASSERT_EQ(chain->ResizeBuffers(0, c.width, c.height, DXGI_FORMAT_UNKNOWN, 0), S_OK) << c.width;
        BackBuffer(chain.get())->GetDesc(&td);
        EXPECT_EQ(td.Width, c.expectWidth);
        EXPECT_EQ(td.Height, c.expectHeight);
        EXPECT_NE(BackBuffer(chain.get()).get(), old.get()) << "a held old buffer stays valid beside the new one";
        EXPECT_EQ(chain->Present(1, 0), S_OK) << "interval 1 returns on the offscreen driver";
    }
    EXPECT_EQ(chain->ResizeBuffers(0, 0, 0, DXGI_FORMAT_R32_FLOAT, 0), DXGI_ERROR_INVALID_CALL);

    // Swap chains need a window made for GL.
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 8, 8, 0);
    ASSERT_NE(plain, nullptr);
    DXGI_SWAP_CHAIN_DESC plainDesc = WindowDesc(reinterpret_cast<HWND>(plain), 8, 8, TRUE);
    EXPECT_EQ(factory->CreateSwapChain(t.device.get(), &plainDesc, &raw), DXGI_ERROR_INVALID_CALL);
    SDL_DestroyWindow(plain);
}
