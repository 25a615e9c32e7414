#pragma once
// The record that ties the engine to the game: the game's entry points and the three names the engine
// reads. It is zero until the process entry fills it, before any engine object exists; the engine only
// reads it afterwards, and tests for each function's presence before calling it.
#include <cstdint>

struct GameHookTable {
    // Once, at the end of the frame presenter's start-up; the result is not used.
    bool (*init)();
    // Once per frame; the result is not used.
    bool (*tick)();
    // Each frame, right after frameClear.
    bool (*frameBegin)();
    // Every reset of the per-frame graphics-emulation state: the frame, a frame-buffer copy, a movie frame.
    void (*frameClear)();
    // Left empty: nothing calls it.
    void (*shutdown)();
    const char* appName;
    const char* settingsFileName;
    const char* movieExtension;
};

extern GameHookTable GameHooks;

// The frame's game-tick flag: the game's step sets it while its tick runs, from its frame-time step to the
// end of its start-up sequence, and clears it at the frame's end. The menus' pointer buttons take a click
// only while it is set.
extern uint8_t gameTickActive;

// Calls of the hooks that are set.
inline void CallGameInit()
{
    if (GameHooks.init)
        GameHooks.init();
}
inline void CallGameTick()
{
    if (GameHooks.tick)
        GameHooks.tick();
}
inline void CallGameFrameBegin()
{
    if (GameHooks.frameBegin)
        GameHooks.frameBegin();
}
inline void CallGameFrameClear()
{
    if (GameHooks.frameClear)
        GameHooks.frameClear();
}
