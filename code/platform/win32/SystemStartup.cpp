/*
 * Keeps simple process state for console, COM and socket start-up calls, and converts between
 * calendar dates and 100-nanosecond ticks since 1601. The start-up calls only store or count. Both
 * date conversions go through a day number, using 400-year eras of 146097 days and years that
 * begin in March.
 */
#include "platform/win32/SystemStartup.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <sys/time.h>

namespace {

std::atomic<UINT> consoleCodePage{0};
// Counted per thread, so each thread's first CoInitializeEx gets S_OK and nested ones get 1.
thread_local uint32_t comInits = 0;
std::atomic<int32_t> winsockStarts{0};

constexpr int64_t kTicksPerDay = 864000000000LL;
constexpr int64_t kTicksPerMillisecond = 10000;

// Days from 1601-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day)
{
    // January and February count as the end of the year before, which puts the leap day last. For
    // 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080; daysFrom1970 is
    // then 0 and the result 134774.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = unsigned(year - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + int64_t(doe) - 719468;
    return daysFrom1970 + 134774; // 1601-01-01 to 1970-01-01
}

bool IsLeap(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

} // namespace

BOOL SetConsoleOutputCP(UINT codePage)
{
    consoleCodePage.store(codePage);
    return TRUE;
}

UINT GetConsoleOutputCP() { return consoleCodePage.load(); }

HRESULT CoInitializeEx(void*, DWORD) { return comInits++ == 0 ? S_OK : HRESULT(1); }
HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }
void CoUninitialize()
{
    if (comInits > 0)
        --comInits;
}

int WSAStartup(WORD version, WSADATA* data)
{
    // The major version is in the low byte and the minor in the high one: 0x0202 is 2.2 and
    // passes, 0x0102 is 2.1 and is refused.
    if ((version & 0xFF) < 2 || ((version & 0xFF) == 2 && (version >> 8) < 2))
        return WSAVERNOTSUPPORTED;
    if (data != nullptr) {
        std::memset(data, 0, sizeof(*data));
        data->wVersion = 0x0202;
        data->wHighVersion = 0x0202;
        std::strcpy(data->szDescription, "sockets");
        std::strcpy(data->szSystemStatus, "Running");
    }
    winsockStarts.fetch_add(1);
    return 0;
}

int WSACleanup()
{
    int32_t count = winsockStarts.load();
    // A failed exchange reloads count, so the test for zero is made afresh and the counter cannot
    // drop below it. After a successful one count still holds the old, positive value; an
    // unmatched cleanup returns -1.
    while (count > 0 && !winsockStarts.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? 0 : -1;
}

void GetLocalTime(SYSTEMTIME* time)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    time_t seconds = now.tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    time->wYear = WORD(local.tm_year + 1900);
    time->wMonth = WORD(local.tm_mon + 1);
    time->wDayOfWeek = WORD(local.tm_wday);
    time->wDay = WORD(local.tm_mday);
    time->wHour = WORD(local.tm_hour);
    time->wMinute = WORD(local.tm_min);
    time->wSecond = WORD(local.tm_sec);
    time->wMilliseconds = WORD(now.tv_usec / 1000);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime)
{
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The upper year limit keeps the tick total within a signed 64-bit value. wDayOfWeek is not
    // looked at.
    if (time == nullptr || fileTime == nullptr || time->wYear < 1601 || time->wYear > 30827 || time->wMonth < 1
        || time->wMonth > 12 || time->wDay < 1 || time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59
        || time->wMilliseconds > 999)
        return FALSE;
    // February 1900 has 28 days, as 1900 divides by 100 but not by 400; February 2000 has 29.
    unsigned monthDays = kDays[time->wMonth - 1] + (time->wMonth == 2 && IsLeap(time->wYear) ? 1 : 0);
    if (time->wDay > monthDays)
        return FALSE;
    int64_t ticks = DaysFromCivil(time->wYear, time->wMonth, time->wDay) * kTicksPerDay
                    + ((int64_t(time->wHour) * 60 + time->wMinute) * 60 + time->wSecond) * 10000000LL
                    + int64_t(time->wMilliseconds) * kTicksPerMillisecond;
    fileTime->dwLowDateTime = DWORD(uint64_t(ticks));
    fileTime->dwHighDateTime = DWORD(uint64_t(ticks) >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time)
{
    if (fileTime == nullptr || time == nullptr)
        return FALSE;
    uint64_t ticks = uint64_t(fileTime->dwHighDateTime) << 32 | fileTime->dwLowDateTime;
    // Values with the top bit set are refused, so the signed arithmetic below starts from
    // non-negative numbers.
    if (ticks >= 0x8000000000000000ull)
        return FALSE;
    int64_t days = int64_t(ticks / kTicksPerDay);
    int64_t rest = int64_t(ticks % kTicksPerDay);
    // Civil date of days since 1601-01-01 (a Monday).
    int64_t z = days - 134774 + 719468;
    // Undoes DaysFromCivil. For day 134774, z is 719468, era 4, doe 135080, yoe 369, doy 306 and
    // mp 10, which gives day 1, month 1 and year 1970.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = int64_t(yoe) + era * 400 + (month <= 2);
    time->wYear = WORD(year);
    time->wMonth = WORD(month);
    time->wDay = WORD(day);
    // Sunday is 0, so day 0, a Monday, needs the added 1; day 134774 gives 4, a Thursday.
    time->wDayOfWeek = WORD((days + 1) % 7);
    time->wHour = WORD(rest / 36000000000LL);
    time->wMinute = WORD(rest / 600000000LL % 60);
    time->wSecond = WORD(rest / 10000000LL % 60);
    time->wMilliseconds = WORD(rest / kTicksPerMillisecond % 1000);
    return TRUE;
}
