#pragma once
// The process-wide time base. EngineTimer::Init reads the counter once, before any loop
// starts; every engine time stamp is then a signed 64-bit count of counter ticks since that moment, and is
// turned into seconds or milliseconds only when asked. The values never change after Init and are read
// without a lock.
//
// Every reading goes through one counter source: the performance counter, unless a test has put a counter
// of its own in its place to drive time by hand. A source counts in performance-counter ticks.
#include <cstdint>

class EngineTimer {
public:
    using CounterSource = int64_t (*)();

    static void Init();

    // Replaces the counter source; null restores the performance counter. Returns the previous source
    // (null when that was the performance counter).
    static CounterSource SetCounterSource(CounterSource source);

    static int64_t StartCount();
    static int64_t Frequency();
    static double FrequencyAsDouble();
    static double TicksPerMillisecond();
    // The raw counter, from the counter source.
    static int64_t ReadCounter();
};

class Stopwatch {
public:
    // Stores the current counter and returns it: ticks since the timer's start, or the raw counter when
    // absolute is set.
    int64_t Start(bool absolute);
    double ElapsedSeconds() const;
    double ElapsedMilliseconds() const;

    int64_t Stamp() const { return stamp; }

private:
    int64_t stamp = 0;
    // A raw stamp is measured against the raw counter, so the elapsed time does not depend on which kind
    // the watch was started with.
    bool absolute = false;
};

// (a - b) in seconds and in milliseconds.
double SecondsBetween(int64_t a, int64_t b);
double MillisecondsBetween(int64_t a, int64_t b);
