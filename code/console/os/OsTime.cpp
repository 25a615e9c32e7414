#include "console/os/OsTime.h"

#include "engine/app/EngineTimer.h"

int64_t OsTicksFromCounter(int64_t elapsed, int64_t frequency)
{
    if (frequency <= 0)
        return 0;
    // elapsed = seconds x frequency + remainder with the remainder of elapsed's sign, so the two parts
    // truncate the same way the single quotient would. remainder x 40,500,000 fits while the frequency is
    // below 2^63 / 40,500,000 (about 227 GHz).
    int64_t seconds = elapsed / frequency;
    int64_t remainder = elapsed % frequency;
    return seconds * kOsTicksPerSecond + remainder * kOsTicksPerSecond / frequency;
}

int64_t OsGetTicks()
{
    return OsTicksFromCounter(EngineTimer::ReadCounter() - EngineTimer::StartCount(), EngineTimer::Frequency());
}

void OsGetCalendarTime(OsCalendarTime* out)
{
    OsCalendarTimeOf(OsGetHostTime(), out);
}

void OsCalendarTimeOf(int64_t time, OsCalendarTime* out)
{
    tm local = OsHostLocalTime(time);
    out->monthDay = local.tm_mday;
    out->month = local.tm_mon;
    out->year = local.tm_year + 1900;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
}

int64_t OsGetHostTime()
{
    return int64_t(time(nullptr));
}

tm OsHostLocalTime(int64_t time)
{
    tm local{};
    time_t hostTime = time_t(time);
    if (localtime_r(&hostTime, &local) == nullptr)
        return tm{};
    return local;
}
