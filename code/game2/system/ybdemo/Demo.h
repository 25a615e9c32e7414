#pragma once
// The cut-scene task: plays one pre-authored cut-scene at a time. It opens the cut-scene's resource list,
// streams the motion parts one after another into two alternating buffers, builds the cut-scene objects,
// starts them together after a fade-in, drives them and the event tracks frame by frame, watches for the
// end or a skip, fades out and tears everything down. Between cut-scenes it idles in state 13.
//
// One task exists for the rest of the game once the MAIN task has made it; Current() gives it (null
// before). The services around it come in through SetServices; a cut-scene whose files never come, or
// whose later part the background loader cannot take, is given up after a bounded number of tries and
// ended like a skipped one, with a log line. Main thread only; the background loader converts queued
// parts and the stream readers fill the buffers on their own threads, which the task only polls.
#include <cstdint>

#include "game2/system/task/Task.h"

class AnimInstance;
class DemoCast;
class DemoHost;
class DemoObject;
class DemoTracks;
class GcStreamedReader;
class Model;
class Motion;
class RslTable;

enum DemoState : int32_t {
    kDemoReset = 0,
    kDemoOpen = 1,
    kDemoWaitStage = 2,
    kDemoWaitList = 3,
    kDemoReadPart = 4,
    kDemoWaitPart = 5,
    kDemoWaitObjects = 6,
    kDemoStarting = 7,
    kDemoResume = 8,
    kDemoPlaying = 9,
    kDemoWaitConversion = 10,
    kDemoHolding = 11,
    kDemoMenuPause = 12,
    kDemoIdle = 13,
    kDemoEnding = 14,
    kDemoTeardown = 15,
    kDemoBuildObjects = 16, // only as stateAfterLoad: the first part has been read
};

// Where the task's files come from: the preferred LZ files go through the stream reader when the disc
// table knows them, the plain fallbacks through the direct reader.
struct DemoFileAccess {
    GcStreamedReader* lzReader = nullptr;
    GcStreamedReader* plainReader = nullptr;
    bool (*onDisc)(const char* path) = nullptr;
};

struct DemoContext {
    int32_t state;
    int32_t stateAfterLoad;
    int32_t tableIndex;
    int32_t demoNumber;
    char name[16];
    int32_t waitCounter;
    uint8_t* workBuffer;
    void* listImage;
    uint32_t listSize;
    RslTable* list;
    Model* stageModel;
    Motion* partMotion[2];
    void* partImage[2];
    uint32_t partSize[2];
    int32_t playBuffer;
    int32_t loadBuffer;
    int32_t nextPart;
    int32_t partCount;
    int32_t partsPlayed;
    int32_t startFadeKind;
    int32_t endFadeKind;
    int32_t fadeInTime;
    int32_t fadeOutTime;
    int32_t costumeOverride[8];
    Task* endEffect;
    float startTime;
    uint8_t paused;
    uint8_t keepDisplayFlag;
    uint8_t endReached;
    uint8_t playing;
    uint8_t readThroughLz;
    uint8_t shadowType2;
    uint8_t noStageFade;
    uint8_t skipPromptMade;
    uint8_t startArg;
    int32_t endActionKind;
    int32_t endActionValue;
    uint8_t captionsEnabled;
    DemoTracks* eventTracks; // null without a cast
    // Frames the current read or queueing has been retried; past the limit the scene is given up.
    int32_t retryFrames;
    uint8_t partSwitched; // state 9 switched parts; the event tracks follow once their animation ends
    uint8_t awaitingQueue; // a later part has been read and waits for room on the background loader
};

class Demo final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 47;
    static constexpr uint32_t kWorkBufferSize = 0x200000;
    // Frames a file that will not open or read, or a part the background loader will not take, is tried
    // before the cut-scene is given up (five seconds).
    static constexpr int32_t kRetryLimit = 300;

    Demo();

    static Demo* Current() { return current; }
    static void SetServices(DemoHost* host, const DemoFileAccess& files);
    static void SetCast(DemoCast* newCast) { cast = newCast; }
    static DemoHost* Host() { return host; }
    static DemoCast* Cast() { return cast; }

    bool Start(const char* name, int32_t startFadeKind, int32_t endFadeKind, int32_t startArg,
               int32_t endActionKind, int32_t endActionValue, int32_t stageFadeOption, int32_t stageFadeValue,
               uint8_t captureAtEnd, float startTime);
    void Pause();
    void Resume();
    void PauseForMenu();
    void Skip();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    static bool IsIdle();
    static uint32_t GetElapsedFrames();
    static DemoObject* FindObject(int32_t kind);
    // The effect entry with that 8-character key in any effect object; null when none.
    static void* FindEffectEntry(const char* key);
    static Model* FindModel(const char* key);
    static void SetAllModelFog(int32_t type, float start, float end, uint32_t colour);
    static void CopyCameraRing();
    // Destroys the instance (when there is one), clears it and marks that an instance was released.
    static void ReleaseAnimation(AnimInstance*& instance);
    // The game step's frame delta (frames, frames - 1, frames as a float).
    static void SetFrameDelta(int32_t frames);

    // Queries and setters for the other subsystems.
    int32_t State() const { return context->state; }
    bool IsOpening() const { return context->state == kDemoOpen || context->state == kDemoWaitStage; }
    bool IsPlayingState() const { return context->state == kDemoPlaying; }
    int32_t DemoNumber() const { return context->demoNumber; }
    const char* Name() const { return context->name; }
    int32_t PartsPlayed() const { return context->partsPlayed; }
    int32_t PartCount() const { return context->partCount; }
    RslTable* List() const { return context->list; }
    Model* StageModel() const { return context->stageModel; }
    uint8_t CaptionsEnabled() const { return context->captionsEnabled; }
    void SetCaptionsEnabled(uint8_t enabled) { context->captionsEnabled = enabled; }
    void SetSkipDisabled(uint8_t disabled);
    void SetCostumeOverride(int32_t index, int32_t costume);
    DemoTracks* EventTracks() const { return context->eventTracks; }
    DemoContext& Context() { return *context; }

    // Builds every object from the list and the part in buffer.
    void LoadObjects(int32_t buffer);
    // Starts the ending fade; true once it has been started.
    bool BeginEnding();

    DemoContext* context;
    float speed = 1.0f;
    float slowRate = 1.0f;
    int32_t soundGroup = -1;
    int32_t bladeVariant = 0;
    int32_t keyEventCode = 0;
    uint8_t keyEventArmed = 0;
    uint8_t skipDisabled = 0;
    uint8_t seekRequested = 0;
    uint8_t captureAtEnd = 0;
    float seekFraction = 0.0f;
    float volumeOverride = -1.0f;
    int32_t lastPartPlaying = 0;

    // Globals of the cut-scene code.
    static inline int32_t currentDemoNumber = -1;
    static inline uint8_t cutsceneActive = 0;
    static inline int32_t endHold = 0;
    static inline int32_t endRelease = 0;
    // Frames the objects must catch up (set positive by camera code); counted back by the update.
    static inline int32_t warpCounter = 0;
    // Frames the camera view is still averaged over its ring of recent views.
    static inline int32_t cameraSmoothing = 0;
    static inline uint8_t animReleased = 0;

private:
    static inline Demo* current = nullptr;
    static inline DemoHost* host = nullptr;
    static inline DemoCast* cast = nullptr;
    static inline DemoFileAccess files{};

    void StepState();
    void StepOpen();
    void StepWaitList();
    void StepReadPart();
    void StepWaitPart();
    void StepWaitObjects();
    void StepStarting();
    void StepPlaying();
    void StepWaitConversion();
    void StepHolding();
    void StepEnding();
    void StepTeardown();
    void UpdateObjects(int32_t frames);
    void ResumeObjects();
    // Starts reading the list (part < 0) or a part into destination; false when the reader refuses.
    bool StartRead(int32_t part, void** destination, uint8_t userFlag);
    GcStreamedReader* CurrentReader() const;
    void QueuePart();
    void FadeIn();
    // Counts a frame of retrying; past the limit the cut-scene is given up and true returned.
    bool RetryOrGiveUp(const char* what);
    void ReleaseFiles();
};
