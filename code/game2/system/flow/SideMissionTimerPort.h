#pragma once
// The side-mission timer task as the missions start and end it. The interface and mini-game code stand
// behind it.
#include <cstdint>

class Task;

class SideMissionTimerPort {
public:
    // The timer task over playObject (a default timed play object when null), with that countdown, elapsed
    // count 0 and both indices -1; null when it cannot be made.
    virtual Task* Create(void* playObject, int32_t countdown) = 0;
    // The state its record reports.
    virtual int32_t State(Task* timer) = 0;

protected:
    ~SideMissionTimerPort() = default;
};
