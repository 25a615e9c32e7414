/*
 * Keeps a heap-allocated critical section behind a pointer in the caller's record, with null
 * marking a failed allocation.
 */
#include "console/os/OsMutex.h"

#include <cstdlib>

static_assert(sizeof(CRITICAL_SECTION) == 24, "the console record points at a 24-byte section");

void OsInitMutex(OsMutex* mutex)
{
    mutex->section = static_cast<CRITICAL_SECTION*>(malloc(sizeof(CRITICAL_SECTION)));
    if (mutex->section != nullptr)
        InitializeCriticalSection(mutex->section);
}

void OsLockMutex(OsMutex* mutex)
{
    if (mutex->section != nullptr)
        EnterCriticalSection(mutex->section);
}

void OsUnlockMutex(OsMutex* mutex)
{
    if (mutex->section != nullptr)
        LeaveCriticalSection(mutex->section);
}

bool OsTryLockMutex(OsMutex* mutex)
{
    // The null test comes first so that the section is never tried through a null pointer.
    return mutex->section != nullptr && TryEnterCriticalSection(mutex->section) != 0;
}
