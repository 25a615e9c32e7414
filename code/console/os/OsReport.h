#pragma once
// The console's diagnostic reports and its heap shortcuts. Reports are formatted like any engine text for
// the observer, if one is set, and then discarded: they never reach an output and never stop the program,
// so the caller of an error report goes on. Without an observer nothing is formatted.
#include <cstdarg>
#include <cstdint>

void OsLogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sees each formatted report before it is discarded; null (the default) for none. Main thread only.
using OsLogObserver = void (*)(const char* message);
void OsSetLogObserver(OsLogObserver observer);
void OsLogFormatV(const char* format, va_list arguments);
// A report for the person running the program, which the program's own code makes where the person can act
// on it (no sound device, a file the program cannot draw without): never discarded, it goes to the user
// report observer, or without one to the error output. Any thread.
void OsUserReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sees each user report; null (the default) sends them to the error output. Main thread only.
void OsSetUserReportObserver(OsLogObserver observer);
// file and line are taken like an assertion report's and not used.
void OsErrorReport(const char* file, int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The console heap handle is ignored: blocks come from the C heap (malloc, free).
void* OsAllocFromHeap(int32_t heap, uint32_t size);
void OsFreeToHeap(int32_t heap, void* block);
