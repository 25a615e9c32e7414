#pragma once
// The middleware's panic reporter. A failed check reports "<file>:<line> Panic:" with its message into
// the console-OS report sink, whose output is discarded, and returns: the operation that checked goes on.
// Reports may come from any thread.
#include <cstdarg>
#include <cstdint>

namespace mw::db {

void ReportPanic(const char* file, int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void ReportPanicV(const char* file, int32_t line, const char* format, va_list arguments);

// Receives every report, formatted whole, besides the sink; null removes it. For tests that observe the
// checks: the sink itself has no output.
using PanicObserver = void (*)(void* context, const char* report);
void SetPanicObserver(void* context, PanicObserver observer);

} // namespace mw::db
