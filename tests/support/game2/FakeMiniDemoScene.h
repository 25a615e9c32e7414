/*
 * Constructing a FakeMiniDemoScene makes it the scene that MiniDemo works on, and destroying it
 * discards the running demo and clears that link. The demo then reaches its models, player, bike,
 * camera, sounds and fade through the scene's overrides, which answer from public fields a test
 * can set beforehand or read afterwards. Run is the frame loop: it advances the model clocks by
 * frameStep, then calls MiniDemo::Update. The models, actors, player, bike and scene write to the
 * one trace the scene holds, so the order of calls across them can be compared.
 */
#pragma once
// The game around a mini-demo for tests: models that play a motion by their own clock (each step moves
// the time by the frames x 100 and stops at the end frame), a player, a bike, a camera and effects that
// record what the elements ask, sounds that prepare after a set number of tries, a fade whose capture
// lands on the next update, and the stage's resources and "POS%03d" nodes as the test sets them. Calls
// go into one trace as "<who> <call>".
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game2/demo/GameMiniDemoEffectTrack.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoScene.h"
#include "game2/motion/Motion.h"
#include "support/CallTrace.h"

// Motion is reduced to three values: time, endFrame and playing. BindMotion sets the end, SetFrame
// jumps, and StepMotion advances and stops at the end.
class FakeMiniDemoModel final : public MiniDemoModel {
public:
    FakeMiniDemoModel(CallTrace& trace, std::string label) : trace(trace), label(std::move(label)) {}
    Model* GetModel() override { return nullptr; }
    // Stopping clears only the playing flag; time, endFrame and the bound motion keep their
    // values, and a later SetFrame before the end makes the model play again.
    void StopSlots(int32_t) override { playing = false; }
    void BindMotion(Motion* motion, MotionDataNode*) override
    {
        bound = motion;
        // A null motion, or one without data, gets an end of 0, so the model counts as playing
        // until the next non-zero step stops it. The time is not reset here; callers set it with
        // SetFrame.
        endFrame = motion != nullptr && motion->Data() != nullptr ? float(motion->Data()->length) : 0.0f;
        playing = true;
        Add("bind");
    }
    void SetSlotWeights(float, float, float) override {}
    void SetFrame(float frame) override
    {
        time = frame;
        // Jumping to the end or past it stops the model, and jumping back before it restarts it.
        // The time is not clamped here: with an end of 500, SetFrame(600) leaves time at 600 and
        // playing false.
        playing = time < endFrame;
        frames.push_back(frame);
    }
    void SetLoop(bool) override {}
    void StepMotion(float step, const char*) override
    {
        if (!playing || step == 0.0f)
            return;
        // With speed 1, step 1 and an end of 250, the time goes 100, 200, then 300 clamped to 250,
        // where playing turns false. At speed 0.5 each such step adds 50.
        time += step * 100.0f * speed;
        if (time >= endFrame) {
            time = endFrame;
            playing = false;
        }
    }
    void UpdateMatrices() override {}
    void ResetMotionState() override {}
    bool IsMotionPlaying() override { return playing; }
    float GetTime() override { return time; }
    float GetEndFrame() override { return endFrame; }
    void SetSpeed(float value) override { speed = value; }
    void SetShadowPlane(bool on, float height) override
    {
        shadowOn = on;
        shadowHeight = height;
    }
    void ResetShadowTilt() override {}
    void SetPosition(const Vec3& at) override { position = at; }
    void SetRotation(const Vec3& at) override { rotation = at; }
    void SetCulling(bool on) override { Add(std::string("culling ") + (on ? "1" : "0")); }
    void SetModelType(const char*) override {}
    void SetTreeVisible(bool) override {}
    void SetShadowTexture(Model*, const char* node) override { Add(std::string("texture-shadow ") + node); }
    void QueueShadowDraw() override {}
    void AddToShadowList() override {}
    void Draw() override { Add("draw"); }
    void RefreshStageLight() override {}
    void Release() override { Add("release"); }

    void Add(const std::string& call) { trace.Add(label + " " + call); }

    CallTrace& trace;
    std::string label;
    Motion* bound = nullptr;
    bool playing = false;
    float time = 0.0f;
    float endFrame = 0.0f;
    float speed = 1.0f;
    bool shadowOn = false;
    float shadowHeight = 0.0f;
    Vec3 position = {0, 0, 0};
    Vec3 rotation = {0, 0, 0};
    // Holds the argument of each SetFrame call in order, so jumps can be told apart from the
    // advance made by StepMotion, which adds nothing here.
    std::vector<float> frames;
};

// Player, actor and bike share the model clock: the test steps it as the actor pass would.
class FakeMiniDemoActor : public MiniDemoActor {
public:
    // The names in the initializers are the parameters, so model can be built first, ahead of the
    // trace and label members declared after it.
    FakeMiniDemoActor(CallTrace& trace, std::string label) : model(trace, label), trace(trace), label(label) {}
    MiniDemoModel* ActorModel() override { return &model; }
    Vec3 Position() override { return position; }
    Vec3 Rotation() override { return rotation; }
    void SetPositionOnGround(const Vec3& at, int32_t) override
    {
        position = at;
        // The trace shows coordinates cut toward zero while position keeps the full values: 12.7,
        // -0.5, 3 is traced as "place 12,0,3". The height is stored as given, with no ground
        // lookup.
        Add("place " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + "," + std::to_string(int(at.z)));
    }
    void SetRotation(const Vec3& at) override { rotation = at; }
    void SetSceneBound(bool bound) override { sceneBound = bound; }
    void SetNoGroundDrop(bool on) override { noGroundDrop = on; }
    void ClearModelYOffset() override {}
    void Add(const std::string& call) { trace.Add(label + " " + call); }

    FakeMiniDemoModel model;
    CallTrace& trace;
    std::string label;
    Vec3 position = {0, 0, 0};
    Vec3 rotation = {0, 0, 0};
    // FindActor passes over an actor while this is set, so binding one takes it out of later
    // searches.
    bool sceneBound = false;
    bool noGroundDrop = false;
};

// The overrides repeated here work on the model, position, rotation and flags inherited from
// FakeMiniDemoActor, so there is one set of state whichever base a call comes through. The player
// is not in the scene's actors list, so FindActor does not return it.
class FakeMiniDemoPlayer final : public FakeMiniDemoActor, public MiniDemoPlayer {
public:
    explicit FakeMiniDemoPlayer(CallTrace& trace) : FakeMiniDemoActor(trace, "player") {}
    MiniDemoModel* ActorModel() override { return &model; }
    Vec3 Position() override { return position; }
    Vec3 Rotation() override { return rotation; }
    // The base must be named in this call: an unqualified one would call this same override again
    // without end. The base version also writes the "player place" line.
    void SetPositionOnGround(const Vec3& at, int32_t mode) override { FakeMiniDemoActor::SetPositionOnGround(at, mode); }
    void SetRotation(const Vec3& at) override { rotation = at; }
    void SetSceneBound(bool bound) override { sceneBound = bound; }
    void SetNoGroundDrop(bool on) override { noGroundDrop = on; }
    void ClearModelYOffset() override {}
    void TakeForScene() override {}
    void PlayIdleMotion() override { Add("idle"); }
    bool OnBike() override { return false; }
    void SetBikePositionFrom(const Vec3&) override {}
    void ClearEventMotion() override {}
    void SetVisible(bool) override {}
    void UpdateWeaponRackNodes() override {}
    uint8_t ControlOn() override { return controlOn; }
    void SetControlOn(uint8_t on) override { controlOn = on; }
    bool TigerModeRuns() override { return false; }
    bool BonusModeTimerZero() override { return true; }
    void SetCameraMotionGate(uint8_t on) override { cameraGate = on; }
    void SetBoneEffectKinds23(bool) override {}
    void SetMenuOpenDelay(int32_t) override {}
    void StopBladeHum() override {}
    void EndModesForCamera() override { Add("end-modes"); }
    Model* WeaponModel() override { return nullptr; }

    uint8_t controlOn = 1;
    uint8_t cameraGate = 0;
};

// The player's bike: plays on its own model clock; placement, collision and the return to riding are traced.
class FakeMiniDemoBike final : public MiniDemoBike {
public:
    explicit FakeMiniDemoBike(CallTrace& trace) : model(trace, "bike"), trace(trace) {}
    MiniDemoModel* BikeModel() override { return &model; }
    Vec3 Position() override { return position; }
    Vec3 Rotation() override { return rotation; }
    void SetPosition(const Vec3& at) override
    {
        position = at;
        trace.Add("bike at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + "," +
                  std::to_string(int(at.z)));
    }
    void SetRotation(const Vec3& at) override { rotation = at; }
    void SetCollision(bool on) override { trace.Add(std::string("bike collision ") + (on ? "1" : "0")); }
    void PlayMotion(Motion* motion, bool loop, int32_t frame, const char* node) override
    {
        // Binding has to come before SetFrame, which compares the frame with the end that binding
        // sets. It also means "bike bind" precedes "bike play" in the trace.
        model.BindMotion(motion, nullptr);
        // The start frame is scaled by 200: frame 3 starts at time 600, which plays on if the
        // motion's length is 1000 but is stopped at once if it is 500. The loop flag only reaches
        // the trace, so the clock stops at the end either way.
        model.SetFrame(float(frame) * 200.0f);
        trace.Add(std::string("bike play ") + (loop ? "loop " : "once ") + std::to_string(frame * 200) + " " +
                  (node != nullptr ? node : "all"));
    }
    void ReturnToRide() override { trace.Add("bike ride"); }

    FakeMiniDemoModel model;
    CallTrace& trace;
    Vec3 position = {0, 0, 0};
    Vec3 rotation = {0, 0, 0};
};

// The camera has no clock and writes no trace. Run does not advance it, MotionTime stays 0, and
// cutPlaying stays true until the test clears it to end the cut.
class FakeMiniDemoCamera final : public MiniDemoCamera {
public:
    void SetMotionPlacement(float, const Vec3&) override {}
    void SetPlacementTranslation(const Vec3&) override {}
    void SetPlacementYaw(float) override {}
    void SetDemoCamera(bool on) override { demoCamera = on; }
    float FieldOfView() override { return 45.0f; }
    void RestorePerspective(float) override {}
    // Counts the calls only; the mode changes through EnterMotionMode and ReturnToMode.
    void PlayMotion(Motion*, bool, bool) override { ++plays; }
    void EnterMotionMode() override { mode = 2; }
    void Update() override {}
    void SetMotionPaused(bool paused) override { motionPaused = paused; }
    int32_t Mode() override { return mode; }
    float MotionTime() override { return 0.0f; }
    void CopyEyeToStage() override {}
    void SetMotionCollision(bool) override {}
    bool IsCutPlaying() override { return cutPlaying; }
    void StopMotion() override {}
    void ReturnToMode(int32_t value) override { mode = value; }

    bool demoCamera = false;
    int plays = 0;
    int32_t mode = 0;
    bool motionPaused = false;
    bool cutPlaying = true;
};

class FakeMiniDemoScene final : public MiniDemoScene {
public:
    // The body runs after all members are built, so the scene is complete by the time MiniDemo can
    // reach it.
    FakeMiniDemoScene() : player(trace) { MiniDemo::SetScene(this); }
    ~FakeMiniDemoScene()
    {
        // Discarding comes first, while the scene is still set and its members are alive, so
        // whatever the demo calls during its teardown still has a scene to answer.
        MiniDemo::Discard();
        MiniDemo::SetScene(nullptr);
    }

    RslTable* StageResources() override { return resources; }
    // The scene's own address serves as a non-null marker. It is not a Model, so it may be
    // compared with null but must not be dereferenced.
    Model* StageModel() override { return hasStageModel ? reinterpret_cast<Model*>(this) : nullptr; }
    MiniDemoModel* StageModelPlayer() override { return hasStageModel ? &stageModel : nullptr; }
    int32_t StageId() override { return 1; }
    bool RegisterMotion(Motion* motion) override
    {
        // Keeps the image address so a test can check what was registered and in which order.
        registered.push_back(motion->image);
        // The unique_ptr takes ownership, so the motion must come from new and be registered only
        // once; a second registration would delete it twice.
        motions.emplace_back(motion);
        return true;
    }
    bool StageNode(const char* name, Vec3* position, Vec3* rotation) override
    {
        // Names must match exactly: the pattern with number 3 looks up "POS003". An unknown name
        // returns false and leaves both outputs untouched, while a found one gets the same
        // rotation whatever the node.
        auto found = nodes.find(name);
        if (found == nodes.end())
            return false;
        *position = found->second;
        *rotation = {0, 1, 0};
        return true;
    }
    // Only the start point's x counts, cut toward zero: a line from x 12.9 is blocked when 12 is
    // in the set. The end point is ignored.
    bool LineBlocked(const Vec3& from, const Vec3&) override { return blocked.count(int(from.x)) != 0; }

    MiniDemoModel* CreateModel(void* image, uint32_t size) override
    {
        // The test's model images are their names; "BAD" ones do not build.
        const std::string name(static_cast<const char*>(image), strnlen(static_cast<const char*>(image), size));
        // Traced before the name is tested, so a model that fails to build still leaves its "model
        // BAD" line.
        trace.Add("model " + name);
        if (name == "BAD")
            return nullptr;
        return new FakeMiniDemoModel(trace, name);
    }
    MiniDemoActor* FindActor(const char* key) override
    {
        for (auto& actor : actors) {
            // With two actors of the same label, the first is returned until it is bound to the
            // scene, then the second, then null once both are bound.
            if (actor->label == key && !actor->sceneBound)
                return actor.get();
        }
        return nullptr;
    }
    MiniDemoPlayer* Player() override { return hasPlayer ? &player : nullptr; }
    MiniDemoBike* Bike() override { return hasBike ? &bike : nullptr; }
    MiniDemoCamera* Camera() override { return &camera; }
    // The game's own tracks and spawn lists while gameEffectTracks is set, else none.
    MiniDemoEffectTrack* CreateEffectTrack(Motion* motion) override
    {
        return gameEffectTracks ? GameMiniDemoEffectTrack::Create(motion) : nullptr;
    }

    void SetActorTimeScale(float scale) override { timeScale = scale; }
    void ReturnCameraToPlayer() override { trace.Add("return-camera"); }
    void SetMessagePlaying(bool on) override { messagePlaying = on; }
    void SetDisplayFlag(bool) override {}
    void SetFlowFlag(bool) override {}
    float FrameStep() override { return frameStep; }
    void SetFrameStep(float step) override { frameStep = step; }

    int32_t PrepareSound(int32_t soundId) override
    {
        trace.Add("prepare " + std::to_string(soundId));
        // The handle is the sound id itself, so a test can put ids straight into soundsNeverReady
        // and soundsEnded. Id 17 gives handle 17; a negative id gives a handle that is neither
        // valid nor prepared.
        return soundId;
    }
    bool SoundValid(int32_t handle) override { return handle >= 0 && !soundsEnded.count(handle); }
    // Independent of SoundValid: a handle listed in soundsEnded still counts as prepared unless it
    // is in soundsNeverReady too.
    bool SoundPrepared(int32_t handle) override { return handle >= 0 && !soundsNeverReady.count(handle); }
    void StartSound(int32_t handle) override { trace.Add("start-sound " + std::to_string(handle)); }
    void PauseSound(int32_t, bool) override {}
    void StopSound(int32_t handle, int32_t) override { trace.Add("stop-sound " + std::to_string(handle)); }

    bool HasFade() override { return fadeExists; }
    void CreateFade(int32_t, bool) override
    {
        // Fade states as used here: 0 created, 1 capture requested, 2 captured, 3 fading out, 4
        // finished.
        fadeExists = true;
        fadeState = 0;
    }
    int32_t FadeState() override { return fadeState; }
    void FadeCapture(bool) override { fadeState = 1; }
    void FadeStart() override { fadeState = 3; }
    void SetFadeStep(float) override {}
    // A requested capture is taken by this frame's draw; a fade out lasts fadeFrames updates.
    void UpdateFade() override
    {
        // The else keeps each update to one transition. With fadeFrames 3, the first two updates
        // after FadeStart leave the state at 3 and the third sets 4 and zeroes the count for the
        // next fade.
        if (fadeState == 1) {
            fadeState = 2;
        } else if (fadeState == 3 && ++fadeCount >= fadeFrames) {
            fadeState = 4;
            fadeCount = 0;
        }
    }
    // The state is kept, so FadeState goes on giving the last value until CreateFade sets it to 0.
    void DestroyFade() override { fadeExists = false; }

    int32_t SkipState() override { return skipState; }
    void SetSkipState(int32_t state) override { skipState = state; }
    void SetSkipDisabled(bool) override {}
    void UpdateSkip() override {}
    void ReleaseSkip() override {}

    // From here to RequestStage the answers are fixed at ready, done or accepted, so a stage
    // change that polls them is not held up.
    bool HasStageManager() override { return true; }
    bool StartScreenFadeOut(int32_t, int32_t) override { return true; }
    bool ScreenFadeOutBusy() override { return false; }
    void CreateLoadingScreen() override {}
    bool LoadingScreenReady() override { return true; }
    void DarkenBlackPlane(float) override {}
    bool BlackPlaneDone() override { return true; }
    bool StartCutscene(const char*, int32_t) override { return true; }
    void SetNextStage(const char*, int32_t) override {}
    bool RequestStage(const char*, int32_t, int32_t, int32_t, bool, int32_t) override { return true; }

    void BindEventTracks(Motion*) override {}
    void SeekEventTracks(float) override {}
    void EvaluateEventTracks(float) override {}
    void PauseEventTracks(bool paused) override { tracksPaused = paused; }
    void DestroyEventTracks() override {}
    void DrawShadowPass() override {}
    void Report(const char* text) override { reports.push_back(text); }

    // Steps the current mini-demo frames times, the actor pass moving the actors' models first.
    void Run(int frames)
    {
        // The demo is looked up again each frame because an update may end it; the loop then stops
        // early. Models made by CreateModel and the stage model are not stepped here, so a test
        // that needs their clocks to move steps them itself.
        for (int i = 0; i < frames && MiniDemo::Current() != nullptr; ++i) {
            player.model.StepMotion(frameStep, "");
            bike.model.StepMotion(frameStep, "");
            for (auto& actor : actors)
                actor->model.StepMotion(frameStep, "");
            // Updating last lets the demo see the clocks as they stand after this frame's step.
            // With a frameStep of 0 the models hold still but the demo is still updated.
            MiniDemo::Update();
        }
    }
    // Steps until the mini-demo reaches state (or is gone); the frames it took, -1 when it never did.
    int RunUntilState(int32_t state, int limit = 2000)
    {
        // The state is tested before each step, so a demo already there, or no demo at all, gives
        // 0. A state first reached by the third step gives 3 and needs a limit of at least 4.
        for (int i = 0; i < limit; ++i) {
            MiniDemo* demo = MiniDemo::Current();
            // Both outcomes return the same count, so a caller that must tell them apart checks
            // MiniDemo::Current() afterwards.
            if (demo == nullptr || demo->state == state)
                return i;
            Run(1);
        }
        return -1;
    }

    // Declared ahead of the player, bike, stage model and actors, which hold references to it, so
    // it is destroyed after them.
    CallTrace trace;
    FakeMiniDemoPlayer player;
    FakeMiniDemoCamera camera;
    FakeMiniDemoBike bike{trace};
    bool hasBike = false;
    bool gameEffectTracks = false;
    FakeMiniDemoModel stageModel{trace, "stage"};
    // Held by pointer, so an actor handed out by FindActor keeps its address when the test adds
    // more.
    std::vector<std::unique_ptr<FakeMiniDemoActor>> actors;
    std::vector<void*> registered;
    std::vector<std::unique_ptr<Motion>> motions; // the stage's list owns what it takes
    std::map<std::string, Vec3> nodes;
    std::set<int> blocked; // test points whose x is here see no player
    std::set<int32_t> soundsNeverReady;
    std::set<int32_t> soundsEnded;
    std::vector<std::string> reports;
    RslTable* resources = nullptr;
    bool hasPlayer = true;
    bool hasStageModel = true;
    float timeScale = 1.0f;
    bool messagePlaying = false;
    // Also the step Run gives to the models, so a change made through SetFrameStep alters their
    // pace from the next frame.
    float frameStep = 1.0f;
    bool fadeExists = false;
    int32_t fadeState = 0;
    int fadeFrames = 3;
    int fadeCount = 0;
    int32_t skipState = 0;
    bool tracksPaused = false;
};
