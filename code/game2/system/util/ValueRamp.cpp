/*
 * Moves a value's current toward its limit frame by frame; a step that takes the queued triple
 * does not climb as well, so that triple's own current holds until the following step.
 */
#include "game2/system/util/ValueRamp.h"

#include "game2/system/main/GameSystem.h"

void ValueRamp::Set(int32_t newValue, float newCurrent, float newLimit)
{
    value = newValue;
    current = newCurrent;
    limit = newLimit;
}

void ValueRamp::SetAndClearPending(int32_t newValue, float newCurrent, float newLimit)
{
    Set(newValue, newCurrent, newLimit);
    pending = 0;
    pendingValue = 0;
    pendingCurrent = pendingLimit = 0.0f;
}

void ValueRamp::SetPending(int32_t newValue, float newCurrent, float newLimit)
{
    pendingValue = newValue;
    pendingCurrent = newCurrent;
    pendingLimit = newLimit;
    pending = 1;
}

void ValueRamp::Step()
{
    if (pending != 0) {
        Set(pendingValue, pendingCurrent, pendingLimit);
        pending = 0;
        return;
    }
    // With current 9.5, limit 10 and a step of 1, next is 10.5 and current becomes 10.
    const float next = current + GameFrame.framesAsFloat;
    current = next < limit ? next : limit;
}
