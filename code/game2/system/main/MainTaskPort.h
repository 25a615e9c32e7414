#pragma once
// The main game task as the start-up and the game step see it: the base set-up creates it as its last
// step, and the step's actor cue pass reads its mode and game-flow step. The main task's own code stands
// behind it.
#include <cstdint>

class Task;

struct MainTaskStatus {
    int32_t mode;          // 6 in game
    int32_t actorCueHold;  // cues run only while 0
    uint8_t movieCovering; // a movie covers the screen
    int32_t flowStep;      // the game-flow step
};

class MainTaskPort {
public:
    // Constructs the main task (class 7) with its fields cleared and makes it the global main task; null
    // when it cannot be made.
    virtual Task* CreateMainTask() = 0;
    // False when there is no main task.
    virtual bool Status(MainTaskStatus* status) = 0;

protected:
    ~MainTaskPort() = default;
};
