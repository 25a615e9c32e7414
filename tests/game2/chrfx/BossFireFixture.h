#pragma once
// What the tests of the fire and charge-shot effects share beyond the projectile harness: the tasks of a
// class waiting in the task system's pending list (the explosions, smoke and bolts the effects make).
#include <vector>

#include "ProjectileFixture.h"
#include "game2/system/task/Task.h"

// A task that only marks the pending list, for the walk below.
class BossFirePendingMark final : public Task {
public:
    explicit BossFirePendingMark(int32_t classIndex) : Task(classIndex) {}
};

// Every task of classIndex waiting in the pending list (tasks made since the last flush).
inline std::vector<Task*> PendingTasksOfClass(int32_t classIndex)
{
    Task* mark = new BossFirePendingMark(0);
    std::vector<Task*> found;
    Task* first = mark;
    while (first->listPrev != nullptr)
        first = first->listPrev;
    for (Task* t = first; t != nullptr; t = t->listNext)
        if (t != mark && t->classIndex == classIndex)
            found.push_back(t);
    mark->Kill();
    return found;
}

// Kills every task in the list (the test's own clean-up of what an effect left behind).
inline void KillPendingTasks(const std::vector<Task*>& tasks)
{
    for (Task* t : tasks)
        t->Kill();
}
