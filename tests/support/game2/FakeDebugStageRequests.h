#pragma once
// The developer menu's stage requests as a test scripts them: requests are refused while refuse is set, and
// every request and closing of the status display is counted.
#include <string>
#include <vector>

#include "game2/debug/menu/StageLoadPage.h"

class FakeDebugStageRequests final : public DebugStageRequests {
public:
    bool RequestStage(const char* name) override
    {
        requested.emplace_back(name);
        return !refuse;
    }
    void CloseStatusDisplay() override { ++statusClosed; }

    bool refuse = false;
    std::vector<std::string> requested;
    int statusClosed = 0;
};
