#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/Interlocked.h"
#include "platform/win32/PerformanceCounter.h"
#include "platform/win32/Thread.h"

namespace {

TEST(Win32PerformanceCounter, CountsNanosecondsOnTheMonotonicClock)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);

    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    Sleep(20);
    QueryPerformanceCounter(&after);
    EXPECT_GE(after.QuadPart - before.QuadPart, 20 * 1000000);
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
