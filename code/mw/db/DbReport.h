#pragma once
// The middleware's reports. A failed check reports "<file>:<line> Panic:" with its message into the
// console-OS report sink, whose output is discarded, and returns: the operation that checked goes on.
// A warning reads "<file>:<line> Warning:" and goes to the assertion console instead when one is set
// (DbConsole.h). Reports may come from any thread.
#include <cstdarg>
#include <cstdint>

namespace mw::db {

void ReportPanic(const char* file, int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void ReportPanicV(const char* file, int32_t line, const char* format, va_list arguments);
void ReportWarning(const char* file, int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The debug print: formatted into the report sink while no assertion console is set; nothing otherwise.
void DbPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every report that reaches the sink, formatted whole, besides the sink; null removes it. For
// tests that observe the checks: the sink itself has no output.
using PanicObserver = void (*)(void* context, const char* report);
void SetPanicObserver(void* context, PanicObserver observer);

} // namespace mw::db
