#pragma once
// For a test that must see a state which another thread reaches by itself, with nothing to hand the test a
// signal (a loop's own passes, work items that meet each other, a helper process): polls done() until it
// holds. True once it does; false when it still does not after the fail-safe, which is minutes long so that
// no slow or loaded machine reaches it and a broken product fails the test instead of hanging it. A test
// whose wait has a limit of its own (a child process's run) gives that limit in place of the fail-safe.
#include <chrono>
#include <thread>

inline constexpr auto kTestFailSafe = std::chrono::minutes(2);

template <typename Done>
bool Eventually(Done done, std::chrono::steady_clock::duration failSafe = kTestFailSafe)
{
    const auto giveUp = std::chrono::steady_clock::now() + failSafe;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return done();
        // A moment for the other threads between looks, without spinning on a shared core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
