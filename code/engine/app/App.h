#pragma once
// The game runner the main loop drives. It owns the user settings and the frame presenter, loads the
// settings and mounts the data archives at start-up, and decides once per main-loop pass whether a frame
// is due (FramePacing.h). A frame waits until the render loop has shown the previous one (at most one
// frame in flight), runs the presenter's frame (hooks, input, one game tick), runs the anti-aliasing pass
// over it and presents it.
//
// Construction makes it the one global App; the window loop holds the counted reference. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/app/AppBase.h"
#include "engine/app/FramePacing.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Settings.h"
#include "engine/app/SettingsHost.h"
#include "engine/input/AppPointerContext.h"
#include "engine/input/GameInputSource.h"

struct ID3D11Device;
class InputManager;

// What the application needs of the platform around it; the program wires the platform's loops, the file
// system, the renderer and the store client, and tests give recording fakes.
class AppParts {
public:
    virtual ~AppParts() = default;
    // Mounts a data archive of the current folder with the file system's open flags.
    virtual bool MountArchive(const char* name, uint32_t flags) = 0;
    // The frame presenter's device, renderer, graphics emulation, input manager and movie player. The
    // presenter is made only with a device, a renderer and a graphics emulation.
    virtual ID3D11Device* Device() = 0;
    virtual PresenterRenderer* Renderer() = 0;
    virtual PresenterGx* Gx() = 0;
    virtual InputManager* Input() = 0;
    virtual PresenterMoviePlayer* MoviePlayer() = 0;
    // The loop the settings are saved on (null saves at once).
    virtual CommandLoop* SaveLoop() = 0;
    // The render loop's frame hand-shake: the frame-start command and its submit; the wait for every frame
    // posted; the present command and its submit. Flush submits the open block, with wait until it ran.
    virtual void BeginFrame() = 0;
    virtual void WaitForFrames() = 0;
    virtual void EndFrame() = 0;
    virtual void Flush(bool wait) = 0;
    virtual RefPtr<File> OpenForReading(const String& path) = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    virtual void RunStoreCallbacks() = 0;
    // The resource loop has consumed every record posted to its ring.
    virtual bool ResourceRingEmpty() = 0;
    // The current value of a configurable action (the menu directions tell keyboard navigation).
    virtual float ActionValue(const Settings& settings, int32_t action) = 0;
    virtual void SetCursorPosition(int32_t x, int32_t y) = 0;
    // Shuts the store client down and ends the process with the exit code; does not return.
    virtual void EndProcess(int exitCode) = 0;
    // When the desktop asked the program to end since the messages were last taken, posts the window's
    // close, as its close button does; true then.
    virtual bool CloseOnEndRequest() = 0;
};

class App : public AppBase, public PresenterHost, public FrameInputHost, public SettingsWindow {
public:
    // Builds the settings with their defaults (wired to the game hook table's names, the parts' save loop
    // and the loop as their window), marks the application active and registers the size and full-screen
    // listeners that rebuild the presenter's targets.
    App(MainLoop& loop, AppParts& parts);
    ~App() override;

    // The one global App, or null.
    static App* Instance();

    // Settings (quiet clear), window sizes and mode, the two archives ("world.vfs" asked first, so it
    // wins), then the frame presenter, whose start-up ends with the game's init hook. Once the presenter
    // exists, its frame input is the game input source (pad and remote status, rumble, action values)
    // and the pointer context of the menus' buttons. True.
    bool Init() override;
    // The pacing rule, then a frame when a tick is due, else the sleep; then the store's callbacks. True.
    // A request to end that arrives during the game's tick closes the window before the frame is drawn.
    // A start-up failure met during the frame is told on the error output and ends the program with
    // exit code 1 (else it ends with 0).
    bool Tick(float step, float total) override;
    void PostTick(float, float) override {}
    // Waits until the render loop has presented every frame posted, then ends the process with the exit
    // code. The process ends without stopping the render thread, so a frame still in flight would be lost,
    // or cut off in the middle of its present: the last frame of a run with a frame limit, whose
    // screenshot (ScreenshotWriter.h) would then be missing or half written.
    void Quit() override
    {
        parts.WaitForFrames();
        parts.EndProcess(exitCode);
    }
    // The window's focus: losing it pauses the emulated audio output (when its engine exists) and makes
    // the next step count as zero; regaining it resumes the output.
    bool Suspend() override;
    void Resume() override;
    bool CanQuit() override { return parts.ResourceRingEmpty(); }

    Settings& GetSettings() { return settings; }
    FramePresenter* Presenter() const { return presenter.Get(); }
    const FrameStats& Stats() const { return stats; }
    bool IsActive() const { return active != 0; }

    // Ends the program after count frames (0: never), as the quit request of the window would.
    void SetFrameLimit(uint32_t count) { frameLimit = count; }
    uint32_t FramesRun() const { return framesRun; }

    // PresenterHost.
    void OutputSize(int32_t* width, int32_t* height) override;
    bool AppActive() override { return IsActive(); }
    void Flush(bool wait) override { parts.Flush(wait); }
    RefPtr<File> OpenForReading(const String& path) override { return parts.OpenForReading(path); }
    void GameFrameClear() override;
    void GameFrameBegin() override;
    void GameInit() override;

    // FrameInputHost.
    bool IsAppActive() override { return IsActive(); }
    void HideCursor() override;
    void ShowCursor() override;
    bool GetClientArea(int32_t* left, int32_t* top, int32_t* width, int32_t* height) override;
    void MoveCursor(int32_t x, int32_t y) override { parts.SetCursorPosition(x, y); }
    float ReadActionValue(int32_t action) override { return parts.ActionValue(settings, action); }
    void RunTick() override;

    // SettingsWindow over the main loop.
    bool IsFullScreen() override { return (loop.Flags() & kMainLoopFullScreen) != 0; }
    bool IsBorderlessFullScreen() override { return (loop.Flags() & kMainLoopBorderless) != 0; }
    void ApplyWindowMode() override { loop.ApplyWindowMode(); }
    void ToggleFullScreen() override { loop.ToggleFullScreen(); }
    CommandLoop* WindowLoop() override { return &loop; }
    void LinkListeners(MoveNode* move, SizeNode* size, FullScreenNode* fullScreen) override;

private:
    static void OnSizeChanged(void* context, int32_t width, int32_t height);
    static void OnFullScreenChanged(void* context, bool state);
    // Rebuilds the presenter's targets through a call posted to the loop (run at once when it is inline).
    void PostRebuildTargets();

    MainLoop& loop;
    AppParts& parts;
    Settings settings;
    uint8_t active = 1;
    // Kept here until the text system that carries them exists.
    FrameStats stats;
    RefPtr<FramePresenter> presenter;
    std::unique_ptr<AppGameInputSource> inputSource;
    AppPointerContext pointerContext;
    MainLoop::SizeListeners::Node sizeNode;
    MainLoop::FullScreenListeners::Node fullScreenNode;
    SettingsFrameInput inputSettings{settings};
    uint32_t frameLimit = 0;
    uint32_t framesRun = 0;
    int exitCode = 0;
};

// The game's frame counters through the global App: passes of the pacing rule, ticks due in the last
// pass and all ticks so far. False, with nothing written, without an App.
bool GetAppFrames(uint32_t* frameCount, uint32_t* ticks, uint32_t* totalTicks);
