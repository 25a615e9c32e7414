#pragma once
// The game's sound interface: the group load requests and their results, the load thread "TQDSoundLoad"
// that serves them, and the master level.
//
// One requester (the main thread) and one loader thread share the slots below; the request flag is the
// hand-off. The requester writes the group id and the exclusive flag before it sets the flag and releases
// the wake semaphore, and refuses a new request while the flag is set, so at most one request is in flight.
// The thread reads the request only after it has seen the flag set and clears the flag only after it has
// written every result. The main thread polls the results without a lock.
#include <atomic>
#include <cstdint>

#include "engine/app/Semaphore.h"
#include "engine/app/ThreadHandle.h"
#include "game2/sound/GameSoundBackend.h"

struct SoundGroupEntry {
    uint8_t releaseMark; // 0 at load; set when the group is marked for release
    uint8_t loadResult;
    uint32_t freeBytes; // free bytes left in the list heap after the load
    int32_t groupId;
};

class GameSound {
public:
    static constexpr uint32_t kGroupListCapacity = 64;
    static constexpr uint32_t kLoadBlockSize = 0x10000;

    // Idle: no request, requested group -1, empty group list, master levels 1.0. The backend outlives the
    // object.
    explicit GameSound(GameSoundBackend* backend) : backend(backend) {}
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Starts the load thread ({below normal, stack 0x10000, "TQDSoundLoad", 2, 4, 0}) suspended, creates its
    // wake semaphore and then resumes it. The thread runs until the process ends, so the object must live as
    // long. False when the thread cannot be created.
    bool Initialize();
    // The load thread's id; 0 before Initialize.
    uint32_t LoadThreadId() const { return loadThread.ThreadId(); }

    // Exclusive: true at once when the group is the loaded exclusive group; otherwise a loaded exclusive
    // group is dropped first (its heap cleared). List: true at once when the group is in the list (its
    // release mark cleared). Then false while a request is pending, and for a list load when the list
    // already holds 64 groups; otherwise the request is handed to the thread and the result is true.
    bool RequestLoadGroup(int32_t groupId, bool exclusive);

    // The load thread's entry (argument: the GameSound); waits for a request and serves it, forever.
    static uint32_t LoadThreadMain(void* argument);
    // One request: spins until the request flag is set, loads the group into its heap, records the outcome
    // and clears the flag. A list load that finds the list full loads nothing and writes no entry.
    void ServeLoadRequest();

    // Stores the level, makes the effective master level level x the second factor and applies every live
    // sound's volume again.
    void SetMasterLevel(float level);
    // The id of the sound with that name in the open archive, or -1.
    int32_t FindSoundIdByName(const char* name);

    // Request and result slots.
    Semaphore wakeSemaphore;
    std::atomic<uint8_t> requestFlag{0};
    int32_t requestedGroup = -1;
    uint8_t exclusiveRequest = 0;
    uint8_t exclusiveLoadResult = 0;
    uint8_t exclusiveLoaded = 0;
    int32_t exclusiveGroup = 0;
    SoundGroupEntry groups[kGroupListCapacity] = {};
    std::atomic<uint32_t> groupCount{0}; // raised after its entry is written

    // Every applied volume is multiplied by the effective master level.
    float masterLevel = 1.0f;
    float masterFactor = 1.0f; // set by the sound interface itself
    float effectiveMasterLevel = 1.0f;

private:
    GameSoundBackend* backend;
    ThreadHandle loadThread;
};
