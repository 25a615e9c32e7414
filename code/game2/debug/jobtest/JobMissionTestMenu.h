#pragma once
// A developer task that starts the job mini-games without the story's events: a first page with one entry,
// then the list of the ten jobs with a level 0 to 3, and the chosen job run through the job mission task.
// When the job has ended the menu kills its task and shows the list again. Its pages print into the debug
// text grid. Nothing in normal play creates it. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class JobMission;

class JobMissionTestMenu final : public Task {
public:
    static constexpr int32_t kClassIndex = 4;
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kLevels = 4;

    // Pad records read, by their triggered flags only. Next level and back share 27: both in one frame
    // raise the level and go back.
    static constexpr int32_t kButtonDown = 2;
    static constexpr int32_t kButtonUp = 3;
    static constexpr int32_t kButtonDecide = 24;
    static constexpr int32_t kButtonNextLevel = 27;
    static constexpr int32_t kButtonBack = 28;

    enum State : int32_t {
        kWaitFirst = 1, // two frames after creation
        kWaitSecond = 2,
        kReset = 3, // cursor and level back at 0, the job list shown
        kMenu = 4,
        kJobRunning = 5,
        kEnd = 6, // does nothing more until killed
    };
    enum Page : int16_t { kPageFirst = 0, kPageJobs = 1, kPageRunning = 2 };

    static Task* Create();
    // The job type that a row of the list starts; row 6 starts the bare base job.
    static int32_t JobTypeOfRow(int32_t row);
    static const char* LabelOfRow(int32_t row);

    JobMissionTestMenu();

    void Update() override;
    // Prints the page, only while the menu shows.
    void Draw() override;
    // Kills the job task it still holds (unless told to keep it), whatever the menu was doing.
    void OnKill() override;

    // The job task it started, while that task lives.
    JobMission* JobTask() const;

    int32_t keepJob = 0; // non-zero: the job outlives the menu; never set
    int32_t menuState = kWaitFirst;
    int16_t page = kPageFirst;
    int16_t cursor = 0;
    int16_t level = 0;

private:
    void StepMenu();
    // Kills the held job task, if any, and forgets it.
    void DropJob();

    TaskHandle jobTask;
};
