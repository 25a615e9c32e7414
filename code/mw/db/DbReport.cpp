/*
 * Turns printf-style panics, warnings and debug prints into finished text and routes it. Panics go
 * to the sink, which logs the text and then passes it to the registered observer. Warnings go into
 * the assertion console's ring when one is set, and debug prints are dropped in that case. The
 * observer record is shared between threads and guarded by its own mutex.
 */
#include "mw/db/DbReport.h"

#include <mutex>

#include "console/os/OsReport.h"
#include "engine/core/String.h"
#include "mw/db/DbConsole.h"

namespace mw::db {

namespace {

struct Observer {
    std::mutex lock;
    void* context = nullptr;
    PanicObserver observer = nullptr;
};

Observer& TheObserver()
{
    static Observer observer;
    return observer;
}

// The observer runs with the lock held, so it must not report to the sink or call SetPanicObserver
// itself: one thread cannot take a std::mutex twice.
void ToSink(const String& report)
{
    OsLogFormat("%s", report.CStr());
    Observer& observer = TheObserver();
    std::lock_guard<std::mutex> hold(observer.lock);
    if (observer.observer != nullptr)
        observer.observer(observer.context, report.CStr());
}

} // namespace

void ReportPanicV(const char* file, int32_t line, const char* format, va_list arguments)
{
    const String head = String::Format("%s:%d Panic:", file, int(line));
    ToSink(head + String::FormatV(format, arguments) + '\n');
}

void ReportPanic(const char* file, int32_t line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportPanicV(file, line, format, arguments);
    va_end(arguments);
}

void ReportWarning(const char* file, int32_t line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const String head = String::Format("%s:%d Warning:", file, int(line));
    const String message = String::FormatV(format, arguments);
    va_end(arguments);
    DbConsole* console = DbGetAssertionConsole();
    if (console == nullptr) {
        ToSink(head + message + '\n');
        return;
    }
    // Only the ring flag is passed, so the warning does not go to the report sink as well. The
    // newline comes last and ends the line that the head and message share.
    DbConsolePrint(console, kDbPrintToRing, head.CStr());
    DbConsolePrint(console, kDbPrintToRing, message.CStr());
    DbConsolePrint(console, kDbPrintToRing, "\n");
    DbConsoleShowLatest(console);
    if (DbGetShowOnWarning())
        DbConsoleSetVisible(console, true);
}

void DbPrintf(const char* format, ...)
{
    if (DbGetAssertionConsole() != nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    ToSink(String::FormatV(format, arguments));
    va_end(arguments);
}

void SetPanicObserver(void* context, PanicObserver observer)
{
    Observer& current = TheObserver();
    std::lock_guard<std::mutex> hold(current.lock);
    // Both fields change under one lock, so ToSink never pairs an observer with another's context.
    // Once this returns, the previous observer is no longer running.
    current.context = context;
    current.observer = observer;
}

} // namespace mw::db
