#pragma once
// The task that runs one job mini-game over the 3D game: it builds the job of the requested type, covers
// the game with a black fade, has the job load behind it while the start jingle plays, shows the job's
// 320 x 240 screen in the middle of the frame, and once the job has finished turns black again, plays the
// end jingle, fades the game back in and tears the job down. Its creator then kills it: the script command
// "SubMissionProcessing", the gym's training runner or the job test menu.
#include <cstdint>

#include "game2/system/task/Task.h"

class JobGame;

class JobMission final : public Task {
public:
    static constexpr int32_t kClassIndex = 73;
    // The state once the job has been torn down.
    static constexpr int32_t kStateEnded = 9;
    static constexpr int32_t kFadeInStep = 8;     // to black over 32 frames
    static constexpr int32_t kFadeBackStep = -8;  // back to the game over 32 frames
    static constexpr int32_t kSoundStart = 2534;
    static constexpr int32_t kSoundEnd = 2535;

    // A task running the job of that type and level, or null when the type builds no job; such a task is
    // killed at once rather than left in the task system doing nothing.
    static JobMission* Start(int32_t type, int32_t level);
    // The registry's create entry: a task without a job.
    static Task* Create();

    JobMission();

    // The task whose job was built last, until it is torn down; null when none runs.
    static JobMission* Running();

    // Builds the job of the type (16-bit arguments) and starts the fade to black; false when the type
    // builds no job.
    bool CreateJob(int32_t type, int32_t level);

    void Update() override;
    void Draw() override;
    // Tears the job down (its level, then its resources) and sets the ended state. A second run only sets
    // the state again.
    void OnKill() override;

    JobGame* job = nullptr;
    int32_t state = 0;
    int32_t jobType = 0;
    int32_t level = 0;
    uint8_t mode = 0;
    int32_t fadeLevel = 0; // alpha 0..255 of the black overlay
    uint8_t fadeActive = 0;
    int32_t fadeStep = 0;
    uint8_t started = 0;
    uint8_t closing = 0;
    uint32_t jingle = 0;

private:
    void StepFade();
    void StepLoad();
    void StepClosing();
};

// The registry's create entry, and the job list the stage texts are read from: the script-created task's,
// else the running task's.
void InstallJobMission();
