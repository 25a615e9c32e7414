/*
 * Runs one mini-demo at a time as a state machine over a shared list of elements. Begin creates
 * the current demo, Update steps it once per call and deletes it when Step returns false, and Draw
 * renders its elements. Step loads a part behind a captured fade, waits for the elements, plays
 * them, then goes on to the next part, a cut-scene, a stage change or the end. Everything outside
 * the demo (fades, player, camera, stage) is reached through the MiniDemoScene set beforehand,
 * which must outlive the demo.
 */
#include "game2/demo/MiniDemo.h"

#include <climits>
#include <cstring>

#include "engine/core/ServiceCensus.h"
#include "game2/demo/MiniDemoElement.h"
#include "game2/demo/MiniDemoScene.h"
#include "game2/demo/MiniDemoSoundElement.h"
#include "game2/motion/Motion.h"

namespace {

MiniDemoScene* g_scene = nullptr;
MiniDemo* g_current = nullptr;
const CensusEntry g_sceneCensus("MiniDemoScene", [] { return g_scene != nullptr; });

// Values of the scene's fade state. The old picture is held at 2, and the demo must call FadeStart
// to move on from there.
constexpr int32_t kFadeCaptured = 2;
constexpr int32_t kFadeCaptureRequested = 1;
constexpr int32_t kFadeFading = 3;
constexpr int32_t kFadeDone = 4;
constexpr int32_t kNoPlayerStage = 90;

// The next node is read before the visit, so a visitor may delete the element it is given, but not
// the one after it. The cast relies on the list holding nothing but MiniDemoElement nodes.
template <typename Visit>
void ForEachElement(Visit visit)
{
    for (GcNode* node = MiniDemo::ElementList()->Next(); node != nullptr;) {
        GcNode* next = node->Next();
        visit(static_cast<MiniDemoElement*>(node));
        node = next;
    }
}

bool FadeIsOver(int32_t state) { return state == 0 || state == kFadeDone; }

} // namespace

GcNode* MiniDemo::ElementList()
{
    // Never destroyed: a head deletes its nodes when it goes, and elements must not outlive the scene.
    static GcNode* head = new GcNode();
    return head;
}

void MiniDemo::SetScene(MiniDemoScene* scene) { g_scene = scene; }
MiniDemoScene* MiniDemo::Scene() { return g_scene; }
MiniDemo* MiniDemo::Current() { return g_current; }

MiniDemo* MiniDemo::Begin(const MiniDemoArgs& args)
{
    // Refused while a demo exists, including one in state 10 that is only running out its fade.
    if (g_current != nullptr || g_scene == nullptr)
        return nullptr;
    return new MiniDemo(args, *g_scene);
}

MiniDemo::MiniDemo(const MiniDemoArgs& args, MiniDemoScene& scene)
    : motionIndex(args.motionIndex), soundBase(args.soundBase), placeAtStagePosition(args.placeAtStagePosition),
      pauseMode(args.pauseFlag != 0 ? 1 : 0), playerFlagRestore(args.playerFlagRestore),
      startFadeScale(args.startFadeScale), destroyAtEnd(args.destroyAtEnd), cameraReturnMode(args.cameraReturnMode),
      scene(scene)
{
    g_current = this;
    if (MiniDemoPlayer* player = scene.Player()) {
        savedPlayerFlag = player->ControlOn();
        // With tiger mode running, control that was already off is saved as 1, so state 9 gives
        // control back instead of restoring 0.
        if (player->TigerModeRuns() && savedPlayerFlag == 0)
            savedPlayerFlag = 1;
        player->SetControlOn(0);
    }
}

MiniDemo::~MiniDemo()
{
    scene.DestroyFade();
    if (g_current == this)
        g_current = nullptr;
    scene.DestroyEventTracks();
    scene.ReleaseSkip();
    // Sound elements of a part that is no longer playing stay in the list after the scene is over; they
    // must not show up in the next mini-demo's list.
    ForEachElement([](MiniDemoElement* element) { delete element; });
    // Comes after the elements are deleted, because they hold pointers to motions.
    ReleaseMotion();
}

void MiniDemo::ReleaseMotion()
{
    // Only an owned motion is deleted, but the pointer is cleared either way so that no stale one
    // remains.
    if (ownsMotion != 0)
        delete motion;
    motion = nullptr;
    ownsMotion = 0;
}

void MiniDemo::Update()
{
    MiniDemo* demo = g_current;
    // Step never deletes the demo itself; returning false asks for it here, once no member
    // function is running any more.
    if (demo != nullptr && !demo->Step())
        delete demo;
}

void MiniDemo::Discard()
{
    MiniDemo* demo = g_current;
    delete demo;
}

void MiniDemo::Draw()
{
    MiniDemo* demo = g_current;
    if (demo == nullptr)
        return;
    const int32_t s = demo->state;
    if (s != 2 && s != 3 && s != 5 && s != 6 && s != 7)
        return;
    ForEachElement([](MiniDemoElement* element) { element->Draw(); });
    demo->scene.DrawShadowPass();
    demo->scene.DrawShadowPass();
}

// State 10 counts as finished although the object still exists, so callers see the end before the
// closing fade is over.
bool MiniDemo::IsRunning() { return g_current != nullptr && g_current->state != 10; }
bool MiniDemo::IsFinished() { return g_current == nullptr || g_current->state == 10; }
bool MiniDemo::IsLastPart() { return g_current != nullptr && g_current->part == g_current->lastPart; }

bool MiniDemo::IsEnd2(int32_t n)
{
    if (IsFinished())
        return true;
    const float length = g_current->GetLength();
    // In float: n comes from a script and n x 200 must not overflow.
    return length > 0.0f && length - float(g_current->GetElementTime()) <= float(n) * 200.0f;
}

Vec3 MiniDemo::GetPlayerOffset() { return g_current != nullptr ? g_current->playerOffset : Vec3{0, 0, 0}; }

void MiniDemo::CaptureFade(bool drawOver)
{
    if (scene.HasFade())
        scene.FadeCapture(drawOver);
}

void MiniDemo::StopAtEnd()
{
    // Elements are told to stop but stay listed; state 6 keeps updating them until they are gone
    // and then decides what follows.
    Stop();
    state = 6;
    scene.SetMessagePlaying(false);
    cameraStays = 1;
}

void MiniDemo::GiveUpOnSounds()
{
    scene.Report("mini-demo given up: a part sound was never prepared");
    // Playback never started, so the elements are stopped and state 7 waits for them to leave the
    // list before the normal clean-up in state 9.
    ForEachElement([](MiniDemoElement* element) { element->Stop(); });
    prepareFrames = 0;
    state = 7;
}

bool MiniDemo::Step()
{
    // The usual path is 0 (capture and load), 1 (wait for elements), 2 (play), 9 (restore the
    // player), 10 (run out the fade). State 4 handles a requested end, 5 an end with a transition,
    // 6 the choice of what follows, and 7 waits for the elements to go.
    switch (state) {
    case 0: {
        const bool longFade = startFadeScale == 1.0f && bossWait == 0;
        if (!scene.HasFade())
            scene.CreateFade(longFade ? 1000 : 100, longFade);
        if (bossWait != 0)
            scene.SetSkipDisabled(true);
        if (pauseMode == 0) {
            const int32_t fade = scene.FadeState();
            if (fade != kFadeCaptureRequested && fade != kFadeCaptured)
                scene.FadeCapture(longFade);
            scene.UpdateFade();
            // Loading waits until the old picture is captured, so the change of scene stays
            // hidden. A demo begun paused skips this wait and loads at once.
            if (scene.FadeState() != kFadeCaptured)
                return true;
        }
        Load();
        if (hasOwnCamera != 0)
            scene.SetActorTimeScale(0.0f);
        state = 1;
        watchEnd = 1;
        prepareFrames = 0;
        scene.SetFlowFlag(false);
        break;
    }
    case 1:
        if (AllElementsReady()) {
            state = 2;
            StartElements(startTime);
            // The event tracks are placed 200 units ahead of the elements: a startTime of 0 seeks
            // them to 200.
            scene.SeekEventTracks(startTime + 200.0f);
            scene.SetMessagePlaying(true);
            if (pauseMode == 0)
                scene.FadeStart();
        } else if (++prepareFrames > kSoundPrepareFrames) {
            GiveUpOnSounds();
        } else {
            UpdateElements();
        }
        break;
    case 2:
        StepPlaying();
        break;
    case 4: {
        bool done;
        // No element besides sounds is left, so there is nothing to wait for and the transition is
        // not consulted.
        if (!UpdateElements()) {
            state = 9;
            done = false;
        } else if (endKind == 2) {
            if (scene.FadeState() == kFadeCaptured)
                scene.FadeStart();
            done = FadeIsOver(scene.FadeState());
        } else {
            done = IsEndTransitionDone();
        }
        if (done)
            Stop();
        if (done || state == 9) {
            if (MiniDemoPlayer* player = scene.Player())
                player->SetCameraMotionGate(0);
        }
        break;
    }
    case 5:
        UpdateElements();
        if (IsEndTransitionDone()) {
            // With endKind 150 or an immediate stage change the elements keep running into state 6
            // instead of being stopped here.
            if (endKind != 150 && changeStageAtOnce == 0)
                Stop();
            state = 6;
            scene.SetMessagePlaying(false);
            cameraStays = 1;
        }
        break;
    case 6:
        // The elements are updated in either case. Normally the state waits until they are gone;
        // an immediate stage change goes on while they still play.
        if (UpdateElements() && changeStageAtOnce == 0)
            break;
        if (cutsceneRequested != 0) {
            // On failure the state stays 6 and the start is tried again at the next step. On
            // success the demo ends here, without passing through state 9.
            if (scene.StartCutscene(nextDemoName, endKind)) {
                scene.SetNextStage(nextStageName, stageEntry);
                return false;
            }
        } else if (stageChangeRequested != 0) {
            if (waitFinishedBeforeStageChange != 0) {
                if (!AllElementsFinished())
                    break;
                waitFinishedBeforeStageChange = 0;
            }
            if (scene.RequestStage(nextStageName, stageEntry, stageParam1, stageParam2, changeStageAtOnce != 0,
                                   endKind))
                state = 7;
        } else {
            // State 9 lasts only on the last part; otherwise NextPart overwrites it with 1 or 2
            // before this step ends.
            state = 9;
            if (part < lastPart)
                NextPart();
        }
        break;
    case 7:
        // After an immediate stage change the elements are still alive, so they are stopped here,
        // once they have finished and the transition is over.
        if (changeStageAtOnce != 0 && AllElementsFinished() && IsEndTransitionDone())
            Stop();
        if (UpdateElements())
            break;
        state = 9;
        if (part < lastPart)
            NextPart();
        break;
    case 9: {
        MiniDemoPlayer* player = scene.Player();
        if (player != nullptr) {
            if (player->BonusModeTimerZero())
                scene.SetFlowFlag(true);
            // 0 gives back the value saved by the constructor, 2 leaves control off, and any other
            // value keeps whatever the player has now.
            if (playerFlagRestore == 0)
                player->SetControlOn(savedPlayerFlag);
            else if (playerFlagRestore == 2)
                player->SetControlOn(0);
            player->SetBoneEffectKinds23(true);
        }
        scene.SetMessagePlaying(false);
        scene.SetActorTimeScale(1.0f);
        if (scene.StageId() != kNoPlayerStage)
            scene.SetDisplayFlag(false);
        if (destroyAfterPlay != 0)
            return false;
        state = 10;
        break;
    }
    case 10:
        return StepEnded();
    default:
        break;
    }
    if (scene.HasFade() && paused == 0)
        scene.UpdateFade();
    return true;
}

bool MiniDemo::StepEnded()
{
    if (destroyAtEnd != 0)
        return false;
    if (!scene.HasFade())
        return false;
    const int32_t fade = scene.FadeState();
    // The picture is still held, so the fade is released here. Its step is set first; the bossWait
    // step of 2.55 is 20 times the normal 0.1275.
    if (fade == kFadeCaptured) {
        scene.SetFadeStep(bossWait != 0 ? 2.55f : 0.1275f);
        scene.FadeStart();
    } else if (FadeIsOver(fade)) {
        return false;
    }
    if (MiniDemoPlayer* player = scene.Player())
        player->SetMenuOpenDelay(10);
    if (paused == 0)
        scene.UpdateFade();
    return true;
}

bool MiniDemo::StepPlaying()
{
    scene.SetDisplayFlag(true);
    // Fires once per load, 200 units before the end: with length 6000 at time 5800. The fade
    // captures the outgoing picture while the elements still show it.
    if (watchEnd != 0 && float(GetElementTime()) >= GetLength() - 200.0f) {
        watchEnd = 0;
        if (endWhenFinished == 0 && holdAtEnd == 0 && destroyAfterPlay == 0)
            CaptureFade(part == lastPart);
    }
    // Tested before the elements are updated, so a requested end wins over a natural end or a skip
    // in the same step.
    if (endRequested != 0) {
        state = 4;
        if (keepCameraOnEnd == 0)
            scene.ReturnCameraToPlayer();
        if (endKind == 2 && scene.HasFade()) {
            scene.FadeCapture(true);
            scene.SetFadeStep(bossWait != 0 ? 2.55f : 0.1275f);
        } else {
            BeginEndTransition();
        }
        return true;
    }
    if (holdAtEnd != 0 && endWhenFinished != 0 && float(GetElementTime()) == GetLength() - 2000.0f) {
        if (bossWait != 0) {
            state = 5;
            BeginEndTransition();
        } else {
            StopAtEnd();
        }
        return true;
    }
    if (!UpdateElements()) {
        state = 9;
        if (part < lastPart)
            NextPart();
        return true;
    }
    // The pause cycle: 1 freezes the elements and becomes 2; Resume sets -1, which thaws them and
    // becomes 0. This runs after the update, so a demo begun paused gets one playing update first.
    // In mode 2 neither the finish nor the skip is examined.
    switch (pauseMode) {
    case -1:
        ResetElements();
        pauseMode = 0;
        break;
    case 1:
        PauseElements();
        pauseMode = 2;
        break;
    case 0: {
        // Both the natural finish and the skip end this way: bossWait plays a transition in state
        // 5 first, otherwise the elements stop at once and state 6 follows.
        auto finishedEnd = [this] {
            if (bossWait != 0) {
                state = 5;
                BeginEndTransition();
            } else {
                StopAtEnd();
            }
        };
        if (endWhenFinished != 0 && AllElementsFinished())
            finishedEnd();
        // The state is tested again because finishedEnd may just have left 2, and a skip must not
        // end the demo twice.
        if (state == 2 && scene.SkipState() == 2) {
            if (part < lastPart) {
                // The skip is used up here so that it does not also skip the next part. The update
                // after Stop lets stopped elements leave the list before new ones are loaded.
                scene.SetSkipState(0);
                Stop();
                UpdateElements();
                NextPart();
            } else if (endWhenFinished != 0) {
                finishedEnd();
                // With bossWait nothing has been stopped yet, as state 5 waits for its transition,
                // so the sound is silenced separately.
                if (MiniDemoElement* sound = FindElementByKind(kMiniDemoSound))
                    sound->Stop();
            } else {
                // Keeps the near-end check from capturing again. While the skip state stays 2, one
                // step requests the capture and a later one, finding it captured, stops the
                // elements.
                watchEnd = 0;
                const int32_t fade = scene.FadeState();
                if (fade != kFadeCaptureRequested && fade != kFadeCaptured && fade != kFadeFading)
                    CaptureFade(true);
                else if (fade == kFadeCaptured)
                    Stop();
            }
        }
        break;
    }
    default:
        break;
    }
    if (holdAtEnd == 0 && paused == 0)
        scene.UpdateSkip();
    return true;
}

// Returns whether an element other than a sound is left, which is how the states learn that a part
// is over. Remaining sounds alone do not keep it going.
bool MiniDemo::UpdateElements()
{
    GcNode* head = ElementList();
    if (head->Next() == nullptr)
        return false;
    // A negative warp freezes the elements and event tracks but reports them as alive, so the demo
    // does not end.
    if (warp < 0)
        return true;
    const float savedStep = scene.FrameStep();
    // A warp of 4 runs this update with a frame step of 4; 0 keeps the scene's own step. The saved
    // step must be put back below, or the change would outlast the demo's update.
    if (warp >= 1)
        scene.SetFrameStep(float(warp));
    scene.EvaluateEventTracks(scene.FrameStep());
    ForEachElement([](MiniDemoElement* element) {
        if (!element->Update())
            delete element;
    });
    if (warp >= 1)
        scene.SetFrameStep(savedStep);
    bool others = false;
    // Needs a second walk, since the first one may have deleted elements.
    ForEachElement([&others](MiniDemoElement* element) { others = others || element->kind != kMiniDemoSound; });
    return others;
}

void MiniDemo::StartElements(float time)
{
    const MiniDemo& self = *this;
    ForEachElement([&self, time](MiniDemoElement* element) {
        element->Start(time);
        // Applied after Start and only when set, so elements without an override keep the
        // placement they start with.
        if (self.offsetSet != 0)
            element->SetOffset(self.elementOffset.x, self.elementOffset.y, self.elementOffset.z);
        if (self.rotationSet != 0)
            element->SetRotation(self.elementRotation.x, self.elementRotation.y, self.elementRotation.z);
    });
}

bool MiniDemo::AllElementsReady()
{
    // An empty list counts as ready, while AllElementsFinished treats an empty list as not
    // finished.
    bool ready = true;
    ForEachElement([&ready](MiniDemoElement* element) { ready = ready && element->IsReady(); });
    return ready;
}

bool MiniDemo::AllElementsFinished()
{
    if (ElementList()->Next() == nullptr)
        return false;
    bool finished = true;
    ForEachElement([&finished](MiniDemoElement* element) { finished = finished && element->finished != 0; });
    return finished;
}

void MiniDemo::Stop()
{
    paused = 0;
    scene.PauseEventTracks(true);
    const int32_t playing = part;
    ForEachElement([playing](MiniDemoElement* element) {
        // Sounds that belong to another part play on, so a sound can carry over a part change; the
        // destructor removes those that remain.
        if (const auto* sound = element->kind == kMiniDemoSound ? dynamic_cast<MiniDemoSoundElement*>(element) : nullptr;
            sound != nullptr && sound->partIndex != playing)
            return;
        element->Stop();
    });
}

void MiniDemo::PauseElements()
{
    ForEachElement([](MiniDemoElement* element) { element->paused = 1; });
    paused = 1;
    scene.PauseEventTracks(true);
}

void MiniDemo::ResetElements()
{
    ForEachElement([](MiniDemoElement* element) { element->paused = 0; });
    paused = 0;
    scene.PauseEventTracks(false);
}

bool MiniDemo::Resume()
{
    // Only a pause that has taken effect can be lifted. The elements thaw in the next StepPlaying,
    // not here.
    if (state != 2 || pauseMode != 2)
        return false;
    pauseMode = -1;
    return true;
}

void MiniDemo::SetEndPause()
{
    holdAtEnd = 1;
    ForEachElement([](MiniDemoElement* element) { element->hold = 1; });
}

int32_t MiniDemo::GetElementTime()
{
    float time = 0.0f;
    ForEachElement([&time](MiniDemoElement* element) {
        // The first element with a positive time supplies the clock; with times 0, 350 and 900 the
        // result is 350.
        if (time <= 0.0f && element->GetTime() > 0.0f)
            time = element->GetTime();
    });
    // A time from data beyond the int range saturates instead of overflowing the conversion.
    if (!(time < float(INT32_MAX)))
        return time > 0.0f ? INT32_MAX : 0;
    return int32_t(time);
}

float MiniDemo::GetLength()
{
    float length = 0.0f;
    bool found = false;
    ForEachElement([&](MiniDemoElement* element) {
        // The first element with loaded motion data decides the length, and 0 means there is none.
        if (found || element->motion == nullptr || element->motion->Data() == nullptr)
            return;
        found = true;
        length = float(element->motion->Data()->length);
    });
    return length;
}

MiniDemoElement* MiniDemo::FindElementByKind(int32_t kind)
{
    MiniDemoElement* found = nullptr;
    ForEachElement([&](MiniDemoElement* element) {
        if (found == nullptr && element->kind == kind)
            found = element;
    });
    return found;
}

MiniDemoElement* MiniDemo::FindModelElement(const char* key)
{
    MiniDemoElement* found = nullptr;
    ForEachElement([&](MiniDemoElement* element) {
        // Compares at most 8 characters, so names that differ only from the ninth on match the
        // same key. Elements without a model are passed over.
        if (found == nullptr && element->GetModel() != nullptr && std::strncmp(element->name, key, 8) == 0)
            found = element;
    });
    return found;
}

MiniDemoElement* MiniDemo::FirstElement() const
{
    return static_cast<MiniDemoElement*>(ElementList()->Next());
}

void MiniDemo::NextPart()
{
    if (part >= lastPart)
        return;
    if (MiniDemoPlayer* player = scene.Player())
        player->SetPositionOnGround(nextPartPlayerPosition, 1);
    // With repeatPart set the same part and motion are loaded again, and part stays below
    // lastPart.
    if (repeatPart == 0) {
        ++part;
        ++motionIndex;
    }
    state = 0;
    scene.SetFadeStep(100.0f);
    Load();
    if (hasOwnCamera != 0)
        scene.SetActorTimeScale(0.0f);
    state = 1;
    watchEnd = 1;
    prepareFrames = 0;
    // Goes through the loading and waiting states in one call, so a part that is ready at once
    // starts without an idle step. Otherwise the state stays 1 and Step keeps waiting.
    UpdateElements();
    if (AllElementsReady()) {
        state = 2;
        StartElements(startTime);
        scene.SetMessagePlaying(true);
        scene.FadeStart();
        scene.UpdateFade();
    }
    UpdateElements();
}

bool MiniDemo::BeginEndTransition()
{
    switch (endKind) {
    case 0:
    case 2:
    case 3:
        // An immediate stage change starts no screen fade of its own here.
        if (changeStageAtOnce == 1)
            return false;
        return scene.HasStageManager() && scene.StartScreenFadeOut(endKind, 1000);
    case 50:
        scene.CreateLoadingScreen();
        return true;
    case 150:
        return true;
    default:
        if (MiniDemoPlayer* player = scene.Player())
            player->StopBladeHum();
        scene.DarkenBlackPlane(0.05f);
        return true;
    }
}

bool MiniDemo::IsEndTransitionDone()
{
    switch (endKind) {
    case 0:
    case 2:
    case 3:
        // With a stage manager the screen fade started above is awaited; without one the black
        // plane decides.
        if (scene.HasStageManager())
            return !scene.ScreenFadeOutBusy();
        return scene.BlackPlaneDone();
    case 50:
        return scene.LoadingScreenReady();
    case 150:
        return true;
    default:
        return scene.BlackPlaneDone();
    }
}
