/*
 * Keeps per-thread counts of waits, fed by an observer that runs on the waiting threads
 * themselves, and lets a test block until those counts or its own state satisfy a condition. News
 * of any kind raises one shared generation number and wakes the sleepers, which compare that
 * number with the one they saw earlier, so news that arrives before they sleep is not lost. All of
 * this state is guarded by one mutex that is not recursive, so methods that take it must not be
 * called while it is held.
 */
#include "WaitWatch.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "Eventually.h"
#include "platform/win32/Thread.h"

namespace {

struct ThreadWaits {
    uint32_t begun = 0;
    uint32_t ended = 0;
    DWORD milliseconds = 0;
};

// Process-wide, since the observer is a plain function: it may still run on another thread while a watch
// goes away, so it finds the watch's state only under the lock. The observer is installed while any watch
// or WaitEvents lives.
std::mutex lock;
std::condition_variable changed;
uint32_t watchers = 0;
// Set only by a WaitWatch. With nothing but WaitEvents alive, the generation moves but no counts
// per thread are kept.
bool watching = false;
uint64_t generation = 0;
std::map<DWORD, ThreadWaits> threads;
WaitObserver previous = nullptr;

constexpr auto kLookAgain = std::chrono::milliseconds(1);

void Observe(WaitPhase phase, DWORD milliseconds)
{
    DWORD thread = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> hold(lock);
        if (watchers == 0)
            return;
        if (watching) {
            if (phase == WaitPhase::ThreadEnds) {
                // Its id may be handed to a new thread, which starts with no waits counted.
                threads.erase(thread);
            } else {
                ThreadWaits& waits = threads[thread];
                if (phase == WaitPhase::Begins) {
                    ++waits.begun;
                    waits.milliseconds = milliseconds;
                } else {
                    ++waits.ended;
                }
            }
        }
        ++generation;
    }
    // Notified after the lock is released, so a woken thread need not wait for this one to let go
    // of it.
    changed.notify_all();
}

void AddWatcher()
{
    std::lock_guard<std::mutex> hold(lock);
    // Only the first watcher installs the observer and only the last puts back the one before it,
    // so watchers may overlap in any order.
    if (watchers++ == 0)
        previous = SetWaitObserver(&Observe);
}

void RemoveWatcher()
{
    std::lock_guard<std::mutex> hold(lock);
    if (--watchers == 0)
        SetWaitObserver(previous);
}

} // namespace

WaitEvents::WaitEvents()
{
    AddWatcher();
}

WaitEvents::~WaitEvents()
{
    RemoveWatcher();
}

uint64_t WaitEvents::Seen() const
{
    std::lock_guard<std::mutex> hold(lock);
    return generation;
}

// Returns at once if anything happened since Seen gave that number; false means giveUp came with
// no news.
bool WaitEvents::WaitPast(uint64_t seen, std::chrono::steady_clock::time_point giveUp) const
{
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_until(hold, giveUp, [&] { return generation != seen; });
}

WaitWatch::WaitWatch()
{
    {
        // Counts of an earlier watch are cleared before the observer goes in. The block releases
        // the lock, which AddWatcher takes again.
        std::lock_guard<std::mutex> hold(lock);
        watching = true;
        threads.clear();
    }
    AddWatcher();
}

WaitWatch::~WaitWatch()
{
    RemoveWatcher();
    std::lock_guard<std::mutex> hold(lock);
    watching = false;
}

uint32_t WaitWatch::WaitsBegun(DWORD threadId) const
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = threads.find(threadId);
    return found != threads.end() ? found->second.begun : 0;
}

bool WaitWatch::IsWaiting(DWORD threadId) const
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = threads.find(threadId);
    // A thread with 2 waits begun and 1 ended is inside its second; equal counts mean it is
    // running.
    return found != threads.end() && found->second.begun > found->second.ended;
}

DWORD WaitWatch::WaitMilliseconds(DWORD threadId) const
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = threads.find(threadId);
    return found != threads.end() ? found->second.milliseconds : 0;
}

bool WaitWatch::Until(const std::function<bool()>& done)
{
    auto giveUp = std::chrono::steady_clock::now() + kTestFailSafe;
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> hold(lock);
            // Read before done() is tested: if a Poke lands between the test and the sleep, the
            // number has already moved and the wait below returns at once.
            seen = generation;
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > giveUp)
            return done();
        // What done() reads may also change on a thread that never waits (one that spins): look again
        // after a moment even without news.
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, kLookAgain, [&] { return generation != seen; });
    }
}

bool WaitWatch::UntilWaiting(DWORD threadId, uint32_t waits)
{
    // With waits at 2, a thread still in its first wait does not count.
    return Until([&] { return WaitsBegun(threadId) >= waits && IsWaiting(threadId); });
}

bool WaitWatch::UntilWaiting(const WatchedThread& thread, uint32_t waits)
{
    bool waiting = false;
    Until([&] {
        // Until also returns true when the thread has finished, so the answer comes from this
        // variable and not from its result.
        waiting = WaitsBegun(thread.Id()) >= waits && IsWaiting(thread.Id());
        return waiting || thread.Finished();
    });
    return waiting;
}

void WaitWatch::Forget(DWORD threadId)
{
    std::lock_guard<std::mutex> hold(lock);
    threads.erase(threadId);
}

void WaitWatch::Poke()
{
    std::lock_guard<std::mutex> hold(lock);
    ++generation;
    changed.notify_all();
}

WatchedThread::WatchedThread(WaitWatch& watch, std::function<void()> body)
    : thread([this, &watch, body = std::move(body)] {
          // The order matters: old counts under a reused id must go before the id is published,
          // because the constructor may then return and the test may ask for counts. The thread
          // uses both this object and watch, so watch has to outlive it.
          watch.Forget(GetCurrentThreadId());
          id = GetCurrentThreadId();
          watch.Poke();
          body();
          // Set before the Poke, so that a test woken by it already sees the end.
          finished = true;
          watch.Poke();
      })
{
    // Id 0 means that the thread has not reported yet.
    watch.Until([this] { return id.load() != 0; });
}

WatchedThread::~WatchedThread()
{
    Join();
}

void WatchedThread::Join()
{
    // A joined thread is no longer joinable, so an explicit Join followed by the destructor's is
    // fine.
    if (thread.joinable())
        thread.join();
}

