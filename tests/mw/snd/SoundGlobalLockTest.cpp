/*
 * Checks that two threads using the sound thread for the first time get the same object, that the
 * global lock admits its owner repeatedly while another thread waits, and that a sound's priority
 * plus offset is clamped to 0 through 127.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundPriority.h"
#include "support/WaitWatch.h"

namespace {

using mw::snd::SoundGlobalLock;
using mw::snd::SoundThread;

TEST(SoundGlobalLock, FirstUsesOnTwoThreadsMakeOneLock)
{
    // Run alone (as ctest runs each test in its own process) these are the lock's first uses.
    std::latch start(2);
    SoundThread* seen[2] = {};
    auto use = [&](int i) {
        // Neither thread goes on until both have arrived, so the two calls overlap as closely as
        // possible.
        start.arrive_and_wait();
        seen[i] = &SoundThread::GetInstance();
    };
    std::thread one(use, 0);
    std::thread two(use, 1);
    one.join();
    two.join();
    EXPECT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
}

TEST(SoundGlobalLock, IsRecursiveForItsOwnerAndExcludesOtherThreads)
{
    SoundGlobalLock::Enter();
    SoundGlobalLock::Enter(); // the owner enters again without blocking

    std::atomic<bool> entered{false};
    WaitWatch watch;
    WatchedThread other(watch, [&] {
        SoundGlobalLock::Enter();
        entered = true;
        SoundGlobalLock::Leave();
    });
    EXPECT_TRUE(watch.UntilWaiting(other)) << "another thread entered while the lock was held";
    // Two entries need two leaves, so after this one the other thread must still be waiting.
    SoundGlobalLock::Leave();
    EXPECT_FALSE(entered.load()) << "one leave of two entries released the lock";
    SoundGlobalLock::Leave();
    other.Join();
    EXPECT_TRUE(entered.load());
}

TEST(SoundPriorityClamp, KeepsTheSumWithinThePriorityBuckets)
{
    struct Case {
        int32_t priority, offset, clamped;
    };
    // 100 + 40 gives 140 and is cut to 127. INT32_MAX twice would overflow a 32-bit sum, yet must
    // still give 127.
    const Case cases[] = {{100, 40, 127}, {-5, 0, 0}, {60, 3, 63}, {127, 0, 127}, {0, 0, 0},
        {INT32_MAX, INT32_MAX, 127}, {INT32_MIN, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(mw::snd::SoundPriorityClamp(c.priority, c.offset), c.clamped) << c.priority << " " << c.offset;
}

} // namespace
