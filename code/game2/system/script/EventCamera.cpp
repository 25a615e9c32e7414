/*
 * Takes over the game camera for script events and hands it back afterwards, through two types of
 * list node: one fires by distance or by the ground under the player, the other follows a node of
 * a model. The update functions walk a list and step its cameras with the player's position, and a
 * step makes at most one state change. Firing sets the player's camera hold and normally saves the
 * current camera mode; ending normally undoes both, with exceptions kept in End. The destructors
 * hand the camera back as well, so deleting cameras by owner or all together also ends their
 * takeover. A camera steps only while the stage it was made on is current.
 */
#include "game2/system/script/EventCamera.h"

#include <cmath>
#include <cstring>
#include <new>

#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/SurfaceAttr.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/TransitionScreensPort.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/script/EventWorld.h"
#include "game2/system/script/ScriptInstance.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "game2/system/util/FixedText.h"

namespace {

constexpr float kWalkStep = 0.3f;
constexpr int32_t kWalkTimeStep = 100;
// The walk ends when the timer passes this value, not when it reaches it: at 100 a step, step 30
// gives 3000 and goes on, step 31 gives 3100 and stops, after 31 moves of 0.3, or 9.3 units.
constexpr int32_t kWalkTime = 3000;
constexpr int32_t kWalkMotion = 3;
constexpr int32_t kWalkEndMotion = 4;
constexpr float kMotionBlend = 0.1f;
// A transition object still covering: its progress value below this.
constexpr int32_t kTransitionRevealing = 19;
constexpr int32_t kMiniDemoEnded = 10;

// Handles travel as int32, so a wider pointer would lose its upper half in EventCameraHandle and
// no longer identify one camera.
static_assert(sizeof(void*) == sizeof(int32_t), "handles are addresses");

void CopyStageName(char* out, uint32_t size)
{
    const StageManager* stage = StageManager::Instance();
    CopyTerminatedText(out, size, stage != nullptr ? stage->currentName : "");
}

// False without a stage manager, which makes the cameras pause rather than be deleted.
bool OnCurrentStage(const char* name, uint32_t size)
{
    const StageManager* stage = StageManager::Instance();
    return stage != nullptr && std::strncmp(name, stage->currentName, size) == 0;
}

// The T attribute of the material under the player: 1 or 2, -1 for a material without one, and -2 while
// the player stands on none.
constexpr int32_t kNoMaterial = -2;
int32_t GroundT(EventWorld& world)
{
    const char* material = world.PlayerGroundMaterial();
    if (material == nullptr)
        return kNoMaterial;
    // Room for eight characters and the terminator; the attribute parser gets this shortened copy,
    // not the full material name.
    char name[9];
    CopyTerminatedText(name, sizeof name, material);
    SurfaceAttr attr;
    SurfaceAttr::ParseMaterialName(attr, name);
    return attr.t;
}

// True only when the mini demo reports a status and that status is not the ended one; without a
// port or a status, End goes ahead.
bool MiniDemoUnfinished()
{
    int32_t state = 0;
    uint8_t block = 0;
    return ActorPortSet.miniDemo != nullptr && ActorPortSet.miniDemo->Status(&state, &block) &&
           state != kMiniDemoEnded;
}

// Saves the camera's mode and enters mode; the fixed mode starts from the current view.
void TakeOver(int32_t mode, int32_t* returnMode)
{
    GameCamera& camera = GameCamera::Instance();
    *returnMode = camera.mode;
    camera.SetMode(mode, false);
}

// The eased angle view at eye with its pitch and yaw pairs, applied at once.
void ApplyEased(const Vec3& eye, float pitch, float yaw)
{
    GameCamera& camera = GameCamera::Instance();
    camera.easedEyeGoal = eye;
    camera.easedPitchGoal = pitch;
    camera.easedYawGoal = yaw;
    camera.SnapEased();
}

// Steps back from the node by distance along the view direction. With distance 10 and both angles
// 0 the eye is at z - 10; a positive pitch puts the eye below the node, looking up. The same pitch
// and yaw must go to ApplyEased, or the view misses the node.
Vec3 EyeBehind(const Vec3& node, float distance, float pitch, float yaw)
{
    const float c = std::cos(pitch);
    return {node.x - distance * c * std::sin(yaw), node.y - distance * std::sin(pitch),
            node.z - distance * c * std::cos(yaw)};
}

// Any of pad buttons 0 to 3 counts as held while its hold value is not zero.
bool StickHeld()
{
    const GcPadState& pad = GcPad::State();
    for (int32_t button = 0; button < 4; ++button)
        if (pad.buttons[button].hold != 0)
            return true;
    return false;
}

// A transition object is still covering the screen.
bool TransitionCovering()
{
    TransitionScreensPort* screens = MainPortSet.screens;
    return screens != nullptr && screens->LoadingExists() && screens->LoadingState() < kTransitionRevealing;
}

template <typename Camera>
Camera* FindIn(GcNode& list, int32_t handle)
{
    // The handle is only compared with addresses in the list, never dereferenced, so one whose
    // camera is gone gives null. The cast is unchecked: Camera must be the type that this list
    // holds.
    if (handle == 0)
        return nullptr;
    for (GcNode* node = list.Next(); node != nullptr; node = node->Next())
        if (EventCameraHandle(node) == handle)
            return static_cast<Camera*>(node);
    return nullptr;
}

template <typename Camera>
void UpdateList(GcNode& list)
{
    EventWorld* world = GetEventWorld();
    Vec3 player{};
    // Without a world or a player position no camera steps, so states and timers stand still and
    // nothing is deleted.
    if (world == nullptr || !world->PlayerPosition(&player))
        return;
    for (GcNode* node = list.Next(); node != nullptr;) {
        // Read before the step, because the node may be deleted below.
        GcNode* next = node->Next();
        if (static_cast<Camera*>(node)->Update(player))
            delete node;
        node = next;
    }
}

template <typename Camera>
void DeleteFrom(GcNode& list, bool all, int32_t owner)
{
    for (GcNode* node = list.Next(); node != nullptr;) {
        GcNode* next = node->Next();
        // With all set, owner is ignored.
        if (all || static_cast<Camera*>(node)->owner == owner)
            delete node;
        node = next;
    }
}

} // namespace

// --- EventCamera ---

EventCamera::EventCamera(int32_t owner, int32_t kind, EventAreaCircle* circle, float radius, const Vec3& triggerPoint,
                         const Vec3& eye, const Vec3& target, float pitch, float yawOffset, float distance,
                         bool keepCamera, int32_t returnMode, bool noPlayerReset)
    : triggerPoint(triggerPoint),
      eye(eye),
      target(target),
      pitch(pitch),
      yawOffset(yawOffset),
      distance(distance),
      radius(radius),
      owner(owner),
      returnMode(returnMode != -1 ? returnMode : GameCamera::Instance().mode),
      kind(kind),
      circle(circle),
      keepCamera(keepCamera ? 1 : 0),
      noPlayerReset(noPlayerReset ? 1 : 0)
{
    // The list keeps cameras of every owner and stage together; owner and stageName tell them
    // apart later.
    LinkSorted(&EventCameraList(), kListPriority);
    CopyStageName(stageName, sizeof stageName);
}

EventCamera::~EventCamera()
{
    // End runs here whatever the state, so a camera deleted while active still gives the view
    // back. The circle is told last, so that it drops its pointer to this camera before the memory
    // goes.
    End();
    if (circle != nullptr)
        circle->ForgetCamera(this);
}

bool EventCamera::Stop()
{
    // Only an active camera can be stopped; a waiting one is left armed and gives false. The view
    // is not restored here but by the next Update on the camera's stage, which runs End.
    if (state != kEventCameraActive)
        return false;
    state = kEventCameraEnding;
    return true;
}

bool EventCamera::Update(const Vec3& player)
{
    // Tested before the stage, so a camera switched off is deleted even while another stage is
    // current.
    if (state == kEventCameraOff)
        return true;
    if (!OnCurrentStage(stageName, sizeof stageName))
        return false;
    EventWorld* world = GetEventWorld();
    Vec3 from = player;
    // The handle kind measures its range from the bike instead of the player.
    if (kind == kEventCameraHandle && world != nullptr)
        world->BikePosition(&from);
    const float d = Geometry::Distance(from, triggerPoint);
    switch (state) {
    case kEventCameraWaiting: {
        bool fires;
        if (kind == kEventCameraGroundT1 || kind == kEventCameraGroundT2)
            fires = world != nullptr && GroundT(*world) == OwnGroundT();
        else
            fires = radius == 0.0f || d < radius;
        if (fires)
            Trigger();
        break;
    }
    case kEventCameraActive:
        StepActive(d);
        break;
    case kEventCameraEnding:
        End();
        // These kinds work once and are deleted, which runs End again from the destructor; the
        // others go back to waiting and can fire again.
        if (kind == kEventCameraCircle || kind == kEventCameraZoneMove || kind == kEventCameraHandle ||
            kind == kEventCameraWalkIn)
            return true;
        state = kEventCameraWaiting;
        break;
    default:
        break;
    }
    return false;
}

void EventCamera::Trigger()
{
    // Set before the checks below, so it marks that the condition was met, not that the view was
    // taken. A handle camera without a ridden bike stays waiting and tries again on the next step.
    triggered = 1;
    EventWorld* world = GetEventWorld();
    if (world == nullptr)
        return;
    GameCamera& camera = GameCamera::Instance();
    if (kind == kEventCameraHandle) {
        Vec3 handle{};
        if (!world->PlayerRiding() || !world->BikeHandleNode(&handle))
            return;
        state = kEventCameraActive;
        world->SetPlayerCameraHold(true);
        TakeOver(kCameraEased, &returnMode);
        AimAtHandle(handle);
        return;
    }
    if (kind == kEventCameraWalkIn)
        walkTimer = 0;
    state = kEventCameraActive;
    world->SetPlayerCameraHold(true);
    const bool groundKind = kind == kEventCameraGroundT1 || kind == kEventCameraGroundT2;
    // Walking straight from one T ground to another leaves the fixed mode on, as End does not
    // restore it there. Taking over then would save the fixed mode as the one to return to, so the
    // camera keeps the returnMode it already has.
    if (!groundKind || camera.mode != kCameraFixed)
        TakeOver(kCameraFixed, &returnMode);
    // Set after the mode change, because the fixed mode starts from the current view and would
    // replace an eye and target set earlier.
    camera.SetFixedEye(eye);
    camera.SetFixedTarget(target);
    world->ResetPlayerCameraRelative();
}

// Runs on firing and on each active step, so the view follows the handle as the bike moves and
// turns; yawOffset is relative to the bike's yaw.
void EventCamera::AimAtHandle(const Vec3& handle)
{
    EventWorld* world = GetEventWorld();
    const float yaw = WrapAngle(yawOffset + (world != nullptr ? world->BikeYaw() : 0.0f));
    ApplyEased(EyeBehind(handle, distance, pitch, yaw), pitch, yaw);
}

void EventCamera::StepActive(float d)
{
    EventWorld* world = GetEventWorld();
    if (world == nullptr)
        return;
    bool ends = false;
    switch (kind) {
    case kEventCameraZoneMove:
        // Holds the view until play is ready and the player has control, and then until the player
        // leaves the stance motion or holds one of the four buttons.
        ends = IsPlayReady(false) && world->PlayerHasControl() && (!world->PlayerStanceMotionCurrent() || StickHeld());
        break;
    case kEventCameraHandle: {
        Vec3 handle{};
        if (world->BikeHandleNode(&handle))
            AimAtHandle(handle);
        break;
    }
    case kEventCameraWalkIn:
        StepWalkIn();
        // StepWalkIn sets the ending state itself; this only carries the result along.
        ends = state != kEventCameraActive;
        break;
    case kEventCameraGroundT1:
    case kEventCameraGroundT2:
        ends = GroundT(*world) != OwnGroundT();
        break;
    default:
        break;
    }
    const bool groundKind = kind == kEventCameraGroundT1 || kind == kEventCameraGroundT2;
    // Firing needs d < radius and ending needs d > radius, so at exactly the radius nothing
    // changes. Radius 0 means no limit: the camera fires anywhere and is not ended by distance.
    // Ground kinds go by the material alone.
    if (!groundKind && radius != 0.0f && d > radius)
        ends = true;
    if (ends)
        state = kEventCameraEnding;
}

void EventCamera::StepWalkIn()
{
    EventWorld* world = GetEventWorld();
    if (TransitionCovering()) {
        // The player holds the walk's first pose until the screen starts to clear.
        world->PlayPlayerMotion(kWalkMotion, false, world->PlayerMotionFrame(), 0.0f);
        return;
    }
    // The timer is still 0 only on the first step after the transition clears, so the walk motion
    // is started once and not restarted on later steps.
    if (walkTimer == 0)
        world->PlayPlayerMotion(kWalkMotion, true, 0.0f, kMotionBlend);
    world->MovePlayerForward(kWalkStep);
    walkTimer += kWalkTimeStep;
    if (walkTimer > kWalkTime) {
        world->PlayPlayerMotion(kWalkEndMotion, false, 0.0f, kMotionBlend);
        state = kEventCameraEnding;
    }
}

void EventCamera::End()
{
    // Leaves before anything is undone: the player's camera hold stays set as well as the mode.
    if (keepCamera != 0 || MiniDemoUnfinished())
        return;
    EventWorld* world = GetEventWorld();
    if (world != nullptr) {
        world->SetPlayerCameraHold(false);
        // The player is still on ground with a T attribute, so another ground camera may take
        // over; the hold is released but the fixed view stays. For example, going from T 1 to T 2
        // returns here, while T -1 or no material (-2) goes on to restore the mode.
        if ((kind == kEventCameraGroundT1 || kind == kEventCameraGroundT2) && GroundT(*world) >= 0)
            return;
    }
    // The player's camera is reset only if the mode change is accepted.
    if (!GameCamera::Instance().SetMode(returnMode, false) || world == nullptr)
        return;
    if (noPlayerReset == 0)
        world->ResetPlayerCameraRelative();
    world->InitPlayerCamera();
}

// --- EventGmfCamera ---

EventGmfCamera::EventGmfCamera(Model* model, const char* node, int32_t mode, float radius, float pitch,
                               float yawOffset, float distance, const Vec3& eyePoint, int32_t countdown,
                               const void* countdownOwner)
    : pitch(pitch),
      yawOffset(yawOffset),
      distance(distance),
      radius(radius),
      eyePoint(eyePoint),
      owner(CurrentScriptId),
      returnMode(GameCamera::Instance().mode),
      model(model),
      countdownOwner(countdownOwner),
      mode(mode),
      countdown(countdown)
{
    LinkSorted(&EventGmfCameraList(), kListPriority);
    CopyStageName(stageName, sizeof stageName);
    if (node != nullptr) {
        std::strncpy(nodeName, node, sizeof nodeName - 1);
        // strncpy writes no terminator when the name fills the space, so the last byte is set by
        // hand; longer names are cut.
        nodeName[sizeof nodeName - 1] = '\0';
    }
}

EventGmfCamera::~EventGmfCamera()
{
    GiveBack();
}

// Also called by the destructor, so a camera deleted after its countdown does this twice, with the
// same returnMode.
void EventGmfCamera::GiveBack()
{
    if (EventWorld* world = GetEventWorld())
        world->SetPlayerCameraHold(false);
    GameCamera::Instance().SetMode(returnMode, false);
}

bool EventGmfCamera::Update(const Vec3& player)
{
    if (!OnCurrentStage(stageName, sizeof stageName))
        return false;
    // The model can be deleted before its camera, so it must be checked for life before any use
    // below. A dead model or a missing node deletes the camera, even a disabled one.
    if (model == nullptr || !Model::IsLive(model))
        return true;
    // An empty node name selects the model's level root node.
    ModelNode* node = nodeName[0] != '\0' ? model->FindNodeByName(nodeName) : model->GetLevelRootNode();
    if (node == nullptr)
        return true;
    if (enabled == 0)
        return false;
    // The node's world position is the translation column of its matrix.
    const Mtx34& world = model->GetNodeMatrix(node, true);
    const Vec3 at{world.m[0][3], world.m[1][3], world.m[2][3]};
    const float d = Geometry::Distance(player, at);
    GameCamera& camera = GameCamera::Instance();
    switch (state) {
    case kEventCameraWaiting:
    case kEventCameraEnding:
        if (radius == 0.0f || d < radius) {
            state = kEventCameraActive;
            if (EventWorld* events = GetEventWorld())
                events->SetPlayerCameraHold(true);
            // Saved again at each activation, so the camera returns to the mode in force just
            // before it fired, not the one at construction.
            returnMode = camera.mode;
            camera.SetMode(kCameraEased, false);
        }
        break;
    case kEventCameraActive:
        // The countdown runs only without a countdownOwner, and only on active steps. Starting
        // from 3, two steps aim the camera, the third sets endFlag, and the next step gives the
        // view back and deletes the camera. Leaving the radius pauses the count; it is not reset
        // on return.
        if (countdownOwner == nullptr && --countdown <= 0) {
            endFlag = 1;
            state = kEventCameraOff;
        } else if (radius != 0.0f && d > radius) {
            state = kEventCameraOff;
        } else if (mode == 0) {
            // The half turn puts the eye on the side the model faces: with rotation, offset and
            // pitch 0 and distance 10 the yaw is pi and the eye is at z + 10. Negating the pitch
            // makes a positive one raise the eye above the node.
            const float yaw = WrapAngle(yawOffset + model->rotation.y + float(M_PI));
            const float p = -pitch;
            ApplyEased(EyeBehind(at, distance, p, yaw), p, yaw);
        } else {
            // The eye stays at eyePoint and only turns towards the node. For a node 3 up and 4
            // along z from it, the pitch is atan2(3, 4), about 0.64 radians, and the yaw is 0.
            const float dx = at.x - eyePoint.x, dy = at.y - eyePoint.y, dz = at.z - eyePoint.z;
            ApplyEased(eyePoint, std::atan2(dy, std::sqrt(dx * dx + dz * dz)), std::atan2(dx, dz));
        }
        break;
    case kEventCameraOff:
        GiveBack();
        // Without endFlag the player only left the radius, so the camera is armed again.
        if (endFlag != 0)
            return true;
        state = kEventCameraWaiting;
        break;
    default:
        break;
    }
    return false;
}

// --- lists ---

EventCamera* CreateEventCamera(int32_t kind, float radius, const Vec3& triggerPoint, const Vec3& eye,
                               const Vec3& target, float pitch, float yawOffset, float distance, bool keepCamera,
                               int32_t returnMode, bool noPlayerReset)
{
    // Owned by the calling script and tied to no circle; null when memory runs out.
    return new (std::nothrow) EventCamera(CurrentScriptId, kind, nullptr, radius, triggerPoint, eye, target, pitch,
                                          yawOffset, distance, keepCamera, returnMode, noPlayerReset);
}

GcNode& EventCameraList()
{
    // Never destroyed: the head would delete its cameras at process exit, after the camera they restore.
    static GcNode* head = new GcNode;
    return *head;
}

GcNode& EventGmfCameraList()
{
    // Kept for the life of the process like the other head, since these cameras also restore the
    // game camera when deleted.
    static GcNode* head = new GcNode;
    return *head;
}

// Null gives 0, the value the find functions treat as no camera.
int32_t EventCameraHandle(const GcNode* camera)
{
    return int32_t(reinterpret_cast<intptr_t>(camera));
}

EventCamera* FindEventCamera(int32_t handle)
{
    return FindIn<EventCamera>(EventCameraList(), handle);
}

EventGmfCamera* FindEventGmfCamera(int32_t handle)
{
    return FindIn<EventGmfCamera>(EventGmfCameraList(), handle);
}

void UpdateEventCameras()
{
    UpdateList<EventCamera>(EventCameraList());
}

void UpdateEventGmfCameras()
{
    UpdateList<EventGmfCamera>(EventGmfCameraList());
}

// False while a walk-in camera is waiting or ending; cameras of other stages are counted too.
bool WalkInEventCameraActive()
{
    for (GcNode* node = EventCameraList().Next(); node != nullptr; node = node->Next()) {
        const auto* camera = static_cast<const EventCamera*>(node);
        if (camera->kind == kEventCameraWalkIn && camera->state == kEventCameraActive)
            return true;
    }
    return false;
}

// Clears both lists, and each deleted camera hands the view back from its destructor.
void DeleteEventCamerasOf(int32_t owner)
{
    DeleteFrom<EventCamera>(EventCameraList(), false, owner);
    DeleteFrom<EventGmfCamera>(EventGmfCameraList(), false, owner);
}

void DeleteAllEventCameras()
{
    DeleteFrom<EventCamera>(EventCameraList(), true, 0);
    DeleteFrom<EventGmfCamera>(EventGmfCameraList(), true, 0);
}
