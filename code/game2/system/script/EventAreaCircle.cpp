/*
 * Runs the round event areas that scripts place on a stage. CreateEventAreaCircle puts a circle
 * into one global list, and UpdateEventAreaCircles steps each one with the player's position. A
 * circle appears, waits, fires on entry, on a button press or when forced, then fades and calls
 * its function in the owning script; a second state machine, StepWake, brings sleeping circles
 * awake. Update only reports that a circle is finished, and the list loop deletes it. Drawing is
 * queued by address and done later through DrawA and DrawB.
 */
#include "game2/system/script/EventAreaCircle.h"

#include <cmath>
#include <cstring>
#include <new>

#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/stage/StageLineTests.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/Missions.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/EventCamera.h"
#include "game2/system/script/EventGroundPatterns.h"
#include "game2/system/script/EventWorld.h"
#include "game2/system/script/ScriptInstance.h"
#include "game2/system/script/ScriptOwnedObjects.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "game2/system/util/FixedText.h"

namespace {

constexpr float kPhaseStep = 0.00375f;
constexpr float kFadeStep = 0.05f;
constexpr float kTriggeredFadeStep = 0.15f;
// Both limits count in radii from the camera. The gap keeps the pattern from being built and
// deleted in turn at the border: with radius 10 it is built below 350 and deleted beyond 360.
constexpr float kPatternNear = 35.0f;
constexpr float kPatternFar = 36.0f;
constexpr float kPulseNear = 20.0f;
constexpr int32_t kPatternPeriod = 90;
constexpr float kLineHeight = 5.0f;
constexpr float kBikeLineHeight = 2.0f;
constexpr float kBikeHeightRange = 10.0f;
constexpr int32_t kActionButton = 19;
constexpr int32_t kDrawPriority = 65;
constexpr int32_t kDoorMotion = 121;
constexpr int32_t kDoorWaitFrames = 40;
constexpr int32_t kStageSavePoint = 54;
constexpr int32_t kParkedBike = 4;
constexpr float kDegree = kPi / 180.0f;

// A circle goes from kAppear to kIdle to kTriggered. The kinds that fire on entry then return to
// kAppear, the others go to kDone, which Update ends only for a circle with a prompt layout.
enum StepState : int32_t { kAppear = 0, kIdle = 1, kTriggered = 2, kDone = 3 };
// A triggered circle moves on once kFadedOut and kCalled are both set, in whichever order they
// come. kDeleteAfter turns that end into a deletion.
constexpr int32_t kFadedOut = 1 << 0;
constexpr int32_t kCalled = 1 << 1;
constexpr int32_t kDeleteAfter = 1 << 2;

enum Sound : int32_t {
    kSoundTrigger = 400,
    kSoundWakeCamera = 401,
    kSoundLeave = 402,
    kSoundPrompt = 403,
    kSoundAwake = 404,
    kSoundLeaveQuiet = 405,
};

// Lands exactly on the floor, so a test against the floor is sure to be met. A value already below
// the floor is lifted to it.
float Lower(float value, float step, float floor)
{
    return value - step > floor ? value - step : floor;
}

// Stops at exactly 1, which the tests for a full scale or alpha rely on.
float Raise(float value, float step)
{
    return value + step < 1.0f ? value + step : 1.0f;
}

StageManager* CurrentStage()
{
    return StageManager::Instance();
}

StatusDisplayLink* Hud()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? actors->hud : nullptr;
}

void PlaySound(int32_t sound)
{
    if (EventWorld* world = GetEventWorld())
        world->PlayEventSound(sound);
}

bool ScreenFadeOutRuns()
{
    return IsScreenFadeOutBusy(-1);
}

// An item of a table of the stage's resources as a model built at once, or null.
Model* StageModelItem(const char* table, int32_t item)
{
    StageManager* stage = CurrentStage();
    RslTable* entry = stage != nullptr ? stage->FindResourceEntry(table) : nullptr;
    if (entry == nullptr || item < 0 || uint32_t(item) >= entry->entryCount)
        return nullptr;
    void* data = entry->GetItemData(item);
    if (data == nullptr)
        return nullptr;
    Model* model =
        Model::CreateFromImage(static_cast<ModelData*>(data), entry->GetItemSize(item), 1, true, false, nullptr, 0);
    if (model != nullptr)
        model->UpdateMatrices(nullptr, true);
    return model;
}

// The title shadow's item by the main mission index: 7 for mission 2 down to 1 for mission 8, else 0.
int32_t TitleShadowItem(int32_t mission)
{
    return mission >= 2 && mission <= 8 ? 9 - mission : 0;
}

// A circle of the list by address, else null.
EventAreaCircle* LiveCircle(const void* address)
{
    // The argument is only compared, never read through, because the circle may have been deleted
    // between the queueing in Update and the drawing.
    for (GcNode* node = EventAreaCircleList().Next(); node != nullptr; node = node->Next())
        if (node == address)
            return static_cast<EventAreaCircle*>(node);
    return nullptr;
}

void DrawA(void* argument)
{
    if (EventAreaCircle* circle = LiveCircle(argument))
        circle->DrawPatternAndShadow();
}

void DrawB(void* argument)
{
    if (EventAreaCircle* circle = LiveCircle(argument))
        circle->DrawMarkers();
}

} // namespace

constexpr int32_t EventAreaCircle::kPromptLayouts[8];

// The running script becomes the owner, so CurrentScriptId must be set. A circle with oneShot 0
// starts unarmed: the player has to be seen outside the radius before it can fire.
EventAreaCircle::EventAreaCircle(const EventCircleParams& params)
    : kind(params.kind),
      position(params.position),
      radius(params.radius),
      armed(params.oneShot != 0 ? 1 : 0),
      owner(CurrentScriptId),
      markerType(params.markerType),
      // Only the eight layout indices name a layout.
      promptLayout(params.promptLayout >= 0 && params.promptLayout < 8 ? params.promptLayout : -1),
      cameraMode(params.cameraMode),
      cameraEye(params.cameraEye),
      cameraTarget(params.cameraTarget),
      placementMode(params.placementMode),
      playerPosition(params.playerPosition),
      yaw(params.yaw),
      playerYaw(params.playerYaw),
      oneShot(params.oneShot)
{
    LinkSorted(&EventAreaCircleList(), kListPriority);
    if (params.function != nullptr)
        CopyTerminatedText(function, sizeof function, params.function);
    // Ties the circle to the stage it was made on; Update compares this name with the current
    // stage.
    if (const StageManager* stage = CurrentStage())
        CopyTerminatedText(stageName, sizeof stageName, stage->currentName);
    // These kinds start unarmed whatever oneShot says, so one created around the player does not
    // fire at once.
    if (kind == 3 || kind == 7 || kind == 8)
        armed = 0;
    BuildModels();
}

EventAreaCircle::~EventAreaCircle()
{
    // Its cameras live on by themselves; they must not call back into a freed circle.
    for (GcNode* node = EventCameraList().Next(); node != nullptr; node = node->Next()) {
        auto* camera = static_cast<EventCamera*>(node);
        if (camera->circle == this)
            camera->circle = nullptr;
    }
    delete pattern;
    DropModels();
}

void EventAreaCircle::BuildModels()
{
    if (Invisible() || ScriptInstance::FindById(owner) == nullptr)
        return;
    if (markerType == kMarkerGreyHole)
        markers[0] = StageModelItem("GREYHOLEMODEL", 0);
    // Also the fallback for a grey hole whose own model could not be built. The first model is the
    // awake marker, the second the sleeping one.
    if (markers[0] == nullptr && markerType != kMarkerNone) {
        markers[0] = StageModelItem("ACCESSPOINTMODEL", 0);
        markers[1] = StageModelItem("ACCESSPOINTMODEL", 1);
    }
    if (markers[0] != nullptr)
        markers[0]->SetPosition(position.x, position.y, position.z);
    if (markers[1] != nullptr)
        markers[1]->SetPosition(position.x, position.y + 0.1f, position.z);
    // Only kind 5 has the title shadow, a model with a motion that Trigger plays and StepTriggered
    // waits for.
    if (kind != 5)
        return;
    const int32_t item = TitleShadowItem(GetMainMissionIndex());
    titleShadow = StageModelItem("TITLESHADOWMODEL", item);
    if (titleShadow == nullptr)
        return;
    titleShadow->SetPosition(position.x, position.y, position.z);
    titleShadow->SetRotation(0.0f, yaw, 0.0f);
    StageManager* stage = CurrentStage();
    RslTable* motions = stage != nullptr ? stage->FindResourceEntry("TITLESHADOWMOTION") : nullptr;
    if (motions != nullptr && item >= 0 && uint32_t(item) < motions->entryCount) {
        void* data = motions->GetItemData(item);
        if (data != nullptr)
            titleShadowMotion =
                Motion::Create(static_cast<uint8_t*>(data), motions->GetItemSize(item), nullptr, true);
        titleShadowMotionCount = titleShadowMotion != nullptr ? 1 : 0;
    }
}

void EventAreaCircle::DropModels()
{
    for (Model*& marker : markers) {
        if (marker != nullptr)
            Model::Release(marker);
        marker = nullptr;
    }
    if (titleShadow != nullptr)
        Model::Release(titleShadow);
    titleShadow = nullptr;
    // The model may read the motion until its own delayed release.
    ReleaseAfterFrames(titleShadowMotion, 30, MotionDeleter);
    titleShadowMotion = nullptr;
    titleShadowMotionCount = 0;
}

// Clears whichever pointer names this camera, so that StepWake does not later stop a camera that
// is already gone.
void EventAreaCircle::ForgetCamera(const EventCamera* camera)
{
    if (triggerCamera == camera)
        triggerCamera = nullptr;
    if (wakeCamera == camera)
        wakeCamera = nullptr;
}

// True when the circle is out of reach: the player is outside the radius or the stage stands in
// between. With onBike set and the bike at most 10 above or below the player, the line is tested
// to the bike and not to the centre.
bool EventAreaCircle::Blocked(const Vec3& player, float d) const
{
    if (d >= radius)
        return true;
    EventWorld* world = GetEventWorld();
    Vec3 bike{};
    if (onBike != 0 && world != nullptr && world->BikePosition(&bike) && std::fabs(bike.y - player.y) <= kBikeHeightRange)
        return TestLineAgainstStageWall(player, bike, kBikeLineHeight, true, nullptr, nullptr);
    // Only the stage hides the centre: the player's own body stands around the line's start, and a body that
    // reaches past the centre would keep the button dead over most of the area.
    return TestLineAgainstStageWithoutBodies(player, position, false, false, nullptr, kLineHeight);
}

// Returns true when the circle is to be deleted; the caller deletes it, so nothing here may do so
// itself.
bool EventAreaCircle::Update(const Vec3& player)
{
    StageManager* stage = CurrentStage();
    // On another stage the circle stands still. Even a delete request waits until its own stage is
    // current again.
    if (stage == nullptr || std::strncmp(stageName, stage->currentName, sizeof stageName) != 0)
        return false;
    if (deleteRequest != 0)
        return true;
    if (TestEventActive(false))
        return false;
    // Marker and pattern fade along with the screen when the stage is about to change.
    if (kind != 5 && stage->nextStagePending != 0 && ScreenFadeOutRuns()) {
        markerScale = Lower(markerScale, kFadeStep, minimumAlpha);
        patternAlpha = Lower(patternAlpha, kFadeStep, minimumAlpha);
    }
    const float d = Geometry::Distance(player, position);
    const float c = Geometry::Distance(GameCamera::Instance().eye, position);
    if (!Invisible()) {
        if (pattern == nullptr && c < kPatternNear * radius) {
            pattern = new (std::nothrow) EventGroundPattern;
            if (pattern != nullptr)
                pattern->number = markerType;
        } else if (pattern != nullptr && c > kPatternFar * radius) {
            delete pattern;
            pattern = nullptr;
        }
    }
    inRange = 0;
    if (wakeState == kCircleAsleep && sleepMessage != -1) {
        // The notice comes once per visit: the mark is cleared only when the player is beyond the
        // radius again.
        if (d < radius && sleepMessageShown == 0) {
            if (StatusDisplayLink* hud = Hud())
                hud->PushNotice(sleepMessage);
            sleepMessageShown = 1;
        } else if (d > radius) {
            sleepMessageShown = 0;
        }
    }
    const bool blocked = Blocked(player, d);

    switch (stepState) {
    case kAppear:
        if (Invisible()) {
            stepState = kIdle;
        } else {
            markerScale = Raise(markerScale, kFadeStep);
            if (markerScale >= 1.0f)
                stepState = kIdle;
        }
        break;
    case kIdle:
        StepIdle(player, d, blocked);
        break;
    case kTriggered:
        if (StepTriggered())
            return true;
        break;
    case kDone:
        // Re-arms a circle with a prompt layout once the player has control back, without the
        // player having to leave the area.
        if (armed == 0 && promptLayout != -1) {
            EventWorld* world = GetEventWorld();
            if (world != nullptr && world->PlayerHasControl()) {
                armed = 1;
                stepState = kAppear;
            }
        }
        break;
    default:
        break;
    }

    // Keeps this update's wish as the state the next one compares with, so StepIdle sees the
    // moment a prompt opens or closes.
    promptShown = promptWanted;
    phase += kPhaseStep;
    // Comes after the step above because a sleeping or fading-in circle sets patternAlpha to 0 and
    // must override a raise made by StepIdle.
    StepWake(player);
    if (mapFlash != 0 && mapFlashTime > 0) {
        mapFlashTime -= 100;
        if (mapFlashTime <= 0)
            mapFlash = 0;
    }
    if (!Invisible() && armed != 0) {
        if (titleShadow != nullptr)
            titleShadow->UpdateMotion(-1.0f, nullptr);
        if (pattern != nullptr) {
            pattern->flags |= EventGroundPattern::kVisible;
            pattern->position = {position.x, position.y + (markerType == kMarkerRaised ? 18.0f : 0.0f), position.z};
            pattern->phase = phase;
            pattern->spin = WrapAngle(pattern->spin + kPi / 120.0f);
            // Every 90th update starts a pulse if the player is within 20 radii. A circle that is
            // not awake restarts it on each update, which holds the scale at its beginning.
            const bool due = ++patternTimer >= kPatternPeriod;
            if (due)
                patternTimer = 0;
            if ((due && d < kPulseNear * radius) || !Awake()) {
                pattern->pulsing = 1;
                pattern->pulseScale = 1.0f;
                pattern->flags &= ~EventGroundPattern::kPulse;
            }
        }
    }
    // A sub-mission marker goes away as soon as the sub-mission script is loaded.
    if (markerType == kMarkerSubMission && ScriptInstance::IsLoaded(SubMissionScriptId))
        return true;
    TaskManager::QueueDrawCallback(kDrawPriority, DrawA, this);
    TaskManager::QueueDrawCallback(kDrawPriority, DrawB, this);
    return false;
}

// Moves the circle to kTriggered. A forced circle skips Trigger and with it the camera, the
// placement and the sound.
void EventAreaCircle::Fire(EventWorld& world)
{
    if (forced == 0) {
        // A once-only circle that has been used stays where it is.
        if (!Trigger())
            return;
        if (StatusDisplayLink* hud = Hud())
            hud->SetButtonGuideShown(true);
        if (kind != 2)
            world.EndPlayerSpecialMode();
        if (!Invisible() && markerType != kMarkerNone)
            PlaySound(kSoundTrigger);
        // Setting forced makes CallFunction mark the circle for deletion after the call. A
        // repeatable circle is disarmed instead, so it does not fire again while the player stays
        // inside.
        if (oneShot != 0)
            forced = 1;
        else
            armed = 0;
    }
    stepState = kTriggered;
}

void EventAreaCircle::StepIdle(const Vec3& /*player*/, float d, bool blocked)
{
    EventWorld* world = GetEventWorld();
    if (world == nullptr)
        return;
    // The player must be inside with a clear line, and the circle armed and awake.
    const bool ready = d < radius && !blocked && armed != 0 && Awake();
    if (ready)
        inRange = 1;
    if (ready || forced != 0) {
        bool fires = forced != 0;
        // These kinds fire on entry, without a button and without the checks on the player's state
        // below.
        if (!fires && (kind == 1 || kind == 2 || kind == 7)) {
            fires = true;
        } else if (!fires) {
            // One circle in the middle of waking blocks the button for the whole list, so an event
            // cannot start during the waking scene.
            bool anyWaking = false;
            for (GcNode* node = EventAreaCircleList().Next(); node != nullptr; node = node->Next()) {
                const int32_t wake = static_cast<EventAreaCircle*>(node)->wakeState;
                anyWaking = anyWaking || (wake != kCircleAsleep && wake != kCircleAwake);
            }
            const int32_t mode = world->PlayerActionMode();
            const int32_t motion = world->PlayerMotion();
            fires = !anyWaking && mode != 1 && mode != 5 && mode != 6 && mode != 13 && !world->PlayerCharging() &&
                    (motion < 69 || motion > 74) && !world->PlayerRiding() && !world->PlayerEventHeld() &&
                    !world->StatusDisplayBusy() && world->BikeState() == kParkedBike && world->PlayerFreeToAct() &&
                    world->PlayerHasControl() && GcPad::State().buttons[kActionButton].trigger != 0;
        }
        if (fires) {
            Fire(*world);
            return;
        }
    }
    const bool freeToAct =
        world->PlayerHasControl() && !world->PlayerRiding() && !world->PlayerCharging() && world->PlayerFreeToAct();
    // Inside and outside are both strict tests. At exactly the radius, or inside without being
    // free to act, neither branch runs and the armed state stays as it is.
    if (d < radius && freeToAct) {
        world->SetPlayerInEventArea(true);
        if (Awake() && !Invisible()) {
            patternAlpha = Lower(patternAlpha, kFadeStep, minimumAlpha);
            promptWanted = 1;
            // Only the change from hidden to shown opens the prompt and plays its sound, not every
            // update spent inside.
            if (promptShown == 0 && armed != 0) {
                PlaySound(kSoundPrompt);
                world->ShowPrompt(promptLayout != -1 ? kPromptLayouts[promptLayout] : -1);
            }
        }
    } else if (d > radius) {
        // Leaving after a use drops the old trigger camera and lets the next use make a new one.
        if (armed == 0) {
            triggerCamera = nullptr;
            camerasStopped = 0;
        }
        // Being outside is what arms the circle again.
        armed = 1;
        if (!Invisible()) {
            // No raise while the screen fades out, since Update may be lowering the same alpha.
            if (Awake() && !ScreenFadeOutRuns())
                patternAlpha = Raise(patternAlpha, kFadeStep);
            promptWanted = 0;
            if (promptShown != 0) {
                const StageManager* stage = CurrentStage();
                const int32_t index = stage != nullptr ? stage->stageIndex : -1;
                const bool quiet = index == 61 || index == 62 || index == 64 || index == 65;
                PlaySound(quiet ? kSoundLeaveQuiet : kSoundLeave);
                if (ActorPortSet.buttonGuide != nullptr)
                    ActorPortSet.buttonGuide->CloseButtonGuide();
            }
        }
    }
    // Losing the freedom to act inside the area closes the prompt. With promptWanted at 0, it
    // opens again through the change test above once the player is free.
    if (d < radius && armed != 0 && !freeToAct && promptShown == promptWanted) {
        if (promptLayout != -1) {
            world->ClosePrompt(kPromptLayouts[promptLayout]);
            world->ClosePrompt(14);
        } else {
            world->ClosePrompt(-1);
        }
        promptWanted = 0;
    }
}

// Fades the circle and calls its function once, after a wait if Trigger set one up. Returns true
// when the circle is to be deleted.
bool EventAreaCircle::StepTriggered()
{
    inRange = 0;
    promptWanted = 0;
    const bool instant = kind == 1 || kind == 2 || kind == 7;
    if (instant) {
        stepFlags |= kFadedOut;
    } else {
        // With minimumAlpha 0 a full marker is gone on the seventh update: six steps of 0.15 leave
        // 0.10, and the next one stops at the floor.
        markerScale = Lower(markerScale, kTriggeredFadeStep, minimumAlpha);
        patternAlpha = Lower(patternAlpha, kTriggeredFadeStep, minimumAlpha);
        if (markerScale <= minimumAlpha)
            stepFlags |= kFadedOut;
    }
    if ((stepFlags & kCalled) == 0) {
        EventWorld* world = GetEventWorld();
        if (kind == 5 && titleShadow != nullptr) {
            // The function is called once, after the shadow's motion has ended. kCalled stays
            // unset, so the circle remains in this state, with its shadow, for as long as the
            // shadow model exists.
            if (titleShadow->IsMotionPlaying(0) || titleFunctionCalled != 0)
                return false;
            RestoreStatusDisplay();
            titleFunctionCalled = 1;
            if (ScriptInstance* instance = ScriptInstance::FindById(owner))
                instance->CallFunction(function, kScriptInt32, 1, kScriptInt32, triggerCount);
            return false;
        }
        if (kind == 5) {
            ++triggerCount;
            stepFlags |= kCalled | kDeleteAfter;
        } else if (moveWait != 0) {
            if (--waitFrames > 0)
                return false;
            // Restored before the call, so that a change the script makes to the display is not
            // overwritten.
            RestoreStatusDisplay();
            CallFunction();
        } else if (doorWait != 0) {
            const bool playing = world != nullptr && world->PlayerMotionPlaying(doorMotion);
            // Waits for the motion to end but for 40 updates at most; the first of the two lets
            // the call through.
            if (playing && --waitFrames > 0)
                return false;
            RestoreStatusDisplay();
            CallFunction();
        } else {
            CallFunction();
        }
    }
    if ((stepFlags & (kFadedOut | kCalled)) == (kFadedOut | kCalled)) {
        if ((stepFlags & kDeleteAfter) != 0)
            return true;
        // The kinds that fire on entry go straight back to appearing, yet stay unarmed until the
        // player has left.
        stepState = instant ? kAppear : kDone;
        stepFlags = 0;
        doorWait = moveWait = 0;
    }
    return false;
}

void EventAreaCircle::CallFunction()
{
    // A gone owner drops the call.
    if (ScriptInstance* instance = ScriptInstance::FindById(owner))
        instance->CallFunction(function, kScriptInt32, 1, kScriptInt32, triggerCount);
    // The script got the count before this step, so its first call sees 0. The count stops at the
    // largest value and does not wrap.
    if (triggerCount < INT32_MAX)
        ++triggerCount;
    // Set even when the owner was gone, so that the circle still finishes its step.
    stepFlags |= kCalled;
    if (forced != 0)
        stepFlags |= kDeleteAfter;
}

// Saves the present setting first. A second hide before the restore would overwrite the saved
// value, so the two must be called in pairs.
void EventAreaCircle::HideStatusDisplay()
{
    EventWorld* world = GetEventWorld();
    if (world == nullptr)
        return;
    savedStatusDisplay = world->StatusDisplayOff() ? 1 : 0;
    world->SetStatusDisplayOff(true);
}

// Does nothing to the display when no setting is saved (-1), so it may be called without a hide
// before it.
void EventAreaCircle::RestoreStatusDisplay()
{
    EventWorld* world = GetEventWorld();
    if (world != nullptr && savedStatusDisplay != -1)
        world->SetStatusDisplayOff(savedStatusDisplay != 0);
    savedStatusDisplay = -1;
}

// Sets up what the player sees before the script call: the title motion, or a camera and a new
// place for the player, then a possible wait. Returns false only for a circle with oneShot -1 that
// has already been used.
bool EventAreaCircle::Trigger()
{
    if (oneShot == -1 && triggerCount > 0)
        return false;
    EventWorld* world = GetEventWorld();
    bool titleStarted = false;
    if (kind == 5 && titleShadow != nullptr && titleShadowMotion != nullptr) {
        titleShadow->StopMotion(0, -1);
        GameCamera& camera = GameCamera::Instance();
        // The shadow's motion also drives the camera, through its camera group, placed at the
        // circle and turned by its yaw.
        camera.PlayCameraCut(titleShadowMotion, "CAMERA1_GROUP", position, yaw, false, 0);
        camera.SetMode(kCameraMotion, false);
        if (world != nullptr)
            world->HoldActorUpdate();
        if (titleShadow->PlayMotion(0.2f, titleShadowMotion, 0, true)) {
            // The motion must not loop, because StepTriggered waits for it to stop playing.
            titleShadow->SetMotionLoop(false, 0);
            titleShadow->SetMotionFrame(0, 0.0f, false);
            if (world != nullptr)
                world->StopAllSounds();
            titleStarted = true;
        }
    }
    // Made on every trigger, also when neither mode uses it, so each trigger draws two random
    // numbers.
    const EventCircleView view = DefaultEventCircleView(position, yaw, radius);
    const Vec3& place = view.place;
    const Vec3& lookAt = view.lookAt;
    const Vec3& eye = view.eye;
    if (!titleStarted) {
        // Mode 1 replaces the given eye and target by the default view; mode 2 keeps those from
        // the parameters.
        if (cameraMode == 1) {
            cameraEye = eye;
            cameraTarget = lookAt;
        }
        if ((cameraMode == 1 || cameraMode == 2) && camerasStopped == 0)
            triggerCamera = new (std::nothrow) EventCamera(owner, kEventCameraCircle, this, 0.0f, position, cameraEye,
                                                           cameraTarget, 0.0f, 0.0f, 0.0f, cameraHold != 0, -1, false);
        if (placementMode == 1) {
            playerPosition = place;
            // The player stands out along the yaw, so half a turn more makes them face the centre.
            playerYaw = WrapAngle(yaw + kPi);
        }
        if ((placementMode == 1 || placementMode == 2) && world != nullptr) {
            world->PlacePlayer(playerPosition, playerYaw);
            if (StageManager* stage = CurrentStage())
                stage->stageBegun = 1;
        }
    }
    const bool placed = placementMode != 0 || kind == 3 || kind == 4 || kind == 5 || kind == 8;
    if (world == nullptr)
        return true;
    // A door motion goes before a scripted move: it sets its own wait of 40 and returns. Both ways
    // take control from the player, and no path of the circle gives it back.
    if (doorMotion != -1) {
        HideStatusDisplay();
        doorWait = 1;
        world->PlayPlayerMotion(doorMotion, false, 0.0f, 0.1f);
        waitFrames = kDoorWaitFrames;
        world->SetPlayerControl(false);
        return true;
    }
    if (waitFrames != -1) {
        HideStatusDisplay();
        moveWait = 1;
        world->StartPlayerScriptedMove();
        world->SetPlayerActionMode(0);
        world->SetPlayerControl(false);
        return true;
    }
    if (placed)
        world->SetPlayerControl(false);
    return true;
}

void EventAreaCircle::FlashOnMap()
{
    mapFlash = mapFlashWithMap = 1;
    if (StatusDisplayLink* hud = Hud())
        hud->StartMiniMapIconFlash();
}

// Takes a sleeping circle to awake: request, start, fade, hold, awake. The short way through
// kCircleWakeNow leaves out the scene with its frozen player and camera.
void EventAreaCircle::StepWake(const Vec3& /*player*/)
{
    EventWorld* world = GetEventWorld();
    switch (wakeState) {
    case kCircleAwake:
        wakeFade = 0;
        break;
    case kCircleAsleep:
        wakeFade = wakeFade - 8 > 0 ? wakeFade - 8 : 0;
        patternAlpha = 0.0f;
        break;
    case kCircleWakeRequested:
    case kCircleWakeRequestedAny:
        if (world == nullptr)
            break;
        world->SettleBike();
        world->EndPlayerSpecialMode();
        world->EndPlayerBatteryCharge();
        // The plain request is repeated on each update until the player has control or is in
        // action mode 6; the other kind of request goes on at once.
        if (wakeState == kCircleWakeRequestedAny || world->PlayerHasControl() || world->PlayerActionMode() == 6)
            wakeState = kCircleWakeStart;
        break;
    case kCircleWakeStart: {
        const int32_t ground = world != nullptr ? world->PlayerGroundKind() : 0;
        // On these ground kinds the circle wakes without the scene.
        if (ground == 1 || ground == 2) {
            wakeState = kCircleWakeNow;
            break;
        }
        if (world != nullptr)
            world->FreezePlayer(true);
        HideStatusDisplay();
        patternAlpha = 0.0f;
        if (cameraEnabled != 0 && camerasStopped == 0) {
            // The eye is 50 out along the yaw and level with the target, 15 above the centre.
            const Vec3 eye{position.x + 50.0f * std::sin(yaw), position.y + 15.0f, position.z + 50.0f * std::cos(yaw)};
            const Vec3 target{position.x, position.y + 15.0f, position.z};
            wakeCamera = new (std::nothrow)
                EventCamera(owner, kEventCameraCircle, this, 0.0f, position, eye, target, 0.0f, 0.0f, 0.0f, false, -1, false);
            PlaySound(kSoundWakeCamera);
        }
        wakeState = kCircleWakeFade;
        break;
    }
    case kCircleWakeFade:
        // From 0 this takes 64 updates: 64 steps of 4 give 256, which is then cut to 255 for use
        // as an alpha.
        wakeFade += 4;
        patternAlpha = 0.0f;
        if (wakeFade > 255) {
            if (cameraEnabled != 0 && camerasStopped == 0)
                PlaySound(kSoundAwake);
            wakeFade = 255;
            wakeTimer = 6000;
            wakeState = kCircleWakeHold;
        }
        break;
    case kCircleWakeHold:
        patternAlpha = Raise(patternAlpha, kFadeStep);
        // The timer falls from 6000 by 100 per update and has to go below 0, so the hold counts 61
        // updates before it ends. The pattern must be fully visible as well.
        if (wakeTimer >= 0 || patternAlpha < 1.0f) {
            wakeTimer -= 100;
            break;
        }
        if (world != nullptr) {
            world->InitPlayerCamera();
            world->FreezePlayer(false);
        }
        RestoreStatusDisplay();
        if (world != nullptr && !world->StatusDisplayOff()) {
            if (StatusDisplayLink* hud = Hud())
                hud->ShowPlayerStatus();
        }
        // Both links are cut before Stop, so the ending camera has no circle to report back to.
        if (EventCamera* camera = wakeCamera) {
            wakeCamera = nullptr;
            camera->circle = nullptr;
            camera->Stop();
        }
        if (world != nullptr) {
            world->TurnPlayerToward(position);
            // Set up again because the player has just been turned.
            world->InitPlayerCamera();
        }
        wakeState = kCircleAwake;
        FlashOnMap();
        break;
    case kCircleWakeNow:
        patternAlpha = 1.0f;
        wakeFade = 255;
        wakeState = kCircleAwake;
        FlashOnMap();
        break;
    default:
        break;
    }
}

// Runs from the draw queue after Update. A circle with a prompt layout draws neither pattern nor
// marker.
void EventAreaCircle::DrawPatternAndShadow()
{
    if (Invisible() || visible == 0 || promptLayout != -1)
        return;
    if (pattern != nullptr && patternVisible != 0)
        DrawGroundPattern(patternAlpha);
    // The shadow appears only after the circle has fired or been forced.
    if (forced != 0 && titleShadow != nullptr) {
        ClearDepthForTitleShadow();
        titleShadow->Draw(false, false, nullptr);
    }
}

// An awake circle shows the first marker, turning and scaled. Otherwise the first fades in over
// the second as wakeFade rises.
void EventAreaCircle::DrawMarkers()
{
    if (Invisible() || visible == 0 || promptLayout != -1 || markers[0] == nullptr)
        return;
    Model& first = *markers[0];
    if (Awake()) {
        first.SetRotation(0.0f, phase, 0.0f);
        first.SetScale(markerScale, markerScale, markerScale);
        // Scale and alpha go together: at scale 0.5 the alpha is 127, and at full scale the first
        // argument is false.
        first.SetAlpha(markerScale < 1.0f, int32_t(markerScale * 255.0f), 0);
        first.UpdateMatrices(nullptr, true);
        first.Draw(false, false, nullptr);
        return;
    }
    if (markers[1] == nullptr)
        return;
    if (wakeFade > 0) {
        // Put back to full size, since drawing while awake may have left another scale on the
        // model.
        first.SetScale(1.0f, 1.0f, 1.0f);
        first.SetAlpha(true, wakeFade, 0);
        first.UpdateMatrices(nullptr, true);
        first.Draw(false, false, nullptr);
    }
    if (wakeFade < 255) {
        // Fades out twice as fast as the other fades in: wakeFade 100 leaves 55, and from 128 on
        // it is 0.
        const int32_t alpha = 255 - 2 * wakeFade;
        markers[1]->SetAlpha(true, alpha > 0 ? alpha : 0, 0);
        markers[1]->UpdateMatrices(nullptr, true);
        markers[1]->Draw(false, false, nullptr);
    }
}

// Also advances the pulse and the gauge sound, so both move once per draw and stand still while
// alpha is 0.
void EventAreaCircle::DrawGroundPattern(float alpha)
{
    if (alpha == 0.0f || pattern == nullptr || (pattern->flags & EventGroundPattern::kVisible) == 0)
        return;
    const EventPatternBitmap bitmap = GroundPatternBitmap(pattern->number, GetMainMissionIndex());
    if (bitmap.cells == nullptr)
        return;
    const StatusDisplayLink* hud = Hud();
    // The part of the charge gauge above 1, in units of 0.2: a gauge of 1.1 gives 0.5. The sound
    // plays only when this first rises above 0.
    const float g = hud != nullptr ? (hud->ChargeGauge() - 1.0f) / 0.2f : 0.0f;
    if (g > 0.0f && pattern->gaugeSeen == 0)
        PlaySound(kSoundLeaveQuiet);
    pattern->gaugeSeen = g > 0.0f ? 1 : 0;
    // A pulse grows by 0.01 per draw up to 1.05, then shrinks at the same rate back to 1.
    if (pattern->pulsing == 1) {
        pattern->pulseScale += 0.01f;
        if (pattern->pulseScale >= 1.05f) {
            pattern->pulseScale = 1.05f;
            pattern->pulsing = 0;
        }
    } else if (pattern->pulseScale > 1.0f) {
        pattern->pulseScale = pattern->pulseScale - 0.01f > 1.0f ? pattern->pulseScale - 0.01f : 1.0f;
    }
    // With g 0.5 and no pulse a cell is 1.9 times 1.025, about 1.95.
    const float cell = 1.9f * (1.0f + 0.05f * (g > 0.0f ? g : 0.0f)) * pattern->pulseScale;
    DrawPatternCells(bitmap, pattern->position, cell, GameCamera::Instance().GetYaw() + kPi, alpha);
}

// --- the list ---

EventCircleView DefaultEventCircleView(const Vec3& centre, float yaw, float radius)
{
    // The player 0.8 r out along the yaw facing the centre, the camera on a random side of the half-way point.
    const float s = std::sin(yaw), c = std::cos(yaw);
    EventCircleView view;
    // With yaw 0 and radius 10 the player stands 8 along z from the centre, and the camera looks
    // at a point 4 along z and 12 up.
    view.place = {centre.x + 0.8f * radius * s, centre.y, centre.z + 0.8f * radius * c};
    view.lookAt = {centre.x + 0.4f * radius * s, centre.y + 12.0f, centre.z + 0.4f * radius * c};
    // A roll of 15 puts the camera exactly a quarter turn from the yaw; a roll of 0 shifts it by
    // 15 degrees. The height angle works the same way around a roll of 30.
    const float h = WrapAngle(yaw - kPi / 2 + (float(int32_t(RandBelow(31))) - 15.0f) * kDegree);
    const float e = (float(int32_t(RandBelow(61))) - 30.0f) * kDegree;
    // The eye is 15 from the point looked at, whatever the two angles are.
    view.eye = {view.lookAt.x + 15.0f * std::cos(e) * std::sin(h), view.lookAt.y + 15.0f * std::sin(e),
                view.lookAt.z + 15.0f * std::cos(e) * std::cos(h)};
    return view;
}

GcNode& EventAreaCircleList()
{
    // Never destroyed: the head would delete its circles at process exit, after what they release into.
    static GcNode* head = new GcNode;
    return *head;
}

int32_t EventAreaCircleHandle(const EventAreaCircle* circle)
{
    return int32_t(reinterpret_cast<intptr_t>(circle));
}

EventAreaCircle* FindEventAreaCircle(int32_t handle)
{
    if (handle == 0)
        return nullptr;
    // The handle is compared with each live circle's and never turned back into a pointer, so one
    // whose circle is gone is not followed.
    for (GcNode* node = EventAreaCircleList().Next(); node != nullptr; node = node->Next())
        if (EventAreaCircleHandle(static_cast<EventAreaCircle*>(node)) == handle)
            return static_cast<EventAreaCircle*>(node);
    return nullptr;
}

// Returns the handle, or 0 when no circle was made. The constructor links the circle into the
// list, which then owns it.
int32_t CreateEventAreaCircle(const EventCircleParams& params, bool directed)
{
    if (ScriptInstance::FindById(CurrentScriptId) == nullptr)
        return 0;
    const StageManager* stage = CurrentStage();
    const YbGameTask* main = MainTask::current;
    // While the save point is locked, stage 54 refuses directed circles and the one with this
    // function name; others are still made.
    if (stage != nullptr && stage->stageIndex == kStageSavePoint && main != nullptr && main->savePointLock != 0 &&
        (directed || std::strcmp(params.function != nullptr ? params.function : "", "SavePoint1510") == 0))
        return 0;
    auto* circle = new (std::nothrow) EventAreaCircle(params);
    return circle != nullptr ? EventAreaCircleHandle(circle) : 0;
}

void UpdateEventAreaCircles()
{
    EventWorld* world = GetEventWorld();
    Vec3 player{};
    if (world == nullptr || !world->PlayerPosition(&player))
        return;
    // Cleared once before the loop, so that any circle the player stands in can set it and no
    // later circle takes it back.
    world->SetPlayerInEventArea(false);
    for (GcNode* node = EventAreaCircleList().Next(); node != nullptr;) {
        // Read before Update, because the node may be deleted right after it.
        GcNode* next = node->Next();
        if (static_cast<EventAreaCircle*>(node)->Update(player))
            delete node;
        node = next;
    }
}

void DeleteEventAreaCirclesOf(int32_t owner)
{
    for (GcNode* node = EventAreaCircleList().Next(); node != nullptr;) {
        GcNode* next = node->Next();
        if (static_cast<EventAreaCircle*>(node)->owner == owner)
            delete node;
        node = next;
    }
}

void DeleteAllEventAreaCircles()
{
    // Starts again from the head each time; the loop ends because a deleted circle leaves the
    // list.
    while (GcNode* node = EventAreaCircleList().Next())
        delete node;
}
