#pragma once
// The cameras of the effect test tasks: an orbit camera (yaw and pitch in degrees and a distance around a
// target, turned from a base matrix) with a wire-sphere marker for its target, and a plain camera record
// applied to the game library's camera while enabled and not suspended. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

struct TestOrbitCamera {
    TestOrbitCamera();

    // Eye and view axes from the base matrix turned about Y by yaw and then about X by pitch: the eye
    // stands distance back from the target along the turned view axis (+Z at yaw and pitch 0).
    void Update();
    // Update, then the game library's camera from eye, target and up.
    void Apply();
    // A white wire sphere of 12 segments and radius 0.3 at the target, drawn with line width 10 in the 3D
    // projection with alpha blending; the line width is 1 again after it.
    void DrawTarget() const;

    float yaw = 0.0f;
    float pitch = 0.0f;
    float spare = 0.0f;
    float distance = 10.0f;
    float speed = 0.1f;
    Vec3 eye = {0, 0, 10};
    Vec3 target = {0, 0, 0};
    Vec3 up = {0, 1, 0};
    // The last computed view: right, up and the forward axis (from the eye toward the target).
    Vec3 rightAxis = {1, 0, 0};
    Vec3 upAxis = {0, 1, 0};
    Vec3 forwardAxis = {0, 0, -1};
    Mtx34 base{};
};

struct TestCameraState {
    static constexpr uint8_t kEnabled = 0x01;
    static constexpr uint8_t kSuspended = 0x02;

    // The game library's camera from eye, target and up when enabled and not suspended; whether it did.
    bool Apply() const;

    uint8_t flags = 0;
    Vec3 eye = {0, 0, 0};
    Vec3 target = {0, 0, 0};
    Vec3 up = {0, 1, 0};
};
