#pragma once
// The Win32 critical-section calls the engine makes, over a recursive POSIX mutex: the owning thread may
// enter again, and must leave as often as it entered.
#include <pthread.h>

struct CRITICAL_SECTION {
    pthread_mutex_t mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
// Nonzero when the section was entered without waiting.
int TryEnterCriticalSection(CRITICAL_SECTION* section);
