#pragma once
// What the settings need of the objects around them, each behind a narrow interface so that the settings
// do not depend on the window or the frame presenter directly. The application wires the real objects;
// tests give fakes.
#include <cstdint>

#include "engine/app/ListenerList.h"

class CommandLoop;

// The application window, as the configuration-tool launch sees it.
class SettingsWindow {
public:
    using MoveNode = ListenerList<int32_t, int32_t>::Node;
    using SizeNode = ListenerList<int32_t, int32_t>::Node;
    using FullScreenNode = ListenerList<bool>::Node;

    virtual ~SettingsWindow() = default;
    virtual bool IsFullScreen() = 0;
    // Full screen is a borderless maximised window rather than an exclusive one.
    virtual bool IsBorderlessFullScreen() = 0;
    // Both run on the window's loop; the caller posts them there (WindowLoop).
    virtual void ApplyWindowMode() = 0;
    virtual void ToggleFullScreen() = 0;
    // The loop the window operations run on; null runs them on the calling thread.
    virtual CommandLoop* WindowLoop() = 0;
    // Links the settings' three listener nodes into the window's move, size and full-screen lists.
    virtual void LinkListeners(MoveNode* move, SizeNode* size, FullScreenNode* fullScreen) = 0;
};

// The application's presentation update after a change of the forced aspect.
class SettingsPresentation {
public:
    virtual ~SettingsPresentation() = default;
    virtual void RequestPresentationUpdate() = 0;
};
