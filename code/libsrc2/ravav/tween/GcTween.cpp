/*
 * Moves a float from start to target by the ratio of elapsed to duration. SetTarget arms the
 * movement; each Update then works out the value and only afterwards advances elapsed, until the
 * clock reaches the duration and the value rests on the target.
 */
#include "libsrc2/ravav/tween/GcTween.h"

#include <cmath>

#include "libsrc2/ravav/pad/GameFrameStep.h"

namespace {

constexpr float kHalfPi = 1.5707964f;

// Game time units of this tick.
uint32_t TickStep()
{
    return uint32_t(GameFrameStep) * 100u;
}

float Ratio(uint32_t elapsed, uint32_t duration)
{
    return float(elapsed) / float(duration);
}

// step x speed truncated toward zero into an unsigned word, as the processor's 64-bit truncation does for
// every finite product below 2^63 (a negative product wraps).
uint32_t ScaledStep(uint32_t step, float speed)
{
    const float scaled = float(step) * speed;
    // The negated comparison also catches a NaN product, which gives 0 and leaves the clock where
    // it was.
    if (!(std::fabs(scaled) < 9.2233720e18f))
        return 0;
    return uint32_t(int64_t(scaled));
}

} // namespace

GcTweenBase::GcTweenBase(float initial) : value(initial), target(initial), start(initial), elapsed(0), duration(0) {}

bool GcTweenBase::SetTarget(float target_, uint32_t duration_)
{
    target = target_;
    if (duration_ != 0) {
        // Starting from the current value keeps a retarget in mid-movement free of a jump.
        start = value;
        duration = duration_;
        elapsed = 0;
    } else {
        value = target_;
        start = target_;
        duration = 0;
    }
    return true;
}

GcTween::GcTween(float initial, uint32_t curve_) : GcTweenBase(initial), curve(curve_), speed(1.0f) {}

bool GcTween::Set(float value_)
{
    value = value_;
    target = value_;
    start = value_;
    duration = 0;
    return true;
}

bool GcTween::Update()
{
    uint32_t step = TickStep();
    // With duration 1000 and step 100, the update that finds 900 elapsed ends on the target. The
    // step is unscaled here, and a duration of 0 ends here too, so Ratio never divides by zero.
    if (elapsed + step >= duration) {
        elapsed = duration;
        value = target;
        return true;
    }
    const float r = Ratio(elapsed, duration);
    // An unknown curve shows the target from the first update on, even before any time has passed.
    if (curve > kCosineEaseIn) {
        value = target;
    } else if (r <= 0.0f) {
        value = start;
    } else if (r >= 1.0f) {
        value = target;
    } else {
        switch (curve) {
        case kLinear:
            value = target * r + start * (1.0f - r);
            break;
        case kSmoothStep:
            value = (target - start) * (3.0f - 2.0f * r) * r * r + start;
            break;
        case kSineEaseOut:
            value = (target - start) * std::sin(r * kHalfPi) + start;
            break;
        default:
            value = (target - start) * (1.0f - std::cos(r * kHalfPi)) + start;
            break;
        }
    }
    if (speed != 1.0f)
        step = ScaledStep(step, speed);
    elapsed += step;
    // A speed other than 1 can land exactly on the end: 800 of 1000 with step 100 and speed 2
    // gives 1000.
    if (elapsed == duration)
        value = target;
    return true;
}

GcLinearTween::GcLinearTween(float initial) : GcTweenBase(initial) {}

bool GcLinearTween::Update()
{
    // The clock may overshoot: with duration 250 and step 100 it reaches 300, and the next update
    // sets it back to 250, which ends IsMoving.
    if (elapsed >= duration) {
        elapsed = duration;
        value = target;
        return true;
    }
    value = (target - start) * Ratio(elapsed, duration) + start;
    elapsed += TickStep();
    if (elapsed == duration && value != target)
        value = target;
    return true;
}
