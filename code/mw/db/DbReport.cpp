#include "mw/db/DbReport.h"

#include <mutex>

#include "console/os/OsReport.h"
#include "engine/core/String.h"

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

} // namespace

void ReportPanicV(const char* file, int32_t line, const char* format, va_list arguments)
{
    const String head = String::Format("%s:%d Panic:", file, int(line));
    const String message = String::FormatV(format, arguments);
    const String report = head + message + '\n';
    OsLogFormat("%s", report.CStr());

    Observer& observer = TheObserver();
    std::lock_guard<std::mutex> hold(observer.lock);
    if (observer.observer != nullptr)
        observer.observer(observer.context, report.CStr());
}

void ReportPanic(const char* file, int32_t line, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportPanicV(file, line, format, arguments);
    va_end(arguments);
}

void SetPanicObserver(void* context, PanicObserver observer)
{
    Observer& current = TheObserver();
    std::lock_guard<std::mutex> hold(current.lock);
    current.context = context;
    current.observer = observer;
}

} // namespace mw::db
