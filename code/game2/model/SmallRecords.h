#pragma once
// Small time-driven records of the game's maths: a sine oscillator, a timer of how long a value has held,
// and a counter that saturates below 512.
#include <cstdint>

struct SineOscillator {
    float rate;
    float phase;

    // Rate 1, phase 0.
    void Init();
    void Reset();
    // Advances the phase by dt; the new value 0.5 + 0.5 sin(phase rate), in [0, 1].
    float Step(float dt);
};

struct ValueHoldTimer {
    int32_t current;
    int32_t previous;
    float elapsed;

    ValueHoldTimer& Init(int32_t v);
    // Takes v as the current value; elapsed grows by dt while v repeats the last value and restarts at 0
    // when it changes.
    void Update(int32_t v, float dt);
};

struct Counter512 {
    int32_t count;

    // count + 1; false, with the count held at 511, when that would reach 512.
    bool Increment();
    void Clear();
};
