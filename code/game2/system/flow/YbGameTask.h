#pragma once
// The MAIN task (class 7): exactly one exists, made by the base set-up and reached through
// MainTask::current. It owns the state of play (the save header copy, the current progress record and
// its backup, the flow's request flags, the transition state, the side-mission state), makes the game's
// long-lived singletons on its first update, runs the game flow once per tick and draws what the flow step
// needs. Every operation that starts from it does nothing, or answers false, while there is none.
// Main thread only.
#include <cstdint>
#include <vector>

#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/task/Task.h"

class BlackPlane;
class GcFile;
class MessageSet;
class Motion;

// The save-point scene's state (the props themselves are the scene service's).
struct SavePointScene {
    static constexpr int32_t kMotions = 6;
    static constexpr uint32_t kNameSize = 10;
    Motion* motions[kMotions] = {};
    char motionNames[kMotions][kNameSize] = {};
    float yaw = 0;
    int32_t cameraMode = 0;
    int32_t sounds[2] = {-1, -1};
    int32_t currentMotion = -1;
    int32_t character = 0;
    uint8_t menuClosed = 0;
    uint8_t modelReplaced = 0;
};

// A whole list file read into a buffer of its aligned length.
struct FlowListBuffer {
    uint8_t* data = nullptr;
    uint32_t size = 0;
};

class YbGameTask : public Task {
public:
    enum Mode : int32_t {
        kModeSetUp = 0,
        kModeBoot = 1,
        kModeFrontEnd = 2,
        kModePlay = 6,
    };
    // The set-up mode's steps.
    enum SetUpStep : int32_t {
        kSetUpFirst = 0,
        kSetUpBuild = 1,
        kSetUpWaitPlayer = 48,
        kSetUpDone = 84,
    };
    enum EntryKind : int32_t {
        kEntryNew = 1,
        kEntryContinue = 2,
        kEntryRetry = 3,
    };
    static constexpr int32_t kSideAppearStates = 60;

    // Mode and step 0, every field cleared.
    YbGameTask();

    void Update() override;
    void Draw() override;
    // Stops the movie, kills the singletons, frees the records and the actor manager; the stage manager
    // stays.
    void OnKill() override;

    // The first update's set-up; false when a record cannot be allocated (nothing of play is set up then).
    bool SetUp();
    // A different mode starts at step 0.
    void SetMode(int32_t mode);
    // The old step.
    int32_t SetStep(int32_t step);
    // Frame clear colour white or black (alpha 1, depth 1), the stage's two display flags and the bloom
    // override cleared, and the player's accessory bit 0x10 dropped while 0x18 are both set.
    void SetClearColour(bool white);

    // Progress record handling.
    // keepProgress false: the whole record to its defaults; true: only the counters and the event bits a
    // completed game clears. Both then push the record's options to their live copies.
    void ResetProgress(bool keepProgress);
    // Starts a game by entryKind (new, continue, retry).
    void BeginEntry();
    // backupProgress over progress, the player's state from it.
    void RestoreBackup();
    // The retry snapshot in backupProgress; false without a player.
    bool StoreProgressSnapshot(bool showNotice);
    // record := progress with the live state (play time, options, the player's snapshot) over it.
    void StoreLiveState(GameProgressRecord* record);
    // The save header's completed flag := value, the record's mission-0 mark set and the player's counter
    // counted.
    void MarkCompleted(int32_t value);

    // Missions.
    // Selects a main mission: its event list, the record's mission and rank. With checkRange a number
    // outside 0..15 changes nothing.
    void LoadMissionEvent(int32_t mission, bool checkRange);
    // Once per tick on the hub stage: counts accepted side missions down and offers those that ran out.
    void CheckSideMissionAppear();

    int32_t mode = 0;
    int32_t step = 0;
    int32_t entryKind = 0;
    GcFile* file = nullptr;
    uint8_t plainBlackTransitions = 0;
    uint8_t transitionsEnabled = 0;
    uint8_t transitionPhase = 0;
    // The last transition started was a covering one that covered something: no reveal has begun since.
    uint8_t screenLeftCovered = 0;
    // Play began under the cover of its stage's load, and the flow has yet to see whether the stage
    // script's set-up reveals it.
    uint8_t playRevealPending = 0;
    int32_t actorCueHold = 0;
    int32_t soundGroup = 0;
    int32_t delayCounter = 0;
    int32_t demoStageArgA = 0;
    int32_t demoStageArgB = 0;
    uint8_t demoChain = 0;
    int32_t secondCutscene = 0;
    // The third value a cut-scene chain keeps for the cut-scenes that follow (A and B above).
    int32_t demoStageArgC = 0;
    // A cut-scene chain ends in a change of scenario.
    uint8_t scenarioChangeFlag = 0;
    int32_t scenarioNumber = 0;
    uint8_t newGameFromOpening = 0;
    uint8_t anySlotInUse = 0;
    uint8_t returnToTitleRequest = 0;
    uint8_t returnToTitlePhase = 0;
    uint8_t sideMissionActive = 0;
    int32_t currentSideMission = 0;
    int32_t newGameLevel = 0;
    uint8_t* saveHeader = nullptr;          // kSaveHeaderSize bytes, 16-byte aligned
    GameProgressRecord* progress = nullptr;
    GameProgressRecord* backupProgress = nullptr;
    GameProgressRecord loadedSlot = {};
    int32_t sideMissionAppearState[kSideAppearStates] = {};
    int32_t lastSaveStep = 0;
    uint8_t deathMatchMode = 0;
    uint8_t deathMatchEndRequest = 0;
    int32_t deathMatchOutcome = 0;
    int32_t mission12Events = 0;
    uint8_t cutsceneRequest = 0;
    uint8_t rankUpRequest = 0;
    int32_t currentTransitionKind = 0;
    uint8_t shootingRequest = 0;
    uint8_t eventDemoRequest = 0;
    int32_t eventDemoId = 0;
    int32_t eventStageStart = 0;
    int32_t eventStageArg = 0;
    uint8_t staffRollRequest = 0;
    uint8_t lastSaveRequest = 0;
    int32_t pendingCutscene = 0;
    uint8_t movieCovering = 0;
    Task* sideMissionTask = nullptr;

    // The game flow's own state.
    FlowListBuffer saveListBuffer;
    FlowListBuffer movieListBuffer;
    FlowListBuffer subtitleListBuffer;
    MessageSet* openingSubtitles = nullptr;
    MessageSet* movieSubtitles = nullptr;
    int32_t logoDelay = 0;
    // The movie the flow opened last could not be opened, so it will never play.
    uint8_t movieUnopened = 0;
    // The opening's movie list is being read again after a failed read: the opening's mission and entry,
    // made when its first read started, are not made again.
    uint8_t openingListRetry = 0;
    // Bytes: scene request, end mode, closing motion ended, continued from the title.
    uint8_t savePointRequest[4] = {};
    uint8_t openingSkipped = 0;
    char deathMatchStage[32] = {};
    uint8_t deathMatchEndHandled = 0;
    uint8_t rematchResultReported = 0;
    // Set while a boss's death scene plays.
    uint8_t bossDeathScene = 0;
    uint8_t retryIcon = 0;
    int32_t returnCountdown = 0;
    uint8_t cutsceneChainRequest = 0;
    uint8_t resumeAfterSave = 0;
    // While set on stage 54, scripts may not open that stage's save point or its directed circles.
    uint8_t savePointLock = 0;
    // The loading screens' wall picture, chosen by the scripts.
    int32_t loadingWallType = 0;
    SavePointScene savePointScene;
    char eventStageName[32] = {};
    // The event table: one row per event, each the sound group the stage loads with its stage for that
    // event, or -1. currentEvent is the row of the event that runs, -1 for none. No flow step, script
    // command or data file of the game fills the table or picks a row, so in play it stays empty and the
    // stage loads no event sound group.
    std::vector<int32_t> eventSoundGroups;
    int32_t currentEvent = -1;

private:
    void FreeRecords();
    void UpdateSetUp();
    void BuildHudAndPlayer();
    void DrawPlay();

    uint8_t movieDrawnLastTick_ = 0;
};

// The game-wide values that belong to the MAIN task (written by it, read elsewhere).
struct MainTask {
    static YbGameTask* current;
    // "EVENT/<name>.RSL" of the side mission requested or loaded, and of the selected main mission.
    static char currentEventList[64];
    static char mainMissionEventList[64];
    static char movieRequest[32];
    static char movieSubtitleRequest[32];
    // Live copies of the record's options.
    static int32_t optionVolume1;
    static int32_t optionVolume2;
    static uint8_t displayOption;
    static uint8_t optionByteA;
    static uint8_t optionByteB;
    // The script instance of the loaded side-mission list, 0 when none (the script code writes it).
    static int32_t sideMissionScriptId;
    static int32_t updateCount;
    // The loaded game had been completed: a new game keeps the progress.
    static uint8_t secondPlay;
    static uint8_t bloomOverride;
    static uint8_t firstSetUpDone;
    // Set each tick while the rank-up screen waits; the rank-up's start and the player's attack clear it.
    static uint8_t rankUpFlag;
};

// Registry create of class 7: a new MAIN task, published in MainTask::current.
Task* CreateYbGameTask();

// The black plane the start-up made (GameSystem.blackPlaneTask), null before it exists.
BlackPlane* GameBlackPlane();
// Stops the player's blade hum; nothing without an actor manager.
void StopPlayerBladeHum();

// True when the player's state is 0, 2, 3 or 4 and it is neither motion-busy nor bound to a motion.
// Asked only during play.
bool IsPlayerFree();
