#pragma once
// The OpenGL 4.5 core context a graphics device draws with. The device makes every GL call with this
// context current on the calling thread; the window-backed host of the swap chain and the offscreen host
// of tests and headless runs both implement it.
#include <memory>

class GlContextHost {
public:
    virtual ~GlContextHost() = default;

    // Binds the context, with its own drawable, to the calling thread; false when that fails.
    virtual bool MakeCurrent() = 0;
    // Address of a GL entry point by its full name, or null.
    virtual void* GetProcAddress(const char* name) = 0;

    // Whether this context is the one current on the calling thread.
    virtual bool IsCurrent() = 0;
    // Leaves the calling thread with no context current.
    virtual void ReleaseCurrent() = 0;
    // A new context in this context's share group, with a drawable of its own and current nowhere. This
    // context must be current on the calling thread, and is again afterwards. Null when that fails.
    virtual std::unique_ptr<GlContextHost> CreateShared() = 0;
    // Whether the swap chain can present to the window (an SDL window) through this context.
    virtual bool AcceptsWindow(void* window) = 0;
    // Binds the context to the calling thread with the window's drawable (an SDL window made for GL), so
    // that framebuffer 0 is the window's back buffer; false when the window cannot take the context.
    virtual bool MakeCurrentWithWindow(void* window) = 0;
    // Shows the window's back buffer, waiting for `interval` vertical blanks where the system offers it.
    virtual void SwapWindow(void* window, int interval) = 0;
};
