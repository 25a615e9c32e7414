#pragma once
// The step rule of the effects that move once per whole frame of scaled time: each update adds the
// scaled-time rate (EffectTimeRate) to a float total, and the motion runs only on the updates whose whole
// part of the total differs from the one last seen. Under slow motion they so advance on fewer ticks.
// Main thread only.
#include <cstdint>

struct EffectWholeFrame {
    float time = 0.0f;
    int32_t whole = -1; // the whole part last seen
    float scale = 1.0f; // the rate the last advance added

    // Adds this update's rate; true when a new whole frame was reached (whole then holds it).
    bool Advance();
};
