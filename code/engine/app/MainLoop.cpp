/*
 * Runs frames on the main thread: window messages, the commands in the ring, then a measured step
 * for the platform and the application. Construction makes the loop known through a process-wide
 * pointer, the render loop and the resource loader's quit probe; destruction withdraws all three.
 * Until InitApp has started the clock, Update serves only the ring.
 */
#include "engine/app/MainLoop.h"

#include <xmmintrin.h>

#include <cmath>

#include "engine/app/EngineTimer.h"
#include "engine/app/RenderLoop.h"
#include "engine/files/ResourceLoader.h"

namespace {

std::atomic<MainLoop*> mainLoop{nullptr};

// Flush-to-zero and denormals-are-zero.
constexpr unsigned kDenormalBits = 0x8040;

bool QuitRequested()
{
    MainLoop* loop = mainLoop.load();
    return loop != nullptr && (loop->Flags() & kMainLoopQuit) != 0;
}

int64_t CounterSinceStart() { return EngineTimer::ReadCounter() - EngineTimer::StartCount(); }

} // namespace

MainLoop::MainLoop(PlatformWin32* platform)
    : CommandLoop(platform != nullptr ? platform->MainLoopRingSize() : Platform::kMainLoopRingBytes, false, 0),
      platform(platform)
{
    // The control register belongs to the thread, so this changes floating-point work on the
    // constructing thread only.
    _mm_setcsr(_mm_getcsr() | kDenormalBits);
    mainThread.AttachToCurrentThread();
    mainLoop.store(this);
    RenderLoop::SetMainLoop(this);
    ResourceLoader::SetQuitProbe(QuitRequested);
}

MainLoop::~MainLoop()
{
    ResourceLoader::SetQuitProbe(nullptr);
    RenderLoop::SetMainLoop(nullptr);
    sizeListeners.Clear();
    moveListeners.Clear();
    fullScreenListeners.Clear();
    MainLoop* self = this;
    // Clears the pointer only if it still names this loop.
    mainLoop.compare_exchange_strong(self, nullptr);
    app = nullptr;
    platform = nullptr;
}

MainLoop* MainLoop::Instance() { return mainLoop.load(); }

bool MainLoop::IsMainThread()
{
    MainLoop* loop = mainLoop.load();
    return loop != nullptr && loop->mainThread.IsCurrentThread();
}

void MainLoop::Start()
{
    AttachToCurrentThread();
    mainThread.AttachToCurrentThread();
    mainThread.SetName("ZQ Main");
    if (app)
        app->Prepare();
    if (platform)
        platform->Init();
}

void MainLoop::Shutdown()
{
    // The delayed calls run while the platform is still up.
    deferredCalls.RunAll();
    if (platform)
        platform->Shutdown();
}

bool MainLoop::CanQuit() { return !app || app->CanQuit(); }

void MainLoop::Run()
{
    for (;;) {
        // A quit the application refuses keeps the loop running: messages and ring commands are
        // still served, but Update ticks nothing.
        if ((flags.load() & kMainLoopQuit) && CanQuit())
            return;
        PumpMessages();
        Update();
    }
}

void MainLoop::Update()
{
    CommandLoop::Update();
    // Read after the ring has run, since a command may have requested quit.
    uint32_t current = flags.load();
    if ((current & kMainLoopQuit) || !(current & kMainLoopClockStarted))
        return;
    int64_t now = CounterSinceStart();
    float step = float(double(now - lastStepTime) / EngineTimer::FrequencyAsDouble());
    // The fetch returns the old bits, so the request is tested and cleared in one step and zeroes
    // just one step.
    if (flags.fetch_and(~uint32_t(kMainLoopZeroStep)) & kMainLoopZeroStep)
        step = 0.0f;
    // The time between the two reads belongs to no step.
    lastStepTime = CounterSinceStart();
    totalTime += step;
    if (platform)
        platform->Update(step);
    if (app) {
        if (!app->Tick(step, totalTime))
            flags.fetch_or(kMainLoopQuit);
        // A refused tick sets quit but this step is still completed, with PostTick and the
        // platform's PostUpdate.
        app->PostTick(step, totalTime);
    }
    if (platform)
        platform->PostUpdate(step);
}

void MainLoop::SetDisplayMode(uint32_t width, uint32_t height)
{
    fullScreen = WindowSize{int32_t(width), int32_t(height)};
    borderless = fullScreen;
    // The window gets two thirds of the desktop, rounded down: 1920 x 1080 gives 1280 x 720.
    windowed.width = int32_t(2 * width / 3);
    // Wider than 16:9: the height that a 16:9 picture of the full width would have.
    uint32_t base = float(width) / float(height) <= 16.0f / 9.0f ? height : width * 9 / 16;
    windowed.height = int32_t(2 * base / 3);
}

void MainLoop::InitApp()
{
    if (app)
        app->Init();
    // Taken after Init, so the time spent there is not counted in the first step.
    lastStepTime = CounterSinceStart();
    flags.fetch_or(kMainLoopClockStarted);
}

void MainLoop::QuitApp()
{
    if (app)
        app->Quit();
    app = nullptr;
}

void MainLoop::ToggleFullScreen()
{
    // The exchange returns the old flags; flipping the bit again gives the new state.
    uint32_t now = flags.fetch_xor(kMainLoopFullScreen) ^ kMainLoopFullScreen;
    ApplyWindowMode();
    fullScreenListeners.Notify((now & kMainLoopFullScreen) != 0);
}

void MainLoop::SetApp(AppBase* application) { app = application; }

void MainLoop::ResizeOutput(int32_t width, int32_t height, bool exclusive)
{
    if (RenderLoop* loop = RenderLoop::Instance())
        loop->CallSync(uint32_t(width), uint32_t(height), exclusive ? 1 : 0);
}
