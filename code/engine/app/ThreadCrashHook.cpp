/*
 * Keeps the one process-wide filter in an atomic pointer, so threads exchange it without a lock.
 */
#include "engine/app/ThreadCrashHook.h"

#include <atomic>

namespace {
std::atomic<ThreadCrashFilter> installedFilter{nullptr};
}

void SetThreadCrashFilter(ThreadCrashFilter filter)
{
    installedFilter.store(filter);
}

ThreadCrashFilter GetThreadCrashFilter()
{
    return installedFilter.load();
}
