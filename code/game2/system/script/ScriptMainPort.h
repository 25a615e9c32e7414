#pragma once
// The MAIN task's script port over the script task and its instances: the set-up makes the script task
// (and with it the mission script instance) and the play tasks, the tear-down kills them, and the flow
// and the missions reach the mission script, instance states, function starts and the shared integers
// here. Installed at the game's init (InstallScriptMainPort). Main thread only.
#include "game2/system/flow/MainScriptPort.h"

class ScriptMainPort final : public MainScriptPort {
public:
    void CreateTasks() override;
    void KillTasks() override;
    bool Subtitles() override;
    void SetSubtitles(bool on) override;
    // The mission script instance's id while the script task exists, else 0.
    int32_t MissionScriptId() override;
    // The mission script instance asked to end (load state 6); nothing without it.
    void EndMissionScript() override;
    int32_t InstanceState(int32_t instanceId) override;
    // The thread's address as the handle.
    int32_t StartFunction(int32_t instanceId, const char* name, int32_t argument) override;
    int32_t GlobalInt(int32_t n) override;
    // A strict revealing transition busy, or a walk-in event camera running.
    bool EventActive() override;
    void DeleteInstance(int32_t instanceId) override;
    void RunTriggerPass(bool objectsOnly) override;
    // Also the instance whose end returns to the stage it came from (SubMissionScriptId).
    bool LoadSideMissionList(const char* list) override;
};

void InstallScriptMainPort();
