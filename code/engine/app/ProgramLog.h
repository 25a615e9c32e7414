#pragma once
// Where the program's reports go. Everything goes to the log file beside the settings,
// "<data folder>/KVZ2/kvz2.log", which each start empties: the console's reports, the debugger output and
// the program's details. Only what the person running the program can act on (a start-up that cannot go on,
// a missing archive or drawing file, no sound device, a save that cannot be written) is also shown on the
// error output. A report text given kReportShownTimes times is not given again, and its last time says so:
// a fault met every frame would otherwise bury everything else. Any thread.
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
// A report line for the person at the terminal: shown on the error output and kept in the log. Any thread.
void ProgramLogShow(const std::string& line);

// The log file's host path; empty when the data folder cannot be determined.
std::string ProgramLogPath();
// Opens (emptying) the log file, routes the console's reports to it and the user reports to the error output
// and the log; false when the log cannot be made (the reports then reach the error output).
bool StartProgramLog();
