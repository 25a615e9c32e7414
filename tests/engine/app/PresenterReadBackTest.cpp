// A presented frame on the graphics layer (software rasterizer, offscreen window): the render device,
// the resource loop with the built-in screen programs that the build writes beside the tests, and the
// presenter's passes; the back buffer is read back on the render thread.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PresenterTestDoubles.h"
#include "engine/app/EngineTimer.h"
#include "engine/app/LoopThread.h"
#include "engine/app/PresenterRenderTargets.h"
#include "engine/app/RenderLoop.h"
#include "engine/app/Settings.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/D3D11ResourceGraphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenQuadRenderer.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/WindowTarget.h"
#include "platform/win32/WinUser.h"

namespace {

using namespace presentertest;

constexpr int kOutputWidth = 80;
constexpr int kOutputHeight = 48;

// Copies a 2D texture of 4-byte texels into pixels (rows tight): the given one, or with none the current
// window target's back buffer (B8G8R8A8).
class ReadBackCommand final : public RenderCommand {
public:
    // Both pointers are borrowed and used later on the render thread, so the texture and the
    // vector have to live until the command has run. A given texture must be two-dimensional,
    // since Execute casts it without asking.
    ReadBackCommand(ID3D11Resource* texture, std::vector<uint8_t>* pixels) : texture(texture), pixels(pixels) {}
    // Returns the command's own size on every path, also when nothing was read. A failure shows
    // just as an empty vector, which the size checks in the tests catch.
    uint32_t Execute() override
    {
        D3D11RenderDevice* device = D3D11RenderDevice::Instance();
        WindowTarget* target = device != nullptr ? device->CurrentTarget() : nullptr;
        ID3D11Texture2D* back = static_cast<ID3D11Texture2D*>(texture);
        if (back == nullptr && target != nullptr)
            back = target->GetTexture();
        if (back == nullptr)
            return sizeof(*this);
        D3D11_TEXTURE2D_DESC desc;
        back->GetDesc(&desc);
        // The CPU cannot map an ordinary render target, so the texels go through a staging
        // texture. That kind allows no bind flags, while size and format stay as they are because
        // CopyResource needs them to match.
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        desc.MiscFlags = 0;
        ID3D11Texture2D* staging = nullptr;
        if (FAILED(device->Device()->CreateTexture2D(&desc, nullptr, &staging)))
            return sizeof(*this);
        device->Context()->CopyResource(staging, back);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        // Mapping for reading without the do-not-wait flag blocks until the copy has finished.
        if (SUCCEEDED(device->Context()->Map(staging, 0, D3D11_MAP_READ, 0, &mapped))) {
            for (UINT row = 0; row < desc.Height; ++row) {
                // Mapped rows may be padded, so the source moves on by RowPitch while width * 4
                // bytes are kept: 320 for a row of the 80-pixel back buffer.
                const auto* from = static_cast<const uint8_t*>(mapped.pData) + size_t(row) * mapped.RowPitch;
                pixels->insert(pixels->end(), from, from + desc.Width * 4);
            }
            device->Context()->Unmap(staging, 0);
        }
        staging->Release();
        return sizeof(*this);
    }

private:
    ID3D11Resource* texture;
    std::vector<uint8_t>* pixels;
};

// A colour target as the destination of a frame-buffer copy.
class TargetDestination final : public PresenterTexture {
public:
    // Borrows the target, which has to outlive the copy.
    explicit TargetDestination(ColorTarget* target) : target(target) {}
    ID3D11RenderTargetView* TargetView() override { return target->ColorView(); }

private:
    ColorTarget* target;
};

class PresenterReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These choose an offscreen window and software rendering, and have to be set before the
        // window and device are made. The thread count is written without overwriting, so a value
        // already in the environment wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("LP_NUM_THREADS", "2", 0);
        EngineTimer::Init();
        className = "PresenterReadBack" + std::to_string(getpid());
        WNDCLASSA description{};
        description.lpfnWndProc = DefWindowProcA;
        description.lpszClassName = className.c_str();
        ASSERT_NE(RegisterClassA(&description), 0);
        // A popup window has no frame, so its client area, and with it the back buffer, is exactly
        // the output size that Pixel counts with.
        window = CreateWindowExA(0, className.c_str(), "presenter", WS_POPUP, 0, 0, kOutputWidth, kOutputHeight,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);

        device = new D3D11RenderDevice(window);
        loop = new RenderLoop(device.Get(), 1 << 20, RenderLoop::kJobRingBytes);
        renderThread = new LoopThread(loop.Get());
        ThreadDescriptor render = {kThreadPriorityNormal, 0x40000, "ZQ RenderLoop", kNoPreferredProcessor, 0, 0};
        ASSERT_TRUE(renderThread->Start(&render));
        // Waits until the render thread has caught up; before that, the start error and the device
        // pointers used below may not be set yet.
        loop->FlushBatch(true);
        ASSERT_EQ(device->StartError(), nullptr) << device->StartError();

        // The file system and the program folder have to be there before the resource loop starts,
        // since the built-in screen programs are loaded from that folder.
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
        FileSystem::MountProgramFolder();
        loader = new ResourceLoader();
        loader->SetGraphics(new D3D11ResourceGraphics);
        resourceThread = new LoopThread(loader.Get());
        ThreadDescriptor resources = {kThreadPriorityNormal, 0x40000, "ZQ ResourceLoop", kNoPreferredProcessor, 0, 0};
        ASSERT_TRUE(resourceThread->Start(&resources));

        graphics = new GraphicsContext();
        ASSERT_TRUE(graphics->Create(device->Device(), device->Context1()));
        programs = new ScreenPrograms(graphics.Get());
        renderer.reset(new PresenterRenderTargets());
        // The temporary RefPtr lets go at the end of this statement, so the quad renderer lives on
        // through the reference StartScreenPasses takes.
        renderer->StartScreenPasses(programs.Get(), RefPtr<QuadRenderer>(new ScreenQuadRenderer(graphics.Get(), programs.Get())).Get());
        presenter = new FramePresenter(*renderer, gx, host, settings);
        gx.log = &log;
        host.log = &log;
        host.width = kOutputWidth;
        host.height = kOutputHeight;
    }
    void TearDown() override
    {
        // Queued commands may still use the objects released below, so they run first. The null
        // checks here and further down cover a SetUp that stopped at a failed assertion.
        if (loop)
            loop->FlushBatch(true);
        // Every graphics object goes while the device still runs.
        presenter.Reset();
        renderer.reset();
        programs.Reset();
        graphics.Reset();
        // The resource loop stops before the render thread, and the loader is released once its
        // thread no longer runs but while the file system still exists.
        if (resourceThread)
            resourceThread->Stop();
        if (renderThread)
            renderThread->Stop();
        loader.Reset();
        FileSystem::Shutdown();
        if (window != nullptr)
            DestroyWindow(window);
        UnregisterClassA(className.c_str(), nullptr);
    }

    std::vector<uint8_t> ReadBack(ID3D11Resource* texture)
    {
        std::vector<uint8_t> pixels;
        loop->WriteCommand<ReadBackCommand>(texture, &pixels);
        // The command writes into the local vector from the render thread, so this wait has to end
        // before the vector is returned.
        loop->FlushBatch(true);
        return pixels;
    }
    std::vector<uint8_t> BackBuffer() { return ReadBack(nullptr); }
    // 0xRRGGBBAA of a pixel of the B8G8R8A8 back buffer.
    static uint32_t Pixel(const std::vector<uint8_t>& pixels, int x, int y)
    {
        // The index uses the output width, so this works for the back buffer and not for a texture
        // of another width. Bytes lie as blue, green, red, alpha, so p[2] becomes the top byte.
        const uint8_t* p = &pixels[(size_t(y) * kOutputWidth + x) * 4];
        return uint32_t(p[2]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 8 | p[3];
    }

    std::string className;
    HWND window = nullptr;
    RefPtr<D3D11RenderDevice> device;
    RefPtr<RenderLoop> loop;
    RefPtr<LoopThread> renderThread;
    RefPtr<ResourceLoader> loader;
    RefPtr<LoopThread> resourceThread;
    RefPtr<GraphicsContext> graphics;
    RefPtr<ScreenPrograms> programs;
    std::unique_ptr<PresenterRenderTargets> renderer;
    std::vector<std::string> log;
    FakeGx gx;
    FakeHost host;
    Settings settings;
    RefPtr<FramePresenter> presenter;
};

// Compares byte by byte with a tolerance of 1. A tolerance on the packed number would not do: one
// step of red changes it by 0x01000000.
void ExpectNear(uint32_t got, uint32_t want, const char* what)
{
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 1)
            << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}


TEST_F(PresenterReadBack, AnAntiAliasedFrameReachesTheViewportOfTheBackBufferBetweenBlackBars)
{
    // 80 x 48 with 4:3 forced: a 64 x 48 viewport with 8-pixel bars. One sample: the FXAA path.
    settings.SetAntiAliasing(1);
    settings.SetForce43(true);
    presenter->CreateRenderTargets();
    ASSERT_EQ(presenter->Viewport().left, 8);
    ASSERT_EQ(presenter->SampleCount(), 1u);
    // The first present ends with the clear of the frame to the copy-clear colour (0.25, 0.5, 0.75, 1);
    // the anti-aliasing passes then run over that flat frame, and the second present shows it.
    presenter->Present();
    presenter->ApplyFxaa();
    presenter->Present();
    const std::vector<uint8_t> pixels = BackBuffer();
    // An empty read-back stops the test here, before Pixel indexes into the vector.
    ASSERT_EQ(pixels.size(), size_t(kOutputWidth * kOutputHeight * 4));

    // The clear colour in bytes: 0.25 * 255 = 63.75 gives 0x40, 0.75 * 255 = 191.25 gives 0xBF,
    // and 1 gives 0xFF. 0.5 * 255 = 127.5 may round either way, which the tolerance of 1 allows.
    const uint32_t frame = 0x4080BFFF;
    // The columns include both edges of the viewport: it starts at 8 and ends at 8 + 64 - 1 = 71.
    // Columns 7 and 72, checked below, are the bar pixels right beside it.
    for (int y : {0, 23, 47})
        for (int x : {8, 40, 71})
            ExpectNear(Pixel(pixels, x, y), frame, "inside the viewport");
    for (int y : {0, 47})
        for (int x : {0, 7, 72, 79})
            ExpectNear(Pixel(pixels, x, y), 0x000000FF, "bar");
}

// A copy of depth reads the frame's depth target: the next frame's clear leaves 1 - z there (the reversed
// range), and the copy gives the game z back in every channel.
TEST_F(PresenterReadBack, ADepthCopyGivesBackTheDepthTheFrameWasClearedTo)
{
    settings.SetAntiAliasing(1);
    presenter->CreateRenderTargets();
    ASSERT_EQ(presenter->SampleCount(), 1u);
    RefPtr<ColorTarget> copy(new ColorTarget());
    copy->Init(16, 8, String("copy"), DXGI_FORMAT_R8G8B8A8_UNORM, 1);
    ASSERT_NE(copy->ColorView(), nullptr);
    TargetDestination destination(copy.Get());
    // With this pixel format the copy reads the depth target instead of the colour.
    gx.pixelFormat = kGxPixelFormatDepth;

    struct Case {
        float clearDepth;
        int texel;
    };
    // 0.25 * 255 = 63.75 gives 64 and 0.75 * 255 = 191.25 gives 191. A depth of 0.25 is stored as
    // 0.75, so a copy that did not turn it back would read 191 in the first case. A depth of 0.5
    // could not show that difference.
    for (Case c : {Case{0.25f, 64}, Case{0.75f, 191}}) {
        // Set before Present, which ends by clearing the next frame to this depth; the copy then
        // reads that cleared frame.
        gx.clearDepth = c.clearDepth;
        presenter->Present();
        presenter->CopyToTexture({8, 8, 24, 16}, &destination, 1, 100);
        const std::vector<uint8_t> texels = ReadBack(copy->Texture());
        ASSERT_EQ(texels.size(), size_t(16 * 8 * 4));
        // Of the 512 bytes, these are 0, 261 and 511: the first channel of the first texel, the
        // second channel of texel 65 in the middle, and the last channel of the last texel.
        for (size_t i : {size_t(0), texels.size() / 2 + 5, texels.size() - 1})
            EXPECT_NEAR(int(texels[i]), c.texel, 1) << "clear depth " << c.clearDepth << ", byte " << i;
    }
}

} // namespace
