#pragma once
// The assertion facility of a debug build, and the call-stack report it writes. Reports go to the engine
// log (compiled out here: the texts are formatted and dropped).
//
//   AssertReport: report, call stack, a break into an attached debugger, then return.
//   AssertQuiet:  report only; never breaks, never walks the stack.
//   AssertFatal:  report, call stack when no debugger is attached, then a breakpoint trap in every case;
//                 without a debugger the trap reaches the crash-dump filter, which ends the process.
#include <cstdint>

#include "engine/core/String.h"
#include "platform/crash/CallStackWalker.h"

// Lists the frames of a thread to the log from the failing function outwards, and stops before the frame
// of the window loop's update or of the process entry: frames below those are the engine's own entry.
class CallStackReporter : public CallStackWalker {
public:
    CallStackReporter();

    // Sets the log settings of the next report and clears the stop flag.
    void Prepare(uint8_t category, uint32_t flags, uint32_t channel);
    // Walks the thread (the calling one; another gives nothing).
    void Report(DWORD threadId);

    // The process's reporter.
    static CallStackReporter& Instance();
    // Puts another reporter in its place (null restores the process's own); returns the one it replaced.
    static CallStackReporter* Replace(CallStackReporter* reporter);

protected:
    // Symbol and module notices are not part of a report.
    void OnSymbolsReady(const char*) override {}
    void OnModuleLoaded(const char*) override {}
    // Filters the frame lines: a line naming "WinMain" or "PlatformWin32::Update" stops the report, and
    // it and every later line are dropped.
    void OnOutput(const char* text) override;
    // Where a kept line goes: the log, which is compiled out.
    virtual void LogLine(uint8_t category, uint32_t flags, uint32_t channel, const String& line);

private:
    bool stopped = false;
    uint8_t category = 0;
    uint32_t flags = 0;
    uint32_t channel = 0;
};

void AssertReport(const char* file, int32_t line, const char* function, const char* expression, uint8_t category,
                  uint32_t flags, uint32_t channel, const char* format, ...);
void AssertQuiet(const char* file, int32_t line, const char* function, const char* expression, uint8_t category,
                 uint32_t flags, uint32_t channel, const char* format, ...);
void AssertFatal(const char* file, int32_t line, const char* function, const char* expression,
                 uint8_t category, uint32_t flags, uint32_t channel, const char* format, ...);
