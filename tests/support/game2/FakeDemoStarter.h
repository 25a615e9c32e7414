#pragma once
// The cut-scene task as the test sets it: present or not, accepting starts or not, idle or playing. Each
// start is recorded as its name and its eight values.
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoStarter.h"

class FakeDemoStarter final : public DemoStarter {
public:
    bool TaskExists() override { return exists; }
    bool Start(const DemoStartArgs& a) override
    {
        starts.push_back(std::string(a.name) + " " + std::to_string(a.fadeKind) + "," + std::to_string(a.value) + "," +
                         std::to_string(a.reserved) + "," + std::to_string(a.chainMode) + "," +
                         std::to_string(a.chainValue) + "," + std::to_string(a.bossInfo) + "," +
                         std::to_string(a.fadeValue) + "," + std::to_string(a.loadingMark));
        return accepts;
    }
    bool IsIdle() override { return idle; }

    bool exists = true;
    bool accepts = true;
    bool idle = true;
    std::vector<std::string> starts;
};
