#pragma once
// Direction states of a reader's axes (or channels) with a press threshold and a filter for stale holds:
// a direction counts from a neutral state only when the axis was seen neutral within the hold time, so a
// stick already held when the reader first sees it, or held across a gap in updates, reports nothing
// until it has been back at rest.
#include "engine/core/Array.h"

enum AxisDirection : int32_t {
    AxisNeutral = 0,
    AxisPositive = 1,
    AxisNegative = 2,
};

class AxisDirections {
public:
    // The release threshold is kept for the owner's reference: a value between it and the press threshold
    // counts as neutral like any value below it.
    void SetThresholds(float holdTime, float releaseThreshold, float pressThreshold);
    // Sizes the stamps and both direction arrays to n and zeroes them.
    void Reset(uint32_t n);
    // One axis's step with its current value, now in seconds and the frame step dt.
    void Step(uint32_t axis, float value, double now, float dt);

    uint32_t Count() const { return current.count; }

    float holdTime = 0.0f;
    float releaseThreshold = 0.0f;
    float pressThreshold = 0.0f;
    FixedArray<float> stamps;
    FixedArray<int32_t> current;
    FixedArray<int32_t> previous;
};
