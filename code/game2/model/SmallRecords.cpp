/*
 * Advances small records by a time step or a count; each needs its Init or Clear before first use.
 */
#include "game2/model/SmallRecords.h"

#include "engine/core/MathWrappers.h"

void SineOscillator::Init()
{
    rate = 1.0f;
    phase = 0.0f;
}

void SineOscillator::Reset()
{
    phase = 0.0f;
}

float SineOscillator::Step(float dt)
{
    phase += dt;
    return 0.5f + 0.5f * SinF(phase * rate);
}

ValueHoldTimer& ValueHoldTimer::Init(int32_t v)
{
    current = v;
    previous = v;
    elapsed = 0.0f;
    return *this;
}

void ValueHoldTimer::Update(int32_t v, float dt)
{
    previous = current;
    current = v;
    // previous already holds the last value here, so a repeat adds dt and a change restarts the
    // time.
    if (v == previous)
        elapsed += dt;
    else
        elapsed = 0.0f;
}

bool Counter512::Increment()
{
    if (count >= 511) {
        count = 511;
        return false;
    }
    ++count;
    return true;
}

void Counter512::Clear()
{
    count = 0;
}
