#pragma once
// The high-resolution counter on the monotonic clock: nanoseconds, so the frequency is 1,000,000,000. Both
// calls always succeed.
#include "platform/win32/WinTypes.h"

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
