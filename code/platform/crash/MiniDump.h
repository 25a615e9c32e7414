#pragma once
// The crash-dump writer the crash filter calls, in the shape of the debug-help library's. The dump written
// here is the crash report of CrashReport.h (exception, signal, registers, frames of the faulting thread),
// as text; the dump type, the process and the extra streams are accepted and not applied, since the only
// process it can describe is the current one at its fault.
#include "platform/crash/CrashReport.h"

using MINIDUMP_TYPE = DWORD;
// Full memory, handle data, unloaded modules, full memory information and thread information.
constexpr MINIDUMP_TYPE kCrashDumpType = 0x1826;

struct MINIDUMP_EXCEPTION_INFORMATION {
    DWORD ThreadId;
    EXCEPTION_POINTERS* ExceptionPointers;
    BOOL ClientPointers;
};

// Writes into file, a handle opened for writing by CreateFileW. exceptionParam may be null. FALSE when
// the handle is not an open file or a write fails. Safe in a fault handler once PrepareCrashReports has
// run.
BOOL MiniDumpWriteDump(HANDLE process, DWORD processId, HANDLE file, MINIDUMP_TYPE dumpType,
                       const MINIDUMP_EXCEPTION_INFORMATION* exceptionParam, const void* userStreamParam,
                       const void* callbackParam);

using MiniDumpWriteDumpFunction = decltype(&MiniDumpWriteDump);

// The file of the one dump a fault handler writes, as a handle for MiniDumpWriteDump. Reserving allocates
// and so must happen before any fault; opening, writing through MiniDumpWriteDump and closing then make
// system calls only and take no lock, so they are safe inside the handler. The handle is never released.
// Null when it cannot be made.
HANDLE ReserveCrashDumpFile();
// Creates or empties the file at the host path, for reading and writing; FALSE when it cannot.
BOOL OpenCrashDumpFile(HANDLE reserved, const char* hostPath);
void CloseCrashDumpFile(HANDLE reserved);
