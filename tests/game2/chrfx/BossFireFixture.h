#pragma once
// What the tests of the fire and charge-shot effects share beyond the projectile harness: the tasks of a
// class that are waiting in the task system's pending list beside a pending task (the effects' explosions,
// smoke and bolts), and an owner node on a yaw.
#include <vector>

#include "ProjectileFixture.h"
#include "game2/system/task/Task.h"

// Every task of classIndex in the pending list that holds anchor (anchor itself included when it matches).
inline std::vector<Task*> PendingTasksOfClass(Task* anchor, int32_t classIndex)
{
    std::vector<Task*> found;
    Task* first = anchor;
    while (first->listPrev != nullptr)
        first = first->listPrev;
    for (Task* t = first; t != nullptr; t = t->listNext)
        if (t->classIndex == classIndex)
            found.push_back(t);
    return found;
}

// Kills every task in the list (the test's own clean-up of what an effect left behind).
inline void KillPendingTasks(const std::vector<Task*>& tasks)
{
    for (Task* t : tasks)
        t->Kill();
}
