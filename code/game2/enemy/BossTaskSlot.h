#pragma once
// A task a boss keeps (a shot, an effect, a beam) with a handle to it, so the boss can tell whether the
// task still lives after the task system may have freed it. Game thread only.
#include "game2/system/task/Task.h"

struct BossTaskSlot {
    Task* task = nullptr;
    TaskHandle handle;

    // Keeps task (null empties the slot).
    void Hold(Task* held)
    {
        task = held;
        handle = TaskHandle(held);
    }
    // Kills the task when it still lives, then empties the slot. A task stored without its handle is
    // taken with its serial first.
    void Release();
    bool IsEmpty() const { return task == nullptr; }
};
