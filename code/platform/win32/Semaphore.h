#pragma once
// Win32 counting semaphores over the layer's kernel objects: a wait takes one count, a release adds some.
#include "platform/win32/WinTypes.h"

// Null for a non-null name, a negative initial count, or a maximum below 1 or below the initial count.
HANDLE CreateSemaphoreW(SECURITY_ATTRIBUTES* attributes, LONG initialCount, LONG maximumCount, PCWSTR name);
// Adds releaseCount (at least 1); FALSE, with the count unchanged, when that would pass the maximum. The
// count before the release is stored when previousCount is not null.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);
