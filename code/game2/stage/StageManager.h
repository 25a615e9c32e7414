#pragma once
// The stage manager: the one owner of the current stage. It changes stages behind a screen transition
// (requests, fade, leave, remove the actors, unload), loads the new stage's resource list one step per
// tick and everything built from it, starts the stage and runs it, opens the save room inside a stage,
// and hands over to cut-scenes and movies between stages. The MAIN task creates it at its set-up and
// updates it every tick; scripts, the game flow and the cut-scene task drive it through the requests.
//
// Invariants: the load step is 17 exactly while a stage list is loaded and usable, 18 from the moment a
// change has begun until the unload, 21 once unloaded; only BeginPendingStage sets it to 0. Next stage
// pending is set by the requests and cleared only in state 15. The Stage lives as long as the manager.
// Main thread only; the stage list is read by the game's streaming reader (DaRidiziVude::fileReader) and the NPC and save-room
// lists on the resource loop, and their buffers are not touched until the reads report done.
#include <cstdint>

#include "game2/effect/EffectSpawnList.h"
#include "game2/stage/GameStageAreaStore.h"
#include "game2/stage/Stage.h"
#include "game2/stage/StageSun.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/render/GcStrImage.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "libsrc2/ravav/tween/GcTween.h"

class GameDraw2D;
class GcStreamedReader;
struct GameTexture;
class Model;
class Motion;
class RslTable;

enum StageManagerState : int32_t {
    kStageIdle = 0,
    kStageLoading = 1,
    kStageStarting = 2,
    kStageRunning = 3,
    kStageLeaving = 4,
    kStageRemovingActors = 5,
    kStageUnloading = 6,
    kStageWaitingForSound = 7,
    kStageChoosing = 8,
    kStageWaitingForCutscene = 9,
    kStageAfterCutscene = 10,
    kStageNext = 15,
    kStageNpcList = 16,
    kStageChained = 17,
    kStageOpeningSaveRoom = 18,
    kStageBuildingSaveRoom = 19,
    kStageSaveRoomOpen = 20,
    kStageMovieCheck = 22,
    kStageMovie = 23,
    kStageAfterMovie = 24,
};

enum StageLoadStep : int32_t {
    kLoadReadList = 0,
    kLoadWaitList = 1,
    kLoadWaitScript = 2,
    kLoadGroupA = 9,
    kLoadGroupB = 10,
    kLoadGimmick = 15,
    kLoadGimmickReady = 16,
    kLoadDone = 17,
    kLoadChanging = 18,
    kLoadNpcList = 19,
    kLoadNpcRead = 20,
    kLoadNothing = 21,
};

constexpr int32_t kStageNoSetUp = 999; // a start point that skips the stage script's set-up call

// One child of the stage model's "EFFECT" node, spawned when the stage starts.
// Its record carries no track; its resource list is the node's effect list in the stage list, or null.
struct StageEffectEntry {
    EffectRecord record;
    char name[9];
    int32_t index;
    uint8_t active;
};

// The full-screen glow flash: fades in to the target colour, holds, fades out. With the persistent tint it
// blends between the base colour and the target at full alpha; without, its alpha rises and falls.
// Colours are RGBA words, red in the top byte.
struct StageColourFlash {
    uint8_t persistentTint = 0;
    uint32_t baseColour = 0xE6E6E600; // the threshold colour
    uint32_t targetColour = 0;
    uint32_t startColour = 0;
    uint32_t currentColour = 0;
    int32_t alpha = 0; // 0..255
    int32_t startAlpha = 0;
    float time = -1.0f; // seconds into the flash; negative: no flash
    float fadeIn = 0.0f, hold = 0.0f, fadeOut = 0.0f;
};

// The screen effects' targets, made with the manager: the picture's copy and its far mask (640 x 480), two
// reductions (320 x 240, 160 x 120), the glow flash's capture (640 x 480) and the two glows (160 x 120).
enum StageScreenTarget : int32_t {
    kTargetSceneCopy,
    kTargetReduction1,
    kTargetReduction2,
    kTargetMask,
    kTargetFlashCapture,
    kTargetGlow,
    kTargetFlashGlow,
    kStageScreenTargets,
};

// The mission result word over the stage: shown (blinking in two colours) after a short delay, or, for
// kind 2, replaced by a darkening of the screen; driven by two draw callbacks each frame.
struct StageResultDisplay {
    static constexpr int32_t kIdle = 0, kWaiting = 1, kBlinking = 2, kEnding = 255;
    static constexpr int32_t kSuccess = 0, kFailure = 1, kNoWord = 2;

    uint32_t colours[2] = {0xFFFFFFFF, 0xFFFFFFFF}; // 0xRRGGBBAA, used alternately
    // Negative: blinks until the state changes; otherwise the intervals still to show.
    int32_t blinkCount = 0;
    int32_t blinkTimer = 0;    // game-time units (1/6000 s)
    int32_t blinkInterval = 0;
    int32_t startDelay = 0;
    GcTween fade{0.0f, GcTween::kLinear};
    uint8_t shown = 0;
    int32_t state = kIdle;
    int32_t kind = kSuccess;
    GcStrImage* text = nullptr; // the word's font; nothing is drawn without one
    float scale[2] = {0.9f, 0.9f};
};

struct StageFadeRequest {
    int32_t kind = -1; // -1: the main task's current transition kind
    int32_t overrideKind = -1;
    int32_t argument = 0;
    float time = 0.0f;
    int32_t argumentA = 0;
    int32_t argumentB = 0;
    int32_t finalArgument = 255;
};

class StageManager final : public StageManagerLink {
public:
    static constexpr int32_t kNameChars = 32;
    static constexpr int32_t kLeaveCountdown = 5;

    // The singleton; made and reset when absent, and published as the game's stage manager.
    static StageManager& GetInstance();
    static StageManager* Instance();

    virtual void Reset();
    // Unloads the stage and destroys the manager.
    virtual void Teardown();
    virtual void Update();
    virtual void Draw();
    virtual void Idle() {}

    // Requests. Each false when the change cannot begin now (the caller asks again).
    bool RequestStage(const char* name, int32_t startPoint, int32_t parameterA, int32_t parameterB,
                      const StageFadeRequest& fade);
    bool RequestStageByIndex(int32_t index, int32_t startPoint, int32_t fadeKind, float fadeTime);
    // The stage the next state 15 begins, without a fade; returns the start point.
    int32_t SetNextStage(const char* name, int32_t startPoint, bool noFade);
    bool StartStageFade(const StageFadeRequest& fade);
    bool BeginPendingStage();
    bool IsIdleForCutscene() const;
    bool IsStageSettled() const;
    bool TakeMovieRequest();
    void ClearStageNames();
    void ForceLeave();
    // Steps of the load machine; true when the stage (or the NPC list) is loaded.
    bool LoadStageResources();
    void StartStage();
    // False, with nothing done, while the sound system reloads or loads a group.
    bool UnloadStage();
    RslTable* FindResourceEntry(const char* name) override;
    void* FindResourceItem(const char* entry, const char* item);
    bool PlayStageModelMotion(Motion* motion, bool loop);
    // Asks for the NPC list of the running stage (accepted only while the stage is loaded).
    bool RequestNpcList(const char* name);

    // StageManagerLink.
    void DrawScreenEffects() override { DrawScreenOverlays(); }
    void ReadBloomParams(const char* text, int32_t length) override;
    int32_t StageId() override { return stageIndex; }
    int32_t StateValue() override { return loadStep; }
    bool LoadedFromRsl() override { return (flags & kFlagNpcList) != 0; }
    RslTable* RslList() override { return npcList; }
    RslTable* StageList() override { return stageList; }
    bool RailByte() override { return railCameraPresent != 0; }
    uint32_t NodeAttributes(const void* node) override;
    Model* StageModel() override { return stage.stageModel; }
    // The wall collision: the stage's collision group that the stage segment tests see.
    GcCollModel* StageCollision() override { return stage.wallCollision; }
    // Also blends the arena's lights, fog and sky nodes from night to morning.
    void SetDawnBlend(float blend) override;

    // The stage's per-frame work and the effect spawner (the running-stage step of the states).
    void RunStage();
    // The frame of a running stage (StageManagerFrame.cpp): the update, the draw pass, and the glow flash,
    // started here and stepped once per drawn frame by the screen overlays.
    void UpdateStage();
    void DrawStage();
    // The sky model without depth or fog, behind everything the stage draws after it.
    void DrawSky();
    // The glow over the distant parts of the picture (StageScreenEffects.cpp), while far bloom is on.
    void DrawFarBloom();
    // Later in the frame, over everything: the glow flash, the far-bloom glow and the lens flare.
    void DrawScreenOverlays();
    // The result display's two draw callbacks (argument: the manager), queued by the stage draw.
    static void DrawResultWord(void* manager);
    static void DrawResultFade(void* manager);
    bool StartScreenColorFlash(uint32_t colour, float fadeIn, float hold, float fadeOut);
    void StepColourFlash();
    // A full-screen display element covers the stage: nothing of it updates or draws.
    bool IsCovered() const;
    // The event script still runs its set-up thread.
    bool SetUpScriptRunning() const;
    // Ends the save room: the save object, its model and the room's list go.
    void CloseSaveRoom();

    static constexpr uint32_t kFlagConstructed = 1u << 0;
    static constexpr uint32_t kFlagStageDrawn = 1u << 1;
    static constexpr uint32_t kFlagNpcList = 1u << 2;
    static constexpr uint32_t kFlagPassesSuppressed = 1u << 3;

    uint32_t flags = kFlagConstructed | kFlagStageDrawn;
    int32_t eventScriptId = 0;
    // The serial of the event script's set-up thread, 0 when none was made. A made thread meets the load's
    // wait for a running thread, even when the set-up has ended by the time the load looks (two frames a
    // tick run it through at once).
    uint32_t setUpThread = 0;
    int32_t startPosition[2] = {};
    Model* farBloomModel = nullptr;
    Motion* farBloomMotion = nullptr;
    uint8_t specialDraw = 0;
    uint8_t farBloomMotionPlaying = 0;
    Model* shadowModel = nullptr;
    GameStageAreaStore areaStore; // before the stage, which reads through it
    Stage stage{areaStore};
    uint8_t tutorialImagesLoaded = 0;
    GcTexture tutorialTextures[3]; // over the stage list's "TUTOTEX" images while the stage is loaded
    GcStrImage tutorialText;
    int16_t tutorialFade = 0;
    uint8_t tutorialFadeDirection = 0;
    char currentName[kNameChars] = {};
    char pendingName[kNameChars] = {};
    int32_t stageIndex = -1;
    char npcListName[kNameChars] = {};
    RslTable* stageList = nullptr;
    void* stageListData = nullptr;
    uint8_t readThroughLz = 0;
    // Set once the log has said that the stage list of the current request is not in the archives: the load
    // looks for it again every tick and says so once per request.
    uint8_t missingListTold = 0;
    RslTable* npcList = nullptr;
    void* npcListData = nullptr;
    RslTable* saveRoomList = nullptr;
    void* saveRoomData = nullptr;
    uint8_t scenarioChangeRequest = 0;
    uint8_t afterCutsceneRequest = 0;
    int32_t afterCutsceneValue = 0;
    uint8_t furtherRequests[2] = {};
    uint8_t chainRequest = 0;
    int32_t chainValue = 0;
    char chainName[kNameChars] = {};
    int32_t chainValues[2] = {};
    int32_t tutorialDisplay[2] = {};
    uint8_t railCameraPresent = 0;
    uint8_t areaDrawingOn = 1;
    uint8_t movieRequest = 0;
    int32_t startPoint = 0;
    int32_t parameterA = -1;
    int32_t parameterB = -1;
    int32_t eventSoundGroup = -1;
    int32_t stageSoundGroups[2] = {-1, -1};
    int32_t stageSound = -1;
    uint8_t stageBegun = 0;
    uint8_t farBloomDrawn = 1;
    uint8_t stageColourOn = 0;
    uint8_t stageColourBlend = 0;
    uint8_t stageColour[4] = {255, 255, 255, 0};
    int16_t slowMotionDim = 0; // 0..100, the dark overlay of slow motion and the result word
    uint8_t eventSkip = 0;
    uint8_t saveRoomOpen = 0;
    // Set once the log has said that no save room is installed: a manager says so once, not per change.
    uint8_t saveRoomMissingTold = 0;
    StageColourFlash colourFlash;
    StageResultDisplay result;
    // Null where the graphics library refused one (or none was installed): the effects needing it skip.
    GameTexture* screenTargets[kStageScreenTargets] = {};
    StageSun sun;
    EffectSpawnList* effectSpawner = nullptr;
    StageEffectEntry* stageEffects = nullptr;
    int32_t stageEffectCount = 0;
    int32_t state = kStageIdle;
    int32_t loadStep = kLoadNothing;
    uint8_t nextStagePending = 0;
    uint8_t cutsceneStartFlag = 0;
    uint8_t drawnWhileLeaving = 0;
    int32_t countdown = 0;
    // A stage-list group request that was refused: the next call clears it and goes on.
    uint8_t groupRequestMarked = 0;

    // The fade retry counter: positive, the next calls of StartStageFade are refused at once.
    static int32_t fadeRetry;

private:
    StageManager();
    ~StageManager();

    void UpdateLeaving();
    void UpdateAfterCutscene();
    void OpenSaveRoom();
    void BuildSaveRoom();
    bool IsTransitionCovering() const;
    // Load steps (StageManagerLoad.cpp).
    bool StartListRead();
    bool BuildStage();
    void BuildFarBloom(RslTable* model);
    void BuildEventScript(RslTable* event);
    bool StepGroup(int32_t group, int32_t slot, int32_t acceptedStep, int32_t otherwiseStep);
    bool StepNpcList();
    void ReleaseLists();
    void ReleaseNpcList();
    void StartEffects();
    void FreeEffects();
    // The screen targets through the installed 2D drawing; released through the same one.
    void CreateScreenTargets();
    void ReleaseScreenTargets();

    GcFile file_;
    void* pendingRead_ = nullptr; // the buffer the reader fills (written by its thread until idle)
    GameDraw2D* screenTargetsDraw_ = nullptr;
};

// The stage list's file name for a stage and language ("STG/%s/%s.BIN", with the language variants of
// the one stage that has them).
void FormatStageListName(char* out, uint32_t size, const char* stageName, int32_t language);
// Each RGBA byte from + (to - from) x t, truncated and clamped to 0..255.
uint32_t LerpColor(uint32_t from, uint32_t to, float t);
// The motion-slot count of the stage model from the "MODEL" sub-tables "STGMOTION" and "STGMOTMAX".
int32_t StageMotionSlots(RslTable* motion, RslTable* motionMax);
