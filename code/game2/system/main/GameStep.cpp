/*
 * Drives the render layer, the task system and the installed services once per tick. The draw half
 * copies the render layer's camera into the game camera record, derives the player planes in
 * GameView from it, then queues its callbacks for TaskManager::DrawPass and flushes the deferred
 * models last. The update half stores the frame count first, so that the later steps read this
 * tick's value, and ends with the start-up states. Links and ports are tested for null before use,
 * so a tick also runs while their owners are absent.
 */
#include "game2/system/main/GameStep.h"

#include <cmath>

#include "console/gx/GxCopy.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxVertexState.h"
#include "engine/app/App.h"
#include "engine/app/GameHooks.h"
#include "game2/effect/DropShadow.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelServices.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/model/VertexAnim.h"
#include "game2/model/ViewRoutines.h"
#include "game2/motion/MotionSoundTable.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/StageSound.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/main/BaseSetup.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/main/MainTaskPort.h"
#include "game2/system/main/ModelScenePort.h"
#include "game2/system/main/PlayerSupportPort.h"
#include "game2/system/main/ScreenEffectsPort.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Compared with a squared length, so it stands for a horizontal distance of 0.001.
constexpr float kTiny = 0.000001f;

// The game-flow steps of the in-game mode during which the actors' cues run.
constexpr int32_t kCueSteps[] = {48, 49, 50, 56, 57, 61, 70, 71, 79, 80, 81, 82, 86, 87, 88, 92, 93, 94};
constexpr int32_t kMainModeInGame = 6;

// Every tick once the filter is set up, so the effects drawn after it read this tick's picture.
void CaptureFilmNoise(void*)
{
    FilmFilter::Capture();
}

void DrawFilmNoise(void*)
{
    if (ScreenEffectsPort* effects = GamePortSet.effects)
        effects->DrawFilmNoise();
}

void DrawScreenFlash(void*)
{
    GcSetDrawState(1, 3, 1, 0, 1);
    GcFillRect2D(GameSystem.screenFlashColour, 0, 0, float(GcCurrentAspect().screenWidth2D), 480);
    // Cleared by the fill and not where the callback is queued, so a request stays pending until
    // it has been drawn.
    GameSystem.screenFlash = 0;
}

Vec3 Negated(const Vec3& v)
{
    return {-v.x, -v.y, -v.z};
}

// The render layer's eye, target and up change sign on the way into the record: an eye of (0, -10,
// 20) is stored as (0, 10, -20). An eye that coincides with its target gives a zero direction and
// distance 0 instead of a division by zero.
void SetGetViewPlane()
{
    CameraLookAt& camera = GetViewPlane();
    if (!GameView.keepView) {
        const Vec3 eye = Negated(GcRender.cameraEye);
        const Vec3 target = Negated(GcRender.cameraTarget);
        const Vec3 up = Negated(GcRender.cameraUp);
        const Vec3 d = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float scale = distance > 0 ? 1.0f / distance : 0.0f;
        camera.eye = {eye.x, eye.y, eye.z, 1};
        camera.target = {target.x, target.y, target.z, 1};
        camera.up = {up.x, up.y, up.z, 0};
        camera.direction = {d.x * scale, d.y * scale, d.z * scale, 0};
        camera.distance = distance;
        GameView.fieldOfView = GcRender.fieldOfView * kPi / 180.0f;
        GameView.aspect = GcRender.aspectCorrection ? GcCurrentAspect().aspect : GcRender.aspect;
        camera.fov = GameView.fieldOfView;
        camera.aspect = GameView.aspect;
    }
    // Cleared whether or not it was set, so holding the view longer means setting it again before
    // each draw half.
    GameView.keepView = 0;
}

// v.v of exactly 1 is kept as it is; below kTiny there is no direction (false); otherwise normalised.
bool Horizontal(Vec3* v, float* length)
{
    // The y component is neither read nor changed. For (3, 0, 4) the square is 25, the length 5
    // and the result (0.6, 0, 0.8).
    const float squared = v->x * v->x + v->z * v->z;
    if (squared == 1.0f) {
        *length = 1.0f;
        return true;
    }
    if (squared < kTiny) {
        *length = 0.0f;
        return false;
    }
    *length = std::sqrt(squared);
    v->x /= *length;
    v->z /= *length;
    return true;
}

// Builds two vertical planes through the camera, one facing the player and one at right angles to
// it; normal . point + distance is a point's signed distance from each. With the eye at x 1, z 2
// and the player at x 4, z 6, the forward normal is (0.6, 0, 0.8) with distance -2.2, which puts
// the player at 5. The side normal is (0.8, 0, -0.6) with distance 0.4, which puts the player at
// 0.
void UpdatePlayerPlanes()
{
    ActorManagerLink* actors = DaRidiziVude::actorManager;
    Vec3 player;
    if (actors == nullptr || !actors->PlayerPosition(&player))
        return;
    const Vec4& eye = GetViewPlane().eye;
    Vec3 v = {player.x - eye.x, 0, player.z - eye.z};
    // playerDistance is written even when this fails: it becomes 0 with the camera straight above
    // or below the player.
    if (!Horizontal(&v, &GameView.playerDistance))
        return; // the planes keep last tick's values
    GameView.forwardNormal = v;
    GameView.forwardDistance = -(v.x * eye.x + v.z * eye.z);
    GameView.sideNormal = {v.z, 0, -v.x};
    GameView.sideDistance = -(v.z * eye.x - v.x * eye.z);
}

bool ActorCuesDue()
{
    MainTaskPort* main = GamePortSet.mainTask;
    MainTaskStatus status = {};
    if (main == nullptr || !main->Status(&status))
        return false;
    if (status.mode != kMainModeInGame || status.actorCueHold != 0 || status.movieCovering)
        return false;
    // The list has gaps, so it cannot become a range test: step 50 runs the cues, step 51 does
    // not.
    for (int32_t step : kCueSteps)
        if (status.flowStep == step)
            return true;
    return false;
}

void DrawHalf()
{
    ModelScenePort* scene = GamePortSet.scene;
    ScreenEffectsPort* effects = GamePortSet.effects;
    GxSetViewport(0, 0, 640, 480, 0, 1);
    // Has to come before BuildView and UpdatePlayerPlanes, which both read the camera record it
    // fills.
    SetGetViewPlane();
    // The frustum the model drawing culls against, from the game camera record (kept with its lens while
    // the keep-view flag was set), and the lights in view space.
    if (scene != nullptr)
        scene->BuildView(GetViewPlane(), GameView.fieldOfView, GameView.aspect, GcRender.nearZ, GcRender.farZ);
    UpdatePlayerPlanes();
    if (scene != nullptr)
        DropShadow::UpdateDirection(scene->MainLightDirection());
    // Without an actor manager the waves run at normal speed; a time scale of 0.5 advances them by
    // 1/120 s.
    const float timeScale = DaRidiziVude::actorManager != nullptr ? DaRidiziVude::gameTimeScale : 1.0f;
    VertexAnim::AdvanceWaves(GameFrame.secondsPerFrame * timeScale);
    GcSetDrawState(1, 3, 1, 0, 1);
    TaskManager::QueueDrawCallback(kFilmNoiseCapturePriority, CaptureFilmNoise, nullptr);
    TaskManager::QueueDrawCallback(kFilmNoiseDrawPriority, DrawFilmNoise, nullptr);
    if (GameSystem.screenFlash)
        TaskManager::QueueDrawCallback(kScreenFlashPriority, DrawScreenFlash, nullptr);
    TaskManager::DrawPass();
    if (ActorCuesDue() && DaRidiziVude::actorManager != nullptr)
        DaRidiziVude::actorManager->RunCues();
    // The shadows over the opaque scene, then the deferred models over both.
    ModelShadowPass::Draw();
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
    if (effects != nullptr)
        effects->DrawLoadingIcon();
    GcDebugTextClear();
}

// The result is at least 1 and fits an int32_t: a failed query, 0 ticks or a count above
// 0x7FFFFFFF all give 1.
int32_t AppFramesPerTick()
{
    uint32_t frameCount = 0;
    uint32_t ticks = 0;
    uint32_t totalTicks = 0;
    if (!GetAppFrames(&frameCount, &ticks, &totalTicks) || ticks == 0 || ticks > 0x7FFFFFFF)
        return 1;
    return int32_t(ticks);
}

void AddPlayerCollider()
{
    PlayerSupportPort* support = GamePortSet.player;
    ActorManagerLink* actors = DaRidiziVude::actorManager;
    if (support == nullptr)
        return;
    // Emptied before the player is looked up, so last tick's capsule does not linger when there is
    // no player.
    support->ClearColliders();
    Mtx34 body;
    if (actors == nullptr || !actors->PlayerBodyMatrix(&body))
        return;
    // Column 1 of the matrix is the body's own y axis in world space and column 3 its position. An
    // upright body at (10, 0, 5) therefore gets its capsule centre at (10, 3.5, 5).
    const Vec3 axis = {body.m[0][1], body.m[1][1], body.m[2][1]};
    PlayerColliderDesc collider;
    collider.kind = 1;
    collider.centre = {body.m[0][3] + 3.5f * axis.x, body.m[1][3] + 3.5f * axis.y, body.m[2][3] + 3.5f * axis.z};
    collider.radius = 3.6f;
    collider.axis = axis;
    collider.weight = 1.0f;
    support->AddCollider(collider);
    support->SetReferenceDirection(Negated(actors->PlayerFollowDirection()));
}

void UpdateHalf()
{
    ScreenEffectsPort* effects = GamePortSet.effects;
    GameSoundControl* sound = GamePortSet.sound;
    const int32_t frames = AppFramesPerTick();
    GameFrame.frames = frames;
    GameFrame.framesMinusOne = frames - 1;
    GameFrame.framesAsFloat = float(frames);
    GameFrame.secondsPerFrame = 1.0f / 60.0f;
    GameSystem.framesPerTick = frames;
    GameSystem.framesPerTickMinusOne = frames - 1;
    GameFrameStep = frames;
    // Models move their motions that many frames in one step.
    DaRidiziVude::tickFrames = frames;
    // Stays set until FrameEnd clears it, so the start-up states and the task update pass run with
    // it set.
    gameTickActive = 1;

    if (effects != nullptr)
        effects->StepLoadingIcon();
    GcFile::UpdateAll();
    GcPad::Update();
    // One 60 Hz frame is 100 units of 1/6000 s, so a tick of two frames adds 200 to each counter.
    for (int64_t& counter : GameSystem.playTime)
        counter = AddPlayTime(counter, 100 * int64_t(frames));

    StageSound::Update();
    if (sound != nullptr) {
        sound->ApplyVolumeSettings();
        sound->UpdateScreenPointPans();
    }
    FilmFilter::Tick();
    GcCollModel::UpdateAll();
    // The flag is set by the start-up states further down, so the first collider is added one tick
    // after the archive's resources are taken.
    if (GameSystem.playerColliders)
        AddPlayerCollider();
    RunStartUpStates();
}

void FrameEnd()
{
    gameTickActive = 0;
    if (GameSoundControl* sound = GamePortSet.sound)
        sound->Update();
    GcSetDrawState(1, 3, 1, 0, 1);
    GxFlush();
    GcEndFrame();
    // No pad rumbles before the first tick has ended.
    if (!GcPad::State().rumbleAllowed) {
        GcPad::SetRumbleAllowed(true);
        GcPad::UpdateRumble();
    }
}

void TakeGlobalArchiveResources()
{
    GameSystem.playerColliders = 1;
    if (GdPackInstance == nullptr)
        GdPack::Create(DaRidiziVude::globalArchive.view);
    PlayerSupportPort* support = GamePortSet.player;
    if (support != nullptr)
        support->LoadPlayerCamera();
    // The collider list of five and the break-part table, held until the process ends.
    BreakPartData::Load();
    MotionSoundTable::Load();
    ModelSwitches::SetDefaults();
    DropShadow::LoadTexture();
    if (ScreenEffectsPort* effects = GamePortSet.effects)
        effects->LoadLoadingIcon();
}

// Runs a single state. Changing startUpState is the signal to go on within the same tick, so a
// state that has to wait must leave the value alone.
void RunStartUpState()
{
    switch (GameSystem.startUpState) {
    case kStartUpBegin:
        GameSystem.startUpState = kStartUpArmArchive;
        break;
    case kStartUpArmArchive:
        GxSetCopyClear(0x00000000, 0x00FFFFFF); // clear depth: far
        StartGlobalArchiveLoad();
        GameSystem.startUpState = kStartUpWaitArchive;
        break;
    case kStartUpWaitArchive:
        if (PollGlobalArchiveLoad()) {
            TakeGlobalArchiveResources();
            GameSystem.startUpState = kStartUpFilmNoise;
        }
        break;
    case kStartUpFilmNoise:
        FilmFilter::Setup();
        GameSystem.startUpState = kStartUpTaskSystem;
        break;
    case kStartUpTaskSystem: {
        TaskManager::Init();
        auto* messages = static_cast<GSysMes*>(CreateGSysMes());
        messages->Init();
        // Set after Init, so users of this link find an initialised object.
        DaRidiziVude::sysMes = messages;
        GameSystem.startUpState = kStartUpClassLoaders;
        break;
    }
    case kStartUpClassLoaders:
        TaskManager::RunClassLoaders();
        GameSystem.startUpState = kStartUpSetupTasks;
        break;
    case kStartUpSetupTasks:
        CreateBaseSetup();
        GameSystem.blackPlaneTask = CreateBlackPlane();
        GameSystem.bloomTask = CreateBloom();
        GameSystem.startUpState = kStartUpRunning;
        break;
    default:
        // Leaves the state unchanged, which ends the loop in RunStartUpStates after one update
        // pass.
        TaskManager::UpdatePass();
        break;
    }
}

} // namespace

// The first tick goes from 0 through 300 to 400 and stops there if the archive is not ready. On
// the tick that finds it loaded, states 500 to 800 follow at once, and the first task update pass
// runs in that same tick.
void RunStartUpStates()
{
    for (;;) {
        const int32_t before = GameSystem.startUpState;
        RunStartUpState();
        if (GameSystem.startUpState == before)
            return;
    }
}

bool GameStep()
{
    DrawHalf();
    UpdateHalf();
    FrameEnd();
    return false;
}
