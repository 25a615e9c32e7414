/*
 * Checks where EngineTimer reads its ticks and how stopwatches and the conversion helpers turn
 * them into time. Real counter reads can only be bounded, so exact values are tested under a
 * ManualEngineClock, which replaces the counter source while it is in scope and moves only when
 * told to. Stopwatch stamps come in two kinds, relative to the start count or raw, and both have
 * to give the same elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineTimer.h"
#include "platform/win32/PerformanceCounter.h"
#include "support/engine/ManualEngineClock.h"

namespace {

// Reads the system counter directly, without EngineTimer, to give the tests an independent
// reference.
int64_t PerformanceCounter()
{
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

TEST(EngineTimer, ReadsThePerformanceCounterUnlessASourceReplacesIt)
{
    // The counter never runs backwards, so a read taken between two direct reads must lie between
    // them, whatever the machine's speed.
    int64_t before = PerformanceCounter();
    int64_t read = EngineTimer::ReadCounter();
    int64_t after = PerformanceCounter();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);

    {
        // The inner scope ends the replacement, so the reads after it show whether the real source
        // is back.
        ManualEngineClock clock;
        EXPECT_EQ(EngineTimer::ReadCounter(), ManualEngineClock::Ticks());
        EXPECT_EQ(EngineTimer::StartCount(), ManualEngineClock::Ticks()) << "Init reads the source as well";
    }
    // The clock put the performance counter back.
    before = PerformanceCounter();
    read = EngineTimer::ReadCounter();
    after = PerformanceCounter();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
}

TEST(EngineTimer, StampsCountTicksSinceInitOrTheRawCounter)
{
    ManualEngineClock clock;
    EXPECT_EQ(EngineTimer::Frequency(), 1000000000);
    // 1,000,000,000 ticks per second over 1000 milliseconds gives 1,000,000 ticks per millisecond.
    EXPECT_DOUBLE_EQ(EngineTimer::TicksPerMillisecond(), 1000000.0);
    const int64_t start = EngineTimer::StartCount();

    clock.AdvanceTicks(1234);
    Stopwatch relative;
    EXPECT_EQ(relative.Start(false), 1234);
    Stopwatch absolute;
    EXPECT_EQ(absolute.Start(true), start + 1234);
}

TEST(EngineTimer, ElapsedTimeIsMeasuredTheSameForBothKindsOfStamp)
{
    ManualEngineClock clock;
    // Moves away from the start count first, so that the relative and the raw stamp are both taken
    // at a time other than zero.
    clock.AdvanceMilliseconds(7);
    Stopwatch relative;
    Stopwatch absolute;
    relative.Start(false);
    absolute.Start(true);
    clock.AdvanceMilliseconds(20);
    for (const Stopwatch* watch : {&relative, &absolute}) {
        EXPECT_DOUBLE_EQ(watch->ElapsedMilliseconds(), 20.0);
        EXPECT_DOUBLE_EQ(watch->ElapsedSeconds(), 0.02);
    }
}

TEST(EngineTimer, DifferencesConvertThroughTheFrequency)
{
    // Uses the real counter's frequency, which differs between machines, so the inputs are written
    // as multiples of it.
    EngineTimer::Init();
    int64_t second = EngineTimer::Frequency();
    EXPECT_DOUBLE_EQ(SecondsBetween(3 * second, second), 2.0);
    // The first argument is the later time; swapping the two gives a negative result, not a
    // clamped one.
    EXPECT_DOUBLE_EQ(SecondsBetween(second, 3 * second), -2.0);
    EXPECT_DOUBLE_EQ(MillisecondsBetween(second / 2, 0), 500.0);
}

} // namespace
