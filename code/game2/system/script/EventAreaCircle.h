#pragma once
// Event-area circles: rings on the ground that start scripted events. When the player stands inside one
// and presses the action button (some kinds need no button), the circle may place the player, start a
// camera or a door motion, and then calls a named function of the script that made it. Circles can sleep
// (visible but closed) and be woken with a short camera presentation. All circles stand in one list,
// stepped once per play tick before the event cameras; each step queues the circle's two draws.
//
// Scripts hold circles as int32 handles (the object's address); a handle is honoured only while it names
// a circle still in the list, since one-shot circles delete themselves. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"

class EventCamera;
class EventWorld;
class Model;
class Motion;

// The ground pattern under a circle, made while the camera is near.
struct EventGroundPattern {
    static constexpr uint32_t kVisible = 1u << 1;
    static constexpr uint32_t kPulse = 1u << 2;
    uint32_t flags = kVisible;
    float pulseScale = 1.0f;
    Vec3 position{};
    float phase = 0.0f;
    float spin = 0.0f;
    uint8_t pulsing = 0;
    int32_t number = -1;
    uint8_t gaugeSeen = 0; // the gauge's first rise has sounded
};

enum EventCircleWake : int32_t {
    kCircleAwake = -1,
    kCircleAsleep = 0,
    kCircleWakeRequested = 1,
    kCircleWakeRequestedAny = 2,
    kCircleWakeStart = 5,
    kCircleWakeFade = 6,
    kCircleWakeHold = 7,
    kCircleWakeNow = 50,
};

struct EventCircleParams {
    Vec3 position{};
    float radius = 0.0f;
    int32_t kind = 0;
    const char* function = "";
    int32_t oneShot = 0;
    float yaw = 0.0f;
    uint8_t cameraMode = 0;
    uint8_t placementMode = 0;
    Vec3 cameraEye{};
    Vec3 cameraTarget{};
    Vec3 playerPosition{};
    float playerYaw = 0.0f;
    int32_t markerType = -1;
    int32_t promptLayout = -1;
};

class EventAreaCircle : public GcNode {
public:
    static constexpr int32_t kListPriority = 256;
    static constexpr uint32_t kFunctionSize = 32;
    static constexpr uint32_t kStageNameSize = 20;
    static constexpr int32_t kMarkerNone = 17;
    static constexpr int32_t kMarkerGreyHole = 13;
    static constexpr int32_t kMarkerRaised = 9;
    static constexpr int32_t kMarkerSubMission = 19;
    // The button-guide layouts of the prompt layout indices 0 to 7.
    static constexpr int32_t kPromptLayouts[8] = {8, 9, 10, 11, 12, 13, 14, 0};

    // Linked into the list (newest first); owned by CurrentScriptId, on the stage manager's current stage.
    // Builds its markers (and a title circle's shadow) from the stage's resources when its owner exists.
    explicit EventAreaCircle(const EventCircleParams& params);
    // Releases its models and its pattern; its cameras forget it.
    ~EventAreaCircle() override;

    // One step with the player's position; true when the circle is to be deleted.
    bool Update(const Vec3& player);
    // The trigger's placement, camera and door effects; true when triggered.
    bool Trigger();
    // A camera the circle made is going.
    void ForgetCamera(const EventCamera* camera);
    // The two draws queued at priority 65 by each update.
    void DrawPatternAndShadow();
    void DrawMarkers();
    // The ground pattern's cells with alpha a.
    void DrawGroundPattern(float alpha);

    int32_t kind;
    Vec3 position;
    float radius;
    float phase = 0.0f;
    float patternAlpha = 0.0f;
    float markerScale = 0.0f;
    float minimumAlpha = 0.0f;
    uint8_t forced = 0;
    uint8_t doorWait = 0;
    uint8_t moveWait = 0;
    uint8_t armed;
    uint8_t inRange = 0;
    char function[kFunctionSize] = {};
    char stageName[kStageNameSize] = {};
    int32_t owner;
    uint8_t titleFunctionCalled = 0;
    Model* markers[2] = {};
    Model* titleShadow = nullptr;
    int32_t titleShadowMotionCount = 0;
    Motion* titleShadowMotion = nullptr;
    uint8_t promptShown = 0;
    uint8_t promptWanted = 0;
    int32_t markerType;
    int32_t promptLayout;
    int32_t wakeState = kCircleAwake;
    int32_t wakeFade = 0;
    int32_t wakeTimer = 0;
    uint8_t cameraEnabled = 1;
    uint8_t visible = 1;
    int32_t sleepMessage = -1;
    int32_t sleepMessageShown = 0;
    int32_t savedStatusDisplay = -1;
    int32_t stepState = 0;
    int32_t stepFlags = 0;
    uint8_t camerasStopped = 0;
    uint8_t cameraMode;
    Vec3 cameraEye;
    Vec3 cameraTarget;
    uint8_t placementMode;
    Vec3 playerPosition;
    float yaw;
    float playerYaw;
    int32_t triggerCount = 0;
    int32_t oneShot;
    int32_t doorMotion = -1;
    int32_t waitFrames = -1;
    uint8_t deleteRequest = 0;
    EventGroundPattern* pattern = nullptr;
    uint8_t patternVisible = 1;
    int32_t patternTimer = 0;
    uint8_t cameraHold = 0;
    uint8_t mapFlash = 0;
    uint8_t mapFlashWithMap = 0;
    int32_t mapFlashTime = -1;
    uint8_t onBike = 0;
    EventCamera* triggerCamera = nullptr;
    EventCamera* wakeCamera = nullptr;

private:
    bool Invisible() const { return kind == 1 || kind == 2; }
    bool Awake() const { return wakeState == kCircleAwake; }
    bool Blocked(const Vec3& player, float d) const;
    void StepIdle(const Vec3& player, float d, bool blocked);
    // A trigger that fires: Trigger's effects (a forced circle has had them), then state 2.
    void Fire(EventWorld& world);
    // True when the circle is to be deleted.
    bool StepTriggered();
    void StepWake(const Vec3& player);
    void CallFunction();
    void HideStatusDisplay();
    void RestoreStatusDisplay();
    void FlashOnMap();
    void BuildModels();
    void DropModels();
};

// The default placement of a circle of radius about centre facing yaw: where the player stands, the point
// the camera looks at and its eye. Two draws of the game's random generator, the horizontal side first.
struct EventCircleView {
    Vec3 place;
    Vec3 lookAt;
    Vec3 eye;
};
EventCircleView DefaultEventCircleView(const Vec3& centre, float yaw, float radius);

GcNode& EventAreaCircleList();
EventAreaCircle* FindEventAreaCircle(int32_t handle);
int32_t EventAreaCircleHandle(const EventAreaCircle* circle);

// Creates a circle for the calling script: 0 without the instance CurrentScriptId, or when the circle is
// refused; otherwise its handle. On stage 54 while the MAIN task's save-point lock is set, the directed
// variants are refused, and the others when the function is "SavePoint1510".
int32_t CreateEventAreaCircle(const EventCircleParams& params, bool directed);

// The player's in-event-area flag cleared, then each circle stepped with the player's position and deleted
// when its step says so; nothing without a player.
void UpdateEventAreaCircles();
void DeleteEventAreaCirclesOf(int32_t owner);
void DeleteAllEventAreaCircles();
