#pragma once
// A developer test task: made, it starts the staff roll on its own, and once the staff roll reports its end
// it takes the staff roll down; the test task itself stays idle until something kills it. Nothing in play
// makes one: its registry create function is its only way in. It loads nothing and has no fields: the
// current staff roll is one reference for all test tasks. Main thread only.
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

    // The current staff roll, shared by every test task: the one made last, while it lives and until a
    // test task took it down; null otherwise (also once it has ended itself and been freed).
    static FrontScreenTask* StaffRoll();

private:
    BrennTest() : Task(kClassIndex) {}
};
