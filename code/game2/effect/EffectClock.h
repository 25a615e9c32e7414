#pragma once
// An effect's clock: effect time in 1/100 frame that follows the game's frame step, the game time scale and
// the playing cut-scene's speed. It sits right behind the Task base of the effects that keep one, so its
// flags byte is also the effect's main flags byte: bits 0 to 3 are the clock's, bits 4 to 7 the effect's.
// Main thread only.
#include <cstdint>

struct EffectClock {
    static constexpr uint8_t kRunning = 0x01;
    // Set at start; the clock ignores it, most effects draw only while it is set.
    static constexpr uint8_t kVisible = 0x02;
    static constexpr uint8_t kPaused = 0x04;
    // Set by the advance that carried the counter more than one frame past the last mark, cleared by the
    // next advance.
    static constexpr uint8_t kFrameMark = 0x08;

    uint8_t flags = kRunning | kVisible;
    uint32_t counter = 0; // 1/100 frame: a 60 Hz frame at normal speed adds 100
    uint32_t mark = 0;    // the counter at the last frame mark
    float step = 1.0f;    // frames covered by the last advance
    uint32_t spare0 = 0;
    uint32_t spare1 = 0;

    // One game tick: nothing while not running or paused. step = frame delta x the game time scale (only
    // while a player exists) x the speed of a cut-scene that is playing; counter += step x 100 in single
    // precision, truncated. Then the frame mark: cleared when it was set, else set (mark = counter) when
    // the counter is more than 100 past the mark.
    void Advance();

    // The frame mark is set and the whole frames of the counter are a multiple of n; false for n of 0 or less.
    static bool IsEveryNthFrame(const EffectClock& clock, int32_t n);
    static bool HasReachedFrames(const EffectClock& clock, int32_t n);
    static bool IsAt180Frames(const EffectClock& clock) { return clock.counter == 18000; }
};

// The factor the cut-scene puts on effect time: its playback speed while it plays (state 9), else 1.
float EffectCutsceneFactor();
