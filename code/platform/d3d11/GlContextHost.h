#pragma once
// The OpenGL 4.5 core context a graphics device draws with. The device makes every GL call with this
// context current on the calling thread; the window-backed host of the swap chain and the offscreen host
// of tests and headless runs both implement it.
class GlContextHost {
public:
    virtual ~GlContextHost() = default;

    // Binds the context to the calling thread; false when that fails.
    virtual bool MakeCurrent() = 0;
    // Address of a GL entry point by its full name, or null.
    virtual void* GetProcAddress(const char* name) = 0;
};
