#include <gtest/gtest.h>

#include "engine/app/EngineTimer.h"
#include "platform/win32/Thread.h"

namespace {

TEST(EngineTimer, StampsCountTicksSinceInitOrTheRawCounter)
{
    EngineTimer::Init();
    EXPECT_EQ(EngineTimer::Frequency(), 1000000000);
    EXPECT_DOUBLE_EQ(EngineTimer::TicksPerMillisecond(), 1000000.0);

    Stopwatch relative;
    int64_t stamp = relative.Start(false);
    EXPECT_GE(stamp, 0);
    EXPECT_LT(stamp, EngineTimer::Frequency() / 2) << "near 0 right after Init";

    Stopwatch absolute;
    int64_t before = EngineTimer::ReadCounter();
    int64_t raw = absolute.Start(true);
    int64_t after = EngineTimer::ReadCounter();
    EXPECT_GE(raw, before);
    EXPECT_LE(raw, after);
    EXPECT_GE(raw, EngineTimer::StartCount());
}

TEST(EngineTimer, ElapsedTimeIsMeasuredTheSameForBothKindsOfStamp)
{
    EngineTimer::Init();
    Stopwatch relative;
    Stopwatch absolute;
    relative.Start(false);
    absolute.Start(true);
    Sleep(20);
    for (const Stopwatch* watch : {&relative, &absolute}) {
        double ms = watch->ElapsedMilliseconds();
        EXPECT_GE(ms, 20.0);
        EXPECT_LT(ms, 20000.0);
        EXPECT_NEAR(watch->ElapsedSeconds() * 1000.0, ms, 1000.0);
    }
}

TEST(EngineTimer, DifferencesConvertThroughTheFrequency)
{
    EngineTimer::Init();
    int64_t second = EngineTimer::Frequency();
    EXPECT_DOUBLE_EQ(SecondsBetween(3 * second, second), 2.0);
    EXPECT_DOUBLE_EQ(SecondsBetween(second, 3 * second), -2.0);
    EXPECT_DOUBLE_EQ(MillisecondsBetween(second / 2, 0), 500.0);
}

} // namespace
