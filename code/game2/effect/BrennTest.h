#pragma once
// A developer test task: made, it starts the staff roll on its own, and once the staff roll reports its end
// it takes the staff roll down; the test task itself stays idle until something kills it. Nothing in play
// makes one: its registry create function is its only way in. It loads nothing. Main thread only.
#include "game2/system/task/Task.h"

class FrontScreenTask;

class BrennTest final : public Task {
public:
    static constexpr int32_t kClassIndex = 149;
    // The staff roll's result once its band has sunk.
    static constexpr int32_t kStaffRollFinished = 1;

    // The registry's create function: the task and a staff roll made through the front screens' creator,
    // set up once more. Without a staff-roll creator the task waits on nothing.
    static Task* Create();

    // Kills the held staff roll once it reports its end, and forgets it.
    void Update() override;

    // The staff roll still held, or null (also once it has ended itself and been freed).
    FrontScreenTask* StaffRoll() const;

private:
    BrennTest() : Task(kClassIndex) {}

    // A handle rather than a pointer: the staff roll also ends itself, and must not be touched after that.
    TaskHandle staffRoll;
};
