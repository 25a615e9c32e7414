#pragma once
// The script machine and the singletons the MAIN task makes with it (the script task, the menu task and
// the cut-scene task), as the MAIN task and the missions use them. The script code stands behind it.
#include <cstdint>

class MainScriptPort {
public:
    virtual void CreateTasks() = 0;
    virtual void KillTasks() = 0;
    // The cut-scene task's subtitle switch; false without a cut-scene task.
    virtual bool Subtitles() = 0;
    virtual void SetSubtitles(bool on) = 0;
    // Nonzero once the script task exists.
    virtual int32_t MissionScriptId() = 0;
    // The operation of the mission-delete command.
    virtual void EndMissionScript() = 0;
    // The state of the script instance with that id; -1 when none has it.
    virtual int32_t InstanceState(int32_t instanceId) = 0;
    // Starts the function of that name with one int argument in the instance with that id; the thread
    // handle, 0 when it did not start.
    virtual int32_t StartFunction(int32_t instanceId, const char* name, int32_t argument) = 0;
    // Global integer variable n, 0 when the table is shorter.
    virtual int32_t GlobalInt(int32_t n) = 0;
    virtual bool EventActive() = 0;
    // Deletes the script instance with that id; nothing when none has it.
    virtual void DeleteInstance(int32_t instanceId) = 0;
    // The script trigger pass of a play tick (the trigger lists against the player, then the script-side
    // objects' step), or only the objects' step.
    virtual void RunTriggerPass(bool objectsOnly) = 0;
    // Loads the side-mission list into its own instance (MainTask::sideMissionScriptId); false while one is
    // loaded or when no instance can be made.
    virtual bool LoadSideMissionList(const char* list) = 0;

protected:
    ~MainScriptPort() = default;
};
