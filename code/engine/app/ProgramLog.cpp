#include "engine/app/ProgramLog.h"

#include <sys/stat.h>

#include <cstdio>

#include "console/os/OsReport.h"
#include "platform/win32/DebugOutput.h"
#include "platform/win32/KnownFolder.h"

namespace {

ReportRepeats g_repeats;

// The line with its line break.
std::string EndedLine(const std::string& line)
{
    return line.empty() || line.back() != '\n' ? line + '\n' : line;
}

// The line to give for a report, or empty once its text has been given kReportShownTimes times.
std::string RepeatedLine(const char* message)
{
    std::string text = message;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return g_repeats.Line(text);
}

void LogReport(const char* message)
{
    const std::string line = RepeatedLine(message);
    if (!line.empty())
        ProgramLogDetail(line);
}

void ShowReport(const char* message)
{
    const std::string line = RepeatedLine(message);
    if (!line.empty())
        ProgramLogShow(line);
}

} // namespace

std::string ReportRepeats::Line(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = shown.find(text);
    if (found == shown.end()) {
        if (shown.size() < kTrackedTexts)
            shown.emplace(text, 1);
        return text;
    }
    if (found->second >= kReportShownTimes)
        return "";
    ++found->second;
    if (found->second == kReportShownTimes)
        return text + " (shown " + std::to_string(kReportShownTimes) + " times; not shown again)";
    return text;
}

// The debug output goes to the log, or to the error output while none is open.
void ProgramLogDetail(const std::string& line)
{
    OutputDebugStringA(EndedLine(line).c_str());
}

void ProgramLogShow(const std::string& line)
{
    const std::string text = EndedLine(line);
    std::fputs(text.c_str(), stderr);
    WriteDebugOutputLog(text.c_str());
}

std::string ProgramLogPath()
{
    const std::string data = UserDataFolder();
    return data.empty() ? "" : data + "/KVZ2/kvz2.log";
}

bool StartProgramLog()
{
    OsSetLogObserver(LogReport);
    OsSetUserReportObserver(ShowReport);
    const std::string data = UserDataFolder();
    if (data.empty())
        return false;
    // The settings' own start makes the same folder later; the log is wanted before that.
    mkdir(data.c_str(), 0755);
    mkdir((data + "/KVZ2").c_str(), 0755);
    return OpenDebugOutputLog(ProgramLogPath().c_str());
}
