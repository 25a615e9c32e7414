#pragma once
// Collects the console's reports (lines) and the reports for the person running the program (userLines)
// while it lives (one at a time): a test reads what a failure told the log and the person. Main thread only.
#include <string>
#include <vector>

#include "console/os/OsReport.h"

class OsLogCapture {
public:
    OsLogCapture()
    {
        Current() = this;
        OsSetLogObserver([](const char* message) { Current()->lines.push_back(message); });
        OsSetUserReportObserver([](const char* message) { Current()->userLines.push_back(message); });
    }
    ~OsLogCapture()
    {
        OsSetUserReportObserver(nullptr);
        OsSetLogObserver(nullptr);
        Current() = nullptr;
    }
    OsLogCapture(const OsLogCapture&) = delete;
    OsLogCapture& operator=(const OsLogCapture&) = delete;

    // The reports that contain the text.
    size_t Count(const std::string& text) const
    {
        size_t count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;
    std::vector<std::string> userLines;

private:
    static OsLogCapture*& Current()
    {
        static OsLogCapture* current = nullptr;
        return current;
    }
};
