#pragma once
// The event objects' player and bike over the game's own owners: the published actor manager and its
// Player, its player-status display and button guide, and the game's sound layer. What the player's think
// states, the combat work and the bike will own answers as noted below until they exist. Main thread only.
#include "game2/system/script/EventWorld.h"

class PlayEventWorld final : public EventWorld {
public:
    bool PlayerPosition(Vec3* position) override;
    float PlayerYaw() override;
    const char* PlayerGroundMaterial() override;
    void SetPlayerCameraHold(bool on) override;
    // The camera-relative move state belongs to the player's think states, not built yet: nothing to reset.
    void ResetPlayerCameraRelative() override {}
    void InitPlayerCamera() override;
    bool PlayerHasControl() override;
    bool PlayerStanceMotionCurrent() override;
    bool PlayerRiding() override;
    float PlayerMotionFrame() override;
    void PlayPlayerMotion(int32_t motion, bool loop, float frame, float blend) override;
    void MovePlayerForward(float distance) override;
    int32_t PlayerActionMode() override;
    bool PlayerCharging() override;
    int32_t PlayerMotion() override;
    bool PlayerEventHeld() override;
    bool PlayerFreeToAct() override;
    bool StatusDisplayBusy() override;
    void SetPlayerInEventArea(bool on) override;
    void EndPlayerSpecialMode() override;
    void EndPlayerBatteryCharge() override;
    void PlacePlayer(const Vec3& position, float yaw) override;
    bool PlayerMotionPlaying(int32_t motion) override;
    // The scripted move is a think state the player does not have yet: the player stays where it was placed.
    void StartPlayerScriptedMove() override {}
    void SetPlayerActionMode(int32_t mode) override;
    void SetPlayerControl(bool on) override;
    void FreezePlayer(bool frozen) override;
    void TurnPlayerToward(const Vec3& point) override;
    int32_t PlayerGroundKind() override;
    bool StatusDisplayOff() override;
    void SetStatusDisplayOff(bool off) override;
    void ShowPrompt(int32_t layout) override;
    void ClosePrompt(int32_t layout) override;
    void PlayEventSound(int32_t sound) override;
    void HoldActorUpdate() override;
    void StopAllSounds() override;

    // The player's bike, on the bike stages; a player without one has none to wait for, which the circles
    // take as parked.
    bool BikePosition(Vec3* position) override;
    float BikeYaw() override;
    bool BikeHandleNode(Vec3* position) override;
    int32_t BikeState() override;
    // Stops the bike's drift, steering and running sounds (not the engine) where it stands.
    void SettleBike() override;

private:
    // The ground material's name, terminated (the contact's may fill all eight bytes).
    char material_[9] = {};
};

// Installs the game's event world (the program's set-up).
void InstallEventWorldOfPlay();
