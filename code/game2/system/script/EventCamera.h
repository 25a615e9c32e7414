#pragma once
// Event cameras: objects that take the game camera over while the player is in a marked place or
// situation and give it back when it ends. EventCamera holds a fixed eye and target (a zone, a ground
// kind, a walk-in) or follows the bike's handlebar; EventGmfCamera follows a node of a model. Each kind
// has its own list, stepped once per play tick after the event-area circles. A camera saves the game
// camera's mode when it takes over and restores it when it ends.
//
// Scripts hold cameras as int32 handles (the object's address in this 32-bit program); a handle is
// honoured only while it names a camera still in its list, since many cameras delete themselves.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"

class EventAreaCircle;
class Model;

enum EventCameraState : int32_t {
    kEventCameraWaiting = 0,
    kEventCameraActive = 1,
    kEventCameraEnding = 2,
    kEventCameraOff = 3,
};

enum EventCameraKind : int32_t {
    kEventCameraCircle = -1,  // made by an event-area circle; deleted once ended
    kEventCameraZone = 0,     // within the radius; can trigger again
    kEventCameraZoneMove = 1, // a zone that ends once the player moves
    kEventCameraHandle = 2,   // along the bike's handlebar
    kEventCameraWalkIn = 3,   // the player walks forward a second
    kEventCameraGroundT1 = 4, // while the player stands on a "T1" material
    kEventCameraGroundT2 = 5, // while the player stands on a "T2" material
};

class EventCamera : public GcNode {
public:
    static constexpr int32_t kListPriority = 256;
    static constexpr uint32_t kStageNameSize = 27;

    // Linked into the list; the stage is the stage manager's current one. returnMode -1 takes the game
    // camera's current mode.
    EventCamera(int32_t owner, int32_t kind, EventAreaCircle* circle, float radius, const Vec3& triggerPoint,
                const Vec3& eye, const Vec3& target, float pitch, float yawOffset, float distance, bool keepCamera,
                int32_t returnMode, bool noPlayerReset);
    // Ends the camera (End), then leaves the list and its circle.
    ~EventCamera() override;

    // One step with the player's position; true when the camera is to be deleted.
    bool Update(const Vec3& player);
    // Gives the camera back (nothing while keepCamera is set or an unfinished mini-demo runs).
    void End();
    // An active camera starts ending; false in any other state.
    bool Stop();

    Vec3 triggerPoint;
    Vec3 eye;
    Vec3 target;
    float pitch;
    float yawOffset;
    float distance;
    float radius; // 0: no distance test
    int32_t walkTimer = 0;
    int32_t owner;
    uint8_t triggered = 0;
    char stageName[kStageNameSize] = {};
    int32_t state = kEventCameraWaiting;
    int32_t returnMode;
    int32_t kind;
    EventAreaCircle* circle;
    uint8_t keepCamera;
    uint8_t noPlayerReset;

private:
    void Trigger();
    void StepActive(float d);
    void StepWalkIn();
    void AimAtHandle(const Vec3& handle);
    // The ground kind's T attribute: 1 for kind 4, 2 for kind 5.
    int32_t OwnGroundT() const { return kind == kEventCameraGroundT1 ? 1 : 2; }
};

// The camera that follows a node of a model: in eye mode the node carries the eye, in target mode the
// node is what a fixed eye point looks at.
class EventGmfCamera : public GcNode {
public:
    static constexpr int32_t kListPriority = 256;
    static constexpr uint32_t kStageNameSize = 17;
    static constexpr uint32_t kNodeNameSize = 19;

    // Linked into its list, owned by CurrentScriptId; an empty node name follows the model's root.
    EventGmfCamera(Model* model, const char* nodeName, int32_t mode, float radius, float pitch, float yawOffset,
                   float distance, const Vec3& eyePoint, int32_t countdown, const void* countdownOwner);
    // Gives the camera back as state 3 does.
    ~EventGmfCamera() override;

    bool Update(const Vec3& player);

    float pitch;
    float yawOffset;
    float distance;
    float radius; // 0: no limit
    Vec3 eyePoint;
    int32_t owner;
    char stageName[kStageNameSize] = {};
    char nodeName[kNodeNameSize] = {};
    int32_t state = kEventCameraWaiting;
    int32_t returnMode;
    Model* model;
    const void* countdownOwner; // null: the countdown runs
    int32_t mode;                // 0 the node carries the eye, 1 the node is the target
    int32_t countdown;           // frames
    uint8_t enabled = 1;
    uint8_t endFlag = 0;

private:
    void GiveBack();
};

// Allocates an EventCamera owned by CurrentScriptId without a circle; null when memory runs out.
EventCamera* CreateEventCamera(int32_t kind, float radius, const Vec3& triggerPoint, const Vec3& eye,
                               const Vec3& target, float pitch, float yawOffset, float distance, bool keepCamera,
                               int32_t returnMode, bool noPlayerReset);

GcNode& EventCameraList();
GcNode& EventGmfCameraList();
// The camera a script's handle names while it is in its list, else null.
EventCamera* FindEventCamera(int32_t handle);
EventGmfCamera* FindEventGmfCamera(int32_t handle);
int32_t EventCameraHandle(const GcNode* camera);

// Each camera of the list stepped with the player's position and deleted when its step says so; nothing
// without a player.
void UpdateEventCameras();
void UpdateEventGmfCameras();
// A walk-in camera (kind 3) is active.
bool WalkInEventCameraActive();
// The cameras of both lists that a script instance owns, or all of them.
void DeleteEventCamerasOf(int32_t owner);
void DeleteAllEventCameras();
