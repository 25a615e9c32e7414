#pragma once
// Console mutexes on Win32 critical sections. A mutex lives from OsInitMutex to the end of the process; it
// is never deleted.
#include "platform/win32/CriticalSection.h"

struct OsMutex {
    CRITICAL_SECTION* section; // C heap; null when the allocation failed
};

// Allocates and initialises the section. When the allocation fails the record holds null, and the calls
// below then do nothing (a try-lock then fails).
void OsInitMutex(OsMutex* mutex);
void OsLockMutex(OsMutex* mutex);
void OsUnlockMutex(OsMutex* mutex);
// True when the section was entered without waiting.
bool OsTryLockMutex(OsMutex* mutex);
