/*
 * Formats printf-style text and hands it to one of two observers. Log and error reports share
 * OsLogFormatV and are dropped when no log observer is set, while user reports fall back to the
 * error output.
 */
#include "console/os/OsReport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/String.h"

namespace {

OsLogObserver logObserver = nullptr;
OsLogObserver userReportObserver = nullptr;

} // namespace

void OsSetLogObserver(OsLogObserver observer)
{
    logObserver = observer;
}

void OsSetUserReportObserver(OsLogObserver observer)
{
    userReportObserver = observer;
}

void OsUserReport(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    String message = String::FormatV(format, arguments);
    va_end(arguments);
    if (userReportObserver != nullptr) {
        // The text belongs to the local message, so an observer that keeps it past the call has to
        // copy it.
        userReportObserver(message.CStr());
        return;
    }
    std::fputs(message.CStr(), stderr);
    // The length test guards the index of the last character, which an empty message lacks. An
    // empty report prints a bare newline.
    if (message.Length() == 0 || message.CStr()[message.Length() - 1] != '\n')
        std::fputc('\n', stderr);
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

// A failed allocation comes back as null.
void* OsAllocFromHeap(int32_t /*heap*/, uint32_t size)
{
    return malloc(size);
}

void OsFreeToHeap(int32_t /*heap*/, void* block)
{
    free(block);
}
