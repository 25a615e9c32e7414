/*
 * Turns uneven steps into whole 60 Hz ticks: AdvanceFramePacing gathers them in the caller's
 * accumulator, and FramePacingSleepMs sizes the sleep from what is left there.
 */
#include "engine/app/FramePacing.h"

#include <cmath>

namespace {

float g_longestStep = 1.0f;

} // namespace

void SetFramePacingLongestStep(float seconds)
{
    g_longestStep = seconds > 0.0f && seconds <= 1.0f ? seconds : 1.0f;
}

uint32_t AdvanceFramePacing(FrameStats& stats, float step)
{
    ++stats.frameCount;
    // NaN compares false and becomes the longest step as well.
    const float clamped = step <= g_longestStep ? step : g_longestStep;
    stats.step = clamped;
    stats.rawStep = clamped;
    stats.stepSum += clamped;
    stats.rawStepSum += clamped;
    stats.accumulator += clamped;

    const float x = stats.accumulator * 60.0f;
    uint32_t n = 0;
    // An accumulator of 0.04 s gives x = 2.4 and 2 ticks; 0.01 s gives 0.6 and one early tick,
    // which leaves the accumulator at about -0.0067 s.
    if (x >= 1.0f)
        n = uint32_t(std::floor(x));
    else if (x > 0.5f)
        n = 1;
    stats.ticksAsFloat = float(n);
    stats.ticksAs16 = uint16_t(n);
    stats.ticks = n;
    stats.totalTicks += n;
    stats.accumulator -= float(n) / 60.0f;
    return stats.ticksAs16;
}

uint32_t FramePacingSleepMs(float accumulator)
{
    const float t = 1.0f / 60.0f - accumulator - 0.002f;
    return t > 0.001f ? uint32_t(t * 1000.0f) : 0;
}
