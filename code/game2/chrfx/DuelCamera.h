#pragma once
// The orbit camera of the one-on-one boss fight: the fight keeps one inside its own object, feeds it a
// target point, a distance and two angles each frame, and lets it write eye and target into the game
// camera's fixed mode. The eye orbits the target at the distance, turned by the pitch about X and the yaw
// (plus a yaw offset the fight sets from the player's sideways position) about Y, and never sinks below the
// floor line y = 100. A dolly, while on, pushes the written eye toward the target by a growing amount.
// Not a task. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class DuelCamera {
public:
    static constexpr float kSmoothing = 0.1f;
    static constexpr float kFloor = 100.0f;
    static constexpr float kNearest = 1000.0f;
    static constexpr float kSideReach = 1500.0f;

    DuelCamera() = default;
    virtual ~DuelCamera() = default;

    // Recomputes the eye (and the dolly offset).
    void Update();
    // Update, then the eye (pushed by the dolly offset while the dolly is on) and the target written as the
    // game camera's fixed eye and target.
    void Apply();
    // Stores the four values with no yaw offset and runs Update; then, unless the game camera is locked or
    // already fixed, switches it to its fixed mode (the mode left kept as its previous mode, the camera
    // unlocked and enabled); last writes eye and target as its fixed eye and target.
    void Place(const Vec3& point, float newDistance, float newPitch, float newYaw);
    // The sideways position x, held within -1500 to 1500, as a yaw offset from -22.5 to 22.5 degrees.
    void SetYawOffsetFromX(float x);
    // The distance, at least 1000.
    void SetDistance(float d);
    // The target moved a tenth of the way to point.
    void FollowTarget(const Vec3& point);

    Vec3 eye = {0, 0, 0};
    Vec3 target = {0, 0, 0};
    float smoothing = kSmoothing;
    float distance = 0.0f;
    float pitch = 0.0f;      // radians, about X
    float yaw = 0.0f;        // radians, about Y
    float yawOffset = 0.0f;  // radians, added to the yaw
    uint8_t dollyOn = 0;
    float dolly = 0.0f;      // grows by the dolly speed every update while on
    float dollySpeed = 0.0f;
    Vec3 dollyOffset = {0, 0, 0};
};
