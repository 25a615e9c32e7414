#pragma once
// The services of the camera, cut-scene, interface, effect and sound code that the actor manager calls,
// one narrow interface each, installed by their owners in ActorPortSet. Each may be null: the manager then
// skips what needs it. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/actors/ActorClassMaker.h"
#include "game2/system/actors/ActorListLink.h"
#include "game2/system/actors/CameraDriveLinks.h"

class Actor;
class Model;
class Motion;
class Task;
struct VehicleProbe;

// The game camera.
class GameCameraLink {
public:
    virtual int32_t Mode() const = 0; // 2: camera motion
    virtual Vec3 Position() const = 0;
    virtual void Update() = 0;
    // Camera cuts: camera takes that belong to a motion, started by the actors.
    virtual bool IsCameraCutPlaying() const = 0;
    virtual void SetCameraMotionSpeed(float speed) = 0;
    virtual void StopCameraCut() = 0;
    // Plays the take of motion (no take name: the motion's own camera) anchored at the position and yaw,
    // sets the cut flag and keeps value with it.
    virtual void PlayCameraCut(Motion* motion, const char* take, const Vec3& anchor, float yaw, bool loop,
                               int32_t value) = 0;
    // The camera's own collision sphere, placed once while a stage runs with the player and taken out again
    // before the stage is left.
    virtual void AddCollisionSphere() = 0;
    virtual void RemoveCollisionSphere() = 0;

protected:
    ~GameCameraLink() = default;
};

// The player camera object as the actor manager's camera drive and the game flow reach it.
class PlayerCameraDriveLink {
public:
    // Unless a hold flag of the game camera is set or it already follows the player, the old mode is
    // remembered and the player camera takes over.
    virtual void HandCameraToPlayer() = 0;
    // While the player camera runs: a snap request behind the player, its given yaw dropped.
    virtual void SnapPlayerCamera() = 0;
    virtual void SetMode(int32_t mode) = 0;
    // When one of its two targets is set and its blend state is not 1: blend state 2, its blend counter and
    // byte cleared.
    virtual void RestartTargetBlend() = 0;

protected:
    ~PlayerCameraDriveLink() = default;
};

// The current mini-demo.
class MiniDemoLink {
public:
    // False when there is none; otherwise its state (10: not running) and its display-block byte.
    virtual bool Status(int32_t* state, uint8_t* displayBlock) = 0;
    // The current mini-demo drives the camera itself.
    virtual bool HasOwnCamera() = 0;
    // The current mini-demo warps its actors (they do not move on their own meanwhile).
    virtual bool WarpsActors() = 0;
    // Every element of the current mini-demo draws itself.
    virtual void DrawElements() = 0;
    // The current mini-demo's model and its value field: null and 0 while there is none. The value is
    // written only while there is one, so a late write cannot land on a mini-demo that has gone.
    virtual Model* CurrentModel() = 0;
    virtual float CurrentValue() = 0;
    virtual void WriteCurrentValue(float value) = 0;

    // The same through the installed link (ActorPortSet.miniDemo): null, 0 and nothing without one.
    static Model* GetCurrentModel();
    static float GetCurrentValue();
    static void SetCurrentValue(float value);

protected:
    ~MiniDemoLink() = default;
};

// The player-status display (a task) and its mini map.
class StatusDisplayLink {
public:
    virtual Task* AsTask() = 0;
    // Closes every shown element except `except` (12 excepts none): at once with flag 1, else fading.
    virtual void SetAllElementsShown(int32_t flag, int32_t except) = 0;
    virtual void SetElementShown(int32_t element, int32_t flag) = 0;
    virtual bool IsElementShown(int32_t element) const = 0;
    virtual void ShowPlayerStatus() = 0;
    virtual bool IsAnyMainElementShown() const = 0;
    virtual uint8_t InStage() const = 0;
    virtual bool IsLocked() const = 0;
    virtual int32_t State() const = 0;
    virtual void SetState(int32_t state) = 0;
    virtual uint8_t IconFlash() const = 0;
    virtual void StartMiniMapIconFlash() = 0;
    virtual int32_t MiniMapFade() const = 0;
    virtual void SetMiniMapFade(int32_t value) = 0;
    // Element 1 opens: its shown bit (bit 3) set, its closed byte cleared, its widget opened.
    virtual void OpenElement1() = 0;
    // What the player's code reads and asks of the display besides.
    // The value the battery-charge gauge shows.
    virtual float ChargeGauge() const = 0;
    // When the button guide shows layout type, it starts closing (or is reset at once).
    virtual void CloseButtonGuideOf(int32_t type) = 0;
    virtual bool IsGuideLabelActive(int32_t label) const = 0;
    virtual void SetButtonGuideShown(bool shown) = 0;
    virtual void PushNotice(int32_t id) = 0;
    virtual void ShowKeyGuide(int32_t guide) = 0;
    virtual void CloseKeyGuide() = 0;
    // -1 when there is no mission result.
    virtual int32_t MissionResultState() const = 0;
    // The display's busy flag: an event-area circle does not start its event meanwhile.
    virtual bool IsBusy() const = 0;
    // The ATM icon's flash byte.
    virtual void SetAtmIconFlash(bool on) = 0;

protected:
    ~StatusDisplayLink() = default;
};

// The button guide.
class ButtonGuideLink {
public:
    // Its prompts start their closing animation.
    virtual void CloseButtonGuide() = 0;
    // Fills its labels for one of its layouts (0 to 14) and opens them: an event-area circle's prompt.
    virtual void ShowButtonGuideLayout(int32_t layout) = 0;

protected:
    ~ButtonGuideLink() = default;
};

// The player-status display that the main task's set-up makes beside the manager, one per stage set-up.
class StatusDisplayMaker {
public:
    // The display with its in-stage flag set, or null.
    virtual StatusDisplayLink* CreateStatusDisplay() = 0;

protected:
    ~StatusDisplayMaker() = default;
};

// The other tasks the main task's set-up makes beside the manager: the screen shutter, and the money
// effect's share count.
class StageTaskMaker {
public:
    virtual Task* CreateShutter(int16_t openFrames, int16_t closeFrames) = 0;
    // The money effect's shared count parameter.
    virtual void SetMoneyShareCount(int32_t count) = 0;

protected:
    ~StageTaskMaker() = default;
};

// The stage's shared smoke cloud, made beside the manager at each stage set-up.
class StageSmokeMaker {
public:
    virtual Task* CreateSmokeCloud(int32_t puffs) = 0;

protected:
    ~StageSmokeMaker() = default;
};

// One smoke burst of a spawn.
struct SmokeBurst {
    uint32_t colour;
    Vec3 size;
    float args[6];
};

// Effects the manager starts or shows.
class ActorEffectsLink {
public:
    virtual void SpawnSmoke(const Vec3& position, const SmokeBurst& burst) = 0;
    // The visibility byte of every pending money drop and battle-item pickup.
    virtual void SetDropsVisible(uint8_t visible) = 0;
    // Frees the common objects' resource tables.
    virtual void FreeCommonObjectTables() = 0;

protected:
    ~ActorEffectsLink() = default;
};

// The stage music as the manager ducks it.
class GameMusicLink {
public:
    // When the current music handle is valid: its volume at once to volume x its category volume x the
    // master volume, recorded in its slot.
    virtual void DuckMusic(float volume) = 0;
    // The current music back to full volume over the fade (1/6000 s).
    virtual void RestoreMusic(int32_t fade) = 0;

protected:
    ~GameMusicLink() = default;
};

// What the manager reads of the main task and the progress record.
class GameFlowLink {
public:
    virtual bool MainTaskExists() = 0;
    virtual bool DeathMatchMode() = 0;
    virtual bool DeathMatchEndRequest() = 0;
    virtual bool EventBit(int32_t bit) = 0;

protected:
    ~GameFlowLink() = default;
};

// The character routines of the model and vehicle code that the actor pass calls.
class ActorRoutinesLink {
public:
    // The state of the stage's vehicle object (2: the vehicle sweep of stage 62 is off).
    virtual int32_t StageVehicleState() = 0;
    // Builds the vehicle probe of the stage into probe; false when there is no player or vehicle model.
    virtual bool BuildVehicleProbe(int32_t stage, VehicleProbe* probe) = 0;

protected:
    ~ActorRoutinesLink() = default;
};

struct ActorPorts {
    ActorClassMaker* maker;
    ActorListLink* actorList;
    GameCameraLink* camera;
    PlayerCameraDriveLink* playerCamera;
    MiniDemoLink* miniDemo;
    ButtonGuideLink* buttonGuide;
    ActorEffectsLink* effects;
    GameMusicLink* music;
    GameFlowLink* flow;
    StageTaskMaker* stageTasks;
    ActorRoutinesLink* routines;
    CameraDriveTarget* cameraDrive;
    StatusDisplayMaker* statusDisplay;
    StageSmokeMaker* stageSmoke;
};

extern ActorPorts ActorPortSet;
