#pragma once
// Two small value records the game's objects step by the frame: a ramp whose current value climbs toward
// its limit by the frame step (or takes a queued triple at its next step), and a progress pair read as a
// ratio. Main thread only.
#include <cstdint>

struct ValueRamp {
    int32_t value = 0;
    float current = 0.0f;
    float limit = 0.0f;
    uint8_t pending = 0;
    int32_t pendingValue = 0;
    float pendingCurrent = 0.0f;
    float pendingLimit = 0.0f;

    void Set(int32_t newValue, float newCurrent, float newLimit);
    // Set, with a queued triple dropped (it is not taken at the next Step).
    void SetAndClearPending(int32_t newValue, float newCurrent, float newLimit);
    // Taken at the next Step in place of the climb.
    void SetPending(int32_t newValue, float newCurrent, float newLimit);
    // The queued triple when there is one; otherwise current climbs by the frame step, never past limit.
    void Step();
};

struct Progress {
    float current = 0.0f;
    float length = 0.0f;

    // current / length; 1 for a length of 0 (nothing to wait for).
    float GetRatio() const { return length == 0.0f ? 1.0f : current / length; }
};
