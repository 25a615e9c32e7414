#pragma once
// The stage manager's play services over the game's own owners: the published actor manager and its
// player, the actor list, the effect maker, the scripts' proximity objects and instances, and the MAIN
// task's progress record. Each operation does nothing (or answers false, or null) while its owner is
// absent. Main thread only.
#include "game2/stage/StageServicesOfPlay.h"

class GameStagePlay final : public StagePlayServices {
public:
    bool DestroyAllActors() override;
    void CloseDisplay() override;
    void PrepareUnload() override;
    void SetObjectDrawDistance(float distance) override;
    void StageStarted() override;
    void ReleasePlayerLockOn() override;
    void StageChanging() override;
    void ResetPlayerForChange() override;
    EffectSpawnList* CreateEffectSpawner() override;
    void DestroyEffectSpawner(EffectSpawnList* spawner) override;
    void DeleteProximityObjects() override;
    bool EventScriptRunning() override;
    void RecordStage(int32_t stageIndex) override;
};

// Installs the game's play services for the stage manager (the program's set-up).
void InstallGameStagePlay();
