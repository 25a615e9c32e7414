#pragma once
// Points the engine's time base (EngineTimer) at a counter the test moves by hand, for the life of the
// object, and starts the time base on it. Time stands still unless the test (or a stand-in it runs) moves
// it, from any thread, or asks every read to move it on (for code that polls the clock without sleeping).
#include <atomic>
#include <cstdint>

#include "engine/app/EngineTimer.h"
#include "platform/win32/PerformanceCounter.h"

class ManualEngineClock {
public:
    ManualEngineClock()
    {
        // Far from 0, so that a stamp taken against the raw counter cannot pass for one since the start.
        now = int64_t(1) << 40;
        stepPerRead = 0;
        previous = EngineTimer::SetCounterSource(&Read);
        EngineTimer::Init();
    }
    ~ManualEngineClock()
    {
        EngineTimer::SetCounterSource(previous);
        EngineTimer::Init();
    }
    ManualEngineClock(const ManualEngineClock&) = delete;
    ManualEngineClock& operator=(const ManualEngineClock&) = delete;

    static int64_t Ticks() { return now.load(); }
    static int64_t TicksPerSecond()
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    }
    static void AdvanceTicks(int64_t ticks) { now.fetch_add(ticks); }
    static void AdvanceMilliseconds(int64_t milliseconds) { AdvanceTicks(milliseconds * TicksPerSecond() / 1000); }
    // Every later read moves the counter on by the milliseconds first.
    static void StepEachRead(int64_t milliseconds) { stepPerRead = milliseconds * TicksPerSecond() / 1000; }

private:
    static int64_t Read()
    {
        const int64_t step = stepPerRead.load();
        return now.fetch_add(step) + step;
    }

    static inline std::atomic<int64_t> now{0};
    static inline std::atomic<int64_t> stepPerRead{0};
    EngineTimer::CounterSource previous;
};
