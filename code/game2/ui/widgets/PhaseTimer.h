#pragma once
// The timed state that the interface's widgets, labels, windows and screens step: a state, a time and a
// duration in frames, and a pending change that the next Advance takes instead of advancing. Owners ask
// for changes with Request, so a change made during a frame shows from the next one. Main thread only.
#include <cstdint>

struct PhaseTimer {
    // Asks for state with its start time and duration at the next Advance.
    void Request(int32_t state, float time, float duration);
    // Enters state at once, dropping any pending change.
    void Set(int32_t state, float time, float duration);
    // Takes the pending change (the time does not move in that call); otherwise time = min(time + frames,
    // duration).
    void Advance(float frames);
    // Advance by the frame delta of the current tick.
    void Advance();

    // time / duration, and 1 for a phase without duration.
    float Fraction() const { return duration == 0 ? 1.0f : time / duration; }
    // The phase is over: no duration, or its time has reached it.
    bool Finished() const { return duration == 0 || time / duration >= 1.0f; }
    // Where the reverse phase of newDuration starts so that it runs on from the current size:
    // (1 - time / duration) x newDuration, and 0 for a phase without duration.
    float ReversedStart(float newDuration) const { return duration == 0 ? 0.0f : (1.0f - time / duration) * newDuration; }

    int32_t state = 0;
    float time = 0;
    float duration = 0;
    uint8_t pending = 0;
    int32_t pendingState = 0;
    float pendingTime = 0;
    float pendingDuration = 0;
};

// The number of 60 Hz frames the current tick covers, as interface timers add it.
float FrameDelta();
