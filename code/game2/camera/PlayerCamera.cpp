/*
 * Collects requests from game code into one pending reset and one scripted view, which the next
 * Update passes on to the FollowCamera body. The guards in the request methods decide which reset
 * survives when several arrive in one frame, and Update clears the survivor. A scripted view
 * instead stays requested in follow.scriptedState until an end method clears it. Load has to come
 * before SetMode has an effect, because controlMode starts at -1.
 */
#include "game2/camera/PlayerCamera.h"

#include <cmath>

#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr int32_t kWideSideView = 32;
constexpr int32_t kSideViewShake = 7;

} // namespace

float PlayerCamera::lastStep = 0.0f;

PlayerCamera& PlayerCamera::Instance()
{
    static PlayerCamera camera;
    return camera;
}

PlayerCamera::PlayerCamera()
    : view(CameraLookAt::MakeDefault()), updated(0), resetRequest(kPlayerCameraNoReset), controlMode(-1),
      followed(nullptr), sideViewActive(0), sideViewKind(0), sideViewRatio(0.0f), sideViewRight(1), sideViewShake(-1)
{
    // 45 degrees and a square picture, standing in until the first Update writes both.
    view.fov = 0.7853982f;
    view.aspect = 1.0f;
}

void PlayerCamera::Load(GdPack* pack)
{
    follow.Load(pack);
    controlMode = 0;
    if (follow.mode != kFollowSnap)
        RequestSnap();
}

void PlayerCamera::Release()
{
    follow.Release();
}

void PlayerCamera::SetTarget(ModelBase* model)
{
    // Setting the same model again must not raise a snap, or a caller repeating it would keep
    // resetting the view.
    if (model == followed)
        return;
    followed = model;
    if (IsRunning()) {
        // Written directly, this replaces a pending hand-over or snap behind a yaw. Clearing the
        // flag is enough to void an older givenYaw.
        resetRequest = kPlayerCameraSnap;
        follow.snapState.givenYawSet = 0;
    }
}

void PlayerCamera::SetTargetModel(Model* model)
{
    SetTarget(model);
}

void PlayerCamera::RequestSnap()
{
    if (!IsRunning())
        return;
    resetRequest = kPlayerCameraSnap;
    follow.snapState.givenYaw = 0.0f;
    follow.snapState.givenYawSet = 0;
}

void PlayerCamera::RequestHandOver()
{
    if (!IsRunning() || resetRequest == kPlayerCameraSnap)
        return;
    resetRequest = kPlayerCameraSnapHeld;
    follow.snapState.givenYaw = 0.0f;
    follow.snapState.givenYawSet = 0;
}

void PlayerCamera::RequestSnapBehind(float yaw)
{
    // Both stronger requests are left alone, including their cleared yaw; a second request of this
    // kind replaces the yaw of the first.
    if (!IsRunning() || resetRequest == kPlayerCameraSnap || resetRequest == kPlayerCameraSnapHeld)
        return;
    resetRequest = kPlayerCameraSnapBehindYaw;
    follow.snapState.givenYaw = yaw;
    follow.snapState.givenYawSet = 1;
}

void PlayerCamera::SetMode(int32_t mode)
{
    if (controlMode < 0 || mode == controlMode)
        return;
    controlMode = mode;
    if (followed != nullptr) {
        // Stored directly rather than through RequestSnap, whose IsRunning test would drop it when
        // the new mode is 0 and the body is still in its snap mode.
        resetRequest = kPlayerCameraSnap;
        follow.snapState.givenYaw = 0.0f;
        follow.snapState.givenYawSet = 0;
    }
}

void PlayerCamera::RestartTargetBlend()
{
    if (followed != nullptr)
        RequestHandOver();
}

void PlayerCamera::RequestReset(int32_t request, float givenYaw, bool givenYawSet)
{
    switch (request) {
    case kPlayerCameraSnap:
        RequestSnap();
        break;
    case kPlayerCameraSnapHeld:
        RequestHandOver();
        break;
    case kPlayerCameraSnapBehindYaw:
        if (givenYawSet)
            RequestSnapBehind(givenYaw);
        else
            RequestSnap();
        break;
    default:
        break;
    }
}

void PlayerCamera::SetScriptedView(float xOffset, float yOffset, float distance, float yawOffset, float pitchOffset)
{
    ScriptedModeState& s = follow.scriptedState;
    s.xOffset = xOffset;
    s.yOffset = yOffset;
    s.distance = distance;
    s.yawOffset = yawOffset;
    s.pitchOffset = pitchOffset;
    s.request = 1;
}

void PlayerCamera::StartSideView(int32_t kind, float ratio)
{
    sideViewActive = 1;
    sideViewKind = kind;
    sideViewRatio = ratio;
    sideViewRight = 1;
    if (followed != nullptr) {
        Matrix44 world;
        followed->GetMatrix44(world);
        // The horizontal dot product of the view direction with the matrix's first row picks the
        // side; zero counts as right. It is decided once here, so the view does not change sides
        // while it lasts.
        sideViewRight = view.direction.x * world.m[0][0] + view.direction.z * world.m[0][2] <= 0.0f ? 1 : 0;
    }
    sideViewShake = CameraShake::Start(kSideViewShake, true, 3.5f);
}

void PlayerCamera::EndSideView()
{
    follow.scriptedState.request = 0;
    // The initial -1 fails this test, so ending a side view before one was started stops no shake.
    if (sideViewShake >= 0 && sideViewShake < CameraMotionSet::kSlots)
        follow.shakes.Stop(sideViewShake);
    sideViewActive = 0;
    sideViewKind = 0;
    sideViewRatio = 0.0f;
    sideViewRight = 1;
}

void PlayerCamera::StartFarView()
{
    // The yaw offset is the angle between model and view at this moment; it is not refreshed as
    // the model turns. The pitch offset is -80 degrees.
    SetScriptedView(0.0f, 0.0f, 49.0f, SignedAngleToView(view.yaw), -1.3962634f);
}

void PlayerCamera::StartTiltEffect()
{
    const float a = SignedAngleToView(view.yaw);
    const float m = std::fabs(a);
    // A triangle over the angle: 0 in line with the model's forward axis, 1 at 90 degrees, back to
    // 0 at 180. An angle of -45 degrees gives r = -0.5 and so an x offset of -2.
    float r = m < kHalfPi ? m / kHalfPi : m < kPi ? 1.0f - (m - kHalfPi) / kHalfPi : 0.0f;
    if (a < 0.0f)
        r = -r;
    SetScriptedView(r * 4.0f, 2.5f, 18.0f, a, 0.13962634f);
}

void PlayerCamera::EndScriptedView()
{
    follow.scriptedState.request = 0;
}

float PlayerCamera::SignedAngleToView(float yaw) const
{
    if (followed == nullptr)
        return 0.0f;
    Vec4 forward;
    followed->GetAxisZ(forward);
    if (forward.y != 0.0f) {
        forward.y = 0.0f;
        const float length = Vec3Length(forward);
        if (length > 0.0f)
            forward = {forward.x / length, 0.0f, forward.z / length, 0.0f};
    }
    const Vec4 v = {std::sin(yaw), 0.0f, std::cos(yaw), 0.0f};
    const float dot = Vec3Dot(v, forward);
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // would return NaN.
    const float angle = dot >= 1.0f ? 0.0f : dot <= -1.0f ? kPi : std::acos(dot);
    // For a model facing +z, a yaw of 30 degrees gives a cross product y of -0.5, so the result is
    // -30 degrees.
    return Vec3Cross(v, forward).y < 0.0f ? -angle : angle;
}

void PlayerCamera::Update(float fieldOfView, float seconds, float rate)
{
    lastStep = seconds;
    if (sideViewActive != 0) {
        float x, distance, yawOffset, pitchOffset;
        if (sideViewKind == kWideSideView) {
            x = 5.5f;
            distance = 20.0f;
            // From 23 degrees at ratio 0 down to 8 degrees at ratio 1.
            yawOffset = 0.40142572f - sideViewRatio * 0.2617994f;
            pitchOffset = 0.34906587f;
        } else {
            x = 4.9f;
            distance = 13.0f;
            // From 90 degrees at ratio 0 down to 57 degrees at ratio 1.
            yawOffset = 1.5707964f - sideViewRatio * 0.5759587f;
            pitchOffset = 0.20943952f;
        }
        if (sideViewRight == 0) {
            x = -x;
            yawOffset = -yawOffset;
        }
        // Requested again on each step, so an active side view overrides a far view or tilt
        // started meanwhile, and EndScriptedView alone does not end it.
        SetScriptedView(x, 2.0f, distance, yawOffset, pitchOffset);
    }
    view.fov = fieldOfView;
    view.aspect = GcGetAspect();
    if (controlMode == 0)
        follow.Update(view, followed, resetRequest, seconds, rate);
    else if (controlMode == 1)
        // The pad control of this mode is a development tool the game leaves out; the view stays put.
        follow.shakes.StopAll();
    // Cleared even when the body was not stepped, so a request made under control mode 1 does not
    // linger until the body follows again.
    resetRequest = kPlayerCameraNoReset;
    updated = 1;
}

void InstallPlayerCamera()
{
    SetPlayerCameraView(&PlayerCamera::Instance());
}
