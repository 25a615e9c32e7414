#pragma once
// The heads-up display's hold on its mission-result task, and the ending of that task that the screen
// fade-in, the stage load and the sub-mission commands ask for.
#include <cstdint>

#include "game2/system/task/Task.h"

class MissionResultTask {
public:
    // Ends the task when it waits to be closed (its state 7): 1; otherwise 0 and nothing happens.
    virtual int32_t End() = 0;

protected:
    ~MissionResultTask() = default;
};

struct HudMissionResult {
    MissionResultTask* task = nullptr;
    TaskHandle handle;
};

// False without a display, without a task, for a stale handle, or when the task is not ready to end (the
// pointer then stays, so a later call tries again); true, with the pointer cleared, once it ended.
bool EndMissionResult(HudMissionResult* hud);
