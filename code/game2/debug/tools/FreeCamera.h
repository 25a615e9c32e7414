#pragma once
// A pad-driven orbit-and-fly camera of the developer tools: an eye, a target and an up vector, moved one
// step a frame from the pad layer's held flags and handed to the render layer as the view. The speed is
// both the distance moved per frame (world units) and the angle turned per frame (degrees).
//
// Pad records: 0/1 orbit about world Y by -/+speed; 2/3 orbit about the camera's side axis by -/+speed;
// 8/9/10/11 fly left, right, backward, forward; 29/30 move the eye toward/away from the target; 31/32 fly
// down/up (up wins). Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class FreeCamera {
public:
    static constexpr uint8_t kActive = 1;
    static constexpr uint8_t kNoApply = 2;
    static constexpr uint8_t kDrawTarget = 4;
    // Any of these: active, but the pad is ignored.
    static constexpr uint8_t kPaused = 0x78;
    // The eye is never moved closer to the target than this.
    static constexpr float kNearestDolly = 2.0f;

    FreeCamera();
    virtual ~FreeCamera();

    bool Set(const Vec3& newEye, const Vec3& newTarget, const Vec3& newUp);
    // False when not active; otherwise moves from the pad unless paused, and gives true.
    bool Update();
    // Sets the view from the camera when active and applying; false otherwise.
    bool Apply();
    // Draws three lines of length 2 from the target (Y green, Z blue, X red) when active and marking.
    bool DrawTarget();

    Vec3 eye;
    Vec3 target;
    Vec3 up;
    float speed;
    uint8_t flags;

private:
    void Fly();
    void Dolly();
    void Turn();
};
