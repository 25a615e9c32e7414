#pragma once
// The console time base: 40,500,000 ticks per second, counted from the engine timer's start count at the
// engine timer's counter frequency (EngineTimer.h), and the host's calendar.
#include <cstdint>
#include <ctime>

constexpr int64_t kOsTicksPerSecond = 40500000;

// Ticks since the engine timer's start. One counter query, no allocation, safe on any thread once the
// engine timer is initialised; 0 before.
int64_t OsGetTicks();
// elapsed counter units at frequency units per second, as ticks truncated towards zero. Whole seconds and
// the remainder are converted apart, so the result is exact wherever it fits 64 bits, long after the plain
// product elapsed x 40,500,000 would have overflowed. 0 when the frequency is not positive.
int64_t OsTicksFromCounter(int64_t elapsed, int64_t frequency);

// The fields of the console calendar record that the game reads.
struct OsCalendarTime {
    int32_t monthDay; // 1 to 31
    int32_t month;    // 0 to 11
    int32_t year;     // full year, e.g. 2024
    int32_t hour;     // 0 to 23
    int32_t minute;   // 0 to 59
};

// The host's local time now: OsCalendarTimeOf the host time.
void OsGetCalendarTime(OsCalendarTime* out);
// The host's local time at seconds since 1970 (all fields zero, the year 1900, when the host cannot convert it).
void OsCalendarTimeOf(int64_t time, OsCalendarTime* out);
// The host's seconds since 1970.
int64_t OsGetHostTime();
// The host's broken-down local time of seconds since 1970 (all zero when the host cannot convert it).
tm OsHostLocalTime(int64_t time);
