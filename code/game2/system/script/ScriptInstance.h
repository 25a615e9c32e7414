#pragma once
// Script instances: each one loaded program with up to 20 threads, every thread one call of a script
// function in progress, run by a machine of its own. All instances stand in one list, newest first; the
// script task updates them once per game tick and each instance steps its threads once per display frame.
// Host code starts script functions by name through CallFunction; the function first runs at the
// instance's next step.
//
// Deletion is deferred while any instance is being updated or stepped (a walk): a host call may delete an
// instance whose machine owns code another machine is running, or the instance the walk visits next. A
// deletion requested during a walk hides the instance at once (FindById no longer finds it, it is not
// updated again) and destroys it when the outermost walk ends.
#include <cstdint>

#include "game2/system/script/ScriptCallContext.h"
#include "libsrc2/ravav/data/GcNode.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/render/GcTexture.h"

class Motion;
class RslTable;
class ScriptVM;

enum ScriptLoadState : int32_t {
    kScriptEmpty = 0,
    kScriptLoadRequested = 1,
    kScriptReading = 2,
    kScriptLoaded = 3,
    kScriptCalled = 4,
    kScriptEndRequested = 6,
};

enum ScriptThreadState : int32_t { kThreadNew = 0, kThreadRunning = 1, kThreadEnded = 2 };

class ScriptThread : public ScriptCallContext {
public:
    ~ScriptThread() override;

    int32_t state = kThreadNew;
    // Unique to this thread for the whole run (never 0), so that host code can ask after a thread it
    // started without holding a pointer that its end frees.
    uint32_t serial = 0;
    bool yield = false;
    // False when the started call found no function; the thread then ends at its first run.
    bool callFound = false;
    void* programImage = nullptr;
    uint32_t programSize = 0;
    ScriptVM* machine = nullptr;
};

class ScriptInstance : public GcNode {
public:
    static constexpr uint32_t kThreadSlots = 20;
    static constexpr uint32_t kMotionSlots = 32;
    static constexpr uint32_t kFileNameSize = 32;
    static constexpr int32_t kListPriority = 256;

    // A new empty instance (state 0) at the head of the list; its id.
    static int32_t Create();
    // Create, then RequestLoad(fileName); the new id.
    static int32_t CreateAndLoad(const char* fileName);
    // The instance of that id, or null (also for one whose deletion is pending).
    static ScriptInstance* FindById(int32_t id);
    static bool IsLoaded(int32_t id);
    static bool HasThreads(int32_t id);
    static void DeleteById(int32_t id);
    // Deletes the instance: Unload, file closed, unlinked; deferred during a walk.
    static void Delete(ScriptInstance* instance);
    // Deletes every instance (the game's teardown and tests).
    static void DeleteAll();
    // The first instance of the list (the newest), then Next().
    static ScriptInstance* First();
    ScriptInstance* NextInstance() const;
    // The id counter back to 1 (script start-up).
    static void ResetIds();

    // False in states 1 and 2; else keeps the name (at most 31 characters) and requests the load, except
    // in state 6, where the name waits for the end to turn into a reload.
    bool RequestLoad(const char* fileName);
    // Replaces the program machine with one over image (size bytes); false for a null image (the old
    // program is gone either way) or an image the machine refuses.
    bool LoadProgram(void* image, uint32_t size);
    bool HoldsThread(const ScriptThread* thread) const;
    // A thread of this instance with that serial has not ended; false for serial 0.
    bool RunsThread(uint32_t serial) const;
    // Starts name on the first free slot: argCount pairs of type code and value follow (codes 0-2 an int,
    // 3 an int64, 4 a double, 5 a const char*). Null without a program or a free slot.
    ScriptThread* CallFunction(const char* name, uint16_t resultType, uint16_t argCount, ...);
    void Step();
    void Update();
    // Ends the program: its threads go, its "Terminate" (when it has one) runs to its end or for at most 600
    // steps (the log says when it was cut short), and what belongs to it is released.
    void Unload();

    // Per-tick parts of Update (ScriptEventClock.cpp).
    void UpdateCountDisplay();
    void DrawCountDisplay();
    void AdvanceEventTime();
    // The loaded list's resources (ScriptResources.cpp); state 3 afterwards.
    void TakeResources();
    // The title image, when the list gave one, as a 2D sprite in its own size 70 left of its position.
    // Nothing in the game calls it: the title is loaded and released unseen.
    void DrawTitle();
    // A script model object, owned by this instance, from item of its loaded "MODEL" table; its handle, or 0
    // without the table, the item or a model of it.
    int32_t CreateScriptModel(int32_t item);

    int32_t Id() const { return id; }
    int32_t LoadState() const { return loadState; }
    void SetLoadState(int32_t state) { loadState = state; }
    ScriptVM* Program() const { return program; }
    ScriptThread* Thread(uint32_t slot) const { return slot < kThreadSlots ? threads[slot] : nullptr; }
    ScriptThread* CurrentThread() const { return currentThread; }
    const char* FileName() const { return fileName; }

    // Set while the side mission that this instance runs is under way: grunts then keep to their stance.
    uint8_t running = 0;
    int32_t revengeResult = -1;
    int64_t eventTime = 0;
    int64_t eventTimeLimit = 0;
    int32_t countDisplayState = 0;
    int32_t resultHoldCountdown = 180;
    int32_t parentId = 0;
    Motion* motions[kMotionSlots] = {};
    RslTable* modelTable = nullptr;
    bool titlePresent = false;
    GcTexture title;
    float titleX = 0.0f;
    float titleY = 0.0f;
    RslTable* resources = nullptr;
    uint8_t* fileBuffer = nullptr;
    uint32_t fileBufferSize = 0;

private:
    ScriptInstance();
    ~ScriptInstance() override;
    void Destroy();
    void AdvanceLoad();
    // Returns true when the instance was deleted.
    bool AdvanceEnd();
    void StepThread(uint32_t slot);
    void DeleteThreads();

    ScriptVM* program = nullptr;
    ScriptThread* threads[kThreadSlots] = {};
    ScriptThread* currentThread = nullptr;
    int32_t loadState = kScriptEmpty;
    int32_t id = 0;
    GcFile file;
    char fileName[kFileNameSize] = {};
    void* programImage = nullptr;
    uint32_t programSize = 0;
    bool deletePending = false;
    bool dying = false;

    friend class ScriptWalk;
};

// Marks an update or step of instances in progress; the outermost one's end destroys the instances
// deleted meanwhile.
class ScriptWalk {
public:
    ScriptWalk();
    ~ScriptWalk();
    ScriptWalk(const ScriptWalk&) = delete;
    ScriptWalk& operator=(const ScriptWalk&) = delete;

    static bool Active();
};

// The instance being updated, drawn or terminated; commands take it for instance id 0 and as the owner of
// what they create.
extern int32_t CurrentScriptId;
extern int32_t MainScriptId;
extern int32_t SubMissionScriptId;
// The job task that a script's "SetSubMission" started; every new instance clears it.
class JobMission;
extern JobMission* ScriptJobMission;

// Set by the count commands: the event clocks stand while it is.
extern bool CountTimePaused;
// Set by the player commands: scripts that place the player then leave the camera's mode as it is.
extern bool NoDorvinMode;
// The count display's text for the time left: "MM:SS:hh", hundredths scaled from the frame in the second
// (a held last kill shows frame 1 at 0).
void FormatCountTime(int64_t remaining, bool lastKillHeld, char (&text)[16]);

// Int32 shared variable 4 = value (the array first grown to 5 when shorter); false when it cannot grow.
bool SetScriptHostValue(int32_t value);
// Int32 shared variable i + 2, 0 outside the array.
int32_t GetScriptResultValue(int32_t i);
