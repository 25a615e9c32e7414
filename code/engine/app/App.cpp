/*
 * Runs the application between the main loop and the frame presenter. Init applies the settings to
 * the window, mounts the archives and wires up the presenter; Tick then either runs one paced
 * frame or sleeps. Calls from the presenter and the frame input come back through the small
 * overrides, which forward to the loop or to the game's hooks. Window changes reach the presenter
 * as calls posted to the loop. The global pointer is set at the end of construction and lets free
 * functions such as GetAppFrames find the frame counters.
 */
#include "engine/app/App.h"

#include <atomic>

#include "console/ax/AxSystem.h"
#include "engine/app/GameHooks.h"
#include "engine/app/StartUpFailure.h"
#include "engine/core/String.h"
#include "engine/app/ProgramLog.h"

namespace {

std::atomic<App*> theApp{nullptr};

} // namespace

App::App(MainLoop& loop, AppParts& parts)
    : loop(loop), parts(parts), sizeNode(this, OnSizeChanged), fullScreenNode(this, OnFullScreenChanged)
{
    settings.SetFileNames(GameHooks.appName, GameHooks.settingsFileName);
    settings.SetSaveLoop(parts.SaveLoop());
    settings.SetWindow(this);
    loop.SizeListenerList().Add(&sizeNode);
    loop.FullScreenListenerList().Add(&fullScreenNode);
    // Alt+Enter always toggles; full screen is a borderless maximised window, as composition is always on.
    loop.SetFlags(kMainLoopAltEnterToggles | kMainLoopBorderless);
    theApp.store(this);
}

App::~App()
{
    // The loop's lists link to nodes that are members of this object, so they must be unlinked
    // before it goes.
    sizeNode.Unlink();
    fullScreenNode.Unlink();
    settings.SetWindow(nullptr);
    settings.SetPresentation(nullptr);
    // Cleared only while it is still this object's source, so that one installed later by other
    // code stays in place.
    if (inputSource != nullptr && CurrentGameInputSource() == inputSource.get())
        SetGameInputSource(nullptr);
    if (CurrentPointerContext() == &pointerContext)
        SetPointerContext(nullptr);
    // The exchange clears the global only if it still points here; a failed exchange writes the
    // current value into its first argument, hence the local copy.
    App* self = this;
    theApp.compare_exchange_strong(self, nullptr);
}

App* App::Instance() { return theApp.load(); }

bool App::Init()
{
    // Loaded first because the full-screen setting is needed below; the size and flag must both be
    // set before ApplyWindowMode acts on them.
    settings.Load(false);
    loop.SetWindowedSize(loop.FullScreenSize());
    if (settings.FullScreen())
        loop.SetFlags(kMainLoopFullScreen);
    loop.ApplyWindowMode();
    parts.MountArchive("data.vfs", 0);
    parts.MountArchive("world.vfs", 0x10);
    ID3D11Device* device = parts.Device();
    PresenterRenderer* renderer = parts.Renderer();
    PresenterGx* gx = parts.Gx();
    // Without one of the three the presenter stays null: Init still returns true, and Tick paces
    // frames without running or drawing the game.
    if (device != nullptr && renderer != nullptr && gx != nullptr) {
        presenter = new FramePresenter(*renderer, *gx, *this, settings);
        settings.SetPresentation(presenter.Get());
        // Installed before the presenter's start-up, whose last step is the game's init hook.
        inputSource = std::make_unique<AppGameInputSource>(&presenter->Input());
        SetGameInputSource(inputSource.get());
        SetPointerContext(&pointerContext);
        presenter->Init(*device, parts.Input(), parts.MoviePlayer());
    }
    return true;
}

bool App::Tick(float step, float)
{
    // Sampled once per pass, so IsActive gives the same answer throughout a frame even if the
    // loop's flag changes during it.
    active = (loop.Flags() & kMainLoopActive) != 0 ? 1 : 0;
    if (AdvanceFramePacing(stats, step) != 0) {
        parts.BeginFrame();
        parts.WaitForFrames();
        if (presenter)
            presenter->RunFrame(parts.Input(), inputSettings, *this);
        // The exitCode test makes the failure be reported once; later passes find 1 there and go
        // on. This check follows RunFrame so that it sees a failure met during the tick.
        if (const char* failure = StartUpFailure(); failure != nullptr && exitCode == 0) {
            exitCode = 1;
            const String line = String::Format("kvz2: the start-up cannot go on: %s\n", failure);
            ProgramLogShow(line.CStr());
            loop.SetFlags(kMainLoopQuit);
            return true;
        }
        // The draw can take long (a software rasterizer takes seconds a frame): an end asked for by now
        // goes no further, so that the program ends within the step.
        if (parts.CloseOnEndRequest())
            return true;
        if (presenter) {
            // The frame the game drew is complete: the anti-aliasing pass runs over it (only while the
            // setting asks for it), then it is presented.
            presenter->ApplyFxaa();
            presenter->Present();
        }
        parts.EndFrame();
        ++framesRun;
        // Only frames that got as far as EndFrame count towards the limit. With a limit of 1 the
        // quit flag is set after the first such frame; 0 switches the test off.
        if (frameLimit != 0 && framesRun >= frameLimit)
            loop.SetFlags(kMainLoopQuit);
    } else if (const uint32_t ms = FramePacingSleepMs(stats.accumulator)) {
        parts.Sleep(ms);
    }
    parts.RunStoreCallbacks();
    return true;
}

bool App::Suspend()
{
    AxSystem::PauseInstanceOutput();
    loop.SetFlags(kMainLoopZeroStep);
    return true;
}

void App::Resume()
{
    AxSystem::ResumeInstanceOutput();
}

void App::OutputSize(int32_t* width, int32_t* height)
{
    const WindowSize size = loop.OutputSize();
    *width = size.width;
    *height = size.height;
}

void App::GameFrameClear() { CallGameFrameClear(); }
void App::GameFrameBegin() { CallGameFrameBegin(); }
void App::GameInit() { CallGameInit(); }
void App::RunTick() { CallGameTick(); }

void App::HideCursor() { loop.SetCursorHandle(nullptr); }
void App::ShowCursor() { loop.SelectCursor(-1); }

bool App::GetClientArea(int32_t* left, int32_t* top, int32_t* width, int32_t* height)
{
    const WindowSize size = loop.WindowedSize();
    *left = loop.WindowX();
    *top = loop.WindowY();
    *width = size.width;
    *height = size.height;
    return true;
}

void App::LinkListeners(MoveNode* move, SizeNode* size, FullScreenNode* fullScreen)
{
    loop.MoveListenerList().Add(move);
    loop.SizeListenerList().Add(size);
    loop.FullScreenListenerList().Add(fullScreen);
}

void App::PostRebuildTargets()
{
    // The lambda captures nothing and gets the App through the context pointer. It tests the
    // presenter when it runs, so a size change handled before Init has made one does nothing.
    loop.PostCall(this, [](void* context) {
        App* app = static_cast<App*>(context);
        if (app->presenter)
            app->presenter->CreateRenderTargets();
    });
}

void App::OnSizeChanged(void* context, int32_t, int32_t) { static_cast<App*>(context)->PostRebuildTargets(); }

void App::OnFullScreenChanged(void* context, bool) { static_cast<App*>(context)->PostRebuildTargets(); }

bool GetAppFrames(uint32_t* frameCount, uint32_t* ticks, uint32_t* totalTicks)
{
    const App* app = App::Instance();
    if (app == nullptr)
        return false;
    const FrameStats& stats = app->Stats();
    *frameCount = stats.frameCount;
    *ticks = stats.ticks;
    *totalTicks = stats.totalTicks;
    return true;
}
