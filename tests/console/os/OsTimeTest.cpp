#include <gtest/gtest.h>

#include <ctime>

#include "console/os/OsTime.h"
#include "engine/app/EngineTimer.h"
#include "support/engine/ManualEngineClock.h"
#include "support/ScopedEnvironment.h"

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
    ManualEngineClock clock;
    EXPECT_EQ(OsGetTicks(), 0) << "at the start, whatever the raw counter reads";
    clock.AdvanceMilliseconds(1500);
    EXPECT_EQ(OsGetTicks(), kOsTicksPerSecond * 3 / 2);
}

// The calendar fields in the UTC zone: known instants, and now.
void CheckCalendarsInUtc()
{
    struct Case {
        int64_t time;
        OsCalendarTime expected; // day, month, year, hour, minute
    } cases[] = {
        {0, {1, 0, 1970, 0, 0}},
        {951868799, {29, 1, 2000, 23, 59}},   // the last second of a leap day
        {951868800, {1, 2, 2000, 0, 0}},      // and the next
        {1735689599, {31, 11, 2024, 23, 59}}, // the year's last second
        {1735693260, {1, 0, 2025, 1, 1}},
    };
    for (const Case& c : cases) {
        OsCalendarTime calendar{};
        OsCalendarTimeOf(c.time, &calendar);
        EXPECT_EQ(calendar.monthDay, c.expected.monthDay) << c.time;
        EXPECT_EQ(calendar.month, c.expected.month) << c.time;
        EXPECT_EQ(calendar.year, c.expected.year) << c.time;
        EXPECT_EQ(calendar.hour, c.expected.hour) << c.time;
        EXPECT_EQ(calendar.minute, c.expected.minute) << c.time;
    }
    EXPECT_EQ(OsHostLocalTime(951868799).tm_yday, 59);

    // Now: the calendar of a moment between two readings of the host's clock, which may fall either side of
    // a minute's (or a day's) turn.
    const int64_t before = OsGetHostTime();
    OsCalendarTime now{};
    OsGetCalendarTime(&now);
    const int64_t after = OsGetHostTime();
    EXPECT_GE(after, before);
    OsCalendarTime first{}, last{};
    OsCalendarTimeOf(before, &first);
    OsCalendarTimeOf(after, &last);
    auto same = [](const OsCalendarTime& a, const OsCalendarTime& b) {
        return a.monthDay == b.monthDay && a.month == b.month && a.year == b.year && a.hour == b.hour &&
               a.minute == b.minute;
    };
    EXPECT_TRUE(same(now, first) || same(now, last)) << now.year << "-" << now.month << "-" << now.monthDay;
}

TEST(OsTime, CalendarGivesFullYearAndZeroBasedMonth)
{
    {
        ScopedEnvironment environment;
        environment.Set("TZ", "UTC0");
        tzset();
        CheckCalendarsInUtc();
    }
    // The process's own zone again for the tests after this one.
    tzset();
}

} // namespace
