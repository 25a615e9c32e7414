#pragma once
// The gym's training runner: it starts the chosen training as a job, waits for the job's verdict, ends the
// job, raises the stat on a success and has the improvement announced. The gym object starts it and steps
// it each frame. States: 0 idle, 1 a timed wait, 2 start the job, 3 wait for its outcome, 4 end the job,
// 5 show the result, 6 wait for the message, 7 finished. A state asked for takes effect at the start of
// the next update. Main thread only.
#include <cstdint>

#include "game2/jobmission/GymTimer.h"

class JobGame;
class JobMission;

class GymTraining {
public:
    enum State : int32_t {
        kIdle = 0,
        kDelay = 1,
        kStartJob = 2,
        kCheckOutcome = 3,
        kKillJob = 4,
        kShowResult = 5,
        kWaitMessage = 6,
        kFinished = 7,
    };
    enum Kind : int32_t { kStamina = 0, kMuscle = 1 };
    enum Outcome : int32_t { kNone = 0, kSuccess = 1, kFailure = 2, kQuit = 3 };
    static constexpr int32_t kStaminaJob = 8, kMuscleJob = 9;
    static constexpr int32_t kSoundImproved = 77;
    // The store's key of the achievement for both stats at their top level.
    static constexpr const char* kAchievement = "ACH_GYM_COMPLETE";

    GymTraining();
    virtual ~GymTraining();
    GymTraining(const GymTraining&) = delete;
    GymTraining& operator=(const GymTraining&) = delete;

    virtual void Update();
    virtual int32_t GetState() const { return timer.state; }
    virtual bool IsFinished() const { return timer.state == kFinished; }

    // Accepted only while idle or finished, for job 8 (stamina) or 9 (muscle): takes the stat's current
    // level as the training level and asks to start the job.
    bool Start(int32_t job);

    int32_t kind = kStamina;
    int32_t level = 0;
    int32_t outcome = kNone;
    JobMission* jobTask = nullptr;
    JobGame* jobGame = nullptr;
    GymTimer timer;

protected:
    virtual void StartJob();
    virtual void CheckOutcome();
    virtual void KillJob();
    virtual void WaitMessage();
    virtual void ShowResult();

private:
    // The outcome of the running job: 0 while it runs, else 1 success, 2 failure, 3 left through its
    // pause menu. A success has raised the stat already.
    int32_t CheckStamina();
    int32_t CheckMuscle();
    int32_t CheckJob(int32_t stat);
    using Check = int32_t (GymTraining::*)();
    Check checks[2];
};
