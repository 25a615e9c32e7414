#pragma once
// The state timer of the gym's step machines: a state with its time and duration in frames, and a change
// asked for during a frame that takes effect at the start of the next step.
#include <cstdint>

struct GymTimer {
    int32_t state = 0;
    float time = 0.0f;
    float duration = 0.0f;
    struct Change {
        uint8_t pending = 0;
        int32_t state = 0;
        float time = 0.0f;
        float duration = 0.0f;
    } change;

    // A later request in the same frame replaces an earlier one.
    void Request(int32_t newState, float newTime = 0.0f, float newDuration = 0.0f)
    {
        change = {1, newState, newTime, newDuration};
    }
    // The pending change when one is asked for; otherwise the time advances by the game's time scale,
    // held at the duration.
    void Step(float timeScale)
    {
        if (change.pending != 0) {
            state = change.state, time = change.time, duration = change.duration;
            change.pending = 0;
            return;
        }
        time += timeScale;
        if (time > duration)
            time = duration;
    }
    // time / duration, or 1 for a duration of 0.
    float Fraction() const { return duration > 0.0f ? time / duration : 1.0f; }
};
