#pragma once
// The player's parts the camera reads, answered from fields: the camera-hold flag, the lock-on steer byte,
// the second character's busy effect slots and a bike (none unless hasBike). Installs itself while it lives.
#include "game2/camera/CameraPlayerParts.h"

class FakeCameraPlayerParts final : public CameraPlayerParts {
public:
    FakeCameraPlayerParts()
    {
        bike = {0.0f, 0.0f, kMatrix44Identity, true};
        SetCameraPlayerParts(this);
    }
    ~FakeCameraPlayerParts() { SetCameraPlayerParts(nullptr); }
    FakeCameraPlayerParts(const FakeCameraPlayerParts&) = delete;
    FakeCameraPlayerParts& operator=(const FakeCameraPlayerParts&) = delete;

    bool CameraHeld(const Player&) override { return held; }
    bool LockOnSteer(const Player&) override { return steer; }
    bool EffectSlotsBusy(const Player&) override { return effectsBusy; }
    bool BikeRoll(const Player&, CameraBikeRoll* out) override
    {
        if (hasBike)
            *out = bike;
        return hasBike;
    }

    bool held = false;
    bool steer = false;
    bool effectsBusy = false;
    bool hasBike = false;
    CameraBikeRoll bike;
};
