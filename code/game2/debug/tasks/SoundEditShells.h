#pragma once
// Two empty developer tasks kept for sound-effect editors of motions and of stages: each ends itself when
// asked to and does nothing else. Each class also keeps an open/close handshake in a static record, in the
// two-step form of the task classes' loaders: a request moves phase 0 to 100, the first poll 100 to 200,
// the second poll finishes (open set or cleared, phase back to 0). Nothing in normal play makes the tasks
// or runs the handshakes; the developer entry point makes the tasks. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

struct SoundEditHandshake {
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRequested = 100;
    static constexpr int32_t kFinishing = 200;

    uint8_t open = 0;
    int32_t phase = kIdle;
    int32_t counter = 0;

    // From closed (or open) and idle only: phase 100, counter 0, true; otherwise false, nothing changed.
    bool RequestOpen() { return Request(false); }
    bool RequestClose() { return Request(true); }
    // True at once when already open (closed); else 100 -> 200 gives false, 200 finishes and gives true.
    bool PollOpen() { return Poll(true); }
    bool PollClose() { return Poll(false); }

private:
    bool Request(bool fromOpen);
    bool Poll(bool toOpen);
};

class MotionSEEdit : public Task {
public:
    static constexpr int32_t kClassIndex = 43;
    MotionSEEdit();
    void Update() override;

    static SoundEditHandshake handshake;
    // The class's load step: nothing to load.
    static int32_t LoadStep() { return 0; }
    static bool RequestOpen() { return handshake.RequestOpen(); }
    static bool PollOpen() { return handshake.PollOpen(); }
    static bool RequestClose() { return handshake.RequestClose(); }
    static bool PollClose() { return handshake.PollClose(); }
};

class StageSEEdit : public Task {
public:
    static constexpr int32_t kClassIndex = 56;
    StageSEEdit();
    void Update() override;

    static SoundEditHandshake handshake;
    static int32_t LoadStep() { return 0; }
    static bool RequestOpen() { return handshake.RequestOpen(); }
    static bool PollOpen() { return handshake.PollOpen(); }
    static bool RequestClose() { return handshake.RequestClose(); }
    static bool PollClose() { return handshake.PollClose(); }
};

Task* CreateMotionSEEdit();
Task* CreateStageSEEdit();
