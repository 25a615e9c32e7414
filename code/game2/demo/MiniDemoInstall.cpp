// The program's mini-demos: the game around them (stage, player, camera, sounds, the start/end fade, the
// skip prompt, the screen transitions and the stage requests) and the link through which the actor pass,
// the stage and the models see the current one. The cut-scene task steps and draws it (DemoInstall).
//
// What the game has no owner for yet is left out and changes nothing: the effect spawn list of the effect
// element (which then ends at its first update), the message-playing and game-flow flags, the loading
// screen (kind 50 ends at once) and the actor time scale (the actor manager reads HasOwnCamera instead).
#include "game2/demo/MiniDemoInstall.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/actor/Actor.h"
#include "game2/camera/GameCamera.h"
#include "engine/core/ServiceCensus.h"
#include "game2/demo/GameMiniDemoEffectTrack.h"
#include "game2/demo/GameMiniDemoModel.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/demo/MiniDemoEventTracks.h"
#include "game2/model/Model.h"
#include "game2/motion/AnimInstance.h"
#include "game2/model/ModelNode.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/ui/ScreenCaptureFade.h"
#include "game2/system/ui/SkipPrompt.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/ui/InterfaceServices.h"
#include "game2/ui/messages/MessageSet.h"

namespace {

constexpr int32_t kFadePriority = ScreenCaptureFade::kDrawPriority;
constexpr uint32_t kScreenCopyFormat = 6;
// This bit lives in the actor's flags word, while the scene-bound bit below lives in flags2;
// swapping the words would change an unrelated flag.
constexpr uint32_t kNoGroundDropBit = 1u << 10;
// FindActor passes over an actor while this bit is set, so two elements looking for the same name
// do not get the same actor.
constexpr uint32_t kSceneBoundBit = 1u << 2;

// Null without an actor manager, without a player, or when the manager's player is of another
// type.
Player* CurrentPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

// A stage actor as the scene moves it.
class GameSceneActor : public MiniDemoActor {
public:
    void Bind(Actor* bound)
    {
        // The comparison has to come before the assignment below. The model adapter is rebuilt
        // only for a different actor, so binding the same one again, as Player does at each call,
        // keeps whatever the adapter holds.
        if (actor != bound)
            model = GameMiniDemoModel(bound != nullptr ? bound->GetModel() : nullptr, false);
        actor = bound;
    }
    // Gives null instead of an empty adapter, so one null test tells the caller that there is
    // nothing to animate.
    MiniDemoModel* ActorModel() override { return model.GetModel() != nullptr ? &model : nullptr; }
    // From here on the actor is used without a test. That holds because FindActor and Player bind
    // a non-null actor before they hand the adapter out.
    Vec3 Position() override { return actor->position; }
    Vec3 Rotation() override { return actor->rotation; }
    void SetPositionOnGround(const Vec3& at, int32_t mode) override { actor->SetPositionOnGround(at, uint8_t(mode)); }
    void SetRotation(const Vec3& at) override { actor->SetRotation(at.x, at.y, at.z); }
    void SetSceneBound(bool bound) override { SetBit(actor->flags2, kSceneBoundBit, bound); }
    void SetNoGroundDrop(bool on) override { SetBit(actor->flags, kNoGroundDropBit, on); }
    void ClearModelYOffset() override { actor->modelYOffset = 0.0f; }

protected:
    static void SetBit(uint32_t& word, uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }
    Actor* actor = nullptr;
    GameMiniDemoModel model{nullptr, false};
};

// Joins the generic actor adapter to the player interface. Both bases declare the same actor
// calls, so each is overridden here and forwarded to the GameSceneActor code; a call through
// either interface then ends in the same place.
class GameScenePlayer final : public GameSceneActor, public MiniDemoPlayer {
public:
    // The unchecked cast relies on this adapter being bound in just one place, the scene's Player,
    // which passes a real player object.
    Player* Get() { return static_cast<Player*>(actor); }
    MiniDemoModel* ActorModel() override { return GameSceneActor::ActorModel(); }
    Vec3 Position() override { return GameSceneActor::Position(); }
    Vec3 Rotation() override { return GameSceneActor::Rotation(); }
    void SetPositionOnGround(const Vec3& at, int32_t mode) override { GameSceneActor::SetPositionOnGround(at, mode); }
    void SetRotation(const Vec3& at) override { GameSceneActor::SetRotation(at); }
    void SetSceneBound(bool bound) override { GameSceneActor::SetSceneBound(bound); }
    void SetNoGroundDrop(bool on) override { GameSceneActor::SetNoGroundDrop(on); }
    void ClearModelYOffset() override { GameSceneActor::ClearModelYOffset(); }
    void TakeForScene() override
    {
        Get()->ClearMotionBlends();
        Get()->motionId = 126;
    }
    void PlayIdleMotion() override { Get()->PlayMotion(0, true, 0, false, 0.1f); }
    bool OnBike() override { return Get()->IsStateFiveOrRiding(); }
    void SetBikePositionFrom(const Vec3& at) override { Get()->SetBikePositionFrom(at); }
    void ClearEventMotion() override { Get()->ClearEventMotion(true); }
    void SetVisible(bool visible) override { Get()->SetVisible(visible); }
    void UpdateWeaponRackNodes() override { Get()->UpdateWeaponRackNodes(); }
    uint8_t ControlOn() override { return Get()->controlOn; }
    void SetControlOn(uint8_t on) override { Get()->controlOn = on; }
    bool TigerModeRuns() override { return Get()->IsTigerOut(); }
    bool BonusModeTimerZero() override { return Get()->bonusModeTimer == 0; }
    void SetCameraMotionGate(uint8_t on) override { Get()->controlBytes[3] = on; }
    void SetBoneEffectKinds23(bool on) override { Get()->SwitchBoneEffects(on); }
    void SetMenuOpenDelay(int32_t frames) override { Get()->menuOpenDelay = frames; }
    void StopBladeHum() override { Get()->StopBladeHum(0); }
    // The first two calls are made without a test; the battery charge is ended only while a charge
    // motion is playing.
    void EndModesForCamera() override
    {
        Get()->EndDarkSideMode();
        Get()->StopWeaponEffects();
        if (Get()->IsChargeMotion(-1))
            Get()->EndBatteryCharge();
    }
    Model* WeaponModel() override { return Get()->GetWeaponModel1(); }
};

// The player's bike as the bike element plays the scene on it.
class GameSceneBike final : public MiniDemoBike {
public:
    void Bind(Player* rider)
    {
        ::Bike* bound = rider != nullptr ? rider->bike : nullptr;
        // As with the actors, the model adapter is replaced only when the bike itself changes. The
        // rider is stored each time, since ReturnToRide needs it.
        if (bike != bound)
            model = GameMiniDemoModel(bound != nullptr ? bound->model : nullptr, false);
        player = rider;
        bike = bound;
    }
    MiniDemoModel* BikeModel() override { return model.GetModel() != nullptr ? &model : nullptr; }
    Vec3 Position() override { return bike->position; }
    Vec3 Rotation() override { return bike->rotation; }
    void SetPosition(const Vec3& at) override { bike->SetPosition(at); }
    void SetRotation(const Vec3& rotation) override
    {
        // Both the logical and the drawn rotation are set and the yaw correction is cleared, so
        // the bike shows the given heading at once and no earlier correction is left on top of it.
        bike->rotation = bike->drawRotation = rotation;
        bike->yawCorrection = 0.0f;
    }
    void SetCollision(bool on) override { bike->collisionOn = on ? 1 : 0; }
    // The bike plays the whole scene motion: the node's track reaches the bike model's node of that name,
    // and the tracks of the scene's other nodes find no node of the bike's.
    void PlayMotion(Motion* motion, bool loop, int32_t frame, const char*) override
    {
        bike->PlayMotion(motion, loop, frame);
    }
    void ReturnToRide() override
    {
        // Read once before any motion is started, so both tests below go by the state the scene
        // left behind and not by what the calls in between may change.
        const bool riding = player->IsRidingBike();
        bike->PlayBikeMotion(kParkedMotion, true, 0, false, true);
        // A player who is not on the bike plays a motion taken from the bike's own list, so this
        // works only while the bike is still bound.
        if (!riding)
            player->PlayEventMotion(bike->GetMotion(kMountMotionEntry), false, 0, false, 1.0f);
        bike->StopAndClear(false);
        // Written last, after the bike has been stopped and cleared, so that the parked state is
        // the one that stays. With a rider the state is left alone.
        if (!riding)
            bike->state = kParkedState;
    }

private:
    static constexpr int32_t kParkedMotion = 31;
    static constexpr int32_t kMountMotionEntry = 4;
    static constexpr int32_t kParkedState = 2;
    Player* player = nullptr;
    ::Bike* bike = nullptr;
    GameMiniDemoModel model{nullptr, false};
};

class GameSceneCamera final : public MiniDemoCamera {
public:
    GameCamera& Camera() { return GameCamera::Instance(); }
    void SetMotionPlacement(float yaw, const Vec3& at) override
    {
        Mtx34& m = Camera().motionPlacement;
        const float s = std::sin(yaw), c = std::cos(yaw);
        // A turn about the vertical axis with the position in the last column. At a yaw of a
        // quarter turn s is 1 and c is 0, so the point (0, 0, 10) lands at (10 + at.x, at.y,
        // at.z).
        m = Mtx34{{{c, 0.0f, s, at.x}, {0.0f, 1.0f, 0.0f, at.y}, {-s, 0.0f, c, at.z}}};
    }
    void SetPlacementTranslation(const Vec3& at) override
    {
        // Only the last column is written; the turn set earlier stays as it is.
        Mtx34& m = Camera().motionPlacement;
        m.m[0][3] = at.x;
        m.m[1][3] = at.y;
        m.m[2][3] = at.z;
    }
    void SetPlacementYaw(float yaw) override
    {
        const Mtx34& m = Camera().motionPlacement;
        // The position is first copied into a temporary vector. This matters because m refers to
        // the very matrix that SetMotionPlacement overwrites.
        SetMotionPlacement(yaw, {m.m[0][3], m.m[1][3], m.m[2][3]});
    }
    void SetDemoCamera(bool) override {}
    float FieldOfView() override { return Camera().fieldOfView; }
    void RestorePerspective(float fieldOfView) override { Camera().fieldOfView = fieldOfView; }
    void PlayMotion(Motion* motion, bool placed, bool resetPlacement) override
    {
        // The placement is reset only when the motion is placed and the caller also asks for a
        // reset; either one alone keeps the current matrix.
        Camera().PlayMotion(motion, "CAMERA1_", true, 0.0f, placed && resetPlacement);
    }
    void EnterMotionMode() override
    {
        GameCamera& camera = Camera();
        // A locked mode is respected, and a camera already in motion mode is not switched again.
        if (camera.modeLocked == 0 && camera.mode != kCameraMotion)
            camera.SetMode(kCameraMotion, false);
    }
    void Update() override { Camera().Update(); }
    void SetMotionPaused(bool paused) override { Camera().motionPaused = paused ? 1 : 0; }
    int32_t Mode() override { return Camera().mode; }
    float MotionTime() override
    {
        const GameCamera& camera = Camera();
        // Outside the motion mode, or without a motion, the time is 0, so a caller cannot tell
        // that case from a motion standing at its first frame.
        return camera.mode == kCameraMotion && camera.motion != nullptr ? camera.motion->frame : 0.0f;
    }
    void CopyEyeToStage() override {}
    void SetMotionCollision(bool on) override { Camera().motionCollision = on ? 1 : 0; }
    bool IsCutPlaying() override { return Camera().IsCameraCutPlaying(); }
    // The scene's camera motion stops and goes; the camera's mode is the return's, which follows it (easing
    // away first would make the eased mode the previous one that a return may go back to).
    void StopMotion() override
    {
        GameCamera& camera = Camera();
        AnimInstance::Destroy(camera.motion);
        // Cleared right after the motion is destroyed, because MotionTime tests this pointer
        // before it reads the frame.
        camera.motion = nullptr;
    }
    void ReturnToMode(int32_t mode) override
    {
        Camera().enabled = 0;
        Camera().SetMode(mode, false);
    }
};

// One object with two faces: MiniDemoScene is what the mini-demo calls to reach the game, and
// MiniDemoLink is what the rest of the game reads about the mini-demo. The adapters it hands out
// are its own members, so callers must not delete them, and a later request may bind the same
// adapter to something else.
class GameMiniDemoScene final : public MiniDemoScene, public MiniDemoLink {
public:
    // --- stage ---
    RslTable* StageResources() override
    {
        StageManager* manager = StageManager::Instance();
        return manager != nullptr ? manager->stageList : nullptr;
    }
    Model* StageModel() override
    {
        StageManager* manager = StageManager::Instance();
        return manager != nullptr ? manager->stage.stageModel : nullptr;
    }
    MiniDemoModel* StageModelPlayer() override
    {
        // Rebuilt at each call, unlike the actor adapters. The returned address is always the
        // same, so a pointer from an earlier call sees the fresh adapter too.
        stageModel = GameMiniDemoModel(StageModel(), false);
        return stageModel.GetModel() != nullptr ? &stageModel : nullptr;
    }
    int32_t StageId() override
    {
        StageManager* manager = StageManager::Instance();
        return manager != nullptr ? manager->stageIndex : -1;
    }
    bool RegisterMotion(Motion* motion) override
    {
        StageManager* manager = StageManager::Instance();
        // The stage has a fixed number of places for attached motions. When they are used up the
        // answer is false and the motion stays with the caller, which then has to release it.
        if (manager == nullptr || manager->stage.attachedMotionCount >= kStageAttachedMotions)
            return false;
        manager->stage.AddMotion(motion);
        return true;
    }
    bool StageNode(const char* name, Vec3* position, Vec3* rotation) override
    {
        Model* model = StageModel();
        ModelNode* node = model != nullptr ? model->FindNode(name, 0) : nullptr;
        // On failure neither output is written, so the caller's values survive.
        if (node == nullptr)
            return false;
        *position = {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
        *rotation = {node->rotation[0], node->rotation[1], node->rotation[2]};
        return true;
    }
    bool LineBlocked(const Vec3& from, const Vec3& to) override
    {
        return MiniDemo::TestLineOfSight(from, to, nullptr);
    }

    // --- models and actors ---
    MiniDemoModel* CreateModel(void* image, uint32_t size) override { return GameMiniDemoModel::FromImage(image, size); }
    MiniDemoActor* FindActor(const char* key) override
    {
        ActorManager* manager = ActorManager::Instance();
        if (manager == nullptr)
            return nullptr;
        for (ManagedActor* managed : manager->actorSlots) {
            // The cast yields null for an empty slot as well as for a managed object that is not
            // an Actor; both are skipped by the test below.
            Actor* actor = dynamic_cast<Actor*>(managed);
            if (actor != nullptr && std::strncmp(actor->name, key, sizeof actor->name) == 0 &&
                (actor->flags2 & kSceneBoundBit) == 0) {
                // Each found actor gets its own adapter: a scene may bind several.
                actors[actorCount % kActorAdapters].Bind(actor);
                // Bind above and this return use the same index, and the count rises only
                // afterwards. The count is never reset: the find made at count 32 uses adapter 0
                // again, so an adapter keeps its actor only for the next 31 finds.
                return &actors[actorCount++ % kActorAdapters];
            }
        }
        return nullptr;
    }
    MiniDemoPlayer* Player() override
    {
        ::Player* player = CurrentPlayer();
        if (player == nullptr)
            return nullptr;
        // Bound anew at each call, so a player object that was replaced in the meantime is picked
        // up without the callers noticing.
        scenePlayer.Bind(player);
        return &scenePlayer;
    }
    MiniDemoBike* Bike() override
    {
        ::Player* player = CurrentPlayer();
        // A player without a bike gives null as well, so the bike adapter handed out has both its
        // rider and its bike.
        if (player == nullptr || player->bike == nullptr)
            return nullptr;
        sceneBike.Bind(player);
        return &sceneBike;
    }
    MiniDemoCamera* Camera() override { return &camera; }
    MiniDemoEffectTrack* CreateEffectTrack(Motion* motion) override { return GameMiniDemoEffectTrack::Create(motion); }

    // --- actor manager and flags ---
    void SetActorTimeScale(float) override {}
    // Behind the player at once, in the player mode or, while the actor manager asks for it, the mode the
    // camera had before; the camera's targets go.
    void ReturnCameraToPlayer() override
    {
        if (ActorManager* manager = ActorManager::Instance())
            manager->InitCameraBehindPlayer();
    }
    // The leading colons are essential: without them the name would find this member and the call
    // would repeat itself without end.
    void SetMessagePlaying(bool on) override { ::SetMessagePlaying(on); }
    void SetDisplayFlag(bool on) override { displayFlag = on ? 1 : 0; }
    void SetFlowFlag(bool) override {}
    float FrameStep() override { return GameFrame.framesAsFloat; }
    void SetFrameStep(float step) override
    {
        // Keeps a whole number of frames: 2.7 becomes 2, while 0.5, 1000 and anything not a number
        // become 1. The range test also keeps the conversion to an integer within bounds.
        const int32_t frames = step >= 1.0f && step < 1000.0f ? int32_t(step) : 1;
        GameFrame.frames = frames;
        // The three fields describe the same step and must change together; with 2 frames they
        // hold 2, 1 and 2.0.
        GameFrame.framesMinusOne = frames - 1;
        GameFrame.framesAsFloat = float(frames);
    }

    // --- sound ---
    int32_t PrepareSound(int32_t soundId) override
    {
        GameSoundSlots* sound = GetGameSoundSlots();
        // The handle is passed around as a signed number so that -1 can mean no sound, which is
        // also the answer when the sound slots do not exist.
        return sound != nullptr ? int32_t(sound->PrepareSound(false, soundId, 0, 0, 0, 1)) : -1;
    }
    bool SoundValid(int32_t handle) override
    {
        GameSoundSlots* sound = GetGameSoundSlots();
        // The -1 test comes before the cast, which would otherwise turn it into the largest
        // unsigned handle.
        return handle != -1 && sound != nullptr && sound->IsValid(uint32_t(handle));
    }
    bool SoundPrepared(int32_t handle) override
    {
        GameSoundSlots* sound = GetGameSoundSlots();
        return handle != -1 && sound != nullptr && sound->IsPrepared(uint32_t(handle));
    }
    void StartSound(int32_t handle) override
    {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->StartPrepared(uint32_t(handle));
    }
    void PauseSound(int32_t handle, bool pause) override
    {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Pause(uint32_t(handle), pause, 0);
    }
    void StopSound(int32_t handle, int32_t fade) override
    {
        if (GameSoundSlots* sound = GetGameSoundSlots(); sound != nullptr && handle != -1)
            sound->Stop(uint32_t(handle), fade);
    }

    // --- fade: the capture is drawn over the screen and its alpha falls by step x 100 per frame ---
    bool HasFade() override { return fade != nullptr; }
    void CreateFade(int32_t duration, bool drawOver) override
    {
        // Any earlier fade is dropped first, so at most one capture exists and its memory is not
        // lost.
        DestroyFade();
        fade = new ScreenCaptureFade();
        fade->CreateTarget(kScreenCopyFormat);
        fade->visible = drawOver ? 1 : 0;
        // The duration is in hundredths of a frame: 1000 means 10 frames, so alpha falls by 25.5
        // per update. A duration of 0 or less takes the full 255 in one update.
        fadeStep = duration > 0 ? 255.0f / (float(duration) / 100.0f) : 255.0f;
    }
    int32_t FadeState() override { return fade != nullptr ? fade->state : 0; }
    void FadeCapture(bool drawOver) override
    {
        if (fade == nullptr)
            return;
        fade->visible = drawOver ? 1 : 0;
        fade->RequestCapture();
    }
    void FadeStart() override
    {
        if (fade != nullptr)
            fade->StartFadeOut();
    }
    // Uses the same scale as the field: a step of 0.255 gives 25.5 per update. It replaces the
    // rate that CreateFade worked out from the duration.
    void SetFadeStep(float step) override { fadeStep = step * 100.0f; }
    void UpdateFade() override
    {
        if (fade == nullptr)
            return;
        // Without a screen there is nothing to copy: the capture counts as taken.
        if (GameDraw() == nullptr && fade->state == ScreenCaptureFade::kCaptureRequested)
            fade->state = ScreenCaptureFade::kShown;
        // Alpha moves only in this state, by one step per call, so the fade's length depends on
        // UpdateFade being called once per frame.
        if (fade->state == ScreenCaptureFade::kFadingOut) {
            fade->alpha -= fadeStep;
            if (fade->alpha <= 0.0f) {
                // The last step usually overshoots, so alpha is set to exactly 0 before the fade
                // is marked finished.
                fade->alpha = 0.0f;
                fade->state = ScreenCaptureFade::kFinished;
            }
        }
        // Tested after the fall, so nothing is queued in the update in which alpha reaches 0. The
        // callback has to be queued again in each update while the capture is to be seen.
        if (fade->state != ScreenCaptureFade::kIdle && fade->state != ScreenCaptureFade::kFinished)
            TaskManager::QueueDrawCallback(kFadePriority, &ScreenCaptureFade::DrawCallback, fade);
    }
    void DestroyFade() override
    {
        delete fade;
        // HasFade and the other fade calls go by this pointer, so it must not keep the deleted
        // address.
        fade = nullptr;
    }

    // --- skip prompt ---
    int32_t SkipState() override { return prompt != nullptr ? prompt->state : SkipPrompt::kHidden; }
    void SetSkipState(int32_t state) override
    {
        if (prompt != nullptr)
            prompt->state = state;
    }
    // Creates the prompt if need be, so that a ban set before the first update is kept.
    // ReleaseSkip discards the prompt together with this setting.
    void SetSkipDisabled(bool disabled) override { Prompt().enabled = disabled ? 0 : 1; }
    void UpdateSkip() override { Prompt().Update(); }
    void ReleaseSkip() override
    {
        delete prompt;
        prompt = nullptr;
    }

    // --- end transitions and what follows ---
    bool HasStageManager() override { return StageManager::Instance() != nullptr; }
    bool StartScreenFadeOut(int32_t kind, int32_t duration) override
    {
        ScreenFadeOutArgs args;
        args.kind = kind;
        args.duration = duration;
        // The leading colons reach the free function; the member of the same name would hide it
        // here.
        return ::StartScreenFadeOut(args);
    }
    bool ScreenFadeOutBusy() override { return ::IsScreenFadeOutBusy(-1); }
    void CreateLoadingScreen() override { GetInterfaceServices().CreateNowLoading(); }
    bool LoadingScreenReady() override
    {
        InterfaceServices& services = GetInterfaceServices();
        // A phase of -1 counts as not ready and is tested first, so the second question is then
        // not asked.
        return services.NowLoadingPhase() != -1 && services.NowLoadingReady();
    }
    void DarkenBlackPlane(float step) override
    {
        // Turns a step in percent per frame into a whole number of frames: 4 gives 25, and 3 gives
        // 33 with the fraction dropped.
        if (BlackPlane* plane = GameBlackPlane())
            plane->Start(1, int32_t(100.0f / step));
    }
    bool BlackPlaneDone() override
    {
        const BlackPlane* plane = GameBlackPlane();
        // A missing plane counts as done, so an ending that waits for the darkness does not wait
        // forever.
        return plane == nullptr || plane->IsDone() != 0;
    }
    bool StartCutscene(const char* name, int32_t fadeKind) override
    {
        Demo* demo = Demo::Current();
        return demo != nullptr && demo->Start(name, fadeKind, -1, 0, -1, -1, 0, 255, 1, 0.0f);
    }
    void SetNextStage(const char* name, int32_t entry) override
    {
        if (StageManager* manager = StageManager::Instance())
            manager->SetNextStage(name, entry, false);
    }
    bool RequestStage(const char* name, int32_t entry, int32_t param1, int32_t param2, bool atOnce,
                      int32_t fadeKind) override
    {
        StageManager* manager = StageManager::Instance();
        StageFadeRequest fade;
        fade.kind = fadeKind;
        // The wish to change at once is not a parameter of the stage request itself; it travels
        // inside the fade request.
        fade.argument = atOnce ? 1 : 0;
        return manager != nullptr && manager->RequestStage(name, entry, param1, param2, fade);
    }

    // --- event tracks ---
    void BindEventTracks(Motion* motion) override { tracks.Bind(motion); }
    void SeekEventTracks(float time) override { tracks.Seek(time); }
    void EvaluateEventTracks(float step) override { tracks.Evaluate(step); }
    void PauseEventTracks(bool paused) override { tracks.SetPaused(paused); }
    void DestroyEventTracks() override { tracks.Destroy(); }

    void DrawShadowPass() override { ModelShadowPass::Draw(); }
    void Report(const char* text) override { std::fprintf(stderr, "%s\n", text); }

    // --- the link the actor pass, the stage and the models read ---
    bool Status(int32_t* state, uint8_t* displayBlock) override
    {
        const MiniDemo* demo = MiniDemo::Current();
        // On false neither output is touched, so the caller must test the result before it reads
        // them. The display byte comes from this scene object and not from the mini-demo.
        if (demo == nullptr)
            return false;
        *state = demo->state;
        *displayBlock = displayFlag;
        return true;
    }
    bool HasOwnCamera() override
    {
        const MiniDemo* demo = MiniDemo::Current();
        return demo != nullptr && demo->hasOwnCamera != 0;
    }
    bool WarpsActors() override
    {
        const MiniDemo* demo = MiniDemo::Current();
        // Only a warp above 0 counts; 0 and negative values both mean no.
        return demo != nullptr && demo->warp > 0;
    }
    void DrawElements() override { MiniDemo::Draw(); }
    Model* CurrentModel() override
    {
        MiniDemo* demo = MiniDemo::Current();
        // Only the first element in the list is asked, which is the newest one. If it has no model
        // the answer is null, even when an older element has one.
        MiniDemoElement* first = demo != nullptr ? demo->FirstElement() : nullptr;
        MiniDemoModel* model = first != nullptr ? first->GetModel() : nullptr;
        return model != nullptr ? model->GetModel() : nullptr;
    }
    float CurrentValue() override
    {
        const MiniDemo* demo = MiniDemo::Current();
        // Without a mini-demo this gives 0, whereas the event tracks' Speed gives 1 in the same
        // case; the two are not interchangeable.
        return demo != nullptr ? demo->speed : 0.0f;
    }
    void WriteCurrentValue(float value) override
    {
        if (MiniDemo* demo = MiniDemo::Current())
            demo->speed = value;
    }

private:
    static constexpr int32_t kActorAdapters = 32;

    // Creates the prompt on first use. SetSkipDisabled and UpdateSkip come through here, so an
    // update after ReleaseSkip starts again with a new prompt.
    SkipPrompt& Prompt()
    {
        if (prompt == nullptr)
            prompt = new SkipPrompt();
        return *prompt;
    }

    GameScenePlayer scenePlayer;
    GameSceneBike sceneBike;
    // Used in turn by FindActor. The size limits how many found actors can be held at the same
    // time.
    GameSceneActor actors[kActorAdapters];
    int32_t actorCount = 0;
    GameSceneCamera camera;
    GameMiniDemoModel stageModel{nullptr, false};
    ScreenCaptureFade* fade = nullptr;
    // Equal to a fade over 10 frames; CreateFade replaces it before a fade can run.
    float fadeStep = 25.5f;
    SkipPrompt* prompt = nullptr;
    // Kept here and not in the mini-demo, so it outlasts a single scene until SetDisplayFlag
    // changes it.
    uint8_t displayFlag = 0;
    MiniDemoEventTracks tracks;
};

// Lives as long as the program, so the pointers registered by InstallMiniDemo stay valid
// throughout.
GameMiniDemoScene g_gameScene;

// The effect elements' tracks and their spawn lists are the game's own while its scene is installed.
const CensusEntry g_effectTrackCensus("MiniDemoScene.CreateEffectTrack",
                                      [] { return MiniDemo::Scene() == &g_gameScene; });

} // namespace

// Registers the same object twice, once for each face. Until the first line has run
// MiniDemo::Begin returns null; the second lets the actor pass, the stage and the models ask about
// the current scene.
void InstallMiniDemo()
{
    MiniDemo::SetScene(&g_gameScene);
    ActorPortSet.miniDemo = &g_gameScene;
}
