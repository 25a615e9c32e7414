/*
 * Keeps one process-wide time base and turns counter readings into elapsed time. Init stores the
 * start count and the counter's frequency; the conversions divide by the stored values, which are
 * zero until Init has run. Stopwatch takes its readings through ReadCounter, as Init does, so a
 * replaced source drives both.
 */
#include "engine/app/EngineTimer.h"

#include <atomic>

#include "platform/win32/PerformanceCounter.h"

namespace {

struct TimeBase {
    int64_t startCount = 0;
    int64_t frequency = 0;
    double frequencyAsDouble = 0.0;
    double ticksPerMillisecond = 0.0;
};

TimeBase timeBase;
std::atomic<EngineTimer::CounterSource> counterSource{nullptr};

} // namespace

void EngineTimer::Init()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Read through the replaceable source, so a source set before Init also supplies the zero
    // point.
    timeBase.startCount = ReadCounter();
    timeBase.frequency = frequency.QuadPart;
    timeBase.frequencyAsDouble = double(frequency.QuadPart);
    timeBase.ticksPerMillisecond = double(frequency.QuadPart) / 1000.0;
}

int64_t EngineTimer::StartCount()
{
    return timeBase.startCount;
}

int64_t EngineTimer::Frequency()
{
    return timeBase.frequency;
}

double EngineTimer::FrequencyAsDouble()
{
    return timeBase.frequencyAsDouble;
}

double EngineTimer::TicksPerMillisecond()
{
    return timeBase.ticksPerMillisecond;
}

EngineTimer::CounterSource EngineTimer::SetCounterSource(CounterSource source)
{
    return counterSource.exchange(source);
}

int64_t EngineTimer::ReadCounter()
{
    if (CounterSource source = counterSource.load(std::memory_order_acquire))
        return source();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int64_t Stopwatch::Start(bool isAbsolute)
{
    absolute = isAbsolute;
    stamp = EngineTimer::ReadCounter() - (absolute ? 0 : timeBase.startCount);
    return stamp;
}

double Stopwatch::ElapsedSeconds() const
{
    // Taken on the same base as the stamp, so the start count cancels out: with startCount 1000, a
    // start at 1500 stores 500, and at 1800 the difference is 800 - 500 = 300 ticks.
    int64_t now = EngineTimer::ReadCounter() - (absolute ? 0 : timeBase.startCount);
    return SecondsBetween(now, stamp);
}

double Stopwatch::ElapsedMilliseconds() const
{
    int64_t now = EngineTimer::ReadCounter() - (absolute ? 0 : timeBase.startCount);
    return MillisecondsBetween(now, stamp);
}

double SecondsBetween(int64_t a, int64_t b)
{
    return double(a - b) / timeBase.frequencyAsDouble;
}

double MillisecondsBetween(int64_t a, int64_t b)
{
    return double(a - b) / timeBase.ticksPerMillisecond;
}
