#pragma once
// Thread CPU time for benchmarks that compare two halves measured in the same iterations: the other
// sessions sharing the machine (and the emulator's own threads) then cost neither half. Process CPU time
// for the benchmarks that count every thread of a run, and the wall clock beside them.
#include <ctime>

namespace bench {

inline double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double ProcessSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double WallSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Accumulates the thread CPU time of the calls it times.
class ThreadTimer {
public:
    template <typename F>
    void Time(F&& f)
    {
        const double start = ThreadSeconds();
        f();
        seconds += ThreadSeconds() - start;
    }
    double Seconds() const { return seconds; }

private:
    double seconds = 0.0;
};

} // namespace bench
