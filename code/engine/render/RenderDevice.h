#pragma once
// What the render loop (engine/app/RenderLoop.h) needs of the render device that its thread drives. The
// renderer proper implements it; tests give a recording one.
#include <cstdint>

#include "engine/core/RefCounted.h"

class BackBufferTarget;

// A display mode as the device reports it: size in pixels, refresh rate in hertz, DXGI format.
struct RenderDisplayMode {
    uint32_t width;
    uint32_t height;
    uint32_t refreshRate;
    uint32_t format;
};

class RenderDevice : public RefCounted {
public:
    // Render thread, as the first command the loop executes: takes the thread over for rendering.
    virtual void BeginRenderThread() = 0;
    // Render thread, as the last command before the loop stops, after every queued job has run.
    virtual void EndRenderThread() = 0;
    // The swap chain's target; null before the device has one.
    virtual BackBufferTarget* BackBuffer() = 0;
    // Why the device could not start on the render thread, or null while it has not failed. Start-up
    // checks it once the render loop's first command has run, and ends the program when it is set.
    virtual const char* StartError() const { return nullptr; }

    // The desktop's mode: the screen size, 60 Hz, format 28 (8-bit RGBA).
    virtual void GetDisplayMode(RenderDisplayMode* mode);
    // An output for the window (kept until ReleaseOutput) or a per-thread context for a loading thread;
    // opaque to the caller. A device that needs neither gives 0 and ignores its release.
    virtual uint32_t AcquireOutput() { return 0; }
    virtual void ReleaseOutput(uint32_t output) {}
};
