/*
 * Computes a chain node's angle offset: each step writes the blended gains into the two followers,
 * advances the pair and reports whether it is still away from zero.
 */
#include "game2/dynamics/DynSpring.h"

DynSpring::DynSpring()
{
    angles.Init(0.0f);
    angles.first.epsilon = kEpsilon;
    angles.second.epsilon = kEpsilon;
}

bool DynSpring::Step(float dt, const Vec4& target)
{
    const float b = blend;
    float g1 = gain1, g2 = gain2, limit = stepLimit1;
    // With no blend the plain values are taken as they are, not through the sum.
    if (b != 0.0f) {
        g1 = gain1 + (altGain1 - gain1) * b;
        g2 = gain2 + (altGain2 - gain2) * b;
        limit = stepLimit1 + (altStepLimit1 - stepLimit1) * b;
    }
    angles.first.gain = g1;
    angles.first.maxSpeed = limit;
    angles.second.gain = g2;
    angles.second.maxSpeed = -1.0f;
    angles.Step(target, dt);
    // Rest means zero, not the target: a spring holding a target well away from zero still counts
    // as moving.
    return !AtRest();
}

bool DynSpring::AtRest() const
{
    return angles.IsSettled(kVec4Zero);
}

void DynSpring::Reset()
{
    angles.SetValue(kVec4Zero);
}
