#pragma once
// Eased values: an axis moves toward its target by a share of the distance, but at least a minimum step
// and never past it; a triple state eases three axes together (a pointer, a map cursor, a menu camera's
// target). Owners write the targets and step once per tick. Main thread only.
#include <cstdint>

// One eased value and how its last step went.
struct EaseAxis {
    static constexpr int32_t kMovingUp = 0;
    static constexpr int32_t kMovingDown = 1;
    static constexpr int32_t kArrived = 2; // reached the target in this step
    static constexpr int32_t kAtTarget = 3;

    float current = 0;
    float target = 0;
    int32_t state = kAtTarget;
};

// Steps one axis and returns its state.
int32_t EaseToward1(EaseAxis& axis, float rate, float minimumStep);

struct TripleState {
    static constexpr int32_t kResting = 2;
    static constexpr int32_t kMoving = 0;

    // Everything at 0, each axis steady, the summary resting.
    void Init() { *this = TripleState(); }
    // The goal vector, which becomes the three axes' targets.
    void SetGoal(float x, float y, float z);
    // Steps the three axes and copies their values out; the summary (returned) rests when all three are at
    // their targets, or two are and the third arrived in this step, and is moving otherwise.
    int32_t Step(float rate, float minimumStep);

    EaseAxis axes[3];
    float values[3] = {0, 0, 0}; // the current values after the last step
    float goal[3] = {0, 0, 0};
    int32_t summary = kResting;
};
