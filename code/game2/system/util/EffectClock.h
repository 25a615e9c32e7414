#pragma once
// An effect's clock: a flag byte whose bit 0x08 marks that the clock stepped in this frame, and a time in
// 1/6000 s (100 per frame).
#include <cmath>
#include <cstdint>

struct EffectClock {
    static constexpr uint8_t kSteppedThisFrame = 0x08;

    uint8_t flags;
    float time;

    // Stepped this frame and the whole frames of time (as an unsigned number) are a multiple of n; false for
    // n of 0 or less, which has no multiples to be at.
    static bool IsEveryNthFrame(const EffectClock& clock, int32_t n)
    {
        if ((clock.flags & kSteppedThisFrame) == 0 || n <= 0)
            return false;
        const float frames = clock.time / 100.0f;
        // The processor's conversion of a float to unsigned: negative or huge times give a defined number.
        const uint32_t whole = frames >= 0.0f && frames < 4294967296.0f ? uint32_t(frames) : 0u;
        return whole % uint32_t(n) == 0;
    }
    static bool HasReachedFrames(const EffectClock& clock, int32_t n) { return clock.time >= float(n) * 100.0f; }
    static bool IsAt180Frames(const EffectClock& clock) { return clock.time == 18000.0f; }
};
