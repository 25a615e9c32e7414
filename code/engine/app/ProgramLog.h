#pragma once
// Where the program's reports reach the person running it. The console's reports and the debugger output
// go to the error output and to the log file beside the settings, "<data folder>/KVZ2/kvz2.log", which
// each start empties; details go to the log alone. A report text shown kReportShownTimes times is not
// shown again, and its last showing says so: a fault met every frame would otherwise bury everything else.
// Any thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

inline constexpr uint32_t kReportShownTimes = 3;

// Counts the showings of each report text. Past kTrackedTexts distinct texts new ones are shown every
// time rather than kept, so that the memory stays bounded.
class ReportRepeats {
public:
    static constexpr size_t kTrackedTexts = 4096;
    // The line to show for the text: the text itself (with a note on its last showing), or empty once
    // it has been shown kReportShownTimes times.
    std::string Line(const std::string& text);

private:
    std::mutex mutex;
    std::unordered_map<std::string, uint32_t> shown;
};

// A report line for the log alone: details that the person at the terminal need not see (the census of
// services, why a device did not open). Without an open log it goes to the error output, so that nothing is
// lost. Any thread.
void ProgramLogDetail(const std::string& line);

// The log file's host path; empty when the data folder cannot be determined.
std::string ProgramLogPath();
// Opens (emptying) the log file and routes the console's reports to the error output and the log; false
// when the log cannot be made (the reports still reach the error output).
bool StartProgramLog();
