#pragma once
// Damped followers: values that chase a target at a speed proportional to the remaining distance, with
// optional lower and upper speed limits, an optional angle mode (differences and results folded into
// [-pi, pi]) and a settle tolerance. A pair's second stage chases its first, which chases the target; the
// second's value is the output, so a pair starts as smoothly as it stops. Plain value types stepped in
// place; dt in seconds. Main thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

// The step a stage takes from current towards target: gain x distance x dt, raised to minSpeed x dt,
// then never past the target, then at most maxSpeed x dt (limits of 0 or less are none), in that order.
float DampedStepIncrement(float gain, float maxSpeed, float minSpeed, float current, float target, float dt);
// value plus that step, with the distance and the result folded when angular; no settle test.
float DampedStepValue(float gain, float maxSpeed, float minSpeed, bool angular, float value, float target, float dt);
// a - b folded into [-pi, pi].
float WrapAngleDiff(float a, float b);

struct DampedFloat {
    float gain;
    float maxSpeed;
    float minSpeed;
    uint8_t angular;
    float epsilon;
    float value;

    void Init();
    void SetParams(float newGain, float newMaxSpeed, float newMinSpeed);
    void SetValue(float v) { value = v; }
    // Within epsilon of the target the value stays where it is (it is not snapped onto the target).
    float Step(float target, float dt);
};

struct DampedFloatPair {
    DampedFloat first;
    DampedFloat second;

    void Init();
    void SetValue(float v);
    // First: gain g and maxSpeed; second: gain g / 2 and no upper limit.
    void SetGain(float g, float maxSpeed);
    void SetGains(float g1, float max1, float g2, float max2);
    void SetMinSpeeds(float m1, float m2);
    float Step(float target, float dt);
    // Both values within 3 x the second's epsilon of the target.
    bool IsSettled(float target) const;
    bool IsSettledWithin(float target, float tolerance) const;
    // Moves both stages by one amount so that the output becomes v, keeping the lag between them.
    void Shift(float v);
};

struct DampedVec3 {
    float gain;
    float maxSpeed;
    float minSpeed;
    uint8_t angular;
    float epsilon;
    float fixedW; // value.w after every step and assignment
    Vec4 value;

    void Init(float w);
    void SetValue(const Vec4& v);
    // a - b; when angular x, y and z each folded and w 0.
    Vec4 Delta(const Vec4& a, const Vec4& b) const;
    Vec4 Step(const Vec4& target, float dt);
};

struct DampedVec3Pair {
    DampedVec3 first;
    DampedVec3 second;

    void Init(float w);
    void SetValue(const Vec4& v);
    void SetGain(float g, float maxSpeed);
    void SetGains(float g1, float max1, float g2, float max2);
    void SetMinSpeeds(float m1, float m2);
    Vec4 Step(const Vec4& target, float dt);
    bool IsSettled(const Vec4& target) const;
    bool IsSettledWithin(const Vec4& target, float tolerance) const;
    void Shift(const Vec4& v);
};
