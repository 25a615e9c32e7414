// The actor manager's player camera: the perspective and offsets it keeps, the (re-)initialisations the
// scripts, cut-scenes and the player ask for, and the per-step drive of the game camera from the player's
// situation.
#include <cmath>

#include "engine/app/Settings.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/model/GameUtility.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr uint32_t kRailSegmentChanged = 1u << 5;
constexpr uint32_t kRestorePreviousMode = 1u << 6;
constexpr int32_t kModeRail = 0;
constexpr int32_t kModePlayer = 1;
constexpr int32_t kModeMotion = 2;
constexpr int32_t kModeFixed = 3;
constexpr int32_t kModeReinit = 4;
// A value of the player's Mode(), not of the camera's; the constants above it are camera modes.
constexpr int32_t kPlayerModeBike = 5;
constexpr int32_t kStageWithPlayerCameraReset = 41;
constexpr int32_t kStageWithHighReference = 52;
constexpr float kPitchStep = 0.02617994f; // 1.5 degrees
constexpr float kYawStep = 0.05235988f;   // 3 degrees
// In 1/6000 s, so 18 frames.
constexpr uint32_t kOffsetTime = 1800;

// Motion indices and numbers during which a camera motion is held rather than ended.
constexpr int32_t kHoldingMotionIndices[] = {152, 158, 159, 160, 161};
// Compared with the player's motion id as they stand, whereas the indices above are first turned
// into numbers by the subject's MotionNumber.
constexpr int32_t kHoldingMotionNumbers[] = {9999, 244, 245, 365, 366, 488, 489, 631, 632,
                                             634,  635, 787, 788, 913, 914, 126};

// One turn added or taken away: angles stay within [-pi, pi) when they were within a turn of it.
float WrapOnce(float angle)
{
    // Exactly pi becomes -pi, which keeps the range half-open. A player yaw of 3.0 turned round by
    // pi gives 6.14, which comes back as -0.14.
    if (angle >= kPi)
        return angle - 2.0f * kPi;
    if (angle < -kPi)
        return angle + 2.0f * kPi;
    return angle;
}

// Without a stage manager the result is -1, which equals none of the stage constants above.
int32_t StageId()
{
    return DaRidiziVude::stageManager != nullptr ? DaRidiziVude::stageManager->StageId() : -1;
}

// Null both for no player and for a player that does not implement PlayerCameraSubject, so callers
// need a single test.
PlayerCameraSubject* SubjectOf(ManagedPlayer* player)
{
    return player != nullptr ? dynamic_cast<PlayerCameraSubject*>(player) : nullptr;
}

// Without a camera the result is -1, which matches no mode; InitPlayerCamera then does not take
// the camera for a fixed one.
int32_t CameraMode()
{
    return ActorPortSet.camera != nullptr ? ActorPortSet.camera->Mode() : -1;
}

bool HoldsCameraMotion(const ManagedPlayer& player, const PlayerCameraSubject* subject)
{
    const int32_t motion = player.MotionId();
    for (int32_t number : kHoldingMotionNumbers) {
        if (motion == number)
            return true;
    }
    // Without a subject the indices cannot be resolved, and only the plain numbers above can hold
    // the motion.
    if (subject != nullptr) {
        for (int32_t index : kHoldingMotionIndices) {
            if (motion == subject->MotionNumber(index))
                return true;
        }
    }
    return false;
}

} // namespace

void ActorManager::SetViewAngle(float degrees)
{
    viewAngle = degrees;
    // Applied at once, so a caller need not wait for the next UpdatePlayerCamera, which sets the
    // same perspective again.
    GcSetPerspective(viewAngle, aspect, GcRender.nearZ, GcRender.farZ);
}

void ActorManager::SetAspect(float value, int32_t choice)
{
    // Only stored here; it reaches the renderer with the next SetViewAngle or UpdatePlayerCamera.
    aspect = choice == -1 ? 4.0f / 3.0f : choice == 1 ? 16.0f / 9.0f : value;
}

void ActorManager::SetCameraOffset(float x, float y, float z, uint32_t time)
{
    cameraOffset[0].SetTarget(x, time);
    cameraOffset[1].SetTarget(y, time);
    cameraOffset[2].SetTarget(z, time);
}

void ActorManager::RequestCameraOffset(float x, float y, float z, uint32_t time)
{
    // A request that arrives while one of these tweens moves is dropped, not queued, so a caller
    // that still wants it has to ask again.
    for (int32_t i = 0; i < 3; ++i) {
        if (cameraOffset[i].IsMoving() || cameraTweenB[i].IsMoving())
            return;
    }
    // Compares the targets, not the current values, so repeating the same request does not restart
    // the tween. A non-zero target in the B or C tweens also counts as a change, even when the
    // offset targets already match.
    bool changes = cameraOffset[0].target != x || cameraOffset[1].target != y || cameraOffset[2].target != z;
    for (int32_t i = 0; i < 3; ++i)
        changes = changes || cameraTweenB[i].target != 0.0f || cameraTweenC[i].target != 0.0f;
    if (changes)
        SetCameraOffset(x, y, z, time);
}

void ActorManager::PullCameraBack(uint32_t time)
{
    RequestCameraOffset(0.0f, 0.0f, -30.0f, time);
}

void ActorManager::CenterCamera()
{
    RequestCameraOffset(0.0f, 0.0f, 0.0f, kOffsetTime);
}

void ActorManager::ShiftCameraAside()
{
    RequestCameraOffset(5.0f, -5.0f, 0.0f, kOffsetTime);
}

void ActorManager::NudgeCameraPitch(bool up)
{
    cameraMovedByPad = 1;
    const Settings* settings = Settings::Instance();
    // The inversion applies only while there is a player; without one the direction is taken as
    // given.
    if (player != nullptr && settings != nullptr && settings->InvertY())
        up = !up;
    const float pitch = cameraPitch + (up ? kPitchStep : -kPitchStep);
    // Clamped, not wrapped: from 0.5, nineteen steps up reach about 0.997 and the twentieth stops
    // at 1.
    cameraPitch = pitch < 0.0f ? 0.0f : pitch > 1.0f ? 1.0f : pitch;
}

void ActorManager::NudgeCameraYaw(bool left)
{
    cameraMovedByPad = 1;
    const Settings* settings = Settings::Instance();
    if (player != nullptr && settings != nullptr && settings->InvertX())
        left = !left;
    // The step is far below one turn, so a single wrap is enough: 3.12 plus 0.052 gives 3.172,
    // stored as about -3.111.
    cameraYaw = WrapOnce(cameraYaw + (left ? kYawStep : -kYawStep));
}

void ActorManager::InitPlayerCamera(uint8_t toCamera, int32_t, uint8_t force)
{
    GameCameraLink* view = ActorPortSet.camera;
    if (player != nullptr) {
        const Vec3 at = player->Position();
        if (toCamera == 1 && view != nullptr) {
            const Vec3 eye = view->Position();
            // The yaw is the direction from the player to the eye, measured from +z towards +x: an
            // eye straight along +z gives 0, one straight along +x gives pi/2. The pitch is kept.
            // With toCamera 1 but no camera link, neither angle changes.
            cameraYaw = std::atan2(eye.x - at.x, eye.z - at.z);
        } else if (toCamera != 1) {
            cameraPitch = 0.5f;
            // The yaw says where the camera stands as seen from the player, hence the half turn
            // from the direction the player faces.
            cameraYaw = WrapOnce(player->Yaw() + kPi);
        }
    }
    CameraDriveTarget* camera = ActorPortSet.cameraDrive;
    if (camera != nullptr && !(CameraMode() == kModeFixed && force != 1)) {
        // The restore bit goes before the player mode, and the stage's reset of the player camera
        // is then skipped as well.
        if ((flags & kRestorePreviousMode) != 0) {
            camera->SetMode(camera->PreviousMode(), false);
        } else {
            if (StageId() == kStageWithPlayerCameraReset && ActorPortSet.playerCamera != nullptr)
                ActorPortSet.playerCamera->SetMode(0);
            camera->SetMode(kModePlayer, false);
        }
    }
    // Outside the mode test on purpose of order: a fixed camera that keeps its mode still gets the
    // snap request and loses its targets below.
    if (camera != nullptr)
        camera->RequestSnap();
    cameraTarget = nullptr;
    cameraTargetAux = nullptr;
    cameraResetPending = 0;
}

void ActorManager::ResetPlayerCamera(uint8_t toCamera)
{
    // Force 0 lets a fixed camera keep its mode. This runs before the animation is destroyed, so
    // with toCamera 1 the yaw comes from where the camera stood during the motion. Without a
    // player the rest of the reset still happens.
    if (player != nullptr)
        InitPlayerCamera(toCamera, 1, 0);
    if (CameraDriveTarget* camera = ActorPortSet.cameraDrive) {
        camera->DestroyAnimation();
        camera->RequestSnap();
    }
    cameraTarget = nullptr;
    cameraTargetAux = nullptr;
    // Clearing these lets the motion case of DriveRailOrMotion get past its early returns again;
    // cameraFlag2, which also holds a motion, is left as it is.
    followTarget = frozen = scripted = 0;
}

// Unlike InitPlayerCamera this takes even a fixed camera out of its mode, and it leaves
// cameraResetPending alone.
void ActorManager::InitCameraBehindPlayer()
{
    if (player == nullptr)
        return;
    cameraPitch = 0.5f;
    cameraYaw = WrapOnce(player->Yaw() + kPi);
    if (CameraDriveTarget* camera = ActorPortSet.cameraDrive) {
        camera->SetMode((flags & kRestorePreviousMode) != 0 ? camera->PreviousMode() : kModePlayer, false);
        camera->RequestSnap();
    }
    cameraTarget = nullptr;
    cameraTargetAux = nullptr;
}

void ActorManager::UpdatePlayerCamera()
{
    PlayerCameraSubject* subject = SubjectOf(player);
    // The lock comes before everything else, so the tweens are not advanced either while it is
    // set.
    if (subject != nullptr && subject->CameraLock() != 0)
        return;
    GcSetPerspective(viewAngle, aspect, GcRender.nearZ, GcRender.farZ);
    // The tweens advance even when no camera is driven below, for example without a player.
    for (GcTween* triple : {cameraOffset, cameraTweenB, cameraTweenC}) {
        for (int32_t i = 0; i < 3; ++i)
            triple[i].Update();
    }
    CameraDriveTarget* camera = ActorPortSet.cameraDrive;
    // ActorPortSet.camera must be tested here because DriveRailOrMotion dereferences it without a
    // test of its own.
    if (player == nullptr || player->Mode() > 10 || camera == nullptr || ActorPortSet.camera == nullptr)
        return;
    if (player->Mode() == kPlayerModeBike)
        DriveBikeView(*player, *camera);
    else
        DriveRailOrMotion(*player, *camera, CameraMode());
}

void ActorManager::DriveRailOrMotion(ManagedPlayer& who, CameraDriveTarget& camera, int32_t mode)
{
    switch (mode) {
    case kModeRail: {
        StageManagerLink* stage = DaRidiziVude::stageManager;
        // Without a rail the camera falls back to player mode, and nothing more is driven in this
        // step.
        if (stage == nullptr || !stage->RailByte()) {
            camera.SetMode(kModePlayer, false);
            return;
        }
        Vec3 reference = who.Position();
        // The raised point serves the look-at and the rail following; the segment is selected from
        // the player's unraised position.
        reference.y += stage->StageId() == kStageWithHighReference ? 35.0f : 10.0f;
        camera.SetLookAt(reference);
        camera.FollowRailPoints(reference);
        if (camera.SelectRailSegment(who.Position()))
            flags |= kRailSegmentChanged;
        else
            flags &= ~kRailSegmentChanged;
        return;
    }
    case kModeMotion: {
        // frozen wins over scripted: the look-at and rotation pointers are not applied while it is
        // set.
        if (frozen != 0)
            return;
        // A scripted motion is never ended here; it goes on until scripted is cleared. Each of the
        // two pointers is optional and applied by itself.
        if (scripted != 0) {
            if (cameraTarget != nullptr)
                camera.SetLookAt(*cameraTarget);
            if (cameraTargetAux != nullptr)
                camera.SetRotationY(*cameraTargetAux);
            return;
        }
        PlayerCameraSubject* subject = SubjectOf(&who);
        GameFlowLink* flow = ActorPortSet.flow;
        const bool held = ActorPortSet.camera->IsCameraCutPlaying() || HoldsCameraMotion(who, subject) ||
                          (flow != nullptr && flow->DeathMatchEndRequest()) || cameraFlag2 != 0;
        if (held) {
            // The camera motion goes on; with followTarget it keeps looking at the target.
            if (followTarget != 0 && cameraTarget != nullptr)
                camera.SetLookAt(*cameraTarget);
            return;
        }
        // A summoned bike is placed first, then the yaw is taken from the camera's present place;
        // otherwise the camera goes behind the player.
        if (subject != nullptr && subject->BikeSummon() != 0) {
            BringBikeToPlayer(who, *subject);
            ResetPlayerCamera(1);
        } else {
            ResetPlayerCamera(0);
        }
        return;
    }
    case kModeReinit:
        // Unless the restore bit is set, this leaves the camera in player mode, so the case does
        // not repeat on the next step.
        InitPlayerCamera(0, 1, 0);
        return;
    default:
        return;
    }
}

void ActorManager::BringBikeToPlayer(ManagedPlayer& who, PlayerCameraSubject& subject)
{
    CameraBike* bike = subject.Bike();
    if (bike == nullptr)
        return;
    const int32_t angle = SinTableStep(who.Yaw());
    const float s = SinTableAtStep(angle);
    const float c = SinTableCosAtStep(angle);
    const Vec3 at = who.Position();
    // The bike goes 43.485 units along the player's facing and 1.316 to the side, at the player's
    // height. With yaw 0 that is (x + 1.316, z + 43.485); with yaw pi/2 it is (x + 43.485, z -
    // 1.316).
    const Vec3 place = {at.x + s * 43.485f + c * 1.316f, at.y, at.z + c * 43.485f - s * 1.316f};
    bike->Place(place, WrapOnce(bike->DirectionYaw() - kPi / 2.0f));
    subject.PlayEventMotionOf(bike->MountMotion(), 0.0f, 1.0f);
    bike->SetState(4);
    if (ActorPortSet.playerCamera != nullptr)
        ActorPortSet.playerCamera->RestartTargetBlend();
}

void ActorManager::DriveBikeView(ManagedPlayer& who, CameraDriveTarget& camera)
{
    PlayerCameraSubject* subject = SubjectOf(&who);
    CameraBike* bike = subject != nullptr ? subject->Bike() : nullptr;
    // A bike can only come from a subject, so the null test on bike also covers the use of subject
    // after it.
    if (bike == nullptr || subject->BikeViewLock() != 0)
        return;
    const bool fromSeat = subject->RidingKind() == 2 && bike->IsRiding();
    CameraBikeView view = {};
    view.lookAtSet = true;
    if (fromSeat) {
        Vec3 ahead = {0.0f, 0.0f, 5.0f};
        // Turns the 5 units of +z into the player's facing, so the camera looks at a point just
        // ahead of the head.
        RotateXZByAngle(ahead, who.Yaw());
        Vec3 head;
        // When the head position is not available, lookAt stays zero and lookAtSet tells the
        // camera not to rely on it.
        view.lookAtSet = subject->HeadPosition(&head);
        if (view.lookAtSet)
            view.lookAt = {head.x + ahead.x, head.y + ahead.y, head.z + ahead.z};
    } else {
        view.lookAt = bike->Position();
    }
    float height = 0.0f;
    // Replaces only the height of the look-at point, and only for character 1 while the bike is
    // ridden.
    if (view.lookAtSet && playerCharacter == 1 && bike->IsRiding() && subject->FixedHeight(&height))
        view.lookAt.y = height;
    view.eyeBase = bike->Position();
    view.yaw = bike->Yaw();
    view.yawAngle = SinTableStep(view.yaw);
    view.quarterMinusYawAngle = 1024 - view.yawAngle;
    // Tested before fromSeat, so the high view decides distance and pitch even for a seated rider,
    // whose look-at point still comes from the head.
    if (bike->HighView() != 0) {
        view.distance = bike->CameraDistance() + 100.0f;
        view.pitch = bike->CameraPitch() + kPi / 4.0f;
        view.viewValue = 17.4f;
    } else if (fromSeat) {
        view.distance = bike->CameraDistance() + 1.0f;
        view.pitch = bike->CameraPitch();
        view.viewValue = 0.0f;
    } else {
        view.distance = bike->CameraDistance() + 50.0f;
        view.pitch = bike->CameraPitch() + 0.028f;
        view.viewValue = 17.4f;
    }
    view.pitch += bike->CameraPitchOffset();
    camera.SetBikeView(view);
    const int32_t mode = CameraMode();
    // Player mode is forced, and the view settled, only on a change of mode. On stage 41 a camera
    // motion is left running, though the bike view has been handed over already.
    if (mode != kModePlayer && !(mode == kModeMotion && StageId() == kStageWithPlayerCameraReset)) {
        camera.SetMode(kModePlayer, false);
        camera.SettleBikeView();
    }
    // The angle widens with speed: 55 degrees at factor 0, 65 at 0.5, 75 at 1. It must be set
    // before the next line, which passes the stored viewAngle on.
    SetViewAngle(bike->SpeedFactor() * 20.0f + 55.0f);
    camera.SetViewAngleCopy(viewAngle);
}
