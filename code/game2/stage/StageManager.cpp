// The stage manager's requests, fades and state machine; loading is StageManagerLoad.cpp, the start,
// unload and teardown StageManagerStart.cpp.
#include "game2/stage/StageManager.h"

#include <cstring>

#include "game2/model/Model.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageSound.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/stage/StageObject.h"
#include "game2/stage/StageScreenColour.h"
#include "game2/stage/StageServicesOfPlay.h"
#include "game2/stage/StageTable.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/data/ParamText.h"
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/flow/TransitionScreensPort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/effect/EffectServices.h"
#include "console/gx/GxCopy.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// Set by GetInstance on first use and cleared by the destructor; Instance only reads it and may
// return null.
StageManager* g_instance = nullptr;

constexpr int32_t kFadeDuration = 6000; // one second in game-time units
constexpr int32_t kSaveTransition = 6;
constexpr int32_t kCoveredLoadingState = 14;
constexpr int32_t kResultWordPriority = 205;
constexpr int32_t kResultFadePriority = 206;

// strncpy zero-fills a short name but leaves a long one unterminated, hence the explicit last
// zero. A null source becomes an empty name.
void CopyName(char* to, const char* from)
{
    std::strncpy(to, from != nullptr ? from : "", StageManager::kNameChars - 1);
    to[StageManager::kNameChars - 1] = 0;
}

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values)
{
    for (int32_t v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace

// Number of coming StartStageFade calls to refuse after a failed fade-out. It counts calls, not
// frames.
int32_t StageManager::fadeRetry = 0;

StageManager::StageManager()
{
    stage.SetSun(&sun);
    CreateScreenTargets();
}

StageManager::~StageManager()
{
    stage.Teardown();
    ReleaseScreenTargets();
    // Only the shared instance withdraws the global pointers; destroying another manager leaves
    // them alone.
    if (g_instance == this) {
        g_instance = nullptr;
        if (DaRidiziVude::stageManager == this)
            DaRidiziVude::stageManager = nullptr;
    }
}

StageManager& StageManager::GetInstance()
{
    if (g_instance == nullptr) {
        // Both pointers are published before Reset, so code it reaches can already find the
        // manager.
        g_instance = new StageManager();
        DaRidiziVude::stageManager = g_instance;
        g_instance->Reset();
    }
    return *g_instance;
}

StageManager* StageManager::Instance()
{
    return g_instance;
}

// Drops the effect references without deleting them. The state, the stage and a pending request
// are left as they are.
void StageManager::Reset()
{
    effectSpawner = nullptr;
    stageEffects = nullptr;
    stageEffectCount = 0;
}

// --- requests ---

bool StageManager::StartStageFade(const StageFadeRequest& fade)
{
    YbGameTask* main = MainTask::current;
    // Kind -1 stands for the transition the main task already holds; without a main task the -1
    // itself is passed on.
    const int32_t kind = fade.kind == -1 && main != nullptr ? main->currentTransitionKind : fade.kind;
    // After a failed fade-out the count goes 2, 1, 0 over two refused calls, and the third call
    // tries again. This comes before the settled check, so the count runs down in any state.
    if (fadeRetry > 0) {
        --fadeRetry;
        return false;
    }
    if (!IsStageSettled())
        return false;
    if (StagePlayServices* play = StagePlay())
        play->CloseDisplay();
    // With the flag set no fade-out is started, and the change goes straight on to the leaving
    // states.
    if (cutsceneStartFlag == 0) {
        ScreenFadeOutArgs args;
        args.kind = kind;
        args.remember = false;
        args.callerFlag = uint8_t(fade.argument);
        args.overrideKind = fade.overrideKind;
        args.duration = kFadeDuration;
        args.loadingArgA = 0;
        args.loadingArgB = fade.time;
        args.loadingTime = fade.argumentA;
        args.loadingArgC = fade.argumentB;
        args.planeValue = fade.finalArgument;
        if (!StartScreenFadeOut(args)) {
            fadeRetry = 2;
            return false;
        }
    }
    // The save transition opens the save room inside the old stage before it is left.
    const int32_t current = main != nullptr ? main->currentTransitionKind : -1;
    // Judged by the main task's kind as read after the fade call, not by the kind the request
    // asked for.
    state = current == kSaveTransition ? kStageOpeningSaveRoom : kStageLeaving;
    // From here FindResourceItem finds nothing and RequestNpcList refuses, since both require
    // kLoadDone.
    loadStep = kLoadChanging;
    return true;
}

bool StageManager::RequestStage(const char* name, int32_t start, int32_t a, int32_t b, const StageFadeRequest& fade)
{
    // The old stage's sounds stop and the list of the requested one is taken even when the change is
    // refused now: the caller asks again.
    StageSound::StartSet(name != nullptr ? name : "");
    StageFadeRequest request = fade;
    // These two fields are fixed for a request by name; whatever the caller put in them is
    // overwritten.
    request.overrideKind = -1;
    request.finalArgument = 255;
    if (!StartStageFade(request))
        return false;
    // The target is stored only once the fade was accepted, so a refused request leaves an earlier
    // pending stage intact.
    CopyName(pendingName, name);
    startPoint = start;
    parameterA = a;
    parameterB = b;
    nextStagePending = 1;
    return true;
}

bool StageManager::RequestStageByIndex(int32_t index, int32_t start, int32_t fadeKind, float fadeTime)
{
    // An index without a table row is not refused here; it goes on as a request for an empty name.
    const StageTableRow* row = StageTableRowOf(index);
    StageFadeRequest fade;
    fade.kind = fadeKind;
    fade.time = fadeTime;
    return RequestStage(row != nullptr ? row->name : "", start, -1, -1, fade);
}

// Only records the target: the state does not change, and the stage is begun when the state
// machine reaches kStageNext. With noFade the flag also makes a following StartStageFade skip the
// screen fade. The start point is returned unchanged.
int32_t StageManager::SetNextStage(const char* name, int32_t start, bool noFade)
{
    CopyName(pendingName, name);
    startPoint = start;
    parameterA = -1;
    parameterB = -1;
    cutsceneStartFlag = noFade ? 1 : 0;
    nextStagePending = 1;
    return start;
}

bool StageManager::BeginPendingStage()
{
    // The whole buffer can be copied because CopyName has filled and terminated it.
    std::memcpy(currentName, pendingName, kNameChars);
    stageIndex = FindStageIndex(currentName);

    // All three near and far pairs keep the same ratio: 32768 / 0.5, 65536 / 1 and 16384 / 0.25
    // are each 65536. Changing one value alone would alter how depth precision is spread.
    float nearZ = 0.5f, farZ = 32768.0f;
    if (IsOneOf(stageIndex, {21, 22, 46, 59}))
        nearZ = 1.0f, farZ = 65536.0f;
    else if (IsOneOf(stageIndex, {37, 49}))
        nearZ = 0.25f, farZ = 16384.0f;
    GcSetPerspective(GcRender.fieldOfView, GcRender.aspect, nearZ, farZ);
    if (StagePlayServices* play = StagePlay())
        play->SetObjectDrawDistance(IsOneOf(stageIndex, {42, 72, 73, 90}) ? 1000.0f : 500.0f);
    specialDraw = IsOneOf(stageIndex, {68, 70, 71, 72, 73, 74, 77, 83, 90}) ? 1 : 0;

    // Puts the loader at its first step; the kStageLoading state then calls LoadStageResources
    // until it reports completion or refusal.
    loadStep = kLoadReadList;
    missingListTold = 0;
    stageBegun = 1;
    tutorialImagesLoaded = 0;
    colourFlash.startAlpha = 0;
    colourFlash.alpha = 0;
    colourFlash.time = -1.0f;
    return true;
}

bool StageManager::IsIdleForCutscene() const
{
    return state == kStageIdle || state == kStageWaitingForCutscene || state == kStageAfterCutscene;
}

bool StageManager::IsStageSettled() const
{
    return state == kStageIdle || state == kStageRunning || state == kStageAfterMovie;
}

// Reads and clears in one go, so a second call returns false until the request is raised again.
// The state machine itself only looks at the request and leaves the clearing to the caller of this
// method.
bool StageManager::TakeMovieRequest()
{
    const bool was = movieRequest != 0;
    movieRequest = 0;
    return was;
}

void StageManager::ClearStageNames()
{
    std::memset(currentName, 0, sizeof currentName);
    std::memset(pendingName, 0, sizeof pendingName);
    stageIndex = -1;
}

// Enters actor removal from whatever state the manager is in, without a fade, the wait for a
// covering screen or the work UpdateLeaving does first.
void StageManager::ForceLeave()
{
    drawnWhileLeaving = 0;
    state = kStageRemovingActors;
}

bool StageManager::RequestNpcList(const char* name)
{
    // The list is loaded by the same loader as the stage, so it has to wait until that loader is
    // finished and the stage runs.
    if (loadStep != kLoadDone || state != kStageRunning)
        return false;
    CopyName(npcListName, name);
    // A list loaded before is let go rather than leaked; the stage is searched without one until the new
    // list is in.
    ReleaseNpcList();
    // Step and state change together: Update then calls the loader instead of RunStage until the
    // list is in, and returns to kStageRunning.
    loadStep = kLoadNpcList;
    state = kStageNpcList;
    return true;
}

// --- the state machine ---

void StageManager::RunStage()
{
    UpdateStage();
    if (effectSpawner != nullptr)
        effectSpawner->Update();
}

bool StageManager::IsTransitionCovering() const
{
    const YbGameTask* main = MainTask::current;
    // A missing main task is treated as kind 0.
    const int32_t kind = main != nullptr ? main->currentTransitionKind : 0;
    TransitionScreensPort* screens = MainPortSet.screens;
    // For these kinds the screen covers once the loading screen has reached its covered state. A
    // missing port or loading screen also counts as covering, so the change cannot wait forever
    // for something that does not exist.
    if (IsOneOf(kind, {0, 2, 3, 10, 12, 13, 14}) || IsOneOf(kind, {1, 7, 11}))
        return screens == nullptr || !screens->LoadingExists() || screens->LoadingState() == kCoveredLoadingState;
    // The test is the other way round here: the second loading screen must be gone or inactive.
    if (kind == 8 || kind == 9)
        return screens == nullptr || !screens->SecondLoadingExists() || !screens->SecondLoadingActive();
    return true; // 4 to 6 and every kind above 14
}

void StageManager::UpdateLeaving()
{
    // Until the screen is covered, the old stage's objects still get their leaving update each
    // frame.
    if (!IsTransitionCovering()) {
        UpdateStageObjectsLeaving();
        return;
    }
    IsScreenFadeOutBusy(-1);
    StagePlayServices* play = StagePlay();
    if (play != nullptr)
        play->ReleasePlayerLockOn();
    // -1 means no stage sound. The number is forgotten even when there are no sound slots to stop
    // it in.
    if (stageSound != -1) {
        if (GameSoundSlots* sound = GetGameSoundSlots())
            sound->Stop(uint32_t(stageSound), 0);
        stageSound = -1;
    }
    if (StageCameraServices* camera = StageCamera())
        camera->StopMiniDemo();
    drawnWhileLeaving = 0;
    state = kStageRemovingActors;
}

// When the cutscene has ended, passes on at most one request, in fixed priority: scenario change,
// another cutscene, shooting, staff roll, chained event. Only the request taken is cleared, so a
// lower one stays raised. With none raised, the change goes on to the next stage.
void StageManager::UpdateAfterCutscene()
{
    sun.UpdateVisibility(GameFrame.secondsPerFrame);
    CutscenePort* cutscene = MainPortSet.cutscene;
    if (cutscene != nullptr && cutscene->IsRunning())
        return;
    YbGameTask* main = MainTask::current;
    if (scenarioChangeRequest != 0) {
        scenarioChangeRequest = 0;
        if (main != nullptr)
            main->rankUpRequest = 1;
        // Ends in idle rather than kStageNext, so a pending stage is not begun from here.
        state = kStageIdle;
    } else if (afterCutsceneRequest != 0) {
        afterCutsceneRequest = 0;
        if (main != nullptr) {
            main->cutsceneRequest = 1;
            main->pendingCutscene = afterCutsceneValue;
        }
        state = 11;
    } else if (furtherRequests[0] != 0) {
        furtherRequests[0] = 0;
        if (main != nullptr)
            main->shootingRequest = 1;
        state = 12;
    } else if (furtherRequests[1] != 0) {
        furtherRequests[1] = 0;
        if (main != nullptr)
            main->staffRollRequest = 1;
        state = 14;
    } else if (chainRequest != 0) {
        chainRequest = 0;
        if (main != nullptr) {
            main->eventDemoId = chainValue;
            main->eventStageStart = chainValues[0];
            main->eventStageArg = chainValues[1];
            // The size is that of the destination, so chainName must be at least as large as
            // eventStageName.
            std::memcpy(main->eventStageName, chainName, sizeof main->eventStageName);
            main->eventDemoRequest = 1;
        }
        state = kStageChained;
    } else {
        state = kStageNext;
    }
}

// Runs one state per call; a state set here acts on the next call. A plain change goes through
// leaving, removing actors, unloading, waiting for sound and choosing, then by way of a cutscene
// or the movie check to kStageNext, loading and starting. Ports and services may be null, and each
// case decides whether to pass or to wait without them.
void StageManager::Update()
{
    YbGameTask* main = MainTask::current;
    // The open save room's menu takes its frame in the old stage and on across the change until the
    // reveal's wait ends it.
    if (saveRoomOpen != 0)
        if (StageSaveRoomServices* room = StageSaveRoom())
            room->Update();
    switch (state) {
    case kStageLoading:
        if (LoadStageResources()) {
            state = kStageStarting;
        } else if (loadStep == kLoadNothing) {
            // A refused stage list ends the change with nothing loaded.
            ClearStageNames();
            state = kStageIdle;
        }
        break;
    case kStageStarting:
        StartStage();
        break;
    case kStageRunning:
        RunStage();
        break;
    case kStageLeaving:
        UpdateLeaving();
        break;
    case kStageRemovingActors: {
        StagePlayServices* play = StagePlay();
        // Asked again every frame until all actors are reported gone; without the play services
        // there is nothing to wait for.
        if (play == nullptr || play->DestroyAllActors()) {
            countdown = kLeaveCountdown;
            state = kStageUnloading;
        }
        break;
    }
    case kStageUnloading: {
        GameSoundSlots* sound = GetGameSoundSlots();
        // The countdown also runs while sound is loading, so the two waits overlap, and it may
        // fall below zero, which the test allows for.
        if ((sound != nullptr && sound->IsLoadBusy()) || countdown > 0) {
            --countdown;
            break;
        }
        if (StagePlayServices* play = StagePlay())
            play->PrepareUnload();
        // A failed unload sets the countdown again, so the next attempt comes after a full wait
        // rather than on the next frame.
        if (UnloadStage())
            state = kStageWaitingForSound;
        else
            countdown = kLeaveCountdown;
        break;
    }
    case kStageWaitingForSound: {
        GameSoundSlots* sound = GetGameSoundSlots();
        if (sound == nullptr || sound->IsLoadIdle())
            state = kStageChoosing;
        break;
    }
    case kStageChoosing: {
        StageCameraServices* camera = StageCamera();
        // Nothing in this switch leaves kStageWaitingForCutscene; other code has to move the state
        // on.
        state = camera != nullptr && camera->CutsceneLoaded() ? kStageWaitingForCutscene : kStageMovieCheck;
        break;
    }
    case kStageAfterCutscene:
        UpdateAfterCutscene();
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        // Waits for the main task to reach one of these steps; without a main task the state
        // stays.
        if (main != nullptr && IsOneOf(main->step, {58, 59, 80}))
            state = kStageNext;
        break;
    case kStageNext:
        // The pending flag is used up here, so one request begins one stage. Without one, the
        // names are cleared and the manager ends idle with index -1.
        if (nextStagePending != 0) {
            BeginPendingStage();
            nextStagePending = 0;
            state = kStageLoading;
        } else {
            ClearStageNames();
            state = kStageIdle;
        }
        break;
    case kStageNpcList:
        if (LoadStageResources())
            state = kStageRunning;
        break;
    case kStageChained:
        state = kStageNext;
        break;
    case kStageOpeningSaveRoom:
        // The old stage keeps running in all three save room states, since the room is shown
        // inside it.
        OpenSaveRoom();
        RunStage();
        break;
    case kStageBuildingSaveRoom:
        BuildSaveRoom();
        RunStage();
        break;
    case kStageSaveRoomOpen: {
        StageSaveRoomServices* room = StageSaveRoom();
        // A missing room counts as finished. Leaving begins without another fade-out, because
        // StartStageFade had already dealt with it before the room opened.
        if (room == nullptr || room->IsFinished())
            state = kStageLeaving;
        RunStage();
        break;
    }
    case kStageMovieCheck:
        state = movieRequest != 0 ? kStageMovie : kStageNext;
        break;
    case kStageMovie:
        if (main != nullptr)
            main->step = 92;
        state = kStageAfterMovie;
        break;
    default: // 0, 9, 21 and 24 wait for others
        break;
    }
}

void StageManager::Draw()
{
    // The range test relies on the numeric order of the states: inserting one between
    // kStageOpeningSaveRoom and 21 makes it drawn too.
    const bool drawn = state == kStageRunning || (state >= kStageOpeningSaveRoom && state <= 21) ||
                       (state == kStageLeaving && drawnWhileLeaving != 0);
    if (!drawn)
        return;
    DrawStage();
    QueueStageScreenColour();
    // The two callbacks at 205 and 206 run only while the tutorial display shows over a stage whose
    // tutorial images are in.
    if (tutorialDisplay[0] > 0 && tutorialImagesLoaded != 0) {
        // The callbacks are queued with this as their argument, so the manager must outlive the
        // queue's run.
        TaskManager::QueueDrawCallback(kResultWordPriority, DrawResultWord, this);
        TaskManager::QueueDrawCallback(kResultFadePriority, DrawResultFade, this);
    }
}

// --- what the rest of the game reads ---

void* StageManager::FindResourceItem(const char* entry, const char* item)
{
    // Items are withheld until loading is done. FindResourceEntry has no such check and answers as
    // soon as the stage list exists.
    if (loadStep != kLoadDone)
        return nullptr;
    RslTable* table = FindResourceEntry(entry);
    return table != nullptr ? table->FindItem(item) : nullptr;
}

RslTable* StageManager::FindResourceEntry(const char* name)
{
    return stageList != nullptr ? stageList->FindTableDeep(name) : nullptr;
}

bool StageManager::PlayStageModelMotion(Motion* motion, bool loop)
{
    Model* model = stage.stageModel;
    if (model == nullptr)
        return false;
    // A null motion is the request to stop: the matrices are updated at once, and the result is
    // false although the call took effect.
    if (motion == nullptr) {
        model->StopMotion(0, -1);
        model->UpdateMatrices(nullptr, true);
        return false;
    }
    stage.stageMotionActive = 1;
    model->PlayMotion(0.2f, motion, 0, false);
    model->SetMotionLoop(loop, 0);
    model->SetMotionFrame(0, 0.0f, false);
    return true;
}

uint32_t StageManager::NodeAttributes(const void* node)
{
    // The stage places its objects from stage-model nodes: the attribute word is the node record's flags.
    const auto* modelNode = static_cast<const ModelNode*>(node);
    return modelNode != nullptr && modelNode->record != nullptr ? modelNode->record->flags : 0;
}

// The cursor is not rewound between keys, so they are found only in the order they are searched: a
// #FAR_BLOOM_COLOR written before #FAR_BLOOM_ENABLE is missed. An absent key leaves the cursor
// where it was and does not hide the later ones.
void StageManager::ReadBloomParams(const char* text, int32_t length)
{
    if (text == nullptr)
        return;
    ParamText reader;
    if (!reader.Open(text, length, "#EOF"))
        return;
    int32_t value = 0;
    // An absent or unreadable enable key switches the colour off, while absent colour keys below
    // leave the old bytes in place. Only the low byte is kept, so 256 would read as 0.
    stageColourOn = reader.FindKey("#FAR_BLOOM_ENABLE") && reader.ReadInt(&value) ? uint8_t(value) : 0;
    if (reader.FindKey("#FAR_BLOOM_COLOR"))
        for (uint8_t& byte : stageColour)
            if (reader.ReadInt(&value))
                byte = uint8_t(value);
    value = 0;
    colourFlash.persistentTint =
        reader.FindKey("#THRESHOLD_BLOOM_ENABLE") && reader.ReadInt(&value) ? uint8_t(value) : 0;
    // Shifts 24, 16 and 8 replace red, green and blue and keep the low byte: 0x112233FF with the
    // values 255, 0, 16 becomes 0xFF0010FF.
    if (reader.FindKey("#THRESHOLD_COLOR"))
        for (int shift = 24; shift >= 8; shift -= 8)
            if (reader.ReadInt(&value))
                colourFlash.baseColour = (colourFlash.baseColour & ~(0xFFu << shift)) | (uint32_t(value) & 0xFF) << shift;
    // The frame's clear colour, opaque.
    if (reader.FindKey("#BACK_COLOR")) {
        // All three numbers must be read before the clear colour changes; 255 maps to 1.0.
        int32_t rgb[3] = {};
        if (reader.ReadInt(&rgb[0]) && reader.ReadInt(&rgb[1]) && reader.ReadInt(&rgb[2]))
            GxSetCopyClearFloat(float(rgb[0]) / 255.0f, float(rgb[1]) / 255.0f, float(rgb[2]) / 255.0f, 1.0f);
    }
    // The toon stages' colour scale: a scale of 1 draws at x1 (code 0), anything else at x2.
    value = 0;
    // A missing or unreadable key gives code 1, the same as a scale other than 1.
    ModelDraw.toonScaleCode = reader.FindKey("#COLOR_SCALE") && reader.ReadInt(&value) && value == 1 ? 0 : 1;
}
