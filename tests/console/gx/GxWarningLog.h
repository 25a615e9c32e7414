#pragma once
// Collects what the graphics emulation reports through its warning sink while an instance lives. The sink is a
// plain function, so the lines live in one process-wide list, cleared when a log starts.
#include <string>
#include <vector>

#include "console/gx/GxPixelState.h"

class GxWarningLog {
public:
    GxWarningLog()
    {
        Lines().clear();
        GxSetWarningSink([](const char* text) { Lines().push_back(text); });
    }
    ~GxWarningLog() { GxSetWarningSink(nullptr); }
    GxWarningLog(const GxWarningLog&) = delete;
    GxWarningLog& operator=(const GxWarningLog&) = delete;

    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};
