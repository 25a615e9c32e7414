#pragma once
// The stage manager as the MAIN task, the transitions and the missions use it. The stage code stands
// behind it; without one installed there is no stage (number -1) and its passes do nothing.
#include <cstdint>

class MainStagePort {
public:
    // Creates the stage manager when there is none, then resets it.
    virtual void CreateAndReset() = 0;
    virtual void Update() = 0;
    // -1 without a stage.
    virtual int32_t StageNumber() = 0;
    virtual const char* StageName() = 0;
    // 17 once the stage is fully loaded.
    virtual int32_t LoadProgress() = 0;
    // The stage manager's load state (0, 3 and 24 are quiet).
    virtual int32_t LoadState() = 0;
    // The id of the stage's script instance.
    virtual int32_t ScriptId() = 0;
    // The stage script's set-up (its "StageSetUp" call of the stage's start) still runs.
    virtual bool SetUpScriptRunning() = 0;
    // Whether the detail areas around the player are loaded.
    virtual bool WaitAreasLoaded() = 0;
    virtual void RequestStage(int32_t number, int32_t argument, int32_t startPoint) = 0;
    // The stage the next load takes, by name.
    virtual void SetNextStage(const char* name, int32_t startPoint) = 0;
    // Asks for a stage by name with its start point, argument and flag; false when refused for now.
    virtual bool RequestStageByName(const char* name, int32_t startPoint, int32_t argument, int32_t flag) = 0;
    // The stage is left (load state 5 until it is gone).
    virtual void Leave() = 0;
    // No stage load, change or leave is under way.
    virtual bool IsIdle() = 0;
    // The stage is ready for play.
    virtual bool IsStageReady() = 0;
    // The stage's own collision model is loaded: actors sweep against the stage and drop onto it only then.
    virtual bool HasCollisionModel() = 0;
    virtual void SetCutsceneHold(bool hold) = 0;
    // A requested movie has ended.
    virtual void MovieEnded() = 0;
    virtual void ToggleEventSkip() = 0;
    virtual void StartStageMusic(int32_t music) = 0;
    // The cut-scene hold byte; reading clears it.
    virtual bool TakeCutsceneHold() = 0;
    virtual void SetCameraReset() = 0;
    // The two display flags the clear colour resets.
    virtual void ClearDisplayFlags() = 0;
    // The stage's load menu: the reveal sets its state; the wait finds it in state 5 and deletes it.
    virtual void SetLoadMenuState(int32_t state) = 0;
    virtual bool TakeFinishedLoadMenu() = 0;

protected:
    ~MainStagePort() = default;
};
