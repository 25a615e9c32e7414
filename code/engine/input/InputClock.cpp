/*
 * Gives the input readers their time in seconds, from an installed source or else from the
 * performance counter measured against the engine timer's start count.
 */
#include "engine/input/InputClock.h"

#include <atomic>

#include "engine/app/EngineTimer.h"
#include "platform/win32/PerformanceCounter.h"

namespace {

std::atomic<InputClockSource> clockSource{nullptr};

double CounterSeconds()
{
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart - EngineTimer::StartCount()) / double(frequency.QuadPart);
}

} // namespace

double InputClockNow()
{
    // Loaded once, so a swap to null on another thread cannot fall between the test and the call.
    InputClockSource source = clockSource.load();
    return source ? source() : CounterSeconds();
}

InputClockSource SetInputClockSource(InputClockSource source)
{
    return clockSource.exchange(source);
}
