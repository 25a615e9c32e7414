#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "platform/win32/Interlocked.h"
#include "platform/win32/PerformanceCounter.h"

namespace {

TEST(Win32PerformanceCounter, CountsNanosecondsOnTheMonotonicClock)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);

    // Read between two readings of the monotonic clock, in nanoseconds, it lies between them.
    timespec before, after;
    LARGE_INTEGER count;
    clock_gettime(CLOCK_MONOTONIC, &before);
    QueryPerformanceCounter(&count);
    clock_gettime(CLOCK_MONOTONIC, &after);
    EXPECT_GE(count.QuadPart, int64_t(before.tv_sec) * 1000000000 + before.tv_nsec);
    EXPECT_LE(count.QuadPart, int64_t(after.tv_sec) * 1000000000 + after.tv_nsec);
}

TEST(Win32Interlocked, ReturnsTheDocumentedValues)
{
    volatile LONG word = 5;
    EXPECT_EQ(InterlockedIncrement(&word), 6);
    EXPECT_EQ(InterlockedDecrement(&word), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&word, 10), 5);
    EXPECT_EQ(word, 15);
    EXPECT_EQ(InterlockedExchange(&word, 3), 15);
    EXPECT_EQ(InterlockedCompareExchange(&word, 9, 4), 3); // no match: unchanged
    EXPECT_EQ(word, 3);
    EXPECT_EQ(InterlockedCompareExchange(&word, 9, 3), 3);
    EXPECT_EQ(word, 9);
}

TEST(Win32Interlocked, IncrementsFromSeveralThreadsAreNotLost)
{
    volatile LONG counter = 0;
    std::thread threads[4];
    for (auto& t : threads)
        t = std::thread([&] {
            for (int i = 0; i < 20000; ++i)
                InterlockedIncrement(&counter);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
}

} // namespace
