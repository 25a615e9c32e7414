#pragma once
// The game around a mini-demo, as the mini-demo and its elements drive it: the models they play, the
// player, the stage's actors, the game camera, the part sounds, the effect track, the player's bike, the
// start/end fade, the skip prompt, the stage manager's requests and the global flags. The game's services
// stand behind it (GameMiniDemoScene); tests give a recording one. Every answer is false, null or nothing
// when the service it stands for is absent. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;
class Motion;
class RslTable;
struct MotionDataNode;

// A model an element plays the scene's motion on (motion slot 0; times in hundredths of a frame).
class MiniDemoModel {
public:
    virtual ~MiniDemoModel() = default;
    // The model behind it, for the services that take one; null in tests.
    virtual Model* GetModel() = 0;
    // Stops motion slots 0 to count - 1.
    virtual void StopSlots(int32_t count) = 0;
    // The node's track of motion on slot 0, blend 1.0, now or queued while the model loads.
    virtual void BindMotion(Motion* motion, MotionDataNode* node) = 0;
    virtual void SetSlotWeights(float slot0, float slot1, float slot2) = 0;
    virtual void SetFrame(float frame) = 0;
    virtual void SetLoop(bool loop) = 0;
    // Advances the motions by frames (0: re-evaluates the pose), with the element's 8-character name.
    virtual void StepMotion(float frames, const char* name) = 0;
    virtual void UpdateMatrices() = 0;
    virtual void ResetMotionState() = 0;
    virtual bool IsMotionPlaying() = 0;
    virtual float GetTime() = 0;
    virtual float GetEndFrame() = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void SetShadowPlane(bool on, float height) = 0;
    // The shadow plane's tilt back to level.
    virtual void ResetShadowTilt() = 0;
    virtual void SetPosition(const Vec3& position) = 0;
    virtual void SetRotation(const Vec3& rotation) = 0;
    virtual void SetCulling(bool on) = 0;
    virtual void SetModelType(const char* name) = 0;
    // The visibility of the root node, its children and siblings.
    virtual void SetTreeVisible(bool visible) = 0;
    // The projected texture shadow of the packed node onto receiver (its render target made once).
    virtual void SetShadowTexture(Model* receiver, const char* node) = 0;
    // Queues the projected-shadow draw of this frame; puts the model at the head of the shadow list.
    virtual void QueueShadowDraw() = 0;
    virtual void AddToShadowList() = 0;
    virtual void Draw() = 0;
    // The stage model's lighting refresh after its own pose moved.
    virtual void RefreshStageLight() = 0;
    // Gives an owned model back to the pool; a borrowed one is only forgotten.
    virtual void Release() = 0;
};

// A stage actor an element plays (the actor pass draws it and, without a warp, steps its motion).
class MiniDemoActor {
public:
    virtual MiniDemoModel* ActorModel() = 0;
    virtual Vec3 Position() = 0;
    virtual Vec3 Rotation() = 0;
    virtual void SetPositionOnGround(const Vec3& position, int32_t mode) = 0;
    virtual void SetRotation(const Vec3& rotation) = 0;
    // flags2 bit 2: the actor belongs to the scene (the loader skips it for later nodes).
    virtual void SetSceneBound(bool bound) = 0;
    // flags bit 10: the actor does not drop to the ground.
    virtual void SetNoGroundDrop(bool on) = 0;
    virtual void ClearModelYOffset() = 0;

protected:
    ~MiniDemoActor() = default;
};

// The player as a mini-demo moves it.
class MiniDemoPlayer : public MiniDemoActor {
public:
    // Motion blends cleared and the script-forced motion id set.
    virtual void TakeForScene() = 0;
    // Motion 0, looping, from frame 0, blend 0.1.
    virtual void PlayIdleMotion() = 0;
    // Main state 5 or riding the bike.
    virtual bool OnBike() = 0;
    virtual void SetBikePositionFrom(const Vec3& position) = 0;
    virtual void ClearEventMotion() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void UpdateWeaponRackNodes() = 0;
    virtual uint8_t ControlOn() = 0;
    virtual void SetControlOn(uint8_t on) = 0;
    virtual bool TigerModeRuns() = 0;
    virtual bool BonusModeTimerZero() = 0;
    // The fourth control byte: the camera motion may drive the player camera.
    virtual void SetCameraMotionGate(uint8_t on) = 0;
    virtual void SetBoneEffectKinds23(bool on) = 0;
    virtual void SetMenuOpenDelay(int32_t frames) = 0;
    virtual void StopBladeHum() = 0;
    // Dark-side mode ended, weapon effects stopped, a battery charge ended: what a scene camera needs.
    virtual void EndModesForCamera() = 0;
    // The right-hand weapon's model, for effects without a scene model to follow.
    virtual Model* WeaponModel() = 0;

protected:
    ~MiniDemoPlayer() = default;
};

// The player's bike.
class MiniDemoBike {
public:
    virtual MiniDemoModel* BikeModel() = 0;
    virtual Vec3 Position() = 0;
    virtual Vec3 Rotation() = 0;
    virtual void SetPosition(const Vec3& position) = 0;
    // rotation and drawRotation, yaw correction 0.
    virtual void SetRotation(const Vec3& rotation) = 0;
    virtual void SetCollision(bool on) = 0;
    // Plays the named node's track of motion (null: every track) on slot 0 from frame x 200.
    virtual void PlayMotion(Motion* motion, bool loop, int32_t frame, const char* node) = 0;
    // Back to riding: motion 31, the player's mount motion unless riding, the bike stopped, state 2.
    virtual void ReturnToRide() = 0;

protected:
    ~MiniDemoBike() = default;
};

// The game camera as the camera element drives it.
class MiniDemoCamera {
public:
    virtual void SetMotionPlacement(float yaw, const Vec3& position) = 0;
    virtual void SetPlacementTranslation(const Vec3& position) = 0;
    virtual void SetPlacementYaw(float yaw) = 0;
    virtual void SetDemoCamera(bool on) = 0;
    virtual float FieldOfView() = 0;
    virtual void RestorePerspective(float fieldOfView) = 0;
    // The "CAMERA1_" track of motion: through the camera-motion player (placed) or a fresh instance.
    virtual void PlayMotion(Motion* motion, bool placed, bool resetPlacement) = 0;
    // Mode 2 unless the mode is locked or already 2.
    virtual void EnterMotionMode() = 0;
    virtual void Update() = 0;
    virtual void SetMotionPaused(bool paused) = 0;
    virtual int32_t Mode() = 0;
    // The camera motion's time in mode 2 with a motion; else 0.
    virtual float MotionTime() = 0;
    virtual void CopyEyeToStage() = 0;
    virtual void SetMotionCollision(bool on) = 0;
    virtual bool IsCutPlaying() = 0;
    virtual void StopMotion() = 0;
    virtual void ReturnToMode(int32_t mode) = 0;

protected:
    ~MiniDemoCamera() = default;
};

// The effect element's tracks, the children of the scene motion's "EFFECT" node, and the effects they
// spawn: each child is an effect record whose name (8 characters) is its effect code. The element owns it;
// deleting it ends every effect it spawned.
class MiniDemoEffectTrack {
public:
    virtual ~MiniDemoEffectTrack() = default;
    virtual int32_t ChildCount() = 0;
    virtual const char* ChildName(int32_t child) = 0;
    // Channel value of the child track this frame; false without the channel.
    virtual bool Channel(int32_t child, int32_t channel, float* value) = 0;
    // Plays from time (hundredths of a frame).
    virtual void Start(float time) = 0;
    virtual void Advance(float frames) = 0;
    virtual bool Ended() = 0;
    // Once a frame before the spawns: forgets the effects that have ended and drives the blades from their
    // tracks.
    virtual void UpdateSpawns() = 0;
    // The child's translation, rotation and scale as the scene places them (the effects read them every
    // frame).
    virtual void Place(int32_t child, const float (&channels)[9]) = 0;
    // Spawns the child's effect; defaultModel serves the player's blade; resources is the child's list (may be
    // null).
    virtual void Spawn(int32_t child, Model* defaultModel, RslTable* resources) = 0;
    // Ends the effects of the child.
    virtual void Kill(int32_t child) = 0;
    // Ends every effect spawned.
    virtual void KillAll() = 0;
};

class MiniDemoScene {
public:
    // --- stage ---
    virtual RslTable* StageResources() = 0;
    virtual Model* StageModel() = 0;
    virtual MiniDemoModel* StageModelPlayer() = 0;
    virtual int32_t StageId() = 0;
    // Hands motion to the stage's motion list (64 at most), which frees it with the stage; false when
    // the list is full and the caller keeps it.
    virtual bool RegisterMotion(Motion* motion) = 0;
    // A stage node's world position and rotation; false without the node.
    virtual bool StageNode(const char* name, Vec3* position, Vec3* rotation) = 0;
    // Whether a stage wall lies between from and to (MiniDemo::TestLineOfSight).
    virtual bool LineBlocked(const Vec3& from, const Vec3& to) = 0;

    // --- models and actors ---
    virtual MiniDemoModel* CreateModel(void* image, uint32_t size) = 0;
    // The first actor of that name not yet bound to a scene.
    virtual MiniDemoActor* FindActor(const char* key) = 0;
    virtual MiniDemoPlayer* Player() = 0;
    virtual MiniDemoBike* Bike() = 0;
    virtual MiniDemoCamera* Camera() = 0;
    // The tracks of motion's "EFFECT" node; null without one.
    virtual MiniDemoEffectTrack* CreateEffectTrack(Motion* motion) = 0;

    // --- actor manager and flags ---
    virtual void SetActorTimeScale(float scale) = 0;
    virtual void ReturnCameraToPlayer() = 0;
    virtual void SetMessagePlaying(bool on) = 0;
    virtual void SetDisplayFlag(bool on) = 0;
    virtual void SetFlowFlag(bool on) = 0;
    // Hundredths of a frame of this frame's step; SetFrameDelta replaces it (restored by the caller).
    virtual float FrameStep() = 0;
    virtual void SetFrameStep(float step) = 0;

    // --- sound ---
    virtual int32_t PrepareSound(int32_t soundId) = 0;
    virtual bool SoundValid(int32_t handle) = 0;
    virtual bool SoundPrepared(int32_t handle) = 0;
    virtual void StartSound(int32_t handle) = 0;
    virtual void PauseSound(int32_t handle, bool pause) = 0;
    virtual void StopSound(int32_t handle, int32_t fade) = 0;

    // --- fade: 0 idle, 1 capture requested, 2 captured, 3 fading, 4 done ---
    virtual bool HasFade() = 0;
    virtual void CreateFade(int32_t duration, bool drawOver) = 0;
    virtual int32_t FadeState() = 0;
    virtual void FadeCapture(bool drawOver) = 0;
    virtual void FadeStart() = 0;
    virtual void SetFadeStep(float step) = 0;
    virtual void UpdateFade() = 0;
    virtual void DestroyFade() = 0;

    // --- skip prompt: 0 hidden, 1 shown, 2 confirmed ---
    virtual int32_t SkipState() = 0;
    virtual void SetSkipState(int32_t state) = 0;
    virtual void SetSkipDisabled(bool disabled) = 0;
    virtual void UpdateSkip() = 0;
    virtual void ReleaseSkip() = 0;

    // --- end transitions and what follows ---
    virtual bool HasStageManager() = 0;
    virtual bool StartScreenFadeOut(int32_t kind, int32_t duration) = 0;
    virtual bool ScreenFadeOutBusy() = 0;
    virtual void CreateLoadingScreen() = 0;
    virtual bool LoadingScreenReady() = 0;
    virtual void DarkenBlackPlane(float step) = 0;
    virtual bool BlackPlaneDone() = 0;
    virtual bool StartCutscene(const char* name, int32_t fadeKind) = 0;
    virtual void SetNextStage(const char* name, int32_t entry) = 0;
    virtual bool RequestStage(const char* name, int32_t entry, int32_t param1, int32_t param2, bool atOnce,
                              int32_t fadeKind) = 0;

    // --- event tracks ---
    virtual void BindEventTracks(Motion* motion) = 0;
    virtual void SeekEventTracks(float time) = 0;
    virtual void EvaluateEventTracks(float step) = 0;
    virtual void PauseEventTracks(bool paused) = 0;
    virtual void DestroyEventTracks() = 0;

    // --- draw and log ---
    virtual void DrawShadowPass() = 0;
    virtual void Report(const char* text) = 0;

protected:
    ~MiniDemoScene() = default;
};
