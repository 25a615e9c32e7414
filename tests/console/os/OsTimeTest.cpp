#include <gtest/gtest.h>

#include <ctime>

#include "console/os/OsTime.h"
#include "engine/app/EngineTimer.h"

namespace {

TEST(OsTime, CounterUnitsBecomeTicksExactlyFarPastThePlainProductsOverflow)
{
    struct Case {
        int64_t elapsed;
        int64_t frequency;
        int64_t ticks;
    };
    const Case cases[] = {
        {0, 1000000000, 0},                           // at the engine timer's start
        {1000000000, 1000000000, 40500000},           // one second, nanosecond counter
        {10000000, 10000000, 40500000},               // one second, 10 MHz counter
        {500000000, 1000000000, 20250000},            // half a second
        {3600LL * 1000000000, 1000000000, 145800000000LL},          // one hour: the product passes 2^63
        {227737582156LL, 1000000000, 9223372077LL},   // just past 2^63 / 40,500,000 units
        {7LL * 3600 * 10000000, 10000000, 1020600000000LL},         // seven hours at 10 MHz
        {309274477772LL, 3579545, 3499220249994LL},   // a day and half a second at an odd frequency
        {-1000000000, 1000000000, -40500000},         // before the start
        {-1, 7, -5785714},                            // truncated towards zero, like the quotient
        {123, 0, 0},                                  // no time base yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(OsTicksFromCounter(c.elapsed, c.frequency), c.ticks) << c.elapsed << " at " << c.frequency;
}

TEST(OsTime, TicksCountFromTheEngineTimersStart)
{
    EngineTimer::Init();
    int64_t first = OsGetTicks();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 10 * kOsTicksPerSecond);
    EXPECT_GE(OsGetTicks(), first);
}

TEST(OsTime, CalendarGivesFullYearAndZeroBasedMonth)
{
    time_t before = time(nullptr);
    OsCalendarTime calendar;
    OsGetCalendarTime(&calendar);
    tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(calendar.year, local.tm_year + 1900);
    EXPECT_EQ(calendar.month, local.tm_mon);
    EXPECT_EQ(calendar.monthDay, local.tm_mday);
    EXPECT_GE(OsGetHostTime(), int64_t(before));
    EXPECT_EQ(OsHostLocalTime(int64_t(before)).tm_yday, local.tm_yday);
}

} // namespace
