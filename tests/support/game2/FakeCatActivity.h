#pragma once
// A cat-care action that records the care's calls as lines of text, is ready after a set number of Load
// calls and done after a set number of Unload calls.
#include <string>
#include <vector>

#include "game2/menu/CatCare.h"

class FakeCatActivity final : public CatActivity {
public:
    FakeCatActivity(std::vector<std::string>* log, int32_t kind, int32_t foodIndex) : log(log)
    {
        log->push_back("make " + std::to_string(kind) + " " + std::to_string(foodIndex));
    }
    ~FakeCatActivity() override { log->push_back("delete"); }
    bool Load() override
    {
        log->push_back("load");
        return --loadsLeft <= 0;
    }
    bool Unload() override
    {
        log->push_back("unload");
        return --unloadsLeft <= 0;
    }
    void Update() override { ++updates; }
    void Draw() override { log->push_back("draw"); }

    std::vector<std::string>* log;
    int32_t loadsLeft = 2;
    int32_t unloadsLeft = 1;
    int32_t updates = 0;
};
