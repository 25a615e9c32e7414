#pragma once
// A mission-result task (registry entry 46) that ends only once the test puts it in its closing state (7).
// Made and freed through the task system, so its handle goes stale like the real task's.
#include <cstdint>

#include "game2/system/script/MissionResultEnd.h"

class FakeMissionResult final : public Task, public MissionResultTask {
public:
    static constexpr int32_t kClassIndex = 46;
    static constexpr int32_t kWaitingToClose = 7;

    FakeMissionResult() : Task(kClassIndex) {}

    int32_t End() override
    {
        ++endCalls;
        if (resultState != kWaitingToClose)
            return 0;
        ended = true;
        return 1;
    }

    int32_t resultState = 0;
    int32_t endCalls = 0;
    bool ended = false;
};
