/*
 * Backs the MAIN flow code with a set of fakes that share one CallTrace, so calls made through
 * different ports land in a single sequence and a test can check the order between, say, the stage
 * and the sound groups. Plain queries read fields and leave no trace; a few setters and counters
 * are silent too and are checked through their fields. Little happens by itself: a state moves
 * when a test writes it or when a call has a coded effect, such as a movie update. FakeMainPorts
 * owns the trace and the fakes and ties their lifetime to the installed port set.
 */
#pragma once
// The services the MAIN task, the progress record, the transitions and the missions call, each a small
// state the test sets and a trace of the calls that change something; FakeMainPorts installs them all in
// MainPortSet for its lifetime (a test nulls the ones it wants absent).
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/FlowSaveMenuPort.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlowPort.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainScriptPort.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/MovieSubtitlesPort.h"
#include "game2/system/flow/PlayDrawPort.h"
#include "game2/system/flow/SavePointScenePort.h"
#include "game2/system/flow/SideMissionTimerPort.h"
#include "game2/system/flow/SoundGroupPort.h"
#include "game2/system/flow/TransitionScreensPort.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/Task.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/CallTrace.h"

class FakeMainActors final : public MainActorsPort {
public:
    explicit FakeMainActors(CallTrace& trace) : trace(trace) {}
    bool Create() override
    {
        trace.Add("actors-create");
        exists = true;
        return true;
    }
    void Destroy() override
    {
        trace.Add("actors-destroy");
        exists = false;
    }
    bool Exists() override { return exists; }
    void CreateAttackCoordinator() override { trace.Add("attack-coordinator"); }
    int32_t SetupState() override { return setupState; }
    void SetSetupState(int32_t state) override { setupState = state; }
    void CreateHudAndEffects() override { trace.Add("hud-and-effects"); }
    // Counts down before testing, so with playerCreateCalls at 3 the calls see 2, 1 and 0 and
    // answer false, false, true. Later calls go below zero and stay true. Each attempt is traced,
    // so the number of "create-player" entries shows how often the caller tried.
    bool CreatePlayer() override
    {
        trace.Add("create-player");
        return --playerCreateCalls <= 0;
    }
    void ParkPlayer() override { trace.Add("park-player"); }
    void SetHudEnabled(uint8_t flag) override { trace.Add(flag != 0 ? "hud-enable" : "hud-disable"); }
    void Step() override { trace.Add("actors-step"); }
    bool AreEnemiesRegistered() override { return enemiesRegistered; }
    void ClearCarriedPlayerState() override { trace.Add("carried-state-clear"); }
    void ApplyCarriedPlayerState() override { trace.Add("carried-state-apply"); }
    void SetFreshPlayer(bool fresh) override { trace.Add(std::string("fresh-player ") + (fresh ? "1" : "0")); }
    void SelectPlayerCharacter(int32_t character, bool force) override
    {
        trace.Add("select-character " + std::to_string(character) + (force ? " forced" : ""));
    }
    void SetAllActorsVisible(bool visible) override { trace.Add(visible ? "actors-show" : "actors-hide"); }
    void ClearCutsceneFlag() override { trace.Add("actors-cutscene-flag-off"); }
    void ClearEnemyHold() override { trace.Add("actors-enemy-hold-off"); }
    void HandCameraToPlayer() override { trace.Add("camera-to-player"); }
    void InitPlayerCamera() override { trace.Add("init-player-camera"); }

    // Held by reference, so the CallTrace must outlive the fake; the same holds for the other
    // ports in this header.
    CallTrace& trace;
    bool exists = false;
    int32_t setupState = 0;
    int playerCreateCalls = 1; // CreatePlayer reports true on this call
    bool enemiesRegistered = false;
};

// Holds the player's side of the flow as independent fields: reviving or refilling is traced but
// leaves dead and gaugeCap as the test set them. A test that needs the player alive after a revive
// clears dead itself.
class FakeMainPlayer final : public MainPlayerPort {
public:
    explicit FakeMainPlayer(CallTrace& trace) : trace(trace) {}
    bool Exists() override { return exists; }
    bool IsReady() override { return ready; }
    bool IsEquipmentReady() override { return equipmentReady; }
    void SetVisible(bool on) override
    {
        visible = on;
        trace.Add(on ? "player-show" : "player-hide");
    }
    void ClearGaugeBase() override { trace.Add("player-gauge-base-0"); }
    float GaugeCap() override { return gaugeCap; }
    void Refill() override { trace.Add("player-refill"); }
    void PrepareForFight() override { trace.Add("player-prepare-fight"); }
    void ReviveForFight() override { trace.Add("player-revive"); }
    bool IsDead() override { return dead; }
    bool RematchReady() override { return rematchReady; }
    void ClearEventHold() override { trace.Add("player-event-hold-off"); }
    void Think() override { trace.Add("player-think"); }
    void ResetHeldObjects() override { trace.Add("player-held-reset"); }
    bool StageSetUpDone() override { return stageSetUpDone; }
    void RestoreCounters() override { trace.Add("player-counters"); }
    void ResetForEntry() override { trace.Add("player-reset"); }
    void ResetHomeTown() override { trace.Add("player-home-town"); }
    // The member state is an array, so sizeof gives its full GameProgressRecord::kPlayerStateSize
    // bytes, and the caller's block must have room for that many. Capturing is silent while
    // applying is traced; a captured block applied again restores the same bytes.
    void CaptureState(uint8_t* block) override { std::memcpy(block, state, sizeof state); }
    void ApplyState(const uint8_t* block) override
    {
        trace.Add("player-apply");
        std::memcpy(state, block, sizeof state);
    }
    void CountMissionZero() override { ++missionZeroCount; }
    void ClearHudEnable() override { trace.Add("player-hud-off"); }
    uint8_t SideMissionStateByte() override { return sideMissionState; }
    bool SideMissionFlag() override { return sideMissionFlag; }
    uint32_t AccessoryFlags() override { return accessoryFlags; }
    void SetAccessoryFlags(uint32_t flags) override { accessoryFlags = flags; }
    // Answers true once per pending restore: the flag is read, then cleared, then returned, so a
    // caller that polls restores the position a single time and the trace gets one entry.
    bool RestorePendingPosition() override
    {
        const bool was = pendingRestore;
        pendingRestore = false;
        if (was)
            trace.Add("player-restore-position");
        return was;
    }
    int32_t State() override { return stateNumber; }
    bool IsMotionBusy() override { return motionBusy; }
    bool IsBoundMotion() override { return boundMotion; }
    float SavePointFrame() override { return savePointFrame; }
    // On false the two outputs are left untouched, so the caller must not read them unless it set
    // them beforehand.
    bool FurtherValues(int32_t* first, int32_t* second) override
    {
        if (!hasFurther)
            return false;
        *first = further[0];
        *second = further[1];
        return true;
    }
    // Stores the pair without raising hasFurther, so FurtherValues keeps refusing until the test
    // sets that flag.
    void RestoreFurtherValues(int32_t first, int32_t second) override
    {
        further[0] = first;
        further[1] = second;
    }

    CallTrace& trace;
    bool exists = true;
    bool ready = false;
    bool equipmentReady = true;
    bool visible = false;
    bool dead = false;
    bool rematchReady = true;
    bool stageSetUpDone = true;
    float gaugeCap = 3;
    uint8_t state[GameProgressRecord::kPlayerStateSize] = {};
    int missionZeroCount = 0;
    uint8_t sideMissionState = 0;
    bool sideMissionFlag = false;
    uint32_t accessoryFlags = 0;
    bool pendingRestore = false;
    int32_t stateNumber = 0;
    bool motionBusy = false;
    bool boundMotion = false;
    float savePointFrame = 0;
    bool hasFurther = false;
    int32_t further[2] = {};
};

// Stage requests are written down and nothing loads: stageNumber, name, loadProgress and the ready
// flags keep the test's values. A test that walks the flow through a stage change moves these
// fields itself between steps.
class FakeMainStage final : public MainStagePort {
public:
    explicit FakeMainStage(CallTrace& trace) : trace(trace) {}
    void CreateAndReset() override { trace.Add("stage-create-reset"); }
    void Update() override { trace.Add("stage-update"); }
    int32_t StageNumber() override { return stageNumber; }
    const char* StageName() override { return name.c_str(); }
    int32_t LoadProgress() override { return loadProgress; }
    int32_t LoadState() override { return loadState; }
    int32_t ScriptId() override { return scriptId; }
    bool SetUpScriptRunning() override { return setUpRunning; }
    bool WaitAreasLoaded() override { return areasLoaded; }
    // Shares the "request-stage" prefix with RequestStageByName but not the order of what follows:
    // here it is number, argument, start point; there it is name, start point, argument, flag.
    // Argument 2 with start point 1 thus reads "2 1" here and "1 2" there.
    void RequestStage(int32_t number, int32_t argument, int32_t startPoint) override
    {
        trace.Add("request-stage " + std::to_string(number) + " " + std::to_string(argument) + " " +
                  std::to_string(startPoint));
    }
    void SetNextStage(const char* stageName, int32_t startPoint) override
    {
        trace.Add(std::string("next-stage ") + stageName + " " + std::to_string(startPoint));
    }
    void ToggleEventSkip() override { trace.Add("event-skip"); }
    bool RequestStageByName(const char* stageName, int32_t startPoint, int32_t argument, int32_t flag) override
    {
        trace.Add(std::string("request-stage ") + stageName + " " + std::to_string(startPoint) + " " +
                  std::to_string(argument) + " " + std::to_string(flag));
        return acceptsRequest;
    }
    // Drops idle so that a caller waiting on IsIdle really has to wait. No method here raises it
    // again; the test does that when the leave is to finish.
    void Leave() override
    {
        trace.Add("stage-leave");
        idle = false;
    }
    bool IsIdle() override { return idle; }
    bool IsStageReady() override { return stageReady; }
    bool HasCollisionModel() override { return hasCollision; }
    void SetCutsceneHold(bool hold) override { trace.Add(hold ? "stage-hold" : "stage-unhold"); }
    void MovieEnded() override { trace.Add("stage-movie-ended"); }
    void StartStageMusic(int32_t music) override { trace.Add("music " + std::to_string(music)); }
    // Reads and clears in one call, so a second take answers false. The field is raised by the
    // test alone: SetCutsceneHold writes "stage-hold" or "stage-unhold" to the trace and leaves it
    // as it is.
    bool TakeCutsceneHold() override
    {
        const bool was = cutsceneHold;
        cutsceneHold = false;
        return was;
    }
    void SetCameraReset() override { trace.Add("stage-camera-reset"); }
    void ClearDisplayFlags() override { trace.Add("stage-display-flags-off"); }
    void SetLoadMenuState(int32_t state) override { loadMenuState = state; }
    // State 5 is the one that counts as finished. With loadMenuState 5 the first call resets it to
    // -1 and gives true, and the next gives false; with 4 the call gives false and the 4 stays.
    bool TakeFinishedLoadMenu() override
    {
        if (loadMenuState != 5)
            return false;
        loadMenuState = -1;
        return true;
    }

    CallTrace& trace;
    int32_t stageNumber = 1;
    std::string name = "STG000";
    int32_t loadProgress = 17;
    int32_t loadState = 0;
    int32_t scriptId = 77;
    bool setUpRunning = false;
    bool areasLoaded = true;
    bool cutsceneHold = false;
    int32_t loadMenuState = -1; // -1: no load menu
    bool acceptsRequest = true;
    bool idle = true;
    bool stageReady = true;
    bool hasCollision = false;
};

class FakeMainHud final : public MainHudPort {
public:
    explicit FakeMainHud(CallTrace& trace) : trace(trace) {}
    bool Exists() override { return exists; }
    int32_t State() override { return state; }
    bool CheckPointNoticeEnabled() override { return noticeEnabled; }
    int32_t CheckPointNoticeCounter() override { return noticeCounter; }
    // Element 7 is the only one that can be shown; other numbers answer false whatever
    // element7Shown holds.
    bool ElementShown(int32_t element) override { return element == 7 && element7Shown; }
    // Leaves marks a caller can poll for: counter 10 and state 5. Neither moves on by itself, so
    // the test sets them when the notice is to end.
    void StartCheckPointNotice() override
    {
        trace.Add("checkpoint-notice");
        noticeCounter = 10;
        state = 5;
    }
    // std::to_string writes a float with six decimals, so a cap of 3 is traced as "3.000000" here,
    // while SetGaugeCap casts to int first and writes "3". The uint8_t display is promoted and
    // appears as a number, not a character.
    void ApplyOptions(int32_t volume1, int32_t volume2, uint8_t display, float gaugeCap) override
    {
        trace.Add("hud-options " + std::to_string(volume1) + " " + std::to_string(volume2) + " " +
                  std::to_string(display) + " " + std::to_string(gaugeCap));
    }
    int32_t TargetCount() override { return targetCount; }
    void FinishPendingTask() override { trace.Add("hud-finish-task"); }
    void MarkReady() override { trace.Add("hud-ready"); }
    void CloseAllElements() override { trace.Add("hud-close"); }
    void SetGaugeCap(float cap) override { trace.Add("hud-gauge-cap " + std::to_string(int(cap))); }
    void SetVolumes(int32_t volume1, int32_t volume2) override
    {
        trace.Add("hud-volumes " + std::to_string(volume1) + " " + std::to_string(volume2));
    }

    CallTrace& trace;
    bool exists = true;
    int32_t state = 3;
    bool noticeEnabled = true;
    int32_t noticeCounter = -1;
    bool element7Shown = false;
    int32_t targetCount = 0;
};

class FakeTransitionScreens final : public TransitionScreensPort {
public:
    explicit FakeTransitionScreens(CallTrace& trace) : trace(trace) {}
    bool LoadingExists() override { return loadingExists; }
    int32_t LoadingState() override { return loadingState; }
    bool LoadingKeepsIcon() override { return keepsIcon; }
    // The arguments are kept and the call traced whatever canCreate says, so a refused creation
    // also adds to the created list. loadingState restarts at 0 either way. EndLoading does not
    // clear loadingExists; the test does when the screen is to be gone.
    bool CreateLoading(const LoadingScreenArgs& args) override
    {
        trace.Add("loading-create");
        created.push_back(args);
        loadingExists = canCreate;
        loadingState = 0;
        return canCreate;
    }
    void EndLoading(int32_t stageMusic) override { trace.Add("loading-end " + std::to_string(stageMusic)); }
    bool CreateSecondLoading(int32_t variant, int32_t duration) override
    {
        trace.Add("second-loading " + std::to_string(variant) + " " + std::to_string(duration));
        secondExists = secondActive = canCreate;
        return canCreate;
    }
    bool SecondLoadingExists() override { return secondExists; }
    bool SecondLoadingActive() override { return secondActive; }
    void FinishSecondLoading() override { trace.Add("second-loading-finish"); }
    void ShowAccessIcon() override { trace.Add("icon-show"); }
    void FadeOutAccessIcon() override { trace.Add("icon-fade"); }
    void SetAccessIconDimmed(bool dimmed) override { trace.Add(dimmed ? "icon-dim" : "icon-undim"); }

    CallTrace& trace;
    bool canCreate = true;
    bool loadingExists = false;
    int32_t loadingState = 0;
    bool keepsIcon = false;
    std::vector<LoadingScreenArgs> created;
    bool secondExists = false;
    bool secondActive = false;
};

class FakeMainScript final : public MainScriptPort {
public:
    explicit FakeMainScript(CallTrace& trace) : trace(trace) {}
    void CreateTasks() override { trace.Add("script-create"); }
    void KillTasks() override { trace.Add("script-kill"); }
    bool Subtitles() override { return subtitles; }
    void SetSubtitles(bool on) override { subtitles = on; }
    int32_t MissionScriptId() override { return missionScriptId; }
    void EndMissionScript() override { trace.Add("mission-end"); }
    // An instance the test has not listed answers -1, while one listed with 0 answers 0. Using
    // find keeps the query from adding entries; operator[] would add them and turn unlisted
    // instances into state 0.
    int32_t InstanceState(int32_t instanceId) override
    {
        auto it = instanceStates.find(instanceId);
        return it != instanceStates.end() ? it->second : -1;
    }
    // Hands out nextHandle without advancing it, so two calls get the same handle unless the test
    // changes the field in between.
    int32_t StartFunction(int32_t instanceId, const char* name, int32_t argument) override
    {
        trace.Add(std::string("call ") + std::to_string(instanceId) + " " + name + " " + std::to_string(argument));
        return nextHandle;
    }
    int32_t GlobalInt(int32_t n) override
    {
        auto it = globals.find(n);
        return it != globals.end() ? it->second : 0;
    }
    bool EventActive() override { return eventActive; }
    void DeleteInstance(int32_t instanceId) override { trace.Add("script-delete " + std::to_string(instanceId)); }
    void RunTriggerPass(bool objectsOnly) override { trace.Add(objectsOnly ? "objects" : "triggers"); }
    // On success it writes 40 to the static MainTask::sideMissionScriptId. That value outlives
    // this fake, so a test that depends on another one must set it first. On failure the static
    // keeps its earlier value.
    bool LoadSideMissionList(const char* list) override
    {
        trace.Add(std::string("side-list ") + list);
        if (loadsSideList)
            MainTask::sideMissionScriptId = 40;
        return loadsSideList;
    }

    CallTrace& trace;
    bool subtitles = false;
    int32_t missionScriptId = 1;
    std::map<int32_t, int32_t> instanceStates;
    int32_t nextHandle = 0x1234;
    std::map<int32_t, int32_t> globals;
    bool eventActive = false;
    bool loadsSideList = true;
};

// An opened movie starts playing at its first update and ends after `length` further updates.
class FakeMainMovie final : public MainMoviePort {
public:
    explicit FakeMainMovie(CallTrace& trace) : trace(trace) {}
    // Opening arms the start without playing yet; IsPlaying turns true at the next Update.
    // updatesLeft is reloaded from length even when canOpen is false, but starting is then false
    // too, so no new playback begins.
    bool Open(const char* name) override
    {
        trace.Add(std::string("movie-open ") + name);
        starting = canOpen;
        updatesLeft = length;
        return canOpen;
    }
    // With length 2, the first Update sets playing, the second lowers updatesLeft to 1, and the
    // third lowers it to 0, which ends playing and sets finished. The else matters, since the
    // starting update must not also use up a count. A length of 0 acts like 1, because the
    // decrement comes before the test.
    void Update() override
    {
        if (starting) {
            starting = false;
            playing = true;
        } else if (playing && --updatesLeft <= 0) {
            playing = false;
            finished = true;
        }
    }
    // Turns a volume of 0 to 1 into a whole number of 0 to 127. Adding 0.5 before the cast rounds
    // to nearest, so 0.5 gives 63.5 + 0.5 = 64 and 1.0 gives 127.
    void SetVolume(float volume) override { trace.Add("movie-volume " + std::to_string(int(volume * 127.0f + 0.5f))); }
    bool IsPlaying() override { return playing; }
    void Draw() override { trace.Add("movie-draw"); }
    void Stop() override { trace.Add("movie-stop"); }
    bool HasFinished() override { return finished; }
    // The finished flag stays up until this call, so a caller that polls HasFinished late still
    // sees the end. Stop changes neither playing nor finished.
    void Finish() override
    {
        trace.Add("movie-finish");
        finished = false;
    }

    CallTrace& trace;
    bool playing = false;
    bool finished = false; // played to its end and not yet finished
    bool canOpen = true;
    int length = 2;
    bool starting = false;
    int updatesLeft = 0;
};

class FakePlayDraw final : public PlayDrawPort {
public:
    explicit FakePlayDraw(CallTrace& trace) : trace(trace) {}
    bool CutsceneRunning() override { return cutscene; }
    void DrawStageAreas() override { trace.Add("areas"); }
    void DrawStage() override { trace.Add("stage"); }
    void DrawScriptObjects() override { trace.Add("script-objects"); }
    void DrawScript() override { trace.Add("script"); }
    void ShadowPass() override { trace.Add("shadow"); }
    void DrawModelList(int32_t list) override { trace.Add("list" + std::to_string(list)); }
    int32_t DrawOrder() override { return order; }
    void DrawGameUtilities() override { trace.Add("utilities"); }
    void DrawStageLate() override { trace.Add("stage-late"); }

    CallTrace& trace;
    bool cutscene = false;
    int32_t order = 0;
};

class FakeSideMissionTimer final : public SideMissionTimerPort {
public:
    explicit FakeSideMissionTimer(CallTrace& trace) : trace(trace) {}
    // The request is traced first, with "object" or "default" telling whether a play object came
    // in. On success a new Task is handed out; made keeps its address for the test, and this fake
    // does not delete it.
    Task* Create(void* playObject, int32_t countdown) override
    {
        trace.Add("timer-create " + std::to_string(countdown) + (playObject != nullptr ? " object" : " default"));
        if (!canCreate)
            return nullptr;
        made = new Task(140); // the timer task's class
        return made;
    }
    int32_t State(Task*) override { return state; }

    CallTrace& trace;
    bool canCreate = true;
    Task* made = nullptr;
    int32_t state = 0;
};

// A save menu whose result, header and slots the test sets.
class FakeFlowSaveMenu final : public FlowSaveMenuPort {
public:
    explicit FakeFlowSaveMenu(CallTrace& trace) : trace(trace) {}
    bool Create() override
    {
        trace.Add("save-menu-create");
        exists = canCreate;
        return canCreate;
    }
    bool Exists() override { return exists; }
    void Setup(RslTable* table, int32_t mode, bool flag) override
    {
        trace.Add(std::string("save-menu-setup ") + (table != nullptr ? "table " : "none ") + std::to_string(mode) +
                  " " + (flag ? "1" : "0"));
    }
    void UpdateMenu() override { trace.Add("save-menu-update"); }
    // Counted, not traced, so trace comparisons hold whatever the number of draws.
    void QueueDraw() override { ++drawsQueued; }
    int32_t Result() override { return result; }
    const uint8_t* Header() override { return header; }
    bool HasSlots() override { return hasSlots; }
    int32_t SlotState(int32_t slot) override { return slot >= 0 && slot < kSlots ? slotStates[slot] : 0; }
    const uint8_t* SlotRecord(int32_t slot) override { return slotRecords[slot]; }
    void Delete() override
    {
        trace.Add("save-menu-delete");
        exists = false;
    }
    int32_t State() override { return state; }
    void SetState(int32_t value) override
    {
        trace.Add("save-menu-state " + std::to_string(value));
        state = value;
    }
    // The parameter hides the member of the same name. Only whether both pointers are non-null is
    // looked at; the data is neither copied nor kept, and Header goes on returning the fake's own
    // array.
    void SetHeaderAndRecord(uint8_t* header, uint8_t* record) override
    {
        trace.Add(std::string("save-menu-data") + (header != nullptr && record != nullptr ? "" : " missing"));
    }
    void ReleaseAssets() override { trace.Add("save-menu-release"); }
    void ResetColours() override { trace.Add("save-menu-colours-white"); }
    void FollowPlayerNode(const char* node) override { trace.Add(std::string("save-menu-follow ") + node); }

    CallTrace& trace;
    bool canCreate = true;
    bool exists = false;
    int32_t result = 0;
    int32_t state = 0;
    int32_t drawsQueued = 0;
    uint8_t header[320] = {};
    bool hasSlots = true;
    int32_t slotStates[kSlots] = {};
    uint8_t slotRecords[kSlots][GameProgressRecord::kSize] = {};
};

class FakeFrontScreens final : public FrontScreensPort {
public:
    explicit FakeFrontScreens(CallTrace& trace) : trace(trace) {}
    // The exists and results arrays are indexed by the enumerator's value. A refused creation also
    // sets exists to false. Results do not depend on creation, so a test can set one before the
    // screen is made.
    bool Create(FrontScreen screen) override
    {
        trace.Add("screen-create " + Name(screen));
        exists[int(screen)] = canCreate;
        return canCreate;
    }
    bool Exists(FrontScreen screen) override { return exists[int(screen)]; }
    void Kill(FrontScreen screen) override
    {
        trace.Add("screen-kill " + Name(screen));
        exists[int(screen)] = false;
    }
    int32_t Result(FrontScreen screen) override { return results[int(screen)]; }
    int32_t RematchChosenFight() override { return chosenFight; }
    void RematchSetOutcome(int32_t outcome) override { trace.Add("rematch-outcome " + std::to_string(outcome)); }
    void RematchFightLost() override { trace.Add("rematch-lost"); }
    void RematchEnd() override { trace.Add("rematch-end"); }
    void RematchResetForNextFight() override { trace.Add("rematch-next-fight"); }
    void RematchStopTimer() override { trace.Add("rematch-timer-stop"); }
    void RematchStartIntro() override { trace.Add("rematch-intro"); }
    // The names are looked up by enumerator value, so a change to FrontScreen needs the same
    // change here: a missing trailing name would leave a null pointer for std::string to read.
    static std::string Name(FrontScreen screen)
    {
        static const char* const kNames[kFrontScreenCount] = {"title",      "rematch",    "game-over", "rank-up",
                                                              "difficulty", "staff-roll", "first-title"};
        return kNames[int(screen)];
    }

    CallTrace& trace;
    bool canCreate = true;
    bool exists[kFrontScreenCount] = {};
    int32_t results[kFrontScreenCount] = {};
    int32_t chosenFight = 0;
};

class FakeCutscene final : public CutscenePort {
public:
    explicit FakeCutscene(CallTrace& trace) : trace(trace) {}
    // The running flag follows canStart, so a refused start also ends a cutscene that was running;
    // the attempt is traced in both cases. No method here ends a started cutscene; the test lowers
    // running for that.
    bool Start(const char* name, int32_t argumentA, int32_t argumentB, int32_t fade) override
    {
        trace.Add(std::string("cutscene ") + name + " " + std::to_string(argumentA) + " " +
                  std::to_string(argumentB) + " " + std::to_string(fade));
        running = canStart;
        return canStart;
    }
    bool IsRunning() override { return running; }
    bool IsShowing() override { return running && showing; }
    int32_t State() override { return state; }
    bool MiniDemoRunning() override { return miniDemo; }

    CallTrace& trace;
    bool canStart = true;
    bool running = false;
    bool showing = true;
    int32_t state = 0;
    bool miniDemo = false;
};

class FakeSoundGroups final : public SoundGroupPort {
public:
    explicit FakeSoundGroups(CallTrace& trace) : trace(trace) {}
    bool IsLoadIdle() override { return idle; }
    // Not the opposite of IsLoadIdle: idle is its own field, so both can answer true, and a
    // pending release makes the loader busy without touching idle.
    bool IsLoadBusy() override { return busy || releasePending; }
    bool RequestLoadGroup(int32_t group, bool exclusive) override
    {
        trace.Add("sound-group " + std::to_string(group) + (exclusive ? " exclusive" : ""));
        return accepts;
    }
    // With releaseKeepsBusy set, IsLoadBusy answers true after a release until ArmReload clears
    // releasePending, and then falls back to busy. A caller that waits for the loader without
    // arming the reload therefore never sees it free. With the default false, a release leaves
    // nothing pending.
    void ReleaseGroup(int32_t group) override
    {
        trace.Add("sound-release " + std::to_string(group));
        releasePending = releaseKeepsBusy;
    }
    void ArmReload() override
    {
        trace.Add("sound-reload");
        releasePending = false;
    }

    CallTrace& trace;
    bool idle = true;
    bool busy = false;
    bool accepts = true;
    // As the sound layer: a release keeps the loader busy until it is committed (the reload then ends at
    // once here).
    bool releaseKeepsBusy = false;
    bool releasePending = false;
};

// Subtitles are a token per build; the list must be a table for a build to give one.
class FakeMovieSubtitles final : public MovieSubtitlesPort {
public:
    explicit FakeMovieSubtitles(CallTrace& trace) : trace(trace) {}
    // The pointer is the address of token cast to MessageSet, a non-null mark to pass back and not
    // an object to read. Each successful build gives the same address, so two builds cannot be
    // told apart by pointer. A null list is traced as "subtitles-none" and gives null.
    MessageSet* Build(RslTable* list) override
    {
        trace.Add(list != nullptr ? "subtitles-build" : "subtitles-none");
        return list != nullptr ? reinterpret_cast<MessageSet*>(&token) : nullptr;
    }
    void Start(MessageSet*, const char* group) override { trace.Add(std::string("subtitles-start ") + group); }
    void Stop(MessageSet*) override { trace.Add("subtitles-stop"); }
    void Free(MessageSet*) override { trace.Add("subtitles-free"); }

    CallTrace& trace;
    int token = 0;
};

// The save-point scene with a player motion whose frame and end the test sets.
class FakeSavePointScene final : public SavePointScenePort {
public:
    explicit FakeSavePointScene(CallTrace& trace) : trace(trace) {}
    RslTable* SaveResources() override { return resources; }
    int32_t Character() override { return character; }
    void ClearInteractionTarget() override { trace.Add("scene-target-off"); }
    void SetVibration(bool on) override { trace.Add(on ? "scene-vibration-on" : "scene-vibration-off"); }
    bool BuildProp(RslTable*, int32_t item) override
    {
        trace.Add("scene-prop " + std::to_string(item));
        return true;
    }
    void ReleaseProp() override { trace.Add("scene-prop-release"); }
    void AttachPropToPlayer() override { trace.Add("scene-prop-attach"); }
    void DetachProp() override { trace.Add("scene-prop-detach"); }
    void SetPropVisible(bool visible) override { propVisible = visible; }
    bool PropVisible() override { return propVisible; }
    void ReplacePlayerModel() override { trace.Add("scene-model-replace"); }
    void RestorePlayerModel() override { trace.Add("scene-model-restore"); }
    // Masking with 7 keeps the index inside the eight entries: part 9 maps to 1. PlayerPartVisible
    // masks in the same way, so what was set under a number reads back under it.
    void SetPlayerPartVisible(int32_t part, bool visible) override { partVisible[part & 7] = visible; }
    bool PlayerPartVisible(int32_t part) override { return partVisible[part & 7]; }
    // Both outputs are written even when hasNode makes the answer false. The node name affects
    // only the trace: each node yields the same position and yaw.
    bool StageNode(const char* node, Vec3* position, float* yaw) override
    {
        trace.Add(std::string("scene-node ") + node);
        *position = nodePosition;
        *yaw = nodeYaw;
        return hasNode;
    }
    void PlacePlayer(const Vec3& position, float yaw) override
    {
        placedAt = position;
        playerYaw = yaw;
    }
    // Frame goes to 0 and ended to false even when acceptsMotion refuses the motion. The name is
    // remembered per Motion pointer only on acceptance, for PlayCameraCut to use. From there the
    // test moves frame and ended by hand.
    bool PlayPlayerMotion(Motion* motion, const char* name, float) override
    {
        trace.Add(std::string("scene-motion ") + name);
        if (acceptsMotion)
            named[motion] = name;
        frame = 0;
        ended = false;
        return acceptsMotion;
    }
    void PlayStageModelMotion(Motion*) override { trace.Add("scene-stage-motion"); }
    float MotionFrame() override { return frame; }
    bool MotionEnded() override { return ended; }
    void EndPlayerMotion() override { trace.Add("scene-motion-end"); }
    void RestoreDrawModel() override { trace.Add("scene-draw-model"); }
    int32_t CameraMode() override { return cameraMode; }
    void SetCameraMode(int32_t mode) override { cameraMode = mode; }
    // Traced by the name the motion was last played under.
    void PlayCameraCut(Motion* motion, float yaw) override
    {
        // operator[] adds an empty name for a motion that was never accepted, so its cut is traced
        // as "scene-cut " with nothing after the space.
        trace.Add("scene-cut " + named[motion]);
        cutYaw = yaw;
    }
    void StopCameraCut() override { trace.Add("scene-cut-stop"); }
    // The sound number doubles as the handle, so two plays of one sound share a handle and a
    // single StopSound ends both. A sound counts as playing until it is stopped; none runs out by
    // itself.
    int32_t PlaySound(int32_t sound) override
    {
        trace.Add("scene-sound " + std::to_string(sound));
        playing[sound] = true;
        return sound;
    }
    // The sign check comes first, so a negative handle answers false without adding a map entry.
    bool SoundPlaying(int32_t handle) override { return handle >= 0 && playing[handle]; }
    void StopSound(int32_t handle) override
    {
        if (handle >= 0)
            playing[handle] = false;
    }

    CallTrace& trace;
    RslTable* resources = nullptr;
    int32_t character = 0;
    bool propVisible = false;
    bool partVisible[8] = {true, true, true, true, true, true, true, true};
    Vec3 nodePosition = {};
    float nodeYaw = 0;
    bool hasNode = true;
    Vec3 placedAt = {};
    float playerYaw = 0;
    bool acceptsMotion = true;
    float frame = 0;
    bool ended = false;
    int32_t cameraMode = 0;
    float cutYaw = 0;
    std::map<int32_t, bool> playing;
    std::map<Motion*, std::string> named;
};

class FakeGameFlow final : public GameFlowPort {
public:
    explicit FakeGameFlow(CallTrace& trace) : trace(trace) {}
    void RunStep(YbGameTask&) override { trace.Add("flow-step"); }
    CallTrace& trace;
};

// Every port above, installed in MainPortSet while it lives.
struct FakeMainPorts {
    // Declared first because members are built in declaration order and destroyed in reverse: each
    // fake below binds a reference to the trace, which must exist before them and go after them.
    CallTrace trace;
    FakeMainActors actors{trace};
    FakeMainPlayer player{trace};
    FakeMainStage stage{trace};
    FakeMainHud hud{trace};
    FakeTransitionScreens screens{trace};
    FakeMainScript script{trace};
    FakeMainMovie movie{trace};
    FakePlayDraw draw{trace};
    FakeSideMissionTimer sideTimer{trace};
    FakeGameFlow flow{trace};
    FakeFlowSaveMenu saveMenu{trace};
    FakeFrontScreens frontScreens{trace};
    FakeCutscene cutscene{trace};
    FakeSoundGroups soundGroups{trace};
    FakeMovieSubtitles subtitles{trace};
    FakeSavePointScene savePoint{trace};

    FakeMainPorts()
    {
        // The addresses are matched to MainPortSet by position, so a port added there needs its
        // fake at the same place in this list. A test can null single entries afterwards, as the
        // fakes themselves stay alive.
        MainPortSet = {&actors,   &player,    &stage, &hud,         &screens,      &script,
                       &movie,    &draw,      &sideTimer, &flow,    &saveMenu,     &frontScreens,
                       &cutscene, &soundGroups, &subtitles, &savePoint};
    }
    // Empties the whole set, not only what this object put in, so no pointer to a destroyed fake
    // remains; entries a test swapped in go as well.
    ~FakeMainPorts() { MainPortSet = {}; }
};
