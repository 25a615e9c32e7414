#pragma once
// The improvement message: the keys started, and whether the last one still runs.
#include <string>
#include <vector>

#include "game2/jobmission/GymServices.h"

class FakeGymMessages final : public GymMessages {
public:
    bool Start(const char* key) override
    {
        keys.push_back(key);
        running = true;
        return true;
    }
    bool Running() override { return running; }

    std::vector<std::string> keys;
    bool running = false;
};
