#pragma once
// Puts the engine's time base (EngineTimer) ahead of the host's performance counter by a lead that the test
// grows, for the life of the object: the program's frame pacing then sees each frame take as long as the
// test adds to it, as on a host too slow for the frame rate, while time still passes as on the host. Any
// thread reads it and grows it.
#include <atomic>
#include <cstdint>

#include "engine/app/EngineTimer.h"
#include "platform/win32/PerformanceCounter.h"

class LeadingEngineClock {
public:
    LeadingEngineClock() { previous = EngineTimer::SetCounterSource(&Read); }
    ~LeadingEngineClock() { EngineTimer::SetCounterSource(previous); }
    LeadingEngineClock(const LeadingEngineClock&) = delete;
    LeadingEngineClock& operator=(const LeadingEngineClock&) = delete;

    // Moves the time base on by that many 60 Hz frames at once.
    static void AddFrames(int64_t frames)
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        lead.fetch_add(frames * frequency.QuadPart / 60);
    }

private:
    static int64_t Read()
    {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        return count.QuadPart + lead.load();
    }

    static inline std::atomic<int64_t> lead{0};
    EngineTimer::CounterSource previous;
};
