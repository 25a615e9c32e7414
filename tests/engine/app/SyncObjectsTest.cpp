/*
 * The tests cover the event, the semaphore and the lock built on an event, mostly on one thread
 * with waits of zero so that a wrong state shows as a false result and not as a hang. Only the
 * last test makes threads compete for a lock word. EventLock keeps its owner and depth in a
 * separate EventLockWord, which is why the tests inspect the word after each call.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/Event.h"
#include "engine/app/EventLock.h"
#include "engine/app/Semaphore.h"
#include "platform/win32/Thread.h"
#include "support/WaitWatch.h"

namespace {

TEST(Event, WaitOfZeroOnAnUnsignalledEventFailsAtOnceAndASetReleasesOneWait)
{
    Event event;
    EXPECT_FALSE(event.IsCreated());
    event.Create();
    ASSERT_TRUE(event.IsCreated());
    {
        WaitWatch watch;
        EXPECT_FALSE(event.Wait(0));
        EXPECT_EQ(watch.WaitsBegun(GetCurrentThreadId()), 0u) << "a wait of 0 never blocks";
    }

    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0)); // auto-reset
    event.Set();
    // A reset takes back a signal that no wait has used yet.
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
    event.Close();
    EXPECT_FALSE(event.IsCreated());
    event.Close();
}

TEST(Semaphore, CountsReleasesAndCloseClearsTheFlag)
{
    Semaphore semaphore;
    semaphore.Create();
    ASSERT_TRUE(semaphore.IsCreated());
    EXPECT_FALSE(semaphore.Wait(0));
    semaphore.Release();
    semaphore.Release();
    EXPECT_TRUE(semaphore.Wait(0));
    // A wait without a time limit returns here because one of the two releases is left; the count
    // goes 2, 1, 0.
    EXPECT_TRUE(semaphore.Wait());
    EXPECT_FALSE(semaphore.Wait(0));
    semaphore.Close();
    EXPECT_FALSE(semaphore.IsCreated());
}

TEST(EventLock, PlainAndRecursiveFormsCountDepth)
{
    EventLock lock;
    EventLockWord plain;
    lock.Lock(plain);
    // The plain form marks the word with 1, whereas the recursive form below stores the owning
    // thread's id.
    EXPECT_EQ(plain.owner, 1);
    EXPECT_EQ(plain.depth, 1);
    EXPECT_TRUE(lock.Unlock(plain));
    EXPECT_EQ(plain.owner, 0);
    EXPECT_FALSE(lock.Unlock(plain)); // nobody owns it

    EventLockWord recursive;
    lock.LockRecursive(recursive);
    lock.LockRecursive(recursive);
    EXPECT_TRUE(lock.TryLock(recursive));
    EXPECT_EQ(recursive.depth, 3);
    EXPECT_EQ(recursive.owner, LONG(GetCurrentThreadId()));

    // Both start as true, so the false results must come from the calls on the other thread.
    bool otherTook = true;
    bool otherUnlocked = true;
    std::thread other([&] {
        otherTook = lock.TryLock(recursive);
        otherUnlocked = lock.Unlock(recursive);
    });
    other.join();
    EXPECT_FALSE(otherTook);
    EXPECT_FALSE(otherUnlocked);

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lock.Unlock(recursive));
    EXPECT_EQ(recursive.owner, 0);
    EXPECT_EQ(recursive.depth, 0);
}

TEST(EventLock, WaitersAreWokenWhenTheWordIsFreed)
{
    EventLock lock;
    EventLockWord word;
    int counter = 0; // guarded by word
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::thread threads[kThreads];
    for (auto& t : threads) {
        t = std::thread([&] {
            for (int i = 0; i < kRounds; ++i) {
                lock.LockRecursive(word);
                // Reading, yielding and then writing invites a lost update: if two threads were
                // inside at once, the total would fall short of 4 * 300 = 1200.
                int seen = counter;
                std::this_thread::yield();
                counter = seen + 1;
                lock.Unlock(word);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, kThreads * kRounds);
    EXPECT_EQ(lock.Waiters(), 0);
    EXPECT_EQ(word.owner, 0);
}

} // namespace
