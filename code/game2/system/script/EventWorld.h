#pragma once
// The player and its bike as the event cameras and the event-area circles see and steer them. The player's
// code stands behind it; without one installed the event objects find no player and do nothing. Every
// operation does nothing, or answers false or 0, while there is no player. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class EventWorld {
public:
    // --- the player ---
    virtual bool PlayerPosition(Vec3* position) = 0;
    virtual float PlayerYaw() = 0;
    // The name of the collision material under the player (up to 8 characters), or null on none.
    virtual const char* PlayerGroundMaterial() = 0;
    // The player's camera-hold byte: set while an event camera holds the camera.
    virtual void SetPlayerCameraHold(bool on) = 0;
    // The player's movement taken relative to the new view.
    virtual void ResetPlayerCameraRelative() = 0;
    // The player camera re-initialised (not behind the player, forced).
    virtual void InitPlayerCamera() = 0;
    // The pad drives the player (its control flag).
    virtual bool PlayerHasControl() = 0;
    // The player's standing motion is the current one.
    virtual bool PlayerStanceMotionCurrent() = 0;
    // Action mode 5, or riding the bike.
    virtual bool PlayerRiding() = 0;
    // The player's current motion frame; plays a motion of the player (loop, start frame, blend).
    virtual float PlayerMotionFrame() = 0;
    virtual void PlayPlayerMotion(int32_t motion, bool loop, float frame, float blend) = 0;
    // Moves the player by distance along its yaw.
    virtual void MovePlayerForward(float distance) = 0;

    // What the event-area circles ask before the player may start an event: action mode (1, 5, 6 and 13
    // block it), a battery-charge motion, the current motion number, either event-hold flag, free to act
    // (no busy motion, not bound), and the status display busy.
    virtual int32_t PlayerActionMode() = 0;
    virtual bool PlayerCharging() = 0;
    virtual int32_t PlayerMotion() = 0;
    virtual bool PlayerEventHeld() = 0;
    virtual bool PlayerFreeToAct() = 0;
    virtual bool StatusDisplayBusy() = 0;
    // The player's in-event-area flag, cleared each tick and set by a circle the player stands in.
    virtual void SetPlayerInEventArea(bool on) = 0;
    // What a circle's trigger and wake-up do with the player.
    virtual void EndPlayerSpecialMode() = 0;
    virtual void EndPlayerBatteryCharge() = 0;
    virtual void PlacePlayer(const Vec3& position, float yaw) = 0;
    virtual bool PlayerMotionPlaying(int32_t motion) = 0;
    virtual void StartPlayerScriptedMove() = 0;
    virtual void SetPlayerActionMode(int32_t mode) = 0;
    virtual void SetPlayerControl(bool on) = 0;
    virtual void FreezePlayer(bool frozen) = 0;
    virtual void TurnPlayerToward(const Vec3& point) = 0;
    // The kind of the ground under the player (1 and 2 wake a circle at once).
    virtual int32_t PlayerGroundKind() = 0;
    // Bit 2 of the actor manager's battle-event bits: the status display off.
    virtual bool StatusDisplayOff() = 0;
    virtual void SetStatusDisplayOff(bool off) = 0;
    // The action prompt of the button guide: a layout (0 to 14), or -1 for the default prompt animation.
    virtual void ShowPrompt(int32_t layout) = 0;
    virtual void ClosePrompt(int32_t layout) = 0;
    // One of the circles' sounds (400 to 405), 2D.
    virtual void PlayEventSound(int32_t sound) = 0;
    // A title circle's opening: the actor manager's update held, every sound stopped.
    virtual void HoldActorUpdate() = 0;
    virtual void StopAllSounds() = 0;

    // --- its bike ---
    // False without a bike.
    virtual bool BikePosition(Vec3* position) = 0;
    virtual float BikeYaw() = 0;
    // The world position of the bike's handlebar node "HANDLE_D"; false without a bike or the node.
    virtual bool BikeHandleNode(Vec3* position) = 0;
    // 4 while parked, and for a player without a bike (there is none to wait for); -1 without a player.
    virtual int32_t BikeState() = 0;
    virtual void SettleBike() = 0;

protected:
    ~EventWorld() = default;
};

EventWorld* GetEventWorld();
void SetEventWorld(EventWorld* world);
