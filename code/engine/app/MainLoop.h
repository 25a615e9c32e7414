#pragma once
// The main thread's loop: it measures the time step, updates the platform, ticks the application, and
// owns the window flags and sizes, the listener lists and the storage of the deferred call queue. The
// application window derives from it and overrides the window operations, which do nothing here.
//
// One main loop exists at a time; it is the process-wide one from construction to destruction.
#include <atomic>
#include <cstdint>

#include "engine/app/AppBase.h"
#include "engine/app/CommandLoop.h"
#include "engine/app/DeferredCallQueue.h"
#include "engine/app/ListenerList.h"
#include "engine/app/Platform.h"
#include "engine/app/ThreadDescriptor.h"
#include "engine/app/ThreadHandle.h"
#include "engine/core/RefCounted.h"

// Main loop flags.
enum MainLoopFlag : uint32_t {
    kMainLoopNoCursor = 0x1,        // no cursor over the client area
    kMainLoopAltEnterToggles = 0x2, // Alt+Enter toggles full-screen
    kMainLoopFullScreen = 0x4,
    kMainLoopBorderless = 0x10,   // full-screen is a borderless maximised window
    kMainLoopQuit = 0x20,         // quit requested; never cleared
    kMainLoopClockStarted = 0x40, // the step clock runs
    kMainLoopZeroStep = 0x80,     // the next step counts as zero
    kMainLoopActive = 0x100,      // the window is active
    kMainLoopPopup = 0x200,       // the window was last made as a pop-up
    kMainLoopShown = 0x800,       // the window has been shown once
};

struct WindowSize {
    int32_t width;
    int32_t height;
};

class MainLoop : public CommandLoop {
public:
    using SizeListeners = ListenerList<int32_t, int32_t>;
    using MoveListeners = ListenerList<int32_t, int32_t>;
    using FullScreenListeners = ListenerList<bool>;

    // The ring has the size the platform gives for the main loop; no producer lock. The calling thread
    // becomes the main thread, with flush-to-zero and denormals-are-zero set.
    explicit MainLoop(PlatformWin32* platform);
    ~MainLoop() override;

    // The process-wide main loop, or null.
    static MainLoop* Instance();
    // Whether the caller runs on the main loop's thread (false without a main loop).
    static bool IsMainThread();

    using CommandLoop::Start;
    // Binds the loop to the calling thread, names it "ZQ Main", then the application's Prepare and the
    // platform's Init.
    virtual void Start();
    // Runs every delayed call now, newest first, then shuts the platform down.
    virtual void Shutdown();
    // Until quit is set and the application can quit: the messages, then Update.
    void Run() override;
    // The ring, then (unless quit or the clock has not started) the step, the platform, the application.
    void Update() override;
    // The window sizes for a desktop mode of width x height.
    virtual void SetDisplayMode(uint32_t width, uint32_t height);
    // The application's Init, then the step clock starts.
    virtual void InitApp();
    virtual void QuitApp();
    virtual void PumpMessages() {}
    virtual HWND GetWindowHandle() { return nullptr; }
    virtual void ApplyWindowMode() {}
    // Flips full-screen, applies the mode and tells the full-screen listeners.
    virtual void ToggleFullScreen();
    virtual int32_t AddCursorFromImage(int32_t hotX, int32_t hotY, const uint8_t* pixels, int32_t width,
                                       int32_t height)
    {
        return -1;
    }
    virtual int32_t AddCursorFromResource(const uint8_t* bytes, uint32_t size) { return -1; }
    virtual void SelectCursor(int32_t id) {}
    virtual void SetCursorHandle(HCURSOR cursor) {}

    // The application; the loop keeps a reference.
    void SetApp(AppBase* app);
    AppBase* App() const { return app.Get(); }
    PlatformWin32* GetPlatform() const { return platform.Get(); }
    bool CanQuit();

    uint32_t Flags() const { return flags.load(); }
    void SetFlags(uint32_t bits) { flags.fetch_or(bits); }
    void ClearFlags(uint32_t bits) { flags.fetch_and(~bits); }

    float TotalTime() const { return totalTime; }
    int64_t LastStepTime() const { return lastStepTime; }

    WindowSize MinimumClientSize() const { return minimumClient; }
    WindowSize WindowedSize() const { return windowed; }
    WindowSize FullScreenSize() const { return fullScreen; }
    WindowSize BorderlessSize() const { return borderless; }
    WindowSize OutputSize() const { return output; }
    void SetWindowedSize(WindowSize size) { windowed = size; }
    int32_t WindowX() const { return windowX; }
    int32_t WindowY() const { return windowY; }
    uint32_t RenderOutputId() const { return renderOutputId; }

    SizeListeners& SizeListenerList() { return sizeListeners; }
    MoveListeners& MoveListenerList() { return moveListeners; }
    FullScreenListeners& FullScreenListenerList() { return fullScreenListeners; }

    DeferredCallQueue& DeferredCalls() { return deferredCalls; }

    ThreadDescriptor& AppThreadDescriptor() { return appThreadDescriptor; }
    uint32_t BackBufferFormat() const { return backBufferFormat; }
    uint32_t DepthStencilFormat() const { return depthStencilFormat; }
    void SetFormats(uint32_t backBuffer, uint32_t depthStencil)
    {
        backBufferFormat = backBuffer;
        depthStencilFormat = depthStencil;
    }

protected:
    // Resizes the render side's output, when there is a render loop.
    static void ResizeOutput(int32_t width, int32_t height, bool exclusive);

    std::atomic<uint32_t> flags{kMainLoopActive | kMainLoopBorderless};
    int64_t lastStepTime = 0;
    RefPtr<PlatformWin32> platform;
    RefPtr<AppBase> app;
    uint32_t renderOutputId = 0;
    float totalTime = 0.0f;
    int32_t windowX = 0;
    int32_t windowY = 0;
    WindowSize minimumClient{640, 480};
    WindowSize windowed{640, 480};
    WindowSize fullScreen{640, 480};
    WindowSize borderless{640, 480};
    WindowSize output{640, 480};
    ThreadHandle mainThread;
    DeferredCallQueue deferredCalls;
    ThreadDescriptor appThreadDescriptor = kDefaultThreadDescriptor;
    SizeListeners sizeListeners;
    MoveListeners moveListeners;
    FullScreenListeners fullScreenListeners;
    uint32_t backBufferFormat = 0;
    uint32_t depthStencilFormat = 0;
};
