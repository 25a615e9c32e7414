#pragma once
// What the player camera reads of the player's parts that its owners have still to build: the two
// camera-hold flags, the lock-on steer byte, the second playable character's effect slots and the bike.
// The rest it reads of the player itself. Until an owner installs its own, the answers are those of a
// player without any of them: no hold, no steer, no effect, no bike. Main thread only.
#include "game2/model/Matrix44.h"

class Player;

// The bike as the camera's roll reads it.
struct CameraBikeRoll {
    float steerInput; // 0: not steering
    float throttle;
    // The bike model's "navel" node matrix in the camera's negated coordinates (rows right, up, forward,
    // position); navelFound false when the model has no such node.
    Matrix44 navel;
    bool navelFound;
};

class CameraPlayerParts {
public:
    // Either of the player's two camera-hold flags: the camera's distance and framing stand still.
    virtual bool CameraHeld(const Player& player) = 0;
    // The lock-on steer byte: while locked on, the left stick turns the camera.
    virtual bool LockOnSteer(const Player& player) = 0;
    // One of the second playable character's eight effect slots holds an effect task.
    virtual bool EffectSlotsBusy(const Player& player) = 0;
    // False when the player has no bike; otherwise its roll inputs.
    virtual bool BikeRoll(const Player& player, CameraBikeRoll* out) = 0;

protected:
    ~CameraPlayerParts() = default;
};

CameraPlayerParts& GetCameraPlayerParts();
// Null puts back the parts of a player without them.
void SetCameraPlayerParts(CameraPlayerParts* parts);
