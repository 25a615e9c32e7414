/*
 * Each Update picks eye, target and field of view by mode, derives the up vector, and hands the
 * result to the renderer and the scene through ApplyView. Modes change through SetMode, which also
 * prepares the entered mode, or SwitchMode, which does little more than record the change. The
 * scene and the player camera are registered pointers that may be null, so their users test them
 * first. The player camera works in negated coordinates, so whatever is read from its view passes
 * through Negated.
 */
#include "game2/camera/GameCamera.h"

#include <initializer_list>

#include "engine/core/MathWrappers.h"
#include "engine/core/ServiceCensus.h"
#include "game2/camera/GameCameraScene.h"
#include "game2/camera/PlayerCameraView.h"
#include "game2/model/GameUtility.h"
#include "game2/motion/AnimInstance.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/geom/GeomBuild.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kTwoPi = 2.0f * kPi;
constexpr Mtx34 kPlacementIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
constexpr uint32_t kSphereHitMask = 0x7FFFFFFD;

GameCameraScene* g_scene = nullptr;
PlayerCameraView* g_playerCamera = nullptr;
const CensusEntry g_cameraCensus[] = {
    {"GameCameraScene", [] { return g_scene != nullptr; }},
    {"PlayerCameraView", [] { return g_playerCamera != nullptr; }},
};

Vec3 Negated(const Vec4& v)
{
    return {-v.x, -v.y, -v.z};
}

// One eased angle pair: the current angle moves a fifth of the way to the goal along the shorter way
// round, and both are kept within 0 to 2 pi.
void EaseAngle(float& goal, float& current)
{
    // Example: goal 0.1 and current 6.2 give d = -6.1, so current drops by 2 pi to -0.083 and d
    // becomes 0.183. A fifth of that brings current to -0.047, which wraps to 6.237: the angle
    // went forward through zero rather than back round the circle.
    if (goal == current)
        return;
    float d = goal - current;
    if (goal > current && d >= kPi) {
        current += kTwoPi;
        d = goal - current;
    }
    if (goal < current && d <= -kPi) {
        current -= kTwoPi;
        d = goal - current;
    }
    current += 0.2f * d;
    for (float* angle : {&current, &goal}) {
        if (*angle < 0.0f)
            *angle += kTwoPi;
        else if (*angle > kTwoPi)
            *angle -= kTwoPi;
    }
}

} // namespace

GameCameraScene* GetGameCameraScene()
{
    return g_scene;
}

// The pointer is stored without taking ownership; null unregisters the scene.
void SetGameCameraScene(GameCameraScene* scene)
{
    g_scene = scene;
}

PlayerCameraView* GetPlayerCameraView()
{
    return g_playerCamera;
}

void SetPlayerCameraView(PlayerCameraView* view)
{
    g_playerCamera = view;
}

GameCamera& GameCamera::Instance()
{
    // Static storage starts zeroed, so Init finds no motion to destroy.
    static GameCamera camera;
    // The comma expression makes Init run once, as part of initialising this static. Nothing Init
    // calls may go back through Instance(), because re-entering the initialisation is undefined.
    static const bool initialised = (camera.Init(), true);
    (void)initialised;
    return camera;
}

void GameCamera::Init()
{
    eye = {0, 0, 0};
    target = {0, 0, 1};
    up = {0, 1, 0};
    fieldOfView = 55.0f;
    previousMode = kCameraPlayer;
    savedPlayerYaw = 0.0f;
    playerFieldOfView = 55.0f;
    upSet = 0;
    // A repeated Init also drops the motion in use. The collision sphere fields are not touched
    // here, so a sphere already in the world stays tracked.
    DestroyMotion();
    motionTrack = nullptr;
    motionRate = 1.0f;
    motionPlacement = kPlacementIdentity;
    motionRoll = 0.0f;
    motionRollValid = 0;
    motionPaused = 0;
    motionCollision = 0;
    modeLocked = 0;
    enabled = 1;
    mode = kCameraPlayer;
    fixedEye = {0, 0, 0};
    fixedTarget = {0, 0, 0};
    fixedFovSet = 0;
    fixedFov = 0.0f;
    easedEyeGoal = {0, 0, 0};
    easedPitchGoal = easedPitch = 0.0f;
    easedYawGoal = easedYaw = 0.0f;
    InitRailState();
    refusePlayerMode = 0;
    keepFieldOfView = 0;
    bikeViewOn = 0;
    bikeView = CameraBikeView{};
    bikeDistancePrevious = bikePitchPrevious = 0.0f;
    bikeAnglesPrevious[0] = bikeAnglesPrevious[1] = 0;
    viewAngleCopy = 0.0f;
    battleViewAngle = 0.0f;
}

void GameCamera::DestroyMotion()
{
    AnimInstance::Destroy(motion);
    motion = nullptr;
}

void GameCamera::Update()
{
    if (!enabled)
        return;
    GameCameraScene* scene = GetGameCameraScene();
    const int32_t stage = scene != nullptr ? scene->StageId() : -1;
    // With rail data on stage 52 this test runs every update, so another mode set there lasts only
    // until the next one, unless it is a camera motion or the mode is locked.
    if (!railData.Empty() && stage == 52 && mode != kCameraMotion && mode != kCameraRail && !modeLocked) {
        previousMode = mode;
        mode = kCameraRail;
        railFollowSet = 0;
        railLookSet = 0;
    }
    // The layers are switched for the span of this update and switched back at the end; a return
    // added in between would leave them switched.
    if (scene != nullptr)
        scene->SetCollisionLayers(true, false);
    // Starting from the renderer's value means a mode that sets no field of view leaves the
    // projection as it is.
    fieldOfView = GcRender.fieldOfView;
    switch (mode) {
    case kCameraRail:
        UpdateRail();
        break;
    case kCameraPlayer:
        UpdatePlayerMode();
        break;
    case kCameraMotion:
        StepMotion();
        break;
    case kCameraFixed:
        // fixedFov is in radians, fieldOfView in degrees: 0.785 becomes about 45.
        if (fixedFovSet)
            fieldOfView = fixedFov * 180.0f / kPi;
        eye = fixedEye;
        target = fixedTarget;
        break;
    case kCameraEased:
        UpdateEased();
        break;
    default:
        break;
    }
    if (!upSet)
        up = {0, 1, 0};
    // These two cases overwrite up even when SetUp has supplied one.
    if (mode == kCameraPlayer) {
        if (PlayerCameraView* player = GetPlayerCameraView())
            up = Negated(player->View().up);
    } else if (mode == kCameraMotion && motionRollValid) {
        const Vec3 d = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
        Basis33 axes;
        MakeBasisFromDirection(axes, d, nullptr);
        // The quarter turn makes zero roll give sine 1 and cosine 0, so up is axes.row[1]; a roll
        // of pi/2 gives minus axes.row[0].
        const float r = motionRoll + kPi / 2.0f;
        float s, c;
        SinTableSinCos(r, &s, &c);
        const Vec3& a = axes.row[0];
        const Vec3& b = axes.row[1];
        up = {b.x * s + a.x * c, b.y * s + a.y * c, b.z * s + a.z * c};
    }
    ApplyView();
    if (scene != nullptr)
        scene->SetCollisionLayers(false, true);
}

void GameCamera::UpdatePlayerMode()
{
    GameCameraScene* scene = GetGameCameraScene();
    PlayerCameraView* player = GetPlayerCameraView();
    fieldOfView = playerFieldOfView;
    if (player == nullptr)
        return;
    if (scene != nullptr && scene->PlayerExists()) {
        // On stage 41 an invulnerable player leaves the previous target model in place.
        if (!(scene->StageId() == 41 && scene->PlayerInvulnerable()))
            player->SetTargetModel(scene->PlayerActiveModel());
    } else {
        player->SetTargetModel(nullptr);
    }
    if (player->ResetRequest() == kPlayerCameraSnap)
        previousMode = kCameraPlayer;
    player->Update(fieldOfView * kPi / 180.0f, 1.0f / 60.0f, 1.0f);
    eye = Negated(player->View().eye);
    target = Negated(player->View().target);
}

void GameCamera::UpdateEased()
{
    // The step is per update, not per second: a gap of 10 shrinks to 8, then 6.4.
    eye.x += (easedEyeGoal.x - eye.x) * 0.2f;
    eye.y += (easedEyeGoal.y - eye.y) * 0.2f;
    eye.z += (easedEyeGoal.z - eye.z) * 0.2f;
    EaseAngle(easedYawGoal, easedYaw);
    EaseAngle(easedPitchGoal, easedPitch);
    float sa, ca;
    SinTableSinCos(easedYaw, &sa, &ca);
    Vec3 direction;
    if (easedPitch == 0.0f) {
        direction = {sa, 0.0f, ca};
    } else {
        float sb, cb;
        SinTableSinCos(easedPitch, &sb, &cb);
        direction = {sa * cb, sb, ca * cb};
    }
    // The direction has length 1, so the target always sits one unit ahead of the eye and the two
    // never coincide.
    target = {eye.x + direction.x, eye.y + direction.y, eye.z + direction.z};
}

void GameCamera::ForceUpdate()
{
    // While the camera is disabled Update returns at once, but the ApplyView below still sends out
    // the current fields.
    Update();
    ApplyView();
}

bool GameCamera::SetMode(int32_t m, bool force)
{
    // force overrides only the lock, not the refusal of player mode or a request for the current
    // mode.
    if ((refusePlayerMode && m == kCameraPlayer) || (modeLocked && !force) || m == mode)
        return false;
    previousMode = mode;
    mode = m;
    PlayerCameraView* player = GetPlayerCameraView();
    switch (m) {
    case kCameraRail:
        railFollowSet = 0;
        railLookSet = 0;
        break;
    case kCameraPlayer:
        if (player != nullptr && player->IsRunning()) {
            const int32_t request = player->ResetRequest();
            // Coming back from a motion asks for a view behind the yaw saved on entry, unless a
            // snap is already pending; from other modes the camera simply snaps.
            if (previousMode == kCameraMotion) {
                if (request != kPlayerCameraSnap && request != kPlayerCameraSnapHeld)
                    player->RequestReset(kPlayerCameraSnapBehindYaw, savedPlayerYaw, true);
            } else {
                player->RequestReset(kPlayerCameraSnap, 0.0f, false);
            }
        }
        break;
    case kCameraMotion:
        if (player != nullptr)
            savedPlayerYaw = player->Yaw();
        break;
    case kCameraFixed:
        // Fixed mode starts from the current view, so SetFixedEye and SetFixedTarget must follow
        // SetMode or their values are overwritten.
        fixedEye = eye;
        fixedTarget = target;
        break;
    default:
        break;
    }
    return true;
}

void GameCamera::SwitchMode(int32_t m)
{
    // Unlike SetMode, this ignores refusePlayerMode, requests no player camera reset and keeps the
    // stored fixed view.
    if (modeLocked || mode == m)
        return;
    previousMode = mode;
    mode = m;
    if (m == kCameraMotion)
        if (PlayerCameraView* player = GetPlayerCameraView())
            savedPlayerYaw = player->Yaw();
}

void GameCamera::ApplyView()
{
    GameCameraScene* scene = GetGameCameraScene();
    const float dx = eye.x - target.x, dy = eye.y - target.y, dz = eye.z - target.z;
    // The limit is on the squared distance, about 0.003 units; closer than that there is no usable
    // view direction and the renderer keeps its last camera.
    if (dx * dx + dy * dy + dz * dz > 1e-5f) {
        GcSetCamera(&eye, &target, &up);
        if (scene != nullptr)
            scene->SetListenerView(target, eye, up);
    }
    if (fieldOfView != GcRender.fieldOfView)
        GcSetPerspective(fieldOfView, GcRender.aspect, GcRender.nearZ, GcRender.farZ);
    if (scene != nullptr)
        scene->MoveFarBloom({eye.x, 0.0f, eye.z});
}

void GameCamera::SetUp(const Vec3& vector)
{
    up = vector;
    upSet = 1;
}

void GameCamera::SetFixedFov(float radians)
{
    fixedFov = radians;
    fixedFovSet = 1;
}

void GameCamera::SnapEased()
{
    eye = easedEyeGoal;
    easedPitch = easedPitchGoal;
    easedYaw = easedYawGoal;
    // With goals and current values equal the easing changes nothing, so in eased mode this update
    // shows the goal view at once.
    Update();
}

float GameCamera::GetYaw() const
{
    return Atan2F(target.x - eye.x, target.z - eye.z);
}

float GameCamera::GetPitch() const
{
    Vec3 d = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float length = SqrtF(d.x * d.x + d.y * d.y + d.z * d.z);
    d = {d.x / length, d.y / length, d.z / length};
    const float a = Atan2F(d.x, d.z);
    // The first argument is the horizontal length of d. For d = (0, 0.6, 0.8) it is 0.8, giving
    // atan2(0.8, 0.6) = 0.927 from +Y. easedPitch counts from level instead, so its 0 reads as
    // pi/2 here.
    return Atan2F(CosF(a) * d.z + SinF(a) * d.x, d.y);
}

void GameCamera::AddCollisionSphere()
{
    // Without a world the flag stays clear, so a later call can still add the sphere.
    if (g_GcCollWorld == nullptr || collisionSphereAdded)
        return;
    auto* sphere = new GcCollSphere();
    sphere->sphere = {{0.0f, 0.0f, 0.0f}, 10.0f};
    sphere->groupMask = 1;
    sphere->ignoreMask = ~kSphereHitMask;
    g_GcCollWorld->tree.Insert(sphere);
    collisionSphere = sphere;
    collisionSphereAdded = 1;
}

void GameCamera::RemoveCollisionSphere()
{
    if (!collisionSphereAdded)
        return;
    // Only a sphere linked into a cell is taken out of the world; the camera owns the object and
    // deletes it either way.
    if (g_GcCollWorld != nullptr && collisionSphere->cell != nullptr)
        g_GcCollWorld->Remove(collisionSphere);
    delete collisionSphere;
    collisionSphere = nullptr;
    collisionSphereAdded = 0;
}
