#pragma once
// The cut-scene task as the game flow starts and waits for cut-scenes. The cut-scene code stands behind it;
// without one installed no cut-scene starts or runs.
#include <cstdint>

class CutscenePort {
public:
    // Starts the numbered cut-scene ("%04d") with its two stage arguments and a fade in game-time units;
    // false when it did not start.
    virtual bool Start(const char* name, int32_t argumentA, int32_t argumentB, int32_t fade) = 0;
    virtual bool IsRunning() = 0;
    // The cut-scene has taken the screen: it has started to play (and reveals the screen itself), and has
    // not yet been torn down. One still waiting for its stage or its data shows nothing.
    virtual bool IsShowing() = 0;
    // The cut-scene task's state (6 once the started cut-scene has taken its number).
    virtual int32_t State() = 0;
    // A mini-demo runs (not ended).
    virtual bool MiniDemoRunning() = 0;

protected:
    ~CutscenePort() = default;
};
