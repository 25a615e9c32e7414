#pragma once
// The application as the main loop drives it. The window holds the counted reference; the application
// keeps a plain pointer back to the window.
#include <cstdint>

#include "engine/core/RefCounted.h"

class AppWindow;

class AppBase : public RefCounted {
public:
    virtual bool Prepare() { return true; }
    virtual bool Init() = 0;
    // Once per main-loop pass with the step and the running total, in seconds; false asks the loop to quit.
    virtual bool Tick(float step, float total) = 0;
    virtual void PostTick(float step, float total) = 0;
    // Ends the process.
    virtual void Quit() = 0;
    virtual bool Suspend() { return true; }
    virtual void Resume() {}
    virtual bool Reserved1(uint32_t) { return false; }
    virtual bool Reserved2(uint32_t) { return false; }
    // Whether the work still queued for background loops lets the process end now.
    virtual bool CanQuit() { return true; }

    AppWindow* Window() const { return window; }
    void SetWindow(AppWindow* owner) { window = owner; }

private:
    AppWindow* window = nullptr;
};
