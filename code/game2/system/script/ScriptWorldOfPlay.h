#pragma once
// The script runtime's game over the game's own owners: the published actor manager, its Player, display
// and actor list, the stage manager, and the MAIN task's flow. Main thread only.
#include "game2/system/script/ScriptWorldLink.h"

class Player;

// Either of the player's two event holds is set: the event hold or the world stop.
bool IsPlayerEventHeld(const Player& player);

class PlayScriptWorld final : public ScriptWorldLink {
public:
    bool ScriptsMayRun() override;
    bool EventClockRuns() override;
    float GameTimeScale() override;
    bool IsFieldPlayPhase() override;
    void ShowHudElement(int32_t element) override;
    void SetHudFlashAtmIcon(bool on) override;
    bool HasActorOfType(int32_t type) override;
    // Nothing while the player has no bike.
    void DismountBikeAt(const Vec3& at, float yaw, const Vec3& bikeAt, float bikeYaw) override;
    bool SetPlayerDownAttackDisabled(bool on) override;
    GcCollModel* StageCharacterCollision() override;
    bool PlayerPosition(Vec3* position) override;
    bool StartReturnStageFade() override;
    void FinishSubMissionStageChange() override;
    void SetPlayerWorldStop(bool on) override;
    void SetPlayerScriptPause(bool on) override;
    void SetBattlePause(bool on) override;
    void EndPlayerSpecialMode() override;
    void StopPlayerWeaponEffects() override;
    bool PlayerChargeMotionCurrent() override;
    void EndPlayerBatteryCharge() override;
};

// Installs the game's script world (the program's set-up).
void InstallScriptWorldOfPlay();
