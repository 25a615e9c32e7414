#pragma once
// Lets a test know that another thread has come to a wait, so that it can check what that thread must not
// have done yet without sleeping: the watch observes every wait of the platform layer (WaitObserver.h).
// One watch at a time.
//
//     WaitWatch watch;
//     WatchedThread closer(watch, [&] { file->Close(); });
//     EXPECT_TRUE(watch.UntilWaiting(closer)) << "Close returned before the read was delivered";
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/win32/WaitObserver.h"

class WatchedThread;

class WaitWatch {
public:
    WaitWatch();
    ~WaitWatch();
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

    // Waits begun so far by the thread with that id.
    uint32_t WaitsBegun(DWORD threadId) const;
    // Whether the thread is inside a wait now, and the time that wait (or its last one) was given:
    // INFINITE for a wait that only a signal ends.
    bool IsWaiting(DWORD threadId) const;
    DWORD WaitMilliseconds(DWORD threadId) const;

    // Returns true once done() holds. done is tested again whenever a wait begins or ends, after each
    // Poke, and at least every millisecond (for state that a spinning thread changes); never under the
    // watch's lock, so it may call anything. False when it still does not hold after a fail-safe of
    // minutes, so that a broken product fails the test rather than hanging it.
    bool Until(const std::function<bool()>& done);
    // Until the thread has begun at least waits waits and is waiting now.
    bool UntilWaiting(DWORD threadId, uint32_t waits = 1);
    // The same for a thread of the test; false when it ended first (it never waited where the test
    // expected it to).
    bool UntilWaiting(const WatchedThread& thread, uint32_t waits = 1);
    // Makes Until test again: for a thread of the test that changed what done() reads.
    void Poke();

private:
    friend class WatchedThread;
    // A thread id may be reused once its thread has ended: a new thread starts with no waits counted.
    void Forget(DWORD threadId);
};

// A thread of the test that the watch can name: its platform id is known once the constructor returns, and
// the watch notices its end.
class WatchedThread {
public:
    WatchedThread(WaitWatch& watch, std::function<void()> body);
    // Joins.
    ~WatchedThread();
    WatchedThread(const WatchedThread&) = delete;
    WatchedThread& operator=(const WatchedThread&) = delete;

    DWORD Id() const { return id.load(); }
    bool Finished() const { return finished.load(); }
    void Join();

private:
    std::atomic<DWORD> id{0};
    std::atomic<bool> finished{false};
    std::thread thread;
};
