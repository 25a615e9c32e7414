/*
 * Backs the camera code's view of the bike with plain fields: the test sets them, the const
 * getters return them unchanged, and Place and SetState write into the same fields. It doesn't
 * register itself anywhere, so a test has to hand it over.
 */
#pragma once
// The player's bike with settable fields; its placement, state and mounting motion are recorded.
#include "game2/system/actors/CameraDriveLinks.h"

class FakeBike final : public CameraBike {
public:
    Vec3 Position() const override { return position; }
    float Yaw() const override { return yaw; }
    bool IsRiding() const override { return riding; }
    float DirectionYaw() const override { return directionYaw; }
    void Place(const Vec3& at, float placedYaw) override
    {
        // Counted even when the bike is put where it already stands, which the position alone
        // would not show.
        ++placements;
        position = at;
        // The direction yaw is a separate field and keeps its old value after a placement.
        yaw = placedYaw;
    }
    Motion* MountMotion() override { return mountMotion; }
    // Only the last state is kept, and repeated calls are not counted.
    void SetState(int32_t value) override { state = value; }
    float CameraDistance() const override { return cameraDistance; }
    float CameraPitch() const override { return cameraPitch; }
    float CameraPitchOffset() const override { return pitchOffset; }
    uint8_t HighView() const override { return highView; }
    float SpeedFactor() const override { return speedFactor; }

    Vec3 position = {0, 0, 0};
    float yaw = 0.0f;
    bool riding = false;
    float directionYaw = 0.0f;
    int placements = 0;
    Motion* mountMotion = nullptr;
    int32_t state = 0;
    float cameraDistance = 0.0f;
    float cameraPitch = 0.0f;
    float pitchOffset = 0.0f;
    uint8_t highView = 0;
    float speedFactor = 0.0f;
};
