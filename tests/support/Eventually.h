#pragma once
// For a test that must see a state which another thread reaches by itself (a loop's own passes, work items
// that meet each other, a helper process's effect): tests done() again each time a thread of the platform
// layer begins or ends a wait, or ends (WaitObserver.h), which is when another thread has moved on; nothing
// is tested on a clock. True once done() holds; false when it still does not after the fail-safe, which is
// minutes long so that no slow or loaded machine reaches it and a broken product fails the test instead of
// hanging it. done() may drive the work itself (pump a loop, play a sound block): the next test waits only
// for another thread to move on.
#include <chrono>
#include <cstdint>

inline constexpr auto kTestFailSafe = std::chrono::minutes(2);

// While one lives, the platform layer's waits are counted, process-wide (with any WaitWatch).
class WaitEvents {
public:
    WaitEvents();
    ~WaitEvents();
    WaitEvents(const WaitEvents&) = delete;
    WaitEvents& operator=(const WaitEvents&) = delete;

    // The waits begun or ended, and threads ended, so far.
    uint64_t Seen() const;
    // Returns true once more than seen have been counted; false at giveUp.
    bool WaitPast(uint64_t seen, std::chrono::steady_clock::time_point giveUp) const;
};

template <typename Done>
bool Eventually(Done done, std::chrono::steady_clock::duration failSafe = kTestFailSafe)
{
    WaitEvents events;
    const auto giveUp = std::chrono::steady_clock::now() + failSafe;
    for (;;) {
        const uint64_t seen = events.Seen();
        if (done())
            return true;
        if (!events.WaitPast(seen, giveUp))
            return done();
    }
}
