#pragma once
// The pad layer's record (GcPad::State) as a test scripts it: button entries held, pressed this tick or let
// go, and the main stick's x. It starts from a pad at rest and leaves one behind; nothing samples the
// emulated remote meanwhile, so the test's record is what the game reads. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/pad/GcPad.h"

class ScriptedGcPad {
public:
    ScriptedGcPad() { Rest(); }
    ~ScriptedGcPad() { Rest(); }
    ScriptedGcPad(const ScriptedGcPad&) = delete;
    ScriptedGcPad& operator=(const ScriptedGcPad&) = delete;

    // Every entry let go, the sticks centred.
    static void Rest()
    {
        GcPadState& state = GcPad::State();
        for (GcPadButton& button : state.buttons)
            button = GcPadButton{};
        state.leftX = state.leftY = state.rightX = state.rightY = 0.0f;
    }
    // Held from now on, without a press.
    static void Hold(int32_t entry) { GcPad::State().buttons[entry].hold = 1; }
    // Pressed this tick and held from now on.
    static void Press(int32_t entry)
    {
        GcPad::State().buttons[entry].hold = 1;
        GcPad::State().buttons[entry].trigger = 1;
    }
    static void Let(int32_t entry)
    {
        GcPad::State().buttons[entry].hold = 0;
        GcPad::State().buttons[entry].trigger = 0;
    }
    // The next tick: presses end, held entries stay held.
    static void NextTick()
    {
        for (GcPadButton& button : GcPad::State().buttons)
            button.trigger = 0;
    }
    static void StickX(float x) { GcPad::State().leftX = x; }
};
