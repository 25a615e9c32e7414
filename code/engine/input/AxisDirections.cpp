/*
 * Classifies a value by the press threshold, then lets it leave neutral only with a fresh neutral
 * stamp.
 */
#include "engine/input/AxisDirections.h"

#include "engine/input/InputArrays.h"

void AxisDirections::SetThresholds(float hold, float release, float press)
{
    holdTime = hold;
    releaseThreshold = release;
    pressThreshold = press;
}

void AxisDirections::Reset(uint32_t n)
{
    ResizeFilled(stamps, n, 0.0f);
    ResizeFilled(current, n, int32_t(AxisNeutral));
    ResizeFilled(previous, n, int32_t(AxisNeutral));
}

void AxisDirections::Step(uint32_t i, float value, double now, float dt)
{
    int32_t d = AxisNeutral;
    if (value >= pressThreshold)
        d = AxisPositive;
    else if (value <= -pressThreshold)
        d = AxisNegative;

    if (d == current[i] || d == AxisNeutral) {
        previous[i] = current[i];
        current[i] = d;
        if (d == AxisNeutral)
            stamps[i] = float(now);
    } else if (current[i] != AxisNeutral) {
        // A direct flip between directions needs no neutral stamp.
        previous[i] = current[i];
        current[i] = d;
        stamps[i] = float(now);
    } else if (now - dt - stamps[i] < holdTime) {
        // With holdTime 0.1, dt 0.016 and a neutral stamp of 10.0, a push at 10.016 gives about 0
        // and counts; one at 12.0 gives 1.984 and changes nothing.
        previous[i] = AxisNeutral;
        current[i] = d;
    }
}
