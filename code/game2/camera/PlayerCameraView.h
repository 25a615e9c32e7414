#pragma once
// The player camera as the game camera drives it in player mode and hands over to it on mode changes:
// its target model, its snap requests, its step and the view it hands out. The player camera keeps its
// points negated on all three axes. Installed by the player camera; without one player mode leaves the
// eye and target where they are. Main thread only.
#include <cstdint>

#include "game2/camera/CameraLookAt.h"

class Model;

// Snap requests of the player camera.
enum PlayerCameraReset : int32_t {
    kPlayerCameraNoReset = 0,
    kPlayerCameraSnap = 1,
    kPlayerCameraSnapHeld = 2,
    kPlayerCameraSnapBehindYaw = 3, // snap behind the given yaw
};

class PlayerCameraView {
public:
    virtual void SetTargetModel(Model* model) = 0;
    virtual int32_t ResetRequest() = 0;
    // The request with its given yaw and whether that yaw counts.
    virtual void RequestReset(int32_t request, float givenYaw, bool givenYawSet) = 0;
    // Its body's mode or its control mode is not 0.
    virtual bool IsRunning() = 0;
    virtual float Yaw() = 0;
    // One step: field of view in radians, the frame time in seconds and the rate.
    virtual void Update(float fieldOfView, float seconds, float rate) = 0;
    // The view it hands out, negated coordinates.
    virtual const CameraLookAt& View() = 0;

protected:
    ~PlayerCameraView() = default;
};

PlayerCameraView* GetPlayerCameraView();
void SetPlayerCameraView(PlayerCameraView* view);
