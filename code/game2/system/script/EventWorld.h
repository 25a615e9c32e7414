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

    // --- its bike ---
    // False without a bike.
    virtual bool BikePosition(Vec3* position) = 0;
    virtual float BikeYaw() = 0;
    // The world position of the bike's handlebar node "HANDLE_D"; false without a bike or the node.
    virtual bool BikeHandleNode(Vec3* position) = 0;

protected:
    ~EventWorld() = default;
};

EventWorld* GetEventWorld();
void SetEventWorld(EventWorld* world);
