#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "engine/app/RenderLoop.h"
#include "engine/render/CallCommand.h"
#include "engine/render/D3D11RenderDevice.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

// What the device-creation stand-in offers and what it was asked.
struct FakeRuntime {
    FakeDevice* device = new FakeDevice();
    bool knows11_1 = true;
    D3D_FEATURE_LEVEL best = D3D_FEATURE_LEVEL_11_1;
    HRESULT refuse = S_OK;
    std::vector<std::vector<D3D_FEATURE_LEVEL>> requests;
    std::vector<std::string> arguments;

    ~FakeRuntime() { device->Release(); }
};

FakeRuntime* runtime = nullptr;

HRESULT FakeCreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE type, void* software, UINT flags,
                         const D3D_FEATURE_LEVEL* levels, UINT count, UINT sdk, ID3D11Device** device,
                         D3D_FEATURE_LEVEL* level, ID3D11DeviceContext** context)
{
    runtime->requests.emplace_back(levels, levels + count);
    runtime->arguments.push_back(std::to_string(adapter == nullptr) + " " + std::to_string(type) + " "
                                 + std::to_string(software == nullptr) + " " + std::to_string(flags) + " "
                                 + std::to_string(sdk));
    if (runtime->refuse != S_OK)
        return runtime->refuse;
    for (UINT i = 0; i < count; ++i)
        if (levels[i] == D3D_FEATURE_LEVEL_11_1 && !runtime->knows11_1)
            return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) {
        if (levels[i] <= runtime->best) {
            runtime->device->AddRef();
            runtime->device->context->AddRef();
            *device = runtime->device;
            *context = runtime->device->context;
            *level = levels[i];
            return S_OK;
        }
    }
    return DXGI_ERROR_UNSUPPORTED;
}

bool FakeClientSize(HWND, int32_t* width, int32_t* height)
{
    *width = 1280;
    *height = 720;
    return true;
}

HWND const kWindow = reinterpret_cast<HWND>(0x1234);

struct DeviceFixture {
    DeviceFixture() { runtime = &fake; }
    ~DeviceFixture()
    {
        device.Reset();
        runtime = nullptr;
    }
    RenderDevice* Make()
    {
        device = new D3D11RenderDevice(kWindow, FakeCreateDevice, FakeClientSize);
        return device.Get();
    }
    D3D11RenderDevice* Device() { return static_cast<D3D11RenderDevice*>(device.Get()); }
    RecordingContext& Context() { return *fake.device->context; }
    FakeFactory& Factory() { return *fake.device->adapter->factory; }

    FakeRuntime fake;
    RefPtr<RenderDevice> device;
};

IUnknown* MakeLoader(ID3D11Device*)
{
    return static_cast<IUnknown*>(static_cast<ID3D10Multithread*>(new FakeMultithread()));
}

} // namespace

TEST(D3D11RenderDevice, TakesTheBestLevelAndAsksAgainFromElevenWhenTheRuntimeLacksElevenOne)
{
    const std::vector<D3D_FEATURE_LEVEL> all = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                                D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,
                                                D3D_FEATURE_LEVEL_9_1};
    const std::vector<D3D_FEATURE_LEVEL> fromEleven(all.begin() + 1, all.end());
    struct Case {
        bool knows11_1;
        D3D_FEATURE_LEVEL best;
        std::vector<std::vector<D3D_FEATURE_LEVEL>> requests;
        D3D_FEATURE_LEVEL obtained;
    } cases[] = {
        {true, D3D_FEATURE_LEVEL_11_1, {all}, D3D_FEATURE_LEVEL_11_1},
        {false, D3D_FEATURE_LEVEL_11_0, {all, fromEleven}, D3D_FEATURE_LEVEL_11_0},
        {false, D3D_FEATURE_LEVEL_10_0, {all, fromEleven}, D3D_FEATURE_LEVEL_10_0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obtained);
        DeviceFixture f;
        f.fake.knows11_1 = c.knows11_1;
        f.fake.best = c.best;
        f.Make();
        EXPECT_EQ(f.Device()->FeatureLevel(), D3D_FEATURE_LEVEL_11_0) << "the preset before the start";
        ASSERT_TRUE(f.Device()->Init());
        EXPECT_EQ(f.fake.requests, c.requests);
        for (const std::string& arguments : f.fake.arguments)
            EXPECT_EQ(arguments, "1 1 1 0 7") << "default adapter, hardware, no module, no flags, version 7";
        EXPECT_EQ(f.Device()->FeatureLevel(), c.obtained);
        EXPECT_EQ(f.Device()->Context1(), static_cast<ID3D11DeviceContext1*>(f.fake.device->context));
        EXPECT_TRUE(f.fake.device->multithread->protectedFlag);
        EXPECT_EQ(f.Device()->StartError(), nullptr);
    }
}

TEST(D3D11RenderDevice, StartMakesAndBindsAWindowedSwapChainAtTheClientSize)
{
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen);
        DeviceFixture f;
        f.Make();
        f.Device()->SetFullScreen(fullScreen);
        ASSERT_TRUE(f.Device()->Init());

        ASSERT_EQ(f.Factory().descs.size(), 1u);
        const DXGI_SWAP_CHAIN_DESC& desc = f.Factory().descs[0];
        EXPECT_EQ(desc.BufferDesc.Width, 1280u);
        EXPECT_EQ(desc.BufferDesc.Height, 720u);
        EXPECT_EQ(desc.BufferDesc.RefreshRate.Numerator, 60u);
        EXPECT_EQ(desc.BufferDesc.RefreshRate.Denominator, 1u);
        EXPECT_EQ(desc.BufferDesc.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
        EXPECT_EQ(desc.SampleDesc.Count, 1u);
        EXPECT_EQ(desc.BufferUsage, 0x30u);
        EXPECT_EQ(desc.BufferCount, 1u);
        EXPECT_EQ(desc.OutputWindow, kWindow);
        EXPECT_EQ(desc.Windowed, fullScreen ? FALSE : TRUE);
        EXPECT_EQ(desc.SwapEffect, DXGI_SWAP_EFFECT_DISCARD);
        EXPECT_EQ(desc.Flags, 2u);
        EXPECT_EQ(f.Factory().associationFlags, uint32_t(DXGI_MWA_NO_ALT_ENTER));

        SwapChainTarget* target = f.Device()->MainTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(f.Device()->BackBuffer(), target);
        EXPECT_EQ(f.Device()->CurrentTarget(), target);
        EXPECT_TRUE(target->CountsFrames());
        EXPECT_NE(target->GetTexture(), nullptr);
        EXPECT_EQ(f.Context().boundColor, target->ColorView());
        EXPECT_EQ(target->DepthView(), nullptr) << "the main target is made without a depth buffer";
        EXPECT_EQ(f.Context().calls.back(), "viewport 1280x720");
    }
}

TEST(D3D11RenderDevice, TheTextureLoaderIsAttachedAtTheStartAndDetachedAtTheEnd)
{
    DeviceFixture f;
    f.Make();
    D3D11RenderDevice::SetTextureLoaderMaker(MakeLoader);
    ASSERT_TRUE(f.Device()->Init());
    D3D11RenderDevice::SetTextureLoaderMaker(nullptr);
    ASSERT_EQ(f.fake.device->privateInterfaces.size(), 1u);
    EXPECT_TRUE(f.fake.device->privateInterfaces[0].first == D3D11RenderDevice::kTextureLoaderGuid);
    EXPECT_NE(f.fake.device->privateInterfaces[0].second, nullptr);

    f.Device()->Shutdown();
    ASSERT_EQ(f.fake.device->privateInterfaces.size(), 2u);
    EXPECT_EQ(f.fake.device->privateInterfaces[1].second, nullptr);
    EXPECT_EQ(f.Device()->Device(), nullptr);
    EXPECT_EQ(f.Device()->BackBuffer(), nullptr);
    EXPECT_EQ(f.Context().calls[f.Context().calls.size() - 2], "clear state");
    EXPECT_EQ(f.Context().calls.back(), "flush");
    EXPECT_EQ(f.fake.device->refs.load(), 1u) << "only the test's own reference is left";
}

TEST(D3D11RenderDevice, AFailedStartReportsWhyAndKeepsNoInterfaces)
{
    struct Case {
        const char* name;
        HRESULT refuseDevice;
        bool offers11_1;
        HRESULT refuseSwapChain;
        const char* error;
    } cases[] = {
        {"no device", E_FAIL, true, S_OK, "The graphics device could not be created (error 0x80004005)."},
        {"no 11.1 context", S_OK, false, S_OK, "The graphics device offers no Direct3D 11.1 context"},
        {"no swap chain", S_OK, true, DXGI_ERROR_INVALID_CALL,
         "The swap chain for the game window could not be created (error 0x887A0001)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceFixture f;
        f.fake.refuse = c.refuseDevice;
        f.fake.device->context->offers11_1 = c.offers11_1;
        f.Factory().refuse = c.refuseSwapChain;
        f.Make();
        int alive = fakeObjectsAlive.load();

        f.device->BeginRenderThread();
        ASSERT_NE(f.device->StartError(), nullptr);
        EXPECT_EQ(std::string(f.device->StartError()).rfind(c.error, 0), 0u) << f.device->StartError();
        EXPECT_EQ(f.Device()->Device(), nullptr);
        EXPECT_EQ(f.Device()->Context(), nullptr);
        EXPECT_EQ(f.Device()->Context1(), nullptr);
        EXPECT_EQ(f.device->BackBuffer(), nullptr);
        EXPECT_EQ(fakeObjectsAlive.load(), alive) << "whatever was made is gone";
        EXPECT_EQ(f.fake.device->refs.load(), 1u);

        // The render thread goes on: the commands that reach the device find nothing to call.
        RefPtr<RenderLoop> loop = new RenderLoop(f.device.Get(), 1 << 16, RenderLoop::kJobRingBytes);
        ResizeMainTargetCommand resize(BackBufferSize{800, 600, 0});
        EXPECT_EQ(resize.Execute(), 16u);
        loop->PresentFrame();
        f.device->EndRenderThread();
    }
}

TEST(D3D11RenderDevice, DisplayModesKeepOneEntryPerSizeNearestSixtyHertzSortedFromSixForty)
{
    auto mode = [](UINT w, UINT h, UINT numerator, UINT denominator = 1) {
        return DXGI_MODE_DESC{w, h, {numerator, denominator}, DXGI_FORMAT_R8G8B8A8_UNORM,
                              DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED, DXGI_MODE_SCALING_UNSPECIFIED};
    };
    struct Case {
        const char* name;
        std::vector<DXGI_MODE_DESC> modes;
        std::vector<std::vector<uint32_t>> expected; // width, height, refresh
    } cases[] = {
        {"59 and 60 Hz give one entry at 60", {mode(1920, 1080, 59), mode(1920, 1080, 60)}, {{1920, 1080, 60}}},
        {"60 found first is kept", {mode(1920, 1080, 60), mode(1920, 1080, 59)}, {{1920, 1080, 60}}},
        {"an equal distance keeps the first", {mode(800, 600, 59), mode(800, 600, 61)}, {{800, 600, 59}}},
        {"rational rates divide to whole hertz", {mode(1024, 768, 60000, 1001), mode(1024, 768, 75)},
         {{1024, 768, 59}}},
        {"a zero denominator does not trap", {mode(1024, 768, 60, 0)}, {{1024, 768, 0}}},
        {"sorted by width then height, small ones dropped",
         {mode(1280, 1024, 60), mode(640, 480, 60), mode(1280, 720, 60), mode(639, 480, 60), mode(800, 479, 60),
          mode(320, 240, 60), mode(1920, 1080, 60), mode(1280, 800, 60), mode(800, 600, 60)},
         {{640, 480, 60}, {800, 600, 60}, {1280, 720, 60}, {1280, 800, 60}, {1280, 1024, 60}, {1920, 1080, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceFixture f;
        f.fake.device->adapter->output->modes = c.modes;
        f.Make();
        Array<RenderDisplayMode> modes;
        modes.Append({1, 1, 1, 1});
        f.Device()->EnumDisplayModes(modes);
        EXPECT_TRUE(modes.IsEmpty()) << "before the start there is no device to ask";
        ASSERT_TRUE(f.Device()->Init());
        f.Device()->EnumDisplayModes(modes);
        EXPECT_EQ(f.fake.device->adapter->output->askedFormat, DXGI_FORMAT_R8G8B8A8_UNORM);
        std::vector<std::vector<uint32_t>> got;
        for (const RenderDisplayMode& m : modes) {
            got.push_back({m.width, m.height, m.refreshRate});
            EXPECT_EQ(m.format, 28u);
        }
        EXPECT_EQ(got, c.expected);
    }

    DeviceFixture f;
    f.fake.device->adapter->hasOutput = false;
    f.Make();
    ASSERT_TRUE(f.Device()->Init());
    Array<RenderDisplayMode> modes;
    f.Device()->EnumDisplayModes(modes);
    EXPECT_TRUE(modes.IsEmpty()) << "no output, no modes";
}

TEST(SwapChainTarget, ResizeGoesFullScreenAtTheSizeOrLetsTheBuffersFollowTheWindow)
{
    struct Case {
        BackBufferSize size;
        std::vector<std::string> swapCalls;
        uint32_t textureWidth;
        uint32_t textureHeight;
    } cases[] = {
        {{1920, 1080, 1}, {"resize buffers 0 1920x1080 0 0", "full screen on"}, 1920, 1080},
        {{1024, 768, 0}, {"resize buffers 0 0x0 0 0"}, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.flag);
        DeviceFixture f;
        f.Factory().clientWidth = 1280;
        f.Factory().clientHeight = 720;
        f.Make();
        ASSERT_TRUE(f.Device()->Init());
        SwapChainTarget* target = f.Device()->MainTarget();
        RefPtr<WindowTarget> other = f.Device()->CreateWindowTarget(
            {kWindow, 0, 1, 1, 64, 64, 0, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_D24_UNORM_S8_UINT});
        other->Bind();
        ASSERT_EQ(f.Device()->CurrentTarget(), other.Get());

        target->Resize(c.size);
        EXPECT_EQ(f.Factory().lastSwapChain, static_cast<SwapChainTarget*>(other.Get())->SwapChain());
        EXPECT_EQ(static_cast<FakeSwapChain*>(target->SwapChain())->calls, c.swapCalls);
        D3D11_TEXTURE2D_DESC texture = {};
        target->GetTexture()->GetDesc(&texture);
        EXPECT_EQ(texture.Width, c.textureWidth);
        EXPECT_EQ(texture.Height, c.textureHeight);
        EXPECT_EQ(target->Desc().width, int32_t(c.size.width));
        EXPECT_EQ(target->Desc().height, int32_t(c.size.height));
        EXPECT_EQ(target->Desc().fullScreenMode, c.size.flag);
        EXPECT_EQ(f.Device()->CurrentTarget(), target);
        EXPECT_EQ(f.Context().boundColor, target->ColorView());
        EXPECT_EQ(f.Context().viewport.Width, float(c.size.width));
        EXPECT_EQ(f.Context().viewport.Height, float(c.size.height));
    }
}

TEST(SwapChainTarget, DepthBuffersTakeTheTargetSizeAndADepthView)
{
    DeviceFixture f;
    f.Make();
    ASSERT_TRUE(f.Device()->Init());
    RefPtr<WindowTarget> target = f.Device()->CreateWindowTarget(
        {kWindow, 0, 1, 1, 320, 200, 0, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_R24G8_TYPELESS});
    ASSERT_NE(target->DepthView(), nullptr);
    const D3D11_TEXTURE2D_DESC& texture = f.fake.device->textures.back();
    EXPECT_EQ(texture.Width, 320u);
    EXPECT_EQ(texture.Height, 200u);
    EXPECT_EQ(texture.Format, DXGI_FORMAT_R24G8_TYPELESS);
    EXPECT_EQ(texture.BindFlags, 0x40u);
    EXPECT_EQ(f.fake.device->depthViews.back().Format, DXGI_FORMAT_D24_UNORM_S8_UINT);
    EXPECT_EQ(f.fake.device->depthViews.back().ViewDimension, D3D11_DSV_DIMENSION_TEXTURE2D);
}

TEST(SwapChainTarget, OnlyTheMainTargetsPresentEndsTheFrameAndTicksTheDelayedCalls)
{
    DeviceFixture f;
    f.Make();
    ASSERT_TRUE(f.Device()->Init());
    RefPtr<RenderLoop> loop = new RenderLoop(f.device.Get(), 1 << 16, RenderLoop::kJobRingBytes);
    DeferredCallQueue queue;
    static std::vector<char> ran;
    ran.clear();
    auto call = [](void* target) { ran.push_back(*static_cast<char*>(target)); };
    char a = 'a', b = 'b', c = 'c';
    queue.Schedule(&a, 1, DeferredCallQueue::Bind(call));
    queue.Schedule(&b, 2, DeferredCallQueue::Bind(call));
    queue.Schedule(&c, 1, DeferredCallQueue::Bind(call));

    RefPtr<WindowTarget> side = f.Device()->CreateWindowTarget(
        {kWindow, 0, 1, 1, 64, 64, 0, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_UNKNOWN});
    side->SetSyncInterval(0);
    side->Present();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.Count(), 3u);
    EXPECT_EQ(static_cast<FakeSwapChain*>(static_cast<SwapChainTarget*>(side.Get())->SwapChain())->presents,
              std::vector<UINT>{0});

    SwapChainTarget* main = f.Device()->MainTarget();
    main->Present();
    EXPECT_EQ(static_cast<FakeSwapChain*>(main->SwapChain())->presents, std::vector<UINT>{1});
    EXPECT_EQ(ran, (std::vector<char>{'c', 'a'})) << "from the last entry to the first";
    EXPECT_EQ(queue.Count(), 1u);
    main->Present();
    EXPECT_EQ(ran, (std::vector<char>{'c', 'a', 'b'}));
}
