#pragma once
// An OpenGL 4.5 core context without a visible window: a hidden 1x1 SDL window whose default framebuffer
// is never drawn to (the device renders into its own framebuffers). Headless runs select SDL's offscreen
// video driver (EGL) before creating one.
#include "platform/d3d11/GlContextHost.h"

#include <memory>

class OffscreenGlContext final : public GlContextHost {
public:
    // Null when the video subsystem, the window or a 4.5 core context cannot be created.
    static std::unique_ptr<OffscreenGlContext> Create();
    ~OffscreenGlContext() override;

    bool MakeCurrent() override;
    void* GetProcAddress(const char* name) override;

private:
    OffscreenGlContext() = default;

    void* window = nullptr;
    void* context = nullptr;
};
