#pragma once
// The application's parts over the running platform: the file system's archive mounts, the render loop's
// frame hand-shake, the resource loop, the store client, the render device's Direct3D device and the
// raw-input manager, with the presenter's renderer (and the screen programs it draws with), the
// graphics-emulation bridge and the movie player. Main thread only.
#include "engine/app/App.h"
#include "engine/app/PresenterGxBridge.h"
#include "engine/app/PresenterRenderTargets.h"

class EngineMoviePlayer;
class GraphicsServices;

class PlatformAppParts final : public AppParts {
public:
    explicit PlatformAppParts(PlatformWin32& platform);
    ~PlatformAppParts() override;

    // Once the render device has started and the resource loop has its graphics: the graphics services
    // (buffer rings, screen programs loaded before this returns, quad renderer, font engine), through which
    // the presenter's passes draw and the graphics emulation uploads its constants; and the presenter's
    // bridge set to follow the emulation's start, which the game's init runs later; and the movie player,
    // drawing through the same quad renderer, with its decoder thread running from here on.
    void StartScreenPasses();

    bool MountArchive(const char* name, uint32_t flags) override;
    ID3D11Device* Device() override;
    PresenterRenderer* Renderer() override { return &renderer; }
    PresenterGx* Gx() override { return &gx; }
    InputManager* Input() override;
    PresenterMoviePlayer* MoviePlayer() override;
    CommandLoop* SaveLoop() override;
    void BeginFrame() override;
    void WaitForFrames() override;
    void EndFrame() override;
    void Flush(bool wait) override;
    RefPtr<File> OpenForReading(const String& path) override;
    void Sleep(uint32_t milliseconds) override;
    void RunStoreCallbacks() override;
    bool ResourceRingEmpty() override;
    float ActionValue(const Settings& settings, int32_t action) override;
    void SetCursorPosition(int32_t x, int32_t y) override;
    void EndProcess(int exitCode) override;
    bool CloseOnEndRequest() override;

private:
    PlatformWin32& platform;
    RefPtr<GraphicsServices> graphics;
    PresenterRenderTargets renderer;
    PresenterGxBridge gx;
    RefPtr<EngineMoviePlayer> moviePlayer;
};
