#pragma once
// An OpenGL 4.5 core context without a visible window: a hidden 1x1 SDL window whose default framebuffer
// is never drawn to (the device renders into its own framebuffers). Headless runs select SDL's offscreen
// video driver (EGL) before creating one. The swap chain binds the same context to the application's
// window when it presents.
#include "platform/d3d11/GlContextHost.h"

#include <memory>

class OffscreenGlContext final : public GlContextHost {
public:
    // Null when the video subsystem, the window or a 4.5 core context cannot be created. With `shareWith`
    // (current on the calling thread) the new context joins its share group and `shareWith` is made
    // current again.
    static std::unique_ptr<OffscreenGlContext> Create(OffscreenGlContext* shareWith = nullptr);
    ~OffscreenGlContext() override;

    bool MakeCurrent() override;
    void* GetProcAddress(const char* name) override;
    bool IsCurrent() override;
    void ReleaseCurrent() override;
    std::unique_ptr<GlContextHost> CreateShared() override;
    bool AcceptsWindow(void* window) override;
    bool MakeCurrentWithWindow(void* window) override;
    void SwapWindow(void* window, int interval) override;

private:
    OffscreenGlContext() = default;

    void* window = nullptr;
    void* context = nullptr;
};
