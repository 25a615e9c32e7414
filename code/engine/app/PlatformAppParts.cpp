/*
 * Connects the application's requests to the running platform parts and gives a neutral answer
 * when a part is absent: null, no action, or an empty ring. StartScreenPasses builds the drawing
 * side once, with the graphics services first because the renderer, the emulation and the movie
 * player all draw on them. Each frame then passes through the render loop, where BeginFrame and
 * EndFrame write their commands and submit a batch. The remaining calls forward to the file
 * system, store client, input or Windows.
 */
#include "engine/app/PlatformAppParts.h"

#include <atomic>
#include <cstdlib>

#include "console/gx/GxPipelineBinding.h"
#include "engine/app/RenderLoop.h"
#include "engine/app/StoreClient.h"
#include "engine/files/FileSystem.h"
#include "engine/files/OpenFlags.h"
#include "engine/files/ResourceLoader.h"
#include "engine/input/ActionValues.h"
#include "engine/input/InputManager.h"
#include "engine/movie/AxMovieSoundOutput.h"
#include "engine/movie/EngineMoviePlayer.h"
#include "engine/movie/GpuMoviePlanes.h"
#include "engine/render/ConstantBufferPool.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/ScreenQuadRenderer.h"
#include "engine/text/GraphicsServices.h"
#include "platform/win32/EndSignals.h"
#include "platform/win32/Thread.h"
#include "platform/win32/WinUser.h"

namespace {

// The frame's first command: every per-frame buffer pool moves on to its next frame's buffers.
class FrameStartCommand final : public RenderCommand {
public:
    uint32_t Execute() override
    {
        ConstantBufferPool::AdvanceAll();
        return sizeof(*this);
    }

private:
    // Together with a 4-byte vtable pointer this field brings the command to its 8 bytes.
    uint32_t unused = 0;
};
// Holds only with 4-byte pointers; with 8-byte pointers the object takes 16 bytes and the build
// stops here.
static_assert(sizeof(FrameStartCommand) == 8, "the frame start is an 8-byte command");

} // namespace

PlatformAppParts::PlatformAppParts(PlatformWin32& platform) : platform(platform) {}

PlatformAppParts::~PlatformAppParts() = default;

PresenterMoviePlayer* PlatformAppParts::MoviePlayer() { return moviePlayer.Get(); }

void PlatformAppParts::StartScreenPasses()
{
    // Registered ahead of the early return below, so the bridge follows the emulation's start even
    // without a Direct3D device.
    PresenterGxBridge::FollowEmulationStart();
    graphics = new GraphicsServices();
    graphics->Init();
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    // Leaving here keeps the graphics services but gives the renderer no programs or quad ring,
    // and MoviePlayer() stays null.
    if (device == nullptr || device->Device() == nullptr)
        return;
    renderer.StartScreenPasses(graphics->Programs(), graphics->QuadRenderer());
    // The emulation uploads its constants through the same rings as the presenter's passes.
    GxSetGraphicsContext(graphics->BufferRings());
    moviePlayer = new EngineMoviePlayer(std::make_unique<AxMovieSoundOutput>(), std::make_unique<GpuMoviePlaneFactory>(),
                                        SystemMovieCounter(), graphics->QuadRenderer());
    // A player without its decoder thread is dropped, so callers see null instead of a player that
    // cannot decode.
    if (!moviePlayer->StartThread())
        moviePlayer.Reset();
}

bool PlatformAppParts::MountArchive(const char* name, uint32_t flags)
{
    return FileSystem::MountArchive(String(name), flags);
}

ID3D11Device* PlatformAppParts::Device()
{
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    return device != nullptr ? device->Device() : nullptr;
}

InputManager* PlatformAppParts::Input() { return platform.Input() != nullptr ? InputManager::Current() : nullptr; }

CommandLoop* PlatformAppParts::SaveLoop() { return platform.ResourceLoop(); }

void PlatformAppParts::BeginFrame()
{
    if (RenderLoop* loop = RenderLoop::Instance()) {
        loop->WriteCommand<FrameStartCommand>();
        loop->SubmitBatch();
    }
}

void PlatformAppParts::WaitForFrames()
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->WaitForFrames();
}

void PlatformAppParts::EndFrame()
{
    if (RenderLoop* loop = RenderLoop::Instance()) {
        loop->PostFrameDone();
        loop->SubmitBatch();
    }
}

void PlatformAppParts::Flush(bool wait)
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->FlushBatch(wait);
}

RefPtr<File> PlatformAppParts::OpenForReading(const String& path) { return FileSystem::Open(path, kOpenRead); }

// The leading :: selects the Windows function; without it the method would call itself without
// end.
void PlatformAppParts::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

void PlatformAppParts::RunStoreCallbacks()
{
    if (StoreClient::Instance() != nullptr)
        StoreClient::RunCallbacks();
}

bool PlatformAppParts::ResourceRingEmpty()
{
    ResourceLoader* loop = platform.ResourceLoop();
    // A missing loop counts as drained, so a caller polling for an empty ring does not wait
    // forever.
    if (loop == nullptr)
        return true;
    // Keeps the two offset reads below from moving ahead of this thread's earlier ring writes.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return loop->ReadOffset() == loop->WriteOffset();
}

float PlatformAppParts::ActionValue(const Settings& settings, int32_t action)
{
    return ReadActionAnalogValue(settings, action);
}

void PlatformAppParts::SetCursorPosition(int32_t x, int32_t y) { SetCursorPos(x, y); }

bool PlatformAppParts::CloseOnEndRequest() { return PostCloseForEndRequest(); }

void PlatformAppParts::EndProcess(int exitCode)
{
    // Shut down explicitly because quick_exit runs neither static destructors nor atexit handlers.
    StoreClient::Shutdown();
    std::quick_exit(exitCode);
}
