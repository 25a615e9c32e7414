/*
 * Steps a timed state: a requested change waits for the next Advance, which enters it without
 * adding time.
 */
#include "game2/ui/widgets/PhaseTimer.h"

#include "game2/system/main/GameSystem.h"

void PhaseTimer::Request(int32_t state_, float time_, float duration_)
{
    pendingState = state_;
    pendingTime = time_;
    pendingDuration = duration_;
    // A second request before that step replaces the first.
    pending = 1;
}

void PhaseTimer::Set(int32_t state_, float time_, float duration_)
{
    state = state_;
    time = time_;
    duration = duration_;
    pending = 0;
}

void PhaseTimer::Advance(float frames)
{
    if (pending != 0) {
        Set(pendingState, pendingTime, pendingDuration);
        return;
    }
    time += frames;
    // With a duration of 10, 9.5 plus 1 frame stops at 10.
    if (time > duration)
        time = duration;
}

void PhaseTimer::Advance()
{
    Advance(FrameDelta());
}

float FrameDelta()
{
    return GameFrame.framesAsFloat;
}
