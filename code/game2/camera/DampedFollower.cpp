/*
 * Moves floats and vectors toward targets by a limited proportional step, with no stored velocity.
 * DampedStepIncrement does the arithmetic for both kinds: a vector passes it the remaining length
 * and scales its difference by the result, so speed limits act along the path, not per axis. A
 * pair steps its first stage on the target and then its second on the first's new value. Init must
 * run before the first step, since the structs give their fields no defaults.
 */
#include "game2/camera/DampedFollower.h"

#include <cmath>

#include "game2/model/GameUtility.h"

namespace {

constexpr float kDefaultEpsilon = 0.00034f;

float WithSign(float magnitude, float sign)
{
    return sign < 0.0f ? -magnitude : magnitude;
}

float Wrapped(bool angular, float x)
{
    return angular ? FoldAngle(x) : x;
}

float SquaredLength3(const Vec4& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

} // namespace

float DampedStepIncrement(float gain, float maxSpeed, float minSpeed, float current, float target, float dt)
{
    const float d = target - current;
    float s = gain * d * dt;
    // A tiny proportional step is raised here and trimmed below: gain 2, distance 0.01, dt 0.1 and
    // minSpeed 1 give 0.002, then 0.1, then 0.01, which lands exactly on the target.
    if (minSpeed > 0.0f && std::fabs(s) < minSpeed * dt)
        s = WithSign(minSpeed * dt, s);
    // Also prevents overshoot on long frames: gain 18 with dt 0.1 would cover 1.8 times the
    // distance.
    if (std::fabs(s) > std::fabs(d))
        s = WithSign(std::fabs(d), s);
    if (maxSpeed > 0.0f && std::fabs(s) > maxSpeed * dt)
        s = WithSign(maxSpeed * dt, s);
    return s;
}

float DampedStepValue(float gain, float maxSpeed, float minSpeed, bool angular, float value, float target, float dt)
{
    // The distance is measured wrapped, so an angle takes the short way round.
    const float d = Wrapped(angular, target - value);
    // The folded distance is passed as a target seen from 0. From 3.1 to -3.1 it is about 0.083,
    // not -6.2, and a full step to 3.183 folds back to -3.1.
    return Wrapped(angular, value + DampedStepIncrement(gain, maxSpeed, minSpeed, 0.0f, d, dt));
}

float WrapAngleDiff(float a, float b)
{
    return FoldAngle(a - b);
}

void DampedFloat::Init()
{
    gain = 1.0f;
    maxSpeed = -1.0f;
    minSpeed = 0.0f;
    angular = 0;
    epsilon = kDefaultEpsilon;
    value = 0.0f;
}

void DampedFloat::SetParams(float newGain, float newMaxSpeed, float newMinSpeed)
{
    gain = newGain;
    maxSpeed = newMaxSpeed;
    minSpeed = newMinSpeed;
}

float DampedFloat::Step(float target, float dt)
{
    if (std::fabs(Wrapped(angular != 0, value - target)) <= epsilon)
        return value;
    value = DampedStepValue(gain, maxSpeed, minSpeed, angular != 0, value, target, dt);
    return value;
}

void DampedFloatPair::Init()
{
    first.Init();
    second.Init();
    first.gain = 2.0f;
}

void DampedFloatPair::SetValue(float v)
{
    first.value = second.value = v;
}

void DampedFloatPair::SetGain(float g, float maxSpeed)
{
    // SetGain(4, 3) gives the first stage gain 4 and limit 3, the second gain 2 and no limit.
    SetGains(g, maxSpeed, g * 0.5f, -1.0f);
}

void DampedFloatPair::SetGains(float g1, float max1, float g2, float max2)
{
    first.gain = g1;
    first.maxSpeed = max1;
    second.gain = g2;
    second.maxSpeed = max2;
}

void DampedFloatPair::SetMinSpeeds(float m1, float m2)
{
    first.minSpeed = m1;
    second.minSpeed = m2;
}

float DampedFloatPair::Step(float target, float dt)
{
    first.Step(target, dt);
    return second.Step(first.value, dt);
}

bool DampedFloatPair::IsSettled(float target) const
{
    // Each stage stops up to its epsilon short of what it chases, so with equal epsilons the
    // output can rest 2 epsilons away; 3 leaves room for that.
    return IsSettledWithin(target, 3.0f * second.epsilon);
}

bool DampedFloatPair::IsSettledWithin(float target, float tolerance) const
{
    return std::fabs(first.value - target) <= tolerance && std::fabs(second.value - target) <= tolerance;
}

void DampedFloatPair::Shift(float v)
{
    // Measured before second.value is overwritten. With first 5, second 4 and v 10, the difference
    // is 6 and first becomes 11, still 1 ahead.
    const float d = Wrapped(second.angular != 0, v - second.value);
    second.value = v;
    first.value = Wrapped(first.angular != 0, first.value + d);
}

void DampedVec3::Init(float w)
{
    gain = 1.0f;
    maxSpeed = -1.0f;
    minSpeed = 0.0f;
    angular = 0;
    epsilon = kDefaultEpsilon;
    fixedW = w;
    value = {0.0f, 0.0f, 0.0f, w};
}

void DampedVec3::SetValue(const Vec4& v)
{
    value = v;
    value.w = fixedW;
}

Vec4 DampedVec3::Delta(const Vec4& a, const Vec4& b) const
{
    if (angular == 0)
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    return {FoldAngle(a.x - b.x), FoldAngle(a.y - b.y), FoldAngle(a.z - b.z), 0.0f};
}

Vec4 DampedVec3::Step(const Vec4& target, float dt)
{
    const Vec4 d = Delta(target, value);
    const float l2 = SquaredLength3(d);
    // This return also covers a length of zero, which the division below could not take.
    if (l2 <= epsilon * epsilon)
        return value;
    const float l = std::sqrt(l2);
    // The fraction of the difference to cover, at most 1 for positive gain and dt. A difference of
    // (3, 4, 0) has length 5; gain 2 and dt 0.1 step 1, so k is 0.2 and the move (0.6, 0.8, 0).
    const float k = DampedStepIncrement(gain, maxSpeed, minSpeed, 0.0f, l, dt) / l;
    value.x += d.x * k;
    value.y += d.y * k;
    value.z += d.z * k;
    if (angular != 0) {
        value.x = FoldAngle(value.x);
        value.y = FoldAngle(value.y);
        value.z = FoldAngle(value.z);
    }
    value.w = fixedW;
    return value;
}

void DampedVec3Pair::Init(float w)
{
    first.Init(w);
    second.Init(w);
    first.gain = 2.0f;
}

void DampedVec3Pair::SetValue(const Vec4& v)
{
    first.SetValue(v);
    second.SetValue(v);
}

void DampedVec3Pair::SetGain(float g, float maxSpeed)
{
    SetGains(g, maxSpeed, g * 0.5f, -1.0f);
}

void DampedVec3Pair::SetGains(float g1, float max1, float g2, float max2)
{
    first.gain = g1;
    first.maxSpeed = max1;
    second.gain = g2;
    second.maxSpeed = max2;
}

void DampedVec3Pair::SetMinSpeeds(float m1, float m2)
{
    first.minSpeed = m1;
    second.minSpeed = m2;
}

Vec4 DampedVec3Pair::Step(const Vec4& target, float dt)
{
    first.Step(target, dt);
    return second.Step(first.value, dt);
}

bool DampedVec3Pair::IsSettled(const Vec4& target) const
{
    return IsSettledWithin(target, 3.0f * second.epsilon);
}

bool DampedVec3Pair::IsSettledWithin(const Vec4& target, float tolerance) const
{
    const Vec4 a = {first.value.x - target.x, first.value.y - target.y, first.value.z - target.z, 0.0f};
    const Vec4 b = {second.value.x - target.x, second.value.y - target.y, second.value.z - target.z, 0.0f};
    return SquaredLength3(a) <= tolerance * tolerance && SquaredLength3(b) <= tolerance * tolerance;
}

void DampedVec3Pair::Shift(const Vec4& v)
{
    // Taken before second.value changes; the w sums do not matter, as both are replaced by fixedW
    // below.
    const Vec4 d = second.Delta(v, second.value);
    first.value = {first.value.x + d.x, first.value.y + d.y, first.value.z + d.z, first.value.w + d.w};
    second.value = v;
    first.value.w = first.fixedW;
    second.value.w = second.fixedW;
}
