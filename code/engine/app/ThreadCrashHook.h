#pragma once
// The filter that every engine thread's exception guard consults when the thread faults. The crash-dump
// writer installs it at start-up; it either writes a dump and ends the process, or declines
// (EXCEPTION_CONTINUE_SEARCH) and the fault takes its default course. Until one is installed every fault
// is declined. A filter that answers EXCEPTION_EXECUTE_HANDLER ends only the faulting thread, whose exit
// code is then kThreadCrashedExitCode.
#include "platform/win32/ExceptionGuard.h"

using ThreadCrashFilter = LONG (*)(EXCEPTION_POINTERS* exception);

constexpr DWORD kThreadCrashedExitCode = 0xFFFFFFFF;

// May be called at any time, from any thread; threads already running see the new filter at their next
// fault.
void SetThreadCrashFilter(ThreadCrashFilter filter);
ThreadCrashFilter GetThreadCrashFilter();
