#pragma once
// Puts the engine's time base (EngineTimer) ahead of the host's performance counter by a lead that the test
// grows, for the life of the object: the program's frame pacing then sees each frame take as long as the
// test adds to it, as on a host too slow for the frame rate, while time still passes as on the host. Made
// with the host's time held, the time base stands still but for the lead: each tick then stands for exactly
// the frames the test adds, whatever the host's speed. Any thread reads it and grows it.
#include <atomic>
#include <cstdint>

#include "engine/app/EngineTimer.h"
#include "platform/win32/PerformanceCounter.h"

class LeadingEngineClock {
public:
    enum class HostTime { Passes, Held };

    explicit LeadingEngineClock(HostTime hostTime = HostTime::Passes)
    {
        heldAt.store(hostTime == HostTime::Held ? HostCount() : kHostTimePasses);
        previous = EngineTimer::SetCounterSource(&Read);
    }
    ~LeadingEngineClock() { EngineTimer::SetCounterSource(previous); }
    LeadingEngineClock(const LeadingEngineClock&) = delete;
    LeadingEngineClock& operator=(const LeadingEngineClock&) = delete;

    // Moves the time base on by that many 60 Hz frames at once (rounded up to the counter's next count, so
    // that the pacing, which rounds the frames due down, finds every one of them).
    static void AddFrames(int64_t frames)
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        lead.fetch_add((frames * frequency.QuadPart + 59) / 60);
    }

private:
    static constexpr int64_t kHostTimePasses = -1;

    static int64_t HostCount()
    {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        return count.QuadPart;
    }

    static int64_t Read()
    {
        const int64_t held = heldAt.load();
        return (held == kHostTimePasses ? HostCount() : held) + lead.load();
    }

    static inline std::atomic<int64_t> lead{0};
    // The host's count the time base stands at, or kHostTimePasses.
    static inline std::atomic<int64_t> heldAt{kHostTimePasses};
    EngineTimer::CounterSource previous;
};
