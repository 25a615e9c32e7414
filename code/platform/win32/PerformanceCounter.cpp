/*
 * The monotonic clock's seconds and nanoseconds merge into one count: 2 s and 5 ns give
 * 2,000,000,005.
 */
#include "platform/win32/PerformanceCounter.h"

#include <ctime>

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    count->QuadPart = LONGLONG(now.tv_sec) * 1000000000 + now.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    frequency->QuadPart = 1000000000;
    return TRUE;
}
