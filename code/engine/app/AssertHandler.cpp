/*
 * Turns a failed assertion into log lines, followed in two of the three entry points by the
 * calling thread's call stack. All three write the same report through WriteReport and differ in
 * what comes after it. For the stack, ReportStack sets up the current reporter and starts the
 * walk; frame lines come back through OnOutput, which filters them and hands the kept ones to
 * LogLine.
 */
#include "engine/app/AssertHandler.h"

#include <atomic>
#include <cstdarg>
#include <cstring>

#include "engine/core/Format.h"
#include "platform/win32/DebugOutput.h"
#include "platform/win32/Thread.h"

namespace {

constexpr uint32_t kMaxReportFrames = 1000;
// Added to the caller's flags on every report and stack line: 5 goes out as 7.
constexpr uint32_t kAssertLogFlag = 2;
constexpr size_t kMessageBytes = 4096;

// Null selects processReporter. The pointer is borrowed: nothing here deletes it, so a replacement
// must live for as long as it is installed.
std::atomic<CallStackReporter*> replacement{nullptr};

// The engine log: compiled out, so the texts are made and dropped.
void Log(uint8_t category, uint32_t flags, uint32_t channel, const String& text)
{
    DebugLog("%u %u %u %s", unsigned(category), unsigned(flags), unsigned(channel), text.CStr());
}

// Steps 1 to 3 of every assertion: the two report lines and the caller's message.
void WriteReport(const char* file, int32_t line, const char* function, const char* expression, uint8_t category,
                 uint32_t flags, uint32_t channel, const char* format, va_list arguments)
{
    Log(category, flags | kAssertLogFlag, channel, String::Format("*** ASSERTION '%s' FAILED", expression));
    Log(category, flags | kAssertLogFlag, channel, String::Format("%s(%d): at %s()", file, int(line), function));
    // A null format means that the caller gave no message, and the arguments are then not read.
    if (format != nullptr) {
        char message[kMessageBytes];
        // A longer message is cut to 4095 characters and the terminator.
        _vsnprintf_s(message, sizeof message, kTruncate, format, arguments);
        Log(category, flags | kAssertLogFlag, channel, String(message));
    }
}

void ReportStack(uint8_t category, uint32_t flags, uint32_t channel)
{
    CallStackReporter& reporter = CallStackReporter::Instance();
    reporter.Prepare(category, flags | kAssertLogFlag, channel);
    reporter.Report(GetCurrentThreadId());
}

} // namespace

CallStackReporter::CallStackReporter() : CallStackWalker(OptionsAll, kMaxReportFrames) {}

void CallStackReporter::Prepare(uint8_t category, uint32_t flags, uint32_t channel)
{
    this->category = category;
    this->flags = flags;
    this->channel = channel;
    // A report that reached the window loop leaves this true; without the reset the next one would
    // lose all its lines.
    stopped = false;
}

void CallStackReporter::Report(DWORD threadId)
{
    Walk(threadId);
}

namespace {

// Made during static initialisation; it lives as long as the process.
CallStackReporter processReporter;

} // namespace

CallStackReporter& CallStackReporter::Instance()
{
    // Loaded once, so a Replace on another thread cannot turn the pointer null between the test
    // and its use.
    CallStackReporter* other = replacement.load();
    return other ? *other : processReporter;
}

CallStackReporter* CallStackReporter::Replace(CallStackReporter* reporter)
{
    // The result is null when the process's own reporter was in place, so passing it back to
    // Replace restores the earlier state in either case.
    return replacement.exchange(reporter);
}

void CallStackReporter::OnOutput(const char* text)
{
    // The names match anywhere in the line. For the frames Check, Tick, PlatformWin32::Update and
    // WinMain, only the first two are kept.
    if (strstr(text, "WinMain") != nullptr || strstr(text, "PlatformWin32::Update") != nullptr)
        stopped = true;
    if (stopped)
        return;
    // LogLine is virtual, so a replacement can collect the lines and still get them filtered.
    LogLine(category, flags, channel, String(text));
}

void CallStackReporter::LogLine(uint8_t category, uint32_t flags, uint32_t channel, const String& line)
{
    Log(category, flags, channel, line);
}

void AssertReport(const char* file, int32_t line, const char* function, const char* expression, uint8_t category,
                  uint32_t flags, uint32_t channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteReport(file, line, function, expression, category, flags, channel, format, arguments);
    va_end(arguments);
    ReportStack(category, flags, channel);
    // Without a debugger the breakpoint would be an unhandled exception, and this function has to
    // return to its caller.
    if (IsDebuggerPresent())
        DebugBreak();
}

void AssertQuiet(const char* file, int32_t line, const char* function, const char* expression, uint8_t category,
                 uint32_t flags, uint32_t channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteReport(file, line, function, expression, category, flags, channel, format, arguments);
    va_end(arguments);
}

void AssertFatal(const char* file, int32_t line, const char* function, const char* expression, uint8_t category,
                 uint32_t flags, uint32_t channel, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteReport(file, line, function, expression, category, flags, channel, format, arguments);
    va_end(arguments);
    // The walk has to come before the trap, because without a debugger nothing after the trap
    // runs.
    if (!IsDebuggerPresent())
        ReportStack(category, flags, channel);
    DebugBreak();
}
