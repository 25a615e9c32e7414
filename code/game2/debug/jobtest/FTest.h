#pragma once
// A developer task that starts the coconut job (type 3) at level 0 as soon as it runs, and kills the job's
// task once the job has ended. Nothing in normal play creates it. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class JobMission;

class FTest final : public Task {
public:
    static constexpr int32_t kClassIndex = 3;
    static constexpr int32_t kJobType = 3;

    enum State : int32_t {
        kStart = 0,
        kJobRunning = 2,
        kDone = 3, // the job has ended and its task is gone; nothing more
    };

    static Task* Create();

    FTest();

    void Update() override;
    // A job still running ends with the task.
    void OnKill() override;

    // The job task it started, while that task lives.
    JobMission* JobTask() const;

    int32_t testState = kStart;

private:
    TaskHandle jobTask;
};
