/*
 * Exercises events, semaphores and the single and multiple waits through their handles. Most
 * checks poll with a timeout of 0, which shows an object's state at once but also consumes an
 * auto-reset signal or a semaphore count, so the order of the waits matters. Tests with a second
 * thread use waits without limit and join that thread before closing the handles it uses.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Semaphore.h"
#include "platform/win32/Wait.h"

namespace {

TEST(Win32Event, AutoResetReleasesOneWaitManualResetStaysSignalled)
{
    // The second argument chooses manual reset and the third the initial state.
    HANDLE automatic = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(automatic, nullptr);
    ASSERT_NE(manual, nullptr);

    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(automatic));
    EXPECT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    // The wait above took the signal and reset the event, so this one finds nothing.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    HANDLE initiallySet = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(initiallySet, 0), WAIT_OBJECT_0);

    EXPECT_TRUE(CloseHandle(automatic));
    EXPECT_TRUE(CloseHandle(manual));
    EXPECT_TRUE(CloseHandle(initiallySet));
}

TEST(Win32Event, SetWakesAThreadWaitingWithoutLimit)
{
    HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Starts at a value that differs from WAIT_OBJECT_0, so the final check can pass only if the
    // wait returned it.
    std::atomic<DWORD> result{0xDEAD};
    std::thread waiter([&] {
        SetEvent(ready);
        result = WaitForSingleObject(go, INFINITE);
    });
    EXPECT_EQ(WaitForSingleObject(ready, INFINITE), WAIT_OBJECT_0);
    // It does not matter whether the waiter has reached its wait yet: an auto-reset event stays
    // set until a wait takes it.
    SetEvent(go);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
    CloseHandle(ready);
    CloseHandle(go);
}

TEST(Win32Semaphore, CountsReleasesUpToTheMaximum)
{
    HANDLE semaphore = CreateSemaphoreW(nullptr, 1, 3, nullptr);
    ASSERT_NE(semaphore, nullptr);
    LONG previous = -1;
    // The count goes from 1 to 3, and previous receives the value before the release.
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(previous, 1);
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous)); // would pass the maximum of 3
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, nullptr));
    // Exactly three waits succeed, which shows that the refused releases added nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0) << i;
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    CloseHandle(semaphore);
}

TEST(Win32Semaphore, RefusesBadCountsAndNames)
{
    struct Case {
        LONG initial;
        LONG maximum;
        PCWSTR name;
    };
    // In order: a negative count, a count above the maximum, a maximum of zero, and a name, which
    // is refused even with valid counts.
    const Case cases[] = {{-1, 5, nullptr}, {6, 5, nullptr}, {0, 0, nullptr}, {0, 5, u"named"}};
    for (const Case& c : cases)
        EXPECT_EQ(CreateSemaphoreW(nullptr, c.initial, c.maximum, c.name), nullptr) << c.initial << " " << c.maximum;
}

TEST(Win32Wait, TimesOutAfterTheGivenTime)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
    // Only the lower bound is checked, since a loaded machine may wake the thread later.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
    CloseHandle(event);
}

TEST(Win32Wait, AnyTakesOnlyTheFirstSignalledObject)
{
    HANDLE first = CreateSemaphoreW(nullptr, 0, 10, nullptr);
    HANDLE second = CreateSemaphoreW(nullptr, 1, 10, nullptr);
    HANDLE third = CreateSemaphoreW(nullptr, 1, 10, nullptr);
    HANDLE all[] = {first, second, third};
    // Counts start at 0, 1 and 1. The first wait returns index 1 and drains second; the next can
    // return index 2 only because the first left third alone.
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_TIMEOUT);
    for (HANDLE h : all)
        CloseHandle(h);
}

TEST(Win32Wait, AllTakesEveryObjectOnlyWhenAllAreSignalled)
{
    HANDLE semaphore = CreateSemaphoreW(nullptr, 1, 10, nullptr);
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE both[] = {semaphore, event};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    // The failed wait took nothing: the semaphore still has its count.
    std::thread setter([&] { SetEvent(event); });
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, INFINITE), WAIT_OBJECT_0);
    setter.join();
    // Success took both objects together: the count went from 1 to 0 and the event was reset.
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(semaphore);
    CloseHandle(event);
}

TEST(Win32Wait, FailsForBadHandlesAndCounts)
{
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    HANDLE twice[] = {event, event};
    // The same handle twice is refused when waiting for all but accepted when waiting for any.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    // The count must be refused before the array is read, because twice has only two entries.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);

    EXPECT_TRUE(CloseHandle(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(event));
    EXPECT_FALSE(CloseHandle(event));
}

TEST(Win32Wait, SemaphoreHandsEachReleaseToExactlyOneWaiter)
{
    constexpr int kWaiters = 4;
    constexpr int kRounds = 200;
    // The maximum lies far above the 800 releases made below, so none is refused for passing it.
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 0x40000000, nullptr);
    std::atomic<int> taken{0};
    std::thread waiters[kWaiters];
    for (auto& t : waiters) {
        t = std::thread([&] {
            for (int i = 0; i < kRounds; ++i) {
                ASSERT_EQ(WaitForSingleObject(semaphore, INFINITE), WAIT_OBJECT_0);
                ++taken;
            }
        });
    }
    for (int i = 0; i < kWaiters * kRounds; ++i)
        ReleaseSemaphore(semaphore, 1, nullptr);
    // A lost release would leave one waiter blocked and this join would never return; a release
    // handed out twice would leave a count for the final poll to find.
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(taken.load(), kWaiters * kRounds);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    CloseHandle(semaphore);
}

} // namespace
