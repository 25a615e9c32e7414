#pragma once
// A character writer for debug consoles that records what drawing asked of it.
#include <string>
#include <vector>

#include "mw/db/DbConsoleWriter.h"

class FakeDbConsoleWriter : public mw::db::DbConsoleWriter {
public:
    void SetupGX() override { ++setups; }
    void SetCursor(float x, float y) override
    {
        cursorX = x;
        cursorY = y;
    }
    void PrintLine(const char* line) override { lines.emplace_back(line); }

    int setups = 0;
    float cursorX = 0.0f;
    float cursorY = 0.0f;
    std::vector<std::string> lines;
};
