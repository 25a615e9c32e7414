#pragma once
// The text a crash leaves behind: the exception and the signal it came from, the faulting address, the
// processor registers at the fault and the frames of the faulting thread, innermost first.
//
// Writing is meant for a fault handler: it formats into stack buffers, allocates nothing and makes only
// plain system calls (the frame walk's one-time set-up is done by PrepareCrashReports beforehand).
#include "platform/win32/ExceptionGuard.h"

// Loads what the frame walk needs, so that the first report written from a fault handler does not have to.
// Call once at start-up, before a fault can happen.
void PrepareCrashReports();

// Writes the report to a file descriptor. exception may be null (then only the frames of the caller are
// listed); comment, when given, heads the report. False when a write failed.
bool WriteCrashReport(int fd, const EXCEPTION_POINTERS* exception, const char* comment);

// The signal an exception code stands for here (SIGSEGV for an access violation...), 0 for none.
int SignalOfExceptionCode(DWORD code);
