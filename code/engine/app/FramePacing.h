#pragma once
// The 60 Hz pacing of the main loop and the frame statistics it keeps. Each main-loop pass adds its step
// (clamped to 1 s) to an accumulator; as soon as more than half a frame time has gathered, ticks are due:
// all of them are consumed, but at most one frame runs, so a slow host slows the game down instead of
// catching up. When no tick is due the thread sleeps for the rest of the frame time minus 2 ms.
//
// The constants are single precision, as the game's own timing expects.
#include <cstdint>

struct FrameStats {
    uint32_t frameCount = 0; // passes of the pacing rule
    uint32_t ticks = 0;      // ticks due in the last pass
    uint32_t totalTicks = 0;
    float step = 0.0f; // the clamped step, kept twice with two running sums
    float rawStep = 0.0f;
    float stepSum = 0.0f;
    float rawStepSum = 0.0f;
    float accumulator = 0.0f; // seconds not yet turned into ticks
    float ticksAsFloat = 0.0f;
    uint16_t ticksAs16 = 0;
};

// One pass: counts the pass, clamps the step (a step above the longest step, 1 s unless set, or not a number
// counts as the longest step), adds it, and takes the ticks now due out of the accumulator. Returns the
// ticks due (0 when no frame runs).
uint32_t AdvanceFramePacing(FrameStats& stats, float step);

// Sets the longest step of the process's passes (at most 1 s, above 0). A run that must advance the game by
// exactly one tick per frame run whatever its host's speed (a test that drives the game frame by frame on a
// busy host) sets one frame time, 1/60 s: a late pass then runs one tick instead of several.
void SetFramePacingLongestStep(float seconds);

// Milliseconds to sleep when no tick is due: (1/60 - accumulator - 0.002) s, truncated, or 0 when that is
// not above 1 ms.
uint32_t FramePacingSleepMs(float accumulator);
