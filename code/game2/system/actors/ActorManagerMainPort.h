#pragma once
// The MAIN task's side of the actor manager: it makes, publishes, builds up, steps and frees the one
// ActorManager, and stands in the game flow's seams for the main task's state. Installed at the game's
// init (InstallActorManagerPorts). Main thread only.
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/MainActorsPort.h"

class ActorManagerMainPort final : public MainActorsPort {
public:
    bool Create() override;
    void Destroy() override;
    bool Exists() override;
    void CreateAttackCoordinator() override;
    int32_t SetupState() override;
    void SetSetupState(int32_t state) override;
    void CreateHudAndEffects() override;
    bool CreatePlayer() override;
    void ParkPlayer() override;
    void SetHudEnabled(uint8_t flag) override;
    void Step() override;
    bool AreEnemiesRegistered() override;
    void ClearCarriedPlayerState() override;
    void ApplyCarriedPlayerState() override;
    void SetFreshPlayer(bool fresh) override;
    void SelectPlayerCharacter(int32_t character, bool force) override;
    void SetAllActorsVisible(bool visible) override;
    void ClearCutsceneFlag() override;
    void ClearEnemyHold() override;
    void HandCameraToPlayer() override;
    void InitPlayerCamera() override;
};

// The main task and progress record as the actor manager reads them.
class MainTaskFlowLink final : public GameFlowLink {
public:
    bool MainTaskExists() override;
    bool DeathMatchMode() override;
    bool DeathMatchEndRequest() override;
    bool EventBit(int32_t bit) override;
};

// The stage music as the manager ducks it: the game's current music handle, through the game's sound slots.
class StageMusicLink final : public GameMusicLink {
public:
    void DuckMusic(float volume) override;
    void RestoreMusic(int32_t fade) override;
};

// The MAIN task's actor port and the manager's game-flow and music links, installed once at the game's init.
void InstallActorManagerPorts();
