#pragma once
// A pad press that the program's game code takes for a real one: a task of class 45 sets the button's
// trigger and repeat in the next tick, after the pad layer's read and before the game's updates, and ends.
#include <cstdint>

#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/RecordingTask.h"

namespace program_pad {

inline int32_t& PendingButton()
{
    static int32_t button = -1;
    return button;
}

inline void PressNextTick(int32_t button)
{
    static TaskLog log;
    PendingButton() = button;
    auto* press = new RecordingTask(45, "press", &log);
    press->onUpdate = [](RecordingTask& self) {
        GcPad::State().buttons[PendingButton()].trigger = 1;
        GcPad::State().buttons[PendingButton()].repeat = 1;
        self.Kill();
    };
}

// Holds the button down for the next tick only (hold too): the read after it lets the button go, which the
// game's input takes for a tap.
inline void TapNextTick(int32_t button)
{
    static TaskLog log;
    static int32_t tapped = -1;
    tapped = button;
    auto* tap = new RecordingTask(45, "tap", &log);
    tap->onUpdate = [](RecordingTask& self) {
        GcPadButton& held = GcPad::State().buttons[tapped];
        held.hold = held.trigger = held.repeat = 1;
        self.Kill();
    };
}

} // namespace program_pad
