/*
 * Places an eye on a sphere round the target and hands both points to the game camera. The setters
 * only store values; Update derives the eye from them, and the game camera sees the result when
 * Place or Apply writes it. Place also switches the camera's mode, which Apply leaves alone, so
 * Place comes before the per-frame Apply.
 */
#include "game2/chrfx/DuelCamera.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/system/util/GameVector.h"

namespace {

constexpr float kDuelSideTurn = 45.0f * kRadiansPerDegree;

} // namespace

void DuelCamera::Update()
{
    Mtx34 rx;
    Mtx34 ry;
    Mtx34 r;
    Mtx34MakeAxisRotation(&rx, 'X', pitch);
    Mtx34MakeAxisRotation(&ry, 'Y', yaw + yawOffset);
    Mtx34Concat(&rx, &ry, &r);
    const Vec3 forward = {0.0f, 0.0f, 1.0f};
    Vec3 out{};
    Mtx34MultVecSR(&r, &forward, &out);
    eye = {target.x + distance * out.x, target.y + distance * out.y, target.z + distance * out.z};
    // Only the height is held, so at the floor the eye is no longer exactly the set distance from
    // the target.
    if (eye.y < kFloor)
        eye.y = kFloor;
    if (dollyOn == 0)
        return;
    // The dolly grows with each Update call, and Apply and Place both make one; an extra call in
    // the same frame pushes the camera a step further.
    dolly += dollySpeed;
    Vec4 toward = {target.x - eye.x, target.y - eye.y, target.z - eye.z, 0.0f};
    // An eye on top of the target has no direction to normalise, so +x is used instead of dividing
    // by zero.
    if (Vec3IsNearZero(toward)) {
        toward.x = 1.0f;
    } else {
        const float n = std::sqrt(toward.x * toward.x + toward.y * toward.y + toward.z * toward.z);
        toward = {toward.x / n, toward.y / n, toward.z / n, 0.0f};
    }
    dollyOffset = {toward.x * dolly, toward.y * dolly, toward.z * dolly};
}

void DuelCamera::Apply()
{
    Update();
    GameCamera& camera = GameCamera::Instance();
    const Vec3 shown = dollyOn != 0 ? Vec3{eye.x + dollyOffset.x, eye.y + dollyOffset.y, eye.z + dollyOffset.z} : eye;
    camera.SetFixedEye(shown);
    camera.SetFixedTarget(target);
}

void DuelCamera::Place(const Vec3& point, float newDistance, float newPitch, float newYaw)
{
    target = point;
    distance = newDistance;
    pitch = newPitch;
    yaw = newYaw;
    yawOffset = 0.0f;
    Update();
    GameCamera& camera = GameCamera::Instance();
    if (camera.modeLocked == 0 && camera.mode != kCameraFixed) {
        camera.previousMode = camera.mode;
        camera.mode = kCameraFixed;
        camera.modeLocked = 0;
        camera.enabled = 1;
    }
    camera.SetFixedEye(eye);
    camera.SetFixedTarget(target);
}

void DuelCamera::SetYawOffsetFromX(float x)
{
    const float held = x < -kSideReach ? -kSideReach : x > kSideReach ? kSideReach : x;
    // For example, x = 750 gives 2250 / 3000 - 0.5 = 0.25, a quarter of 45 degrees, or 11.25
    // degrees.
    yawOffset = ((held + kSideReach) / (2.0f * kSideReach) - 0.5f) * kDuelSideTurn;
}

void DuelCamera::SetDistance(float d)
{
    distance = d < kNearest ? kNearest : d;
}

void DuelCamera::FollowTarget(const Vec3& point)
{
    target = {target.x + (point.x - target.x) * smoothing, target.y + (point.y - target.y) * smoothing,
              target.z + (point.z - target.z) * smoothing};
}
