// The camera commands: scripts re-initialise and switch the game camera, play camera motions from their
// motion slots and place them, set the projection, make and end event cameras, set the cameras of
// event-area circles, and run a few special set-ups (the moving-vehicle camera, the count-down camera
// points, the mini-demo camera flags) and two enemy requests tied to the view. Handles of event cameras and
// circles that name nothing, script ids of no instance and numbers outside their tables do nothing.
#include <new>

#include "game2/actor/Actor.h"
#include "game2/camera/GameCamera.h"
#include "game2/camera/GameCameraScene.h"
#include "game2/camera/PlayerCamera.h"
#include "game2/camera/PlayerCameraView.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/EventWorld.h"
#include "game2/system/script/ScriptCameraWorld.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptTask.h"
#include "game2/system/script/ScriptVarStore.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

using namespace script_args;

ActorManager* Manager()
{
    return ActorManager::Instance();
}

// The cast gives null for an empty player pointer as well as for an actor that is not a Player, so
// the commands need only one test.
Player* CameraPlayer()
{
    ActorManager* manager = Manager();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// Id 0 stands for the running script. The answer can be null, which the callers test or pass on to
// ScriptMotion.
ScriptInstance* Script(int32_t id)
{
    return ScriptInstance::FindById(id != 0 ? id : CurrentScriptId);
}

// Takes a null instance so that Script's answer can be passed in directly. An index outside the
// slots gives null, and an empty slot does too, so the caller has one test for all three.
Motion* ScriptMotion(const ScriptInstance* instance, int32_t n)
{
    if (instance == nullptr || n < 0 || n >= int32_t(ScriptInstance::kMotionSlots))
        return nullptr;
    return instance->motions[n];
}

// SetCameraMotion and the moving-vehicle camera switch this on; ending the vehicle camera switches
// it off.
void SetCameraHold(bool on)
{
    if (GameCameraScene* scene = GetGameCameraScene())
        scene->SetCameraMotionGate(on);
}

// The index counts all arguments, not vectors: after an int and a float the first vector starts at
// 2 and the next at 5.
Vec3 ArgVec3(const ScriptCallContext& call, uint32_t first)
{
    return {call.ArgFloat(first), call.ArgFloat(first + 1), call.ArgFloat(first + 2)};
}

// --- the player camera ---

// Behind the player; a fixed camera keeps its mode unless forced.
void InitPlayerCamera(bool force)
{
    ActorManager* manager = Manager();
    if (manager != nullptr && manager->player != nullptr)
        manager->InitPlayerCamera(0, 0, force ? 1 : 0);
}

// Also bound to "InitCamera", whose one int argument is not read: that command never forces.
bool PCCameraInit(ScriptCallContext&)
{
    InitPlayerCamera(false);
    return true;
}

// Only the second argument matters, as the force flag; the first is not read.
bool InitCamera2(ScriptCallContext& call)
{
    InitPlayerCamera(call.ArgInt32(1) != 0);
    return true;
}

// The player camera's effect state started over, as entering the player mode from any mode but the camera
// motion does.
void ResetPlayerCameraEffects()
{
    // A view that is not running is left alone, so no reset request is left waiting in it.
    PlayerCameraView* view = GetPlayerCameraView();
    if (view != nullptr && view->IsRunning())
        view->RequestReset(kPlayerCameraSnap, 0.0f, false);
}

constexpr int32_t kSettleUpdates = 100;

// The updates run back to back inside the one script call, so the settling takes no script ticks.
// They do cost their full time in that tick.
void UpdateCameraTimes(int32_t times)
{
    GameCamera& camera = GameCamera::Instance();
    for (int32_t i = 0; i < times; ++i)
        camera.Update();
}

// The model's matrices are rebuilt at once, not left to a later pass, because InitOrwenCam goes on
// to update the camera within the same call.
void PlacePlayer(Player& player, const Vec3& at)
{
    player.SetPositionOnGround(at, 1);
    if (Model* model = player.GetActiveModel())
        model->UpdateMatrices(nullptr, true);
}

// Puts the player at the point and lets the camera settle there with the swing effect played out.
bool InitOrwenCam(ScriptCallContext& call)
{
    Player* player = CameraPlayer();
    if (player == nullptr)
        return true;
    GameCamera& camera = GameCamera::Instance();
    // The switch is skipped when NoDorvinMode is set, when scripts have locked the mode, or when
    // the player mode is already on; the rest of the command runs either way.
    if (!NoDorvinMode && camera.modeLocked == 0 && camera.mode != kCameraPlayer)
        camera.SetMode(kCameraPlayer, false);
    const Vec3 at = ArgVec3(call, 0);
    PlacePlayer(*player, at);
    // The effects start over before the first update, and that update runs before the tilt effect
    // begins. The 100 updates after it give the effect time to play out.
    ResetPlayerCameraEffects();
    UpdateCameraTimes(1);
    PlayerCamera::Instance().StartTiltEffect();
    UpdateCameraTimes(kSettleUpdates);
    PlayerCamera::Instance().EndScriptedView();
    UpdateCameraTimes(1);
    // By now 102 updates have run, so the player is put back on the point before the camera
    // settles for another 100, which makes 202 in all.
    PlacePlayer(*player, at);
    UpdateCameraTimes(kSettleUpdates);
    return true;
}

bool ResetMotionCamera(ScriptCallContext&)
{
    if (ActorManager* manager = Manager())
        manager->cameraFlag2 = 0;
    return true;
}

// The switch lives in the actor manager, not in GameCamera; any non-zero argument is stored as 1.
bool SetCameraAutoReturnDisEnable(ScriptCallContext& call)
{
    if (ActorManager* manager = Manager())
        manager->frozen = call.ArgInt32(0) != 0 ? 1 : 0;
    return true;
}

// Writes the angle to both the manager's yaw and the camera's battle angle. Move2CameraSetAngle
// writes only the second, so the two commands are not interchangeable. Without a manager the
// camera's half is still set.
bool SetBattleCameraAngle(ScriptCallContext& call)
{
    const float angle = call.ArgFloat(0);
    if (ActorManager* manager = Manager())
        manager->cameraYaw = angle;
    GameCamera::Instance().battleViewAngle = angle;
    return true;
}

bool Move2CameraSetAngle(ScriptCallContext& call)
{
    GameCamera::Instance().battleViewAngle = call.ArgFloat(0);
    return true;
}

bool Move2CameraLinearSkip(ScriptCallContext&)
{
    GameCamera::Instance().ForceUpdate();
    return true;
}

// --- modes and switches ---

bool SetCameraChangeMode(ScriptCallContext& call)
{
    GameCamera::Instance().SetMode(call.ArgInt32(0), false);
    return true;
}

bool SetCameraNoChangeMode(ScriptCallContext& call)
{
    GameCamera::Instance().SetModeLocked(call.ArgInt32(0) != 0);
    return true;
}

bool SetCameraVisible(ScriptCallContext& call)
{
    GameCamera::Instance().enabled = call.ArgInt32(0) != 0 ? 1 : 0;
    return true;
}

bool SetCameraCollision(ScriptCallContext& call)
{
    GameCamera::Instance().motionCollision = call.ArgInt32(0) != 0 ? 1 : 0;
    return true;
}

// Keeps "SetNoAspectChange" a known command: a script that calls it succeeds, and the argument has
// no effect.
bool Ignored(ScriptCallContext&)
{
    return true;
}

// --- camera motions ---

constexpr uint32_t kTakeNameSize = 16;

bool SetCameraMotion(ScriptCallContext& call)
{
    // Looked up before anything is switched, so an unknown script, a bad slot number or an empty
    // slot leaves the running camera as it was.
    Motion* motion = ScriptMotion(Script(call.ArgInt32(0)), call.ArgInt32(1));
    if (motion == nullptr)
        return true;
    // Zeroed first because CopyArgText leaves the buffer untouched for an argument without text;
    // longer names are cut to 15 characters.
    char take[kTakeNameSize] = {};
    call.CopyArgText(2, take, sizeof take);
    GameCamera& camera = GameCamera::Instance();
    // The mode is switched before the motion starts, and the hold is set only once the motion has
    // been handed over.
    camera.SwitchMode(kCameraMotion);
    camera.PlayMotion(motion, take, true, 0.0f, false);
    SetCameraHold(true);
    return true;
}

bool EndCameraMotion(ScriptCallContext&)
{
    GameCamera::Instance().EndCameraMotion();
    return true;
}

bool IsCameraMotion(ScriptCallContext& call)
{
    call.SetResultInt32(GameCamera::Instance().IsCameraCutPlaying() ? 1 : 0);
    return true;
}

// The script id only decides whether the command acts. The placement belongs to the one game
// camera, so a later call from another script replaces it.
bool SetCameraPosition(ScriptCallContext& call)
{
    if (Script(call.ArgInt32(0)) != nullptr)
        GameCamera::Instance().SetMotionPlacementPosition(ArgVec3(call, 1));
    return true;
}

// Four arguments are declared, but only the middle angle is used: (0, 10, 90, 5) sets a yaw of 90
// and drops the 10 and the 5.
bool SetCameraRotation(ScriptCallContext& call)
{
    if (Script(call.ArgInt32(0)) != nullptr)
        GameCamera::Instance().SetMotionPlacementYaw(call.ArgFloat(2));
    return true;
}

// --- queries and the projection ---

bool GetCameraYAxisRotation(ScriptCallContext& call)
{
    call.SetResultFloat(GameCamera::Instance().GetYaw());
    return true;
}

bool GetCameraOirRotation(ScriptCallContext& call)
{
    call.SetResultFloat(GameCamera::Instance().GetPitch());
    return true;
}

bool SetFov(ScriptCallContext& call)
{
    // Only the field of view changes; aspect, near and far planes are passed back as they
    // currently are.
    GcSetPerspective(call.ArgFloat(0), GcRender.aspect, GcRender.nearZ, GcRender.farZ);
    return true;
}

bool GetFov(ScriptCallContext& call)
{
    call.SetResultFloat(GcRender.fieldOfView);
    return true;
}

bool SetAspectRate(ScriptCallContext& call)
{
    if (ActorManager* manager = Manager())
        manager->SetAspect(call.ArgFloat(0), call.ArgInt32(1));
    return true;
}

// There is a single store, so a second call overwrites the first. The four places are in the
// argument order of GcSetPerspective, which ReStoreProjection depends on.
bool StoreProjection(ScriptCallContext&)
{
    ScriptStoredProjection[0] = GcRender.fieldOfView;
    ScriptStoredProjection[1] = GcRender.aspect;
    ScriptStoredProjection[2] = GcRender.nearZ;
    ScriptStoredProjection[3] = GcRender.farZ;
    return true;
}

// The store is not cleared, so the same projection can be restored again. A script has to call
// StoreProjection first for the values to be its own.
bool ReStoreProjection(ScriptCallContext&)
{
    GcSetPerspective(ScriptStoredProjection[0], ScriptStoredProjection[1], ScriptStoredProjection[2],
                     ScriptStoredProjection[3]);
    return true;
}

// --- event cameras ---

int32_t MakeEventCamera(int32_t kind, float radius, const Vec3& trigger, const Vec3& target, const Vec3& eye,
                        int32_t returnMode)
{
    // An event camera is made only while the running script's instance can be found; 0 tells the
    // script that it got none.
    if (ScriptInstance::FindById(CurrentScriptId) == nullptr)
        return 0;
    // The order changes here: scripts give the target before the eye, CreateEventCamera takes the
    // eye first. Both are Vec3, so the compiler would not notice a mix-up.
    EventCamera* camera =
        CreateEventCamera(kind, radius, trigger, eye, target, 0.0f, 0.0f, 0.0f, false, returnMode, false);
    return camera != nullptr ? EventCameraHandle(camera) : 0;
}

// Arguments: 0 kind, 1 radius, 2 to 4 trigger, 5 to 7 target, 8 to 10 eye. The return mode is
// fixed at -1; SetEventCamera3 takes the same list and reads it from argument 11.
bool SetEventCamera(ScriptCallContext& call)
{
    call.SetResultInt32(
        MakeEventCamera(call.ArgInt32(0), call.ArgFloat(1), ArgVec3(call, 2), ArgVec3(call, 5), ArgVec3(call, 8), -1));
    return true;
}

// The short form: a circle of radius 0 at the origin as trigger, with the target in arguments 0 to
// 2 and the eye in 3 to 5.
bool SetEventCamera2(ScriptCallContext& call)
{
    call.SetResultInt32(MakeEventCamera(kEventCameraCircle, 0.0f, {}, ArgVec3(call, 0), ArgVec3(call, 3), -1));
    return true;
}

bool SetEventCamera3(ScriptCallContext& call)
{
    call.SetResultInt32(MakeEventCamera(call.ArgInt32(0), call.ArgFloat(1), ArgVec3(call, 2), ArgVec3(call, 5),
                                        ArgVec3(call, 8), call.ArgInt32(11)));
    return true;
}

// Answers 1 only when the handle names a camera and its Stop succeeds.
bool ExitEventCamera2(ScriptCallContext& call)
{
    EventCamera* camera = FindEventCamera(call.ArgInt32(0));
    call.SetResultInt32(camera != nullptr && camera->Stop() ? 1 : 0);
    return true;
}

// Switches the camera off through its state and does not free it here. The hold on the player
// camera is released first, but only for a handle that names a camera, so a stale handle cannot
// release another camera's hold.
bool DeleteEventCamera(ScriptCallContext& call)
{
    EventCamera* camera = FindEventCamera(call.ArgInt32(0));
    if (camera == nullptr)
        return true;
    if (EventWorld* events = GetEventWorld())
        events->SetPlayerCameraHold(false);
    camera->state = kEventCameraOff;
    return true;
}

// Node names of the model-node cameras: at most 18 characters.
constexpr uint32_t kGmfNodeNameSize = EventGmfCamera::kNodeNameSize;
// The countdown owner only says whether the countdown runs; a script's number is never taken as an address.
const char kCountdownHeld = 0;

// The commands have no argument for the object: a script must write its entry number to the global
// variable before making the camera. Each missing link, from manager to model, ends in null.
Model* GmfCameraModel()
{
    const ActorManager* manager = Manager();
    // The entry number the scripts leave in int32 variable 2.
    const int32_t entry = ScriptGlobalVars.Get<int32_t>(2);
    auto* actor = manager != nullptr ? dynamic_cast<Actor*>(manager->GetCmnObjActor(entry)) : nullptr;
    return actor != nullptr ? actor->GetModel() : nullptr;
}

// Both commands share arguments 0 to 3: the countdown flag, a float passed straight on, the node
// name and an int. What 4 to 6 mean depends on the mode, so the callers unpack those.
int32_t MakeGmfCamera(const ScriptCallContext& call, int32_t mode, float pitch, float yawOffset, float distance,
                      const Vec3& eyePoint)
{
    Model* model = GmfCameraModel();
    if (ScriptInstance::FindById(CurrentScriptId) == nullptr || model == nullptr)
        return 0;
    char node[kGmfNodeNameSize] = {};
    call.CopyArgText(2, node, sizeof node);
    // Any non-zero number selects the same static byte, whose address stays valid for the whole
    // run.
    const void* owner = call.ArgInt32(0) != 0 ? &kCountdownHeld : nullptr;
    // A failed allocation gives null and so answer 0. The script gets only a handle, by which
    // ExitEventGmfCamera finds the camera again.
    auto* camera = new (std::nothrow)
        EventGmfCamera(model, node, mode, call.ArgFloat(1), pitch, yawOffset, distance, eyePoint, call.ArgInt32(3), owner);
    return camera != nullptr ? EventCameraHandle(camera) : 0;
}

// Scripts give the yaw offset in argument 4 and the pitch in 5, while MakeGmfCamera takes the
// pitch first. The eye point stays zero in mode 0.
bool SetEventGmfCameraEyeMove(ScriptCallContext& call)
{
    call.SetResultInt32(MakeGmfCamera(call, 0, call.ArgFloat(5), call.ArgFloat(4), call.ArgFloat(6), {}));
    return true;
}

// Mode 1 reads arguments 4 to 6 as the eye point; angles and distance are passed as 0.
bool SetEventGmfCameraTgtMove(ScriptCallContext& call)
{
    call.SetResultInt32(MakeGmfCamera(call, 1, 0.0f, 0.0f, 0.0f, ArgVec3(call, 4)));
    return true;
}

// Sets both the state and the end flag and leaves the object in place. The answer tells whether
// the handle named a camera.
bool ExitEventGmfCamera(ScriptCallContext& call)
{
    EventGmfCamera* camera = FindEventGmfCamera(call.ArgInt32(0));
    if (camera != nullptr) {
        camera->state = kEventCameraOff;
        camera->endFlag = 1;
    }
    call.SetResultInt32(camera != nullptr ? 1 : 0);
    return true;
}

// --- the cameras of event-area circles ---

constexpr uint8_t kCircleCameraGiven = 2;

// Returns the circle so that CamPosHold can add its flag without a second lookup; null means that
// nothing was written.
EventAreaCircle* SetCircleCamera(const ScriptCallContext& call)
{
    EventAreaCircle* circle = FindEventAreaCircle(call.ArgInt32(0));
    if (circle != nullptr) {
        circle->cameraEye = ArgVec3(call, 1);
        circle->cameraTarget = ArgVec3(call, 4);
        circle->cameraMode = kCircleCameraGiven;
    }
    return circle;
}

bool CamPos(ScriptCallContext& call)
{
    SetCircleCamera(call);
    return true;
}

// Differs from CamPos only by the hold flag, which CamPos does not clear.
bool CamPosHold(ScriptCallContext& call)
{
    if (EventAreaCircle* circle = SetCircleCamera(call))
        circle->cameraHold = 1;
    return true;
}

// Leaves a wake request in the circle instead of waking it here, with its camera disabled and its
// sleep message set to -1.
bool WakeUpNoCamera(ScriptCallContext& call)
{
    if (EventAreaCircle* circle = FindEventAreaCircle(call.ArgInt32(0))) {
        circle->wakeState = kCircleWakeRequested;
        circle->cameraEnabled = 0;
        circle->sleepMessage = -1;
    }
    return true;
}

bool StopEventAreaCircleCamera(ScriptCallContext& call)
{
    EventAreaCircle* circle = FindEventAreaCircle(call.ArgInt32(0));
    if (circle == nullptr)
        return true;
    // Either camera may be absent. The flag below is set in any case, also when there was nothing
    // to stop.
    for (EventCamera* camera : {circle->triggerCamera, circle->wakeCamera})
        if (camera != nullptr)
            camera->Stop();
    circle->camerasStopped = 1;
    return true;
}

// --- the moving-vehicle camera ---

constexpr int32_t kBusOff = -1;
// Mode 0 shows the view computed from the player, 50 a saved one and -1 ends the ride; other
// numbers do nothing.
constexpr int32_t kBusOwnView = 0;
constexpr int32_t kBusSavedView = 50;
constexpr float kBusHeight = 29.0f;
constexpr float kBusDepth = 143.0f;
constexpr float kBusCloseHeight = 25.593f;
constexpr float kBusCloseDepth = 60.0f;
constexpr float kBusLookDepth = 21.203f;
// The player's x range within which the eye follows exactly; it is not centred on 0.
constexpr float kBusLeftEdge = -15.0f;
constexpr float kBusRightEdge = 10.0f;
constexpr float kBusLookLead = 0.6f;
constexpr float kBusFollow = 0.1f;
constexpr float kBusFieldOfView = 0.44262773f;

// The eye and the look point glide after their goals from one call to the next; a ride starts with both
// at their goals.
struct BusView {
    // False before the first step and again after mode -1; the two points have meaning only while
    // it is true.
    bool set = false;
    Vec3 eye{};
    Vec3 look{};
};
// One state for all scripts: it lives between calls, and only ending the ride resets it.
BusView g_bus;

// Covers a tenth of the remaining way per call: from 0 towards 10 it gives 1, then 1.9, then 2.71.
// The step is per call and not per second, so the glide's speed depends on how often the script
// calls.
Vec3 Toward(const Vec3& from, const Vec3& to)
{
    return {from.x + (to.x - from.x) * kBusFollow, from.y + (to.y - from.y) * kBusFollow,
            from.z + (to.z - from.z) * kBusFollow};
}

void StepBusCamera(int32_t mode, Player& player)
{
    ScriptCameraWorld* world = GetScriptCameraWorld();
    if (world != nullptr)
        world->SetHudVehicleCamera(true);
    SetCameraHold(true);
    GameCamera& camera = GameCamera::Instance();
    camera.SwitchMode(kCameraEased);

    // While locked on, finishing or throwing, the eye goal drops from 29 to 25.593 and comes in
    // from depth 143 to 60. The change is glided like any other, since only the goals move.
    const bool close = player.IsLockedOnEnemy() || player.IsFinishAttackMotion() || player.IsThrowMotion();
    const float h = close ? kBusCloseHeight : kBusHeight;
    const float k = close ? kBusCloseDepth : kBusDepth;
    const float x = player.position.x;
    float eyeX = x, lookX = x;
    // Past an edge the eye stops and the look point goes on at 0.6 of the excess, which turns the
    // view after the player. At x = 20 the eye stays at 10 and the look point is (20 - 10) * 0.6 +
    // 10 = 16; at x = -25 they are -15 and -21.
    if (x < kBusLeftEdge) {
        eyeX = kBusLeftEdge;
        lookX = (x - kBusLeftEdge) * kBusLookLead + kBusLeftEdge;
    } else if (x > kBusRightEdge) {
        eyeX = kBusRightEdge;
        lookX = (x - kBusRightEdge) * kBusLookLead + kBusRightEdge;
    }
    // Eye and look point share the height, so the goal view is level.
    const Vec3 eyeGoal{eyeX, h, k};
    const Vec3 lookGoal{lookX, h, kBusLookDepth};
    // The first step jumps to the goals; gliding from the zeroed or previous ride's points would
    // sweep the camera across the scene.
    if (!g_bus.set) {
        g_bus.eye = eyeGoal;
        g_bus.look = lookGoal;
        g_bus.set = true;
    } else {
        g_bus.eye = Toward(g_bus.eye, eyeGoal);
        g_bus.look = Toward(g_bus.look, lookGoal);
    }

    camera.SwitchMode(kCameraFixed);
    // Working copies: a saved view written over them leaves the glide's state alone, so a later
    // mode 0 call carries on from where the glide has got to.
    Vec3 eye = g_bus.eye, target = g_bus.look;
    // The saved view, when asked for, replaces the glide's; without one the fixed view stays as it was.
    if (mode == kBusOwnView || (world != nullptr && world->SavedView(&eye, &target))) {
        camera.SetFixedEye(eye);
        camera.SetFixedTarget(target);
    }
    // Set in both modes, even when no saved view was found.
    camera.SetFixedFov(kBusFieldOfView);
}

bool SetEFL_BusCamera(ScriptCallContext& call)
{
    if (ScriptInstance::FindById(CurrentScriptId) == nullptr)
        return true;
    const int32_t mode = call.ArgInt32(0);
    // Ending comes before the player lookup, so a ride can be ended without a player. It undoes
    // the display flag and the hold, returns to the player mode and clears the glide for the next
    // ride.
    if (mode == kBusOff) {
        if (ScriptCameraWorld* world = GetScriptCameraWorld())
            world->SetHudVehicleCamera(false);
        SetCameraHold(false);
        GameCamera::Instance().SetMode(kCameraPlayer, false);
        g_bus.set = false;
        return true;
    }
    Player* player = CameraPlayer();
    // Without a player nothing is touched, not even the hold from an earlier step.
    if ((mode == kBusOwnView || mode == kBusSavedView) && player != nullptr)
        StepBusCamera(mode, *player);
    return true;
}

// --- the other special set-ups ---

constexpr int32_t kCountDownPoints = 4;

bool StartCountDownCamera(ScriptCallContext& call)
{
    const int32_t point = call.ArgInt32(0);
    ScriptCameraWorld* world = GetScriptCameraWorld();
    // Points 0 to 3 exist; the script's number is checked here before it is passed on.
    if (world != nullptr && point >= 0 && point < kCountDownPoints)
        world->SetCountDownCameraPoint(point, ArgVec3(call, 1), ArgVec3(call, 4));
    return true;
}

// Bound to two names, "SetCameraStay" and "SetMiniDemoAfterCameraStay"; a change here affects
// both.
bool SetCameraStay(ScriptCallContext&)
{
    if (ScriptCameraWorld* world = GetScriptCameraWorld())
        world->SetMiniDemoCameraStay();
    return true;
}

bool SetMiniDemoCameraValid(ScriptCallContext& call)
{
    if (ScriptCameraWorld* world = GetScriptCameraWorld())
        world->SetMiniDemoCameraValid(call.ArgInt32(0) != 0);
    return true;
}

// The number is passed on as given, unlike SetMiniDemoCameraValid, which reduces it to on or off.
bool SetMiniDemoEndPauseFadeNoCamera(ScriptCallContext& call)
{
    if (ScriptCameraWorld* world = GetScriptCameraWorld())
        world->SetMiniDemoEndPauseFade(call.ArgInt32(0));
    return true;
}

bool RequestDeathOutOfCameraAllFightingZako(ScriptCallContext&)
{
    if (ScriptCameraWorld* world = GetScriptCameraWorld())
        world->RequestFightingGruntsDieOutOfView();
    return true;
}

// Uses the manager's actor without a cast to Actor, so any managed object of the entry will do. It
// only files a request; nothing is deleted here.
bool RequestDeleteZakoCarOutOfCamera(ScriptCallContext& call)
{
    const ActorManager* manager = Manager();
    ManagedActor* actor = manager != nullptr ? manager->GetCmnObjActor(call.ArgInt32(0)) : nullptr;
    ScriptCameraWorld* world = GetScriptCameraWorld();
    if (actor != nullptr && world != nullptr)
        world->RequestDeleteOutOfView(*actor);
    return true;
}

// Each array lists one row's argument types in order. A place in it is the index its handler
// reads, so moving an entry means changing the handler too.
constexpr uint8_t kFloatInt[] = {F, I};
constexpr uint8_t kIntThreeFloats[] = {I, F, F, F};
constexpr uint8_t kIntSixFloats[] = {I, F, F, F, F, F, F};
constexpr uint8_t kMotion[] = {I, I, S};
constexpr uint8_t kEventCamera[] = {I, F, F, F, F, F, F, F, F, F, F};
constexpr uint8_t kEventCamera3[] = {I, F, F, F, F, F, F, F, F, F, F, I};
// Shared by both model-node commands, whose last three floats mean different things.
constexpr uint8_t kGmfCamera[] = {I, F, S, I, F, F, F};

// Scripts use the quoted names, which can differ from the handlers:
// "StageSetEventAreaCircleCamPos" runs CamPos. The count must equal the length of the type array.
// Every handler listed returns true, even when it found nothing to act on, so a script learns of a
// miss only from the result, where one is set.
constexpr ScriptCommandInfo kCameraRows[] = {
    {I, 0, "PCCameraInit", nullptr, PCCameraInit},
    {I, 0, "ResetMotionCamera", nullptr, ResetMotionCamera},
    {I, 1, "StopEventAreaCircleCamera", kOneInt, StopEventAreaCircleCamera},
    {I, 0, "SetCameraStay", nullptr, SetCameraStay},
    {I, 0, "EndCameraMotion", nullptr, EndCameraMotion},
    {I, 1, "SetCameraCollision", kOneInt, SetCameraCollision},
    {I, 0, "IsCameraMotion", nullptr, IsCameraMotion},
    {I, 4, "SetCameraPosition", kIntThreeFloats, SetCameraPosition},
    {I, 4, "SetCameraRotation", kIntThreeFloats, SetCameraRotation},
    {F, 0, "GetCameraYAxisRotation", nullptr, GetCameraYAxisRotation},
    {F, 0, "GetCameraOirRotation", nullptr, GetCameraOirRotation},
    {I, 3, "SetCameraMotion", kMotion, SetCameraMotion},
    {I, 0, "Move2CameraLinearSkip", nullptr, Move2CameraLinearSkip},
    {I, 1, "SetBattleCameraAngle", kOneFloat, SetBattleCameraAngle},
    {I, 1, "Move2CameraSetAngle", kOneFloat, Move2CameraSetAngle},
    {I, 1, "StageSetEventAreaCircleWakeUpNoCamera", kOneInt, WakeUpNoCamera},
    {I, 7, "StageSetEventAreaCircleCamPos", kIntSixFloats, CamPos},
    {I, 7, "StageSetEventAreaCircleCamPosHold", kIntSixFloats, CamPosHold},
    {I, 1, "DeleteEventCamera", kOneInt, DeleteEventCamera},
    {I, 11, "SetEventCamera", kEventCamera, SetEventCamera},
    {I, 6, "SetEventCamera2", kSixFloats, SetEventCamera2},
    {I, 12, "SetEventCamera3", kEventCamera3, SetEventCamera3},
    {I, 1, "ExitEventCamera2", kOneInt, ExitEventCamera2},
    {I, 7, "SetEventGmfCameraEyeMove", kGmfCamera, SetEventGmfCameraEyeMove},
    {I, 7, "SetEventGmfCameraTgtMove", kGmfCamera, SetEventGmfCameraTgtMove},
    {I, 1, "ExitEventGmfCamera", kOneInt, ExitEventGmfCamera},
    {I, 7, "StartCountDownCamera", kIntSixFloats, StartCountDownCamera},
    {I, 2, "SetAspectRate", kFloatInt, SetAspectRate},
    {I, 0, "StoreProjection", nullptr, StoreProjection},
    {I, 0, "ReStoreProjection", nullptr, ReStoreProjection},
    {I, 1, "SetFov", kOneFloat, SetFov},
    {F, 0, "GetFov", nullptr, GetFov},
    {I, 1, "SetEFL_BusCamera", kOneInt, SetEFL_BusCamera},
    {I, 1, "InitCamera", kOneInt, PCCameraInit},
    {I, 2, "InitCamera2", kTwoInts, InitCamera2},
    {I, 0, "RequestDeathOutOfCameraAllFightingZako", nullptr, RequestDeathOutOfCameraAllFightingZako},
    {I, 1, "SetMiniDemoCameraValid", kOneInt, SetMiniDemoCameraValid},
    {I, 1, "SetMiniDemoEndPauseFadeNoCamera", kOneInt, SetMiniDemoEndPauseFadeNoCamera},
    {I, 3, "InitOrwenCam", kThreeFloats, InitOrwenCam},
    {I, 1, "SetCameraNoChangeMode", kOneInt, SetCameraNoChangeMode},
    {I, 0, "SetMiniDemoAfterCameraStay", nullptr, SetCameraStay},
    {I, 1, "SetCameraAutoReturnDisEnable", kOneInt, SetCameraAutoReturnDisEnable},
    {I, 1, "SetCameraChangeMode", kOneInt, SetCameraChangeMode},
    {I, 1, "SetCameraVisible", kOneInt, SetCameraVisible},
    {I, 1, "SetNoAspectChange", kOneInt, Ignored},
    {I, 1, "RequestDeleteZakoCarOutOfCamera", kOneInt, RequestDeleteZakoCarOutOfCamera},
};

} // namespace

// The only way to the table from outside, as the handlers and rows sit in the unnamed namespace. A
// new command needs just its handler and a row.
ScriptCommandRows ScriptCameraCommands()
{
    return kCameraRows;
}
