#pragma once
// The spring of one chain node: two damped followers of angle vectors, the first chasing the target angles,
// the second chasing the first; the second's value is the node's angle offset. The gains and the first
// follower's step limit blend between a plain and an alternate set.
#include "game2/camera/DampedFollower.h"

struct alignas(16) DynSpring {
    // Tighter than a camera pair's settle tolerance: the offsets turn bones, where a small lag shows.
    static constexpr float kEpsilon = 0.000029f;

    float gain1 = 2.0f;
    float gain2 = 1.0f;
    float altGain1 = 2.0f;
    float altGain2 = 1.0f;
    float stepLimit1 = -1.0f; // -1: none
    float altStepLimit1 = -1.0f;
    float blend = 0.0f;       // 0 the plain set, 1 the alternates, linear between
    DampedVec3Pair angles;

    // Both followers at zero, settling within kEpsilon, without angle wrapping.
    DynSpring();

    // Steps toward target with the blended gains; true while the spring is away from rest.
    bool Step(float dt, const Vec4& target);
    // Both followers within 3 x the second's epsilon of zero.
    bool AtRest() const;
    // Both followers back to zero.
    void Reset();
    // The node's angle offset.
    const Vec4& Offset() const { return angles.second.value; }
};
