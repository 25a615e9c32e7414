#include "console/os/OsReport.h"

#include <cstdlib>

#include "engine/core/String.h"

namespace {

OsLogObserver logObserver = nullptr;

} // namespace

void OsSetLogObserver(OsLogObserver observer)
{
    logObserver = observer;
}

void OsLogFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    OsLogFormatV(format, arguments);
    va_end(arguments);
}

void OsLogFormatV(const char* format, va_list arguments)
{
    // Reports go nowhere without an observer: formatting them then would only cost time (the model code
    // reports per node per frame).
    if (logObserver == nullptr)
        return;
    String message = String::FormatV(format, arguments);
    logObserver(message.CStr());
}

void OsErrorReport(const char* /*file*/, int32_t /*line*/, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    OsLogFormatV(format, arguments);
    va_end(arguments);
}

void* OsAllocFromHeap(int32_t /*heap*/, uint32_t size)
{
    return malloc(size);
}

void OsFreeToHeap(int32_t /*heap*/, void* block)
{
    free(block);
}
