#pragma once
// The script task (registry entry 44, "ScriptTask"): once per game tick it updates every script instance
// and then the task-side services (music requests, message-set timers, effect-send ramps); its draw shows
// each instance's count display. At most one exists; it owns the main instance.
#include <cstdint>

#include "game2/system/task/Task.h"

class ScriptTask : public Task {
public:
    static constexpr int32_t kClassIndex = 44;

    // The task, made with its main instance (MainScriptId) on the first call; the current projection is
    // kept for the camera commands' restore.
    static ScriptTask* Create();
    static ScriptTask* Instance();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Every instance in list order, then the music requests, the message-set timers and the send ramps.
    static void UpdateInstances();

private:
    ScriptTask();
};

// The projection (field of view, aspect, near, far) the camera commands store and restore.
extern float ScriptStoredProjection[4];

// The two effect buses' send levels: the commands set the targets, the task moves the current levels.
struct ScriptFxSends {
    float current[2];
    float target[2];
};
extern ScriptFxSends ScriptFxSend;
// Each bus's current level one step (0.1, never past) towards its target, applied when it moved.
void UpdateFxSendRamps();
