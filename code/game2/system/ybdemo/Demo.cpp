/*
 * Runs a cut-scene as a state machine that Update steps once per tick, before it moves the event
 * tracks and then the objects. Start fills the context and picks the first state; the Step methods
 * carry the scene through waiting, starting, playing and ending, and StepTeardown returns it to
 * kDemoIdle, the one state from which Start accepts a new scene. The objects live in the
 * DemoObject list, and teardown releases the files only when that list is empty. The host and the
 * cast are shared statics that may be null. Camera times are in hundredths of a frame.
 */
#include "game2/system/ybdemo/Demo.h"

#include <cstdlib>
#include <cstring>

#include "console/os/OsReport.h"
#include "engine/core/ServiceCensus.h"
#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/ybdemo/DemoCamera.h"
#include "game2/system/ybdemo/DemoCast.h"
#include "game2/system/ybdemo/DemoEffect.h"
#include "game2/system/ybdemo/DemoHost.h"
#include "game2/system/ybdemo/DemoTable.h"
#include "libsrc2/ravav/file/GcStreamedReader.h"

namespace {

constexpr int32_t kReleaseFrames = 30;
constexpr int32_t kMenuReturnPhase = 49;
// The end tests in StepPlaying add these leads to the camera's time: 200 is 2 frames, 6000 is 60
// and 2000 is 20.
constexpr float kSkipEndLead = 200.0f; // hundredths of a frame before the camera's end
constexpr float kLongEndLead = 6000.0f;
constexpr float kShortEndLead = 2000.0f;

// The probes read the pointers whenever they run, so services set after static initialisation are
// seen.
const CensusEntry g_servicesCensus("DemoServices", [] { return Demo::Host() != nullptr; });
const CensusEntry g_castCensus("DemoCast", [] { return Demo::Cast() != nullptr; });

// These kinds go to the host's screen fade. FadeIn and BeginEnding sort out the others: 4 is a
// screen fade on the way in only, 11 has a branch of its own and 5 ends without a fade.
bool IsScreenFadeKind(int32_t kind)
{
    switch (kind) {
    case 0: case 2: case 3: case 8: case 9: case 10: case 12: case 13: case 14:
        return true;
    default:
        return false;
    }
}

// 10 is also the value StepWaitObjects writes once the objects are ready, so a stage already
// handed over passes too.
bool StageLetsCutsceneIn(int32_t loadState)
{
    return loadState == 0 || loadState == 9 || loadState == 10;
}

// Null when the list holds no camera. Callers test for that, since the camera goes away with the
// other objects when a scene ends.
DemoCamera* Camera()
{
    return dynamic_cast<DemoCamera*>(Demo::FindObject(kDemoCamera));
}

} // namespace

// The three fields must agree, so the delta is changed through here: 3 frames give 3, 2 and 3.0.
// Update and UpdateObjects set other values for a while and then put the tick's own back.
void Demo::SetFrameDelta(int32_t frames)
{
    GameFrame.frames = frames;
    GameFrame.framesMinusOne = frames - 1;
    GameFrame.framesAsFloat = float(frames);
}

Demo::Demo() : Task(kRegistryEntry)
{
    current = this;
    // calloc zeroes the fields not set below. The task begins in kDemoReset, so Start refuses
    // until the first Update has moved it to kDemoIdle.
    context = static_cast<DemoContext*>(std::calloc(1, sizeof(DemoContext)));
    context->state = kDemoReset;
    context->demoNumber = -1;
    context->tableIndex = -1;
    context->captionsEnabled = 1;
    // The tracks are asked for here, so SetCast has to come before the task is made; otherwise the
    // scenes run without event tracks.
    context->eventTracks = cast != nullptr ? cast->CreateTracks() : nullptr;
    currentDemoNumber = -1;
    endHold = 0;
    endRelease = 0;
}

// The host is kept as a bare pointer and must outlive its use here, while the file access is
// copied. Until onDisc is set, Start refuses every name.
void Demo::SetServices(DemoHost* newHost, const DemoFileAccess& newFiles)
{
    host = newHost;
    files = newFiles;
}

// Tracks, work buffer and context are owned and end here; the host is only borrowed. The context
// is null afterwards, so members that read it must not be called again. The current task is
// cleared only if no newer one has taken its place.
void Demo::OnKill()
{
    if (context->eventTracks != nullptr) {
        context->eventTracks->Destroy();
        delete context->eventTracks;
    }
    if (host != nullptr)
        host->SetFilmNoise();
    std::free(context->workBuffer);
    std::free(context);
    context = nullptr;
    if (current == this)
        current = nullptr;
}

// The pointer is taken by reference so that a second call finds null and does nothing.
void Demo::ReleaseAnimation(AnimInstance*& instance)
{
    if (instance == nullptr)
        return;
    AnimInstance::Destroy(instance);
    instance = nullptr;
    animReleased = 1;
}

// True means that a new scene was accepted. From kDemoIdle it runs the checks, resets the context
// and leaves the loading to later ticks. In any other state it returns false, even when the name
// matches the running scene and the call has become a resume.
bool Demo::Start(const char* name, int32_t startFadeKind, int32_t endFadeKind, int32_t startArg,
                 int32_t endActionKind, int32_t endActionValue, int32_t stageFadeOption, int32_t stageFadeValue,
                 uint8_t captureAtEndFlag, float startTime)
{
    DemoContext& c = *context;
    if (c.state != kDemoIdle) {
        if (name != nullptr && std::strncmp(name, c.name, sizeof c.name) == 0) {
            c.startTime = startTime;
            c.state = kDemoResume;
        }
        return false;
    }
    // Everything that can refuse the start is asked before anything changes: a name that is not in the
    // table, or whose list the disc does not know, leaves the stage, the player and the music as they were.
    const int32_t index = DemoTable::Find(name);
    char path[32];
    if (index < 0 || !DemoTable::BuildListPath(index, path, sizeof path, true) || files.onDisc == nullptr ||
        !files.onDisc(path)) {
        OsLogFormat("Demo: no cut-scene \"%s\" to start", name != nullptr ? name : "");
        return false;
    }
    const bool stage = host != nullptr && host->HasStageManager();
    // Last of the checks because it starts something when it succeeds; a refusal leaves the
    // context as it was. noStageFade skips it for one start, since the flag is cleared below.
    if (stage && c.noStageFade == 0 && !host->StartStageFade(startFadeKind, stageFadeOption, stageFadeValue))
        return false;
    if (host != nullptr)
        host->EndPlayerSpecialMode();

    // Clearing all 16 bytes and copying at most 15 keeps the name terminated.
    std::memset(c.name, 0, sizeof c.name);
    std::strncpy(c.name, name, sizeof c.name - 1);
    c.demoNumber = DemoTable::NumberOf(c.name);
    currentDemoNumber = c.demoNumber;
    c.tableIndex = index;
    const DemoTableRecord& record = DemoTable::Record(index);
    if (host != nullptr) {
        // BeginEnding reads the same musicMode to undo this: mode 1 is resumed, modes 0 and 2 get
        // a volume request. Pausing takes a hundredth of the table's time, so 3000 is passed as
        // 30.
        switch (record.musicMode) {
        case 0: host->StopMusic(record.fadeTime); break;
        case 1: host->PauseMusic(record.fadeTime / 100); break;
        case 2: host->RequestBgmVolume(record.fadeTime, record.startVolume); break;
        default: break;
        }
        host->SetCutsceneStarted();
    }

    // With a stage, the opening first waits for its load state and for the fade-out; without one
    // there is nothing to wait for.
    c.state = stage ? kDemoWaitStage : kDemoOpen;
    // The first part leads on to building the objects. StepPlaying puts kDemoPlaying here for the
    // later parts.
    c.stateAfterLoad = kDemoBuildObjects;
    endHold = 0;
    endRelease = 0;
    // Both buffer indices start equal, so the first part is played from the buffer it was loaded
    // into.
    c.playBuffer = c.nextPart = c.loadBuffer = c.partsPlayed = 0;
    c.partCount = 0;
    c.startFadeKind = startFadeKind;
    c.endFadeKind = endFadeKind;
    c.fadeInTime = 6000;
    c.fadeOutTime = 6000;
    c.startTime = startTime;
    c.partImage[0] = c.partImage[1] = nullptr;
    c.endEffect = nullptr;
    c.paused = c.endReached = c.noStageFade = 0;
    c.startArg = uint8_t(startArg);
    c.endActionKind = endActionKind;
    c.endActionValue = endActionValue;
    c.retryFrames = 0;
    c.partSwitched = 0;
    c.awaitingQueue = 0;
    captureAtEnd = captureAtEndFlag;
    speed = 1.0f;
    slowRate = 1.0f;
    keyEventArmed = 0;
    keyEventCode = 0;
    skipDisabled = 0;
    return true;
}

// The state does the holding: a tick that begins in kDemoHolding leaves Update before the tracks
// and objects are moved. The end of a scene waits in the same state, and endReached tells the two
// apart.
void Demo::Pause()
{
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        object->Pause();
    if (context->eventTracks != nullptr)
        context->eventTracks->SetPaused(true);
    context->state = kDemoHolding;
    context->paused = 1;
}

void Demo::Resume()
{
    if (context->state != kDemoHolding)
        return;
    ResumeObjects();
}

// Shared by Resume(), which accepts only kDemoHolding, and by the return from the menu, which
// comes from kDemoMenuPause.
void Demo::ResumeObjects()
{
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        object->Resume();
    if (context->eventTracks != nullptr)
        context->eventTracks->SetPaused(false);
    context->state = kDemoPlaying;
    context->paused = 0;
}

void Demo::PauseForMenu()
{
    Pause();
    // Replaces the kDemoHolding that Pause() has just set, so Resume() has no effect and StepState
    // waits for the game phase instead.
    context->state = kDemoMenuPause;
    if (host != nullptr)
        host->SetReturnToCutscene();
}

// Only asks for the end. The objects go to state 8, UpdateObjects deletes those that report
// themselves finished, and StepPlaying moves on to teardown once the camera is gone. StepTeardown
// calls this again on each tick it waits, so it must bear repeating.
void Demo::Skip()
{
    // A held scene has to run again, because objects are not updated in kDemoHolding and could not
    // finish.
    if (context->state == kDemoHolding)
        Resume();
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        object->SetState8();
    if (context->eventTracks != nullptr)
        context->eventTracks->SetPaused(true);
    lastPartPlaying = 1;
}

void Demo::SetSkipDisabled(uint8_t disabled)
{
    skipDisabled = disabled;
    if (host != nullptr)
        host->SetSkipPromptDisabled(disabled != 0);
}

void Demo::SetCostumeOverride(int32_t index, int32_t costume)
{
    // An index outside 0 to 6 is dropped silently, so the caller gets no sign that nothing was
    // stored.
    if (index >= 0 && index <= 6)
        context->costumeOverride[index] = costume;
}

// No task at all counts as idle, while a task still in kDemoReset does not.
bool Demo::IsIdle()
{
    return current == nullptr || current->context->state == kDemoIdle;
}

// The value is the camera's time in hundredths of a frame, so frame 50 gives 5000. Zero stands for
// no task, no camera or a time not above zero; negative times are caught first because the cast to
// unsigned is undefined from -1 down.
uint32_t Demo::GetElapsedFrames()
{
    if (current == nullptr)
        return 0;
    DemoCamera* camera = Camera();
    if (camera == nullptr)
        return 0;
    const float frame = camera->GetFrame();
    return frame > 0.0f ? uint32_t(frame) : 0u;
}

DemoObject* Demo::FindObject(int32_t kind)
{
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        if (object->kind == kind)
            return object;
    }
    return nullptr;
}

// The search goes on past an effect object that lacks the key, as there may be several, and tries
// the mini demo last.
void* Demo::FindEffectEntry(const char* key)
{
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        auto* effects = object->kind == kDemoEffect ? dynamic_cast<DemoEffect*>(object) : nullptr;
        if (void* entry = effects != nullptr ? effects->FindEntry(key) : nullptr)
            return entry;
    }
    return host != nullptr ? host->FindMiniDemoEffectEntry(key) : nullptr;
}

Model* Demo::FindModel(const char* key)
{
    // The buffer now playing picks the model; the other one may be filling with the next part.
    const int32_t buffer = current != nullptr ? current->context->playBuffer : 0;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        if (object->kind == kDemoModel && object->HasNode(key))
            return object->GetModel(buffer);
    }
    return host != nullptr ? host->FindMiniDemoModel(key) : nullptr;
}

void Demo::SetAllModelFog(int32_t type, float start, float end, uint32_t colour)
{
    if (cast == nullptr)
        return;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        if (object->kind == kDemoModel)
            cast->SetModelFog(object, type, start, end, colour);
    }
}

void Demo::CopyCameraRing()
{
    if (DemoCamera* camera = Camera())
        camera->CopyRing();
}

// --- the update ---

void Demo::Update()
{
    DemoContext& c = *context;
    if (c.playing != 0 && c.paused != 0 && c.keepDisplayFlag == 0 && host != nullptr)
        host->SetCutsceneDisplay();
    // The state before the step decides. A tick that enters kDemoHolding or kDemoEnding still
    // moves the tracks and objects once, and a tick that leaves kDemoHolding moves nothing until
    // the next one.
    const int32_t stepped = c.state;
    StepState();
    if (stepped == kDemoHolding || stepped == kDemoEnding)
        return;
    if (host != nullptr)
        host->StepMiniDemo();

    // A zero or negative delta counts as one frame, so the loop below runs at least once.
    const int32_t frames = GameFrame.frames > 0 ? GameFrame.frames : 1;
    if (DemoTracks* tracks = c.eventTracks) {
        // The tracks fire their events frame by frame, however many frames the tick stands for.
        SetFrameDelta(1);
        for (int32_t i = 0; i < frames; ++i) {
            tracks->SetStep(speed);
            if (c.state != kDemoIdle && c.state != kDemoEnding && c.state != kDemoTeardown)
                tracks->Evaluate();
        }
        SetFrameDelta(frames);
        // The old part's events play out before the tracks are bound to the new part. The new part
        // then starts at the last frame of this tick: with 3 frames the time is 200, which is
        // frame 2.
        if (c.partSwitched != 0 && !tracks->IsPlaying()) {
            tracks->Destroy();
            tracks->Bind(c.partMotion[c.playBuffer]);
            tracks->SetTime(float(frames - 1) * 100.0f);
            tracks->SetPaused(false);
            c.partSwitched = 0;
        }
    } else {
        c.partSwitched = 0;
    }

    if (DemoObject::First() != nullptr)
        UpdateObjects(frames);
    // Cleared after the objects' update, so that they can still see the request during this tick.
    if (seekRequested != 0) {
        seekRequested = 0;
        seekFraction = 0.0f;
    }
    if (c.eventTracks != nullptr)
        c.eventTracks->UpdateKeyEvent();
}

// The warp counter lets the scene jump ahead and then waits for real time to follow. With 3-frame
// ticks and a warp of 10 found at the first object, the objects move 13 frames and the counter
// turns to -10. The next three ticks stand still at -7, -4 and -1; the fourth reaches 2 and moves
// the objects by just those 2 frames.
void Demo::UpdateObjects(int32_t frames)
{
    int32_t& warp = warpCounter;
    if (warp < 0) {
        warp += frames;
        if (warp < 1) {
            // Still behind: only the view is kept, the rest stands still until the frames are caught up.
            for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
                if (auto* camera = object->kind == kDemoCamera ? dynamic_cast<DemoCamera*>(object) : nullptr)
                    camera->ApplyView();
            }
        } else {
            SetFrameDelta(warp);
            warp = 0;
            for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
                object->Update();
            SetFrameDelta(frames);
        }
    } else {
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
            object->Update();
            // Tested after each update because an object may raise the counter in its own. That
            // object catches up with a second update of warp frames, and those after it get both
            // amounts in one.
            if (warp > 0) {
                SetFrameDelta(warp);
                object->Update();
                SetFrameDelta(frames + warp);
                warp = -warp;
            }
        }
    }
    // Relies on the destructor taking the object off the list. The next link is gone with the
    // object, so the walk starts again from the head.
    for (DemoObject* object = DemoObject::First(); object != nullptr;) {
        if (object->state == kDemoObjectFinished) {
            delete object;
            object = DemoObject::First();
        } else {
            object = object->NextObject();
        }
    }
    if (host != nullptr) {
        // The reset has to come before the objects set up their lights, or it would undo them.
        host->ConsumeLightChanges();
        host->ResetLights();
    }
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        object->SetUpLights();
    // Times are in hundredths, so the direction holds from frame 2956 until just before frame
    // 3046.
    if (context->demoNumber == 502 && host != nullptr) {
        const uint32_t time = GetElapsedFrames();
        if (time > 295599 && time <= 304599)
            host->SetStageShadowDirection(0.0f, 0.0f, -1.0f);
    }
    // The jump leaves frames + warp as the delta, and code that runs later in the tick must see
    // the true one.
    if (warp < 0)
        SetFrameDelta(frames);
}

void Demo::StepState()
{
    DemoContext& c = *context;
    switch (c.state) {
    case kDemoReset:
        std::memset(c.name, 0, sizeof c.name);
        c.demoNumber = -1;
        currentDemoNumber = -1;
        c.state = kDemoIdle;
        c.playing = 0;
        c.workBuffer = nullptr;
        break;
    case kDemoOpen: StepOpen(); break;
    case kDemoWaitStage:
        // Both the stage and the fade-out must be done before the actors are hidden. Without a
        // host there is nothing to wait for.
        if (host == nullptr ||
            (StageLetsCutsceneIn(host->StageLoadState()) && !host->IsScreenFadeOutBusy(c.startFadeKind))) {
            c.state = kDemoOpen;
            if (host != nullptr)
                host->SetActorsShown(false);
        }
        break;
    case kDemoWaitList: StepWaitList(); break;
    case kDemoReadPart: StepReadPart(); break;
    case kDemoWaitPart: StepWaitPart(); break;
    case kDemoWaitObjects: StepWaitObjects(); break;
    case kDemoStarting: StepStarting(); break;
    case kDemoResume:
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
            object->Resume();
        c.state = kDemoPlaying;
        break;
    case kDemoPlaying: StepPlaying(); break;
    case kDemoWaitConversion: StepWaitConversion(); break;
    case kDemoHolding: StepHolding(); break;
    case kDemoMenuPause:
        if (c.keepDisplayFlag == 0 && host != nullptr)
            host->SetCutsceneDisplay();
        if (DemoCamera* camera = Camera())
            camera->ApplyView();
        if (host != nullptr && host->GamePhase() == kMenuReturnPhase) {
            ResumeObjects();
            // An end noticed before the menu opened is forgotten; StepPlaying tests for it afresh.
            c.endReached = 0;
        }
        break;
    case kDemoEnding: StepEnding(); break;
    case kDemoTeardown: StepTeardown(); break;
    default: break;
    }
}

void Demo::StepWaitObjects()
{
    DemoContext& c = *context;
    bool ready = true;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        // Each object gets the start time on every tick spent here; only the readiness query is
        // cut short once one object has failed it.
        object->SetStateTime(c.startTime);
        ready = ready && object->IsState4();
    }
    if (!ready)
        return;
    if (cast != nullptr)
        cast->LinkTextureShadows();
    FadeIn();
    if (host != nullptr) {
        if (host->HasStageManager() && StageLetsCutsceneIn(host->StageLoadState()))
            host->SetStageLoadState(10);
        host->SetCutsceneDisplay();
        host->SetCutscenePhase(1);
    }
    c.waitCounter = 0;
    c.state = kDemoStarting;
}

// Without a stage manager every kind ends up at the black plane, because the other branches need a
// stage.
void Demo::FadeIn()
{
    DemoContext& c = *context;
    if (host == nullptr)
        return;
    const int32_t kind = c.startFadeKind;
    const bool stage = host->HasStageManager();
    if (stage && (kind == 4 || IsScreenFadeKind(kind)))
        host->StartScreenFadeIn(kind);
    else if (stage && (kind == 1 || kind == 11))
        host->TakeCaptureRequest();
    else
        host->FadeBlackPlane(0, c.fadeInTime);
    host->TakeCaptureRequest();
}

void Demo::StepStarting()
{
    DemoContext& c = *context;
    c.waitCounter += 1;
    // Two ticks pass and the third may go on, if the stage's fade-in is over. The objects and the
    // tracks then get the same start time within one tick, which keeps them in step.
    if (c.waitCounter < 3)
        return;
    if (host != nullptr && host->HasStageManager() && host->IsScreenFadeInBusy())
        return;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
        object->PlayTo(c.startTime);
    if (c.eventTracks != nullptr) {
        c.eventTracks->SetTime(c.startTime);
        c.eventTracks->SetPaused(false);
    }
    c.state = kDemoPlaying;
}

// The order is: test for the end of the last part, poll the skip prompt, switch parts, ask for the
// next load, then pause or hold. A load leaves this state, so these tests rest until
// StepWaitConversion restores kDemoPlaying, while Update goes on moving the objects.
void Demo::StepPlaying()
{
    DemoContext& c = *context;
    cutsceneActive = 1;
    c.playing = 1;
    DemoCamera* camera = Camera();
    if (lastPartPlaying != 0) {
        // Without a camera there is no time to measure the end by. A skipped scene gets to
        // teardown this way, with no ending fade from here.
        if (camera == nullptr) {
            c.state = kDemoTeardown;
            return;
        }
        const float length = camera->GetLength();
        const float time = camera->GetFrame();
        const int32_t kind = c.endFadeKind;
        // Kinds 1, 7 and 11 fade while the scene still moves. For a length of 90000, kinds 1 and 7
        // begin past 84000 and kind 11 past 88000; the other kinds go to the hold past 89800.
        const bool longEnd = kind == 1 || kind == 7;
        if (longEnd || kind == 11) {
            if (length < time + (longEnd ? kLongEndLead : kShortEndLead))
                BeginEnding();
        } else if (length < time + kSkipEndLead) {
            c.endReached = 1;
        }
        if (DemoObject::First() == nullptr) {
            if (longEnd || kind == 11 || BeginEnding())
                c.state = kDemoEnding;
            return;
        }
    }
    if (host != nullptr) {
        if (!host->ScreenTransitionExists())
            host->UpdateSkipPrompt();
        if (skipDisabled == 0 && host->SkipPromptState() == 2) {
            c.endReached = 1;
            // The sound object is updated on the spot to act on its new state, since ticks that
            // begin in kDemoHolding update no objects.
            if (DemoObject* sound = FindObject(kDemoSound)) {
                sound->SetState8();
                sound->Update();
            }
        }
    }
    // A camera that has stopped marks the end of a part. With 3 parts, partsPlayed becomes 1 and
    // then 2 with a switch each time, then 3 without one, as 4 <= 3 fails.
    if (camera == nullptr || !camera->IsPlaying()) {
        c.playBuffer ^= 1;
        c.partsPlayed += 1;
        if (c.partsPlayed + 1 <= c.partCount)
            c.partSwitched = 1;
    }
    // With 3 parts this turns true at partsPlayed 2, while the third is on, and the end tests
    // above apply from the next run of this method.
    if (c.partCount <= c.partsPlayed + 1)
        lastPartPlaying = 1;
    // Equal indices mean that the other buffer is free. While part 0 plays from buffer 0, part 1
    // goes into buffer 1; when the play index turns to 1 they are equal again, and part 2 goes
    // into buffer 0, which has just been played.
    if (c.loadBuffer == c.playBuffer && c.nextPart < c.partCount) {
        c.state = kDemoReadPart;
        c.stateAfterLoad = kDemoPlaying;
        c.loadBuffer ^= 1;
    }
    // The time is in hundredths, so this switches on at frame 2390.
    if (c.demoNumber == 200 && host != nullptr)
        host->SetFarBloom(GetElapsedFrames() > 238999);
    if (c.paused != 0)
        Pause();
    if (c.endReached != 0) {
        c.state = kDemoHolding;
        // Called directly so that the ending can begin in this tick rather than the next.
        StepHolding();
    }
}

void Demo::StepWaitConversion()
{
    DemoContext& c = *context;
    Motion* motion = c.partMotion[c.loadBuffer];
    // The motion must not reach the objects while it is still queued for conversion, so the state
    // is polled once per tick.
    if (motion != nullptr && motion->state == kMotionQueued)
        return;
    // With no image the objects keep what they have, and the state still moves on.
    if (c.partImage[c.loadBuffer] != nullptr) {
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
            const int32_t kind = object->kind;
            if (kind == kDemoCostume || kind == kDemoModel || kind == kDemoCamera || kind == kDemoEffect)
                object->SetPartData(motion);
        }
    }
    c.state = c.stateAfterLoad;
}

void Demo::StepHolding()
{
    DemoContext& c = *context;
    if (c.keepDisplayFlag == 0 && host != nullptr)
        host->SetCutsceneDisplay();
    if (DemoCamera* camera = Camera())
        camera->ApplyView();
    // Action kind 1 raises endHold and stays until endRelease is set. For other kinds a plain
    // pause stays because endReached is clear. At a real end BeginEnding may be refused;
    // endReached then remains set and the next tick tries again.
    if (c.endActionKind == 1) {
        endHold = 1;
        if (endRelease != 0)
            c.state = kDemoEnding;
    } else if (c.endReached != 0 && endHold == 0 && BeginEnding()) {
        c.endReached = 0;
        c.state = kDemoEnding;
    }
}

bool Demo::BeginEnding()
{
    DemoContext& c = *context;
    // The method may run again after a refusal, so the pointer is nulled: freeing null does
    // nothing.
    std::free(c.workBuffer);
    c.workBuffer = nullptr;
    if (host == nullptr)
        return true;
    if (c.tableIndex >= 0) {
        const DemoTableRecord& record = DemoTable::Record(c.tableIndex);
        if (record.musicMode == 1)
            host->ResumeMusic(record.fadeTime / 100);
        else if (record.musicMode == 0 || record.musicMode == 2)
            host->RequestBgmVolume(record.endTime, record.endVolume);
    }
    // The order of the tests matters: a screen kind without a stage manager drops through to the
    // black plane, and kind 5 is finished at once. False comes back only when the host refuses a
    // screen fade.
    const int32_t kind = c.endFadeKind;
    if (IsScreenFadeKind(kind) && host->HasStageManager())
        return host->StartScreenFadeOut(kind, 6000, c.endActionKind == 0);
    if (kind == 11)
        return host->StartScreenFadeOut(kind, 6000, false);
    if (kind == 5)
        return true;
    if (c.fadeOutTime != 0) {
        host->StopPlayerBladeHum();
        host->FadeBlackPlane(1, c.fadeOutTime);
    }
    return true;
}

void Demo::StepEnding()
{
    DemoContext& c = *context;
    if (DemoCamera* camera = Camera())
        camera->ApplyView();
    // A tick that begins in kDemoEnding does not reach UpdateObjects, so the caption is deleted
    // directly instead of being left to finish.
    if (DemoObject* caption = FindObject(kDemoCaption))
        delete caption;
    const int32_t kind = c.endFadeKind;
    if (host != nullptr) {
        if (IsScreenFadeKind(kind)) {
            if (host->IsScreenFadeOutBusy(kind))
                return;
        } else if (kind != 5) {
            // With a zero fadeOutTime BeginEnding starts no black plane, so there is none to wait
            // for.
            if (c.fadeOutTime != 0 && !host->BlackPlaneDone())
                return;
        }
    }
    c.state = kDemoTeardown;
}

void Demo::StepTeardown()
{
    DemoContext& c = *context;
    if (host != nullptr && captureAtEnd != 0 && host->CaptureAtEndWanted()) {
        switch (c.endFadeKind) {
        case 3: case 8: case 9: case 10: case 11: case 12: case 14:
            break;
        default:
            host->RaiseCaptureAndClearCaptured();
            break;
        }
    }
    // Repeated on each tick until the list is empty. UpdateObjects deletes the finished objects
    // later in the same tick, so the rest of the teardown waits for a following one.
    Skip();
    if (DemoObject::First() != nullptr)
        return;
    if (host != nullptr) {
        host->OfferNextFadeKind(c.endFadeKind);
        if (c.endActionKind == 0 || c.endActionKind == 3)
            host->HandStageFollowUp(c.endActionKind, c.endActionValue);
        host->SetCutsceneSeen();
        host->SetActorsShown(true);
        if (host->HasActorManager() && !host->StageKeepsActorsInvisible() && !host->PlayerDead())
            host->ShowActors();
    }
    // Must not come before the list is empty, because the objects were given the part motions
    // through SetPartData.
    ReleaseFiles();
    // The effect is a task of its own and is asked to end through its kill flag; the context only
    // drops its pointer.
    if (c.endEffect != nullptr)
        c.endEffect->killRequest = 1;
    c.endEffect = nullptr;
    c.playBuffer = 0;
    c.playing = 0;
    if (c.eventTracks != nullptr)
        c.eventTracks->Destroy();
    if (host != nullptr) {
        host->DestroySkipPrompt();
        host->SetCutsceneStarted();
        host->SetCutscenePhase(0);
    }
    c.skipPromptMade = 0;
    c.state = kDemoIdle;
    cutsceneActive = 0;
}

void Demo::Draw()
{
    DemoContext& c = *context;
    if (host == nullptr)
        return;
    host->DrawMiniDemo();
    if (DemoObject::First() != nullptr) {
        // The list is walked once per layer, so one layer of all objects is drawn before the next
        // begins. Flushing both model lists before the background pass closes keeps its models out
        // of the main pass.
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
            object->DrawFirst();
        host->BeginBackgroundPass();
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
            object->DrawBackground();
        host->FlushModelList(0);
        host->FlushModelList(1);
        host->EndBackgroundPass();
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
            object->DrawMain();
        host->FlushModelList(0);
        if (host->HasStageManager())
            host->DrawFarBloom();
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject())
            object->DrawExtra();
        if (c.shadowType2 != 0) {
            host->DrawShadowPass();
            host->FlushModelList(0);
            host->DrawShadowPass();
            host->FlushModelList(1);
        } else {
            host->FlushModelList(0);
            host->FlushModelList(1);
            host->DrawShadowPass();
        }
    }
    // Covers the screen while a scene without a stage is still being loaded, since the playing
    // flag is first set by StepPlaying.
    if (!host->HasStageManager() && c.state != kDemoIdle && c.playing == 0)
        host->DrawBlackScreen();
}
