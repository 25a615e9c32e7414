#pragma once
// The game's sound layer over the sound archive's player. Game code names a sound by its id in the sound
// archive, plays it into one of 64 slots and keeps the handle: bit 31 set, bit 30 clear, the slot's 22-bit
// serial in bits 8..29 and the slot index in bits 0..7; 0 is no sound, and every operation takes 0 or a
// stale handle without effect. Sixteen categories, two global effect sends and a two-factor master
// volume mix every sound; a sound started twice in one application tick is deferred and retried quieter
// and higher. Around the slots: the start-up, the sound archive and its groups (a load thread serves one
// group load at a time into the main heap, kept as a stack of levels so that releasing a group pops it
// and reloads the ones above it), the game's settings (option volumes, screen sounds, footsteps, the
// listener) and the effect presets of the aux buses (SoundEffectPresets).
//
// One object for the process (the program installs it); everything runs on the main thread except the
// load thread, which shares the load request and the group table with it (see GameSoundGroups.cpp).
#include <atomic>
#include <cstdint>
#include <memory>

#include "console/ax/AxSampleMemory.h"
#include "console/mtx/MtxTypes.h"
#include "engine/app/Semaphore.h"
#include "engine/app/ThreadHandle.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/GameSoundPlayer.h"
#include "game2/sound/GameSoundSlots.h"
#include "mw/snd/MemorySoundArchive.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundHeap.h"

class ArchiveSoundPlayback;
class GameSoundHost;

struct SoundSlot {
    uint8_t active = 0;
    uint8_t pending = 0;
    uint8_t paused = 0; // by Pause; kept across PauseAll
    uint32_t serial = 0;
    int32_t soundId = 0;
    mw::snd::SoundHandle handle; // emptied by the middleware when the sound ends
    // What the prepare hook may change.
    int32_t category = 0;
    Vec3 position = {};
    uint8_t positioned = 0; // also decides whether the global sends apply
    float volume = 1.0f;
    float mainOutVolume = 1.0f;
    float remoteOutVolume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    // Game time, 1/6000 s.
    int32_t startDelay = 0;
    float fxSend[2] = {};
    int32_t outputLine = 1;
    int32_t retryTimer = 0;
};

struct SoundCategory {
    float volume = 1.0f;
    float mainOutVolume = 1.0f;
    float remoteOutVolume = 1.0f;
    int32_t outputLine = 1;
};

struct SoundEvent {
    uint8_t used;
    uint8_t kind; // 0 start, 1 stop, 2 failed set-up
    int32_t soundId;
    int32_t age; // frames
};

struct SoundGroupRecord {
    uint8_t released;
    uint8_t loadResult;
    int32_t heapLevel; // the main heap's level right after the load
    int32_t groupId;
};

// True when string equals one of the first count strings of list, byte for byte.
bool IsStringInList(const char* string, uint32_t count, const char* const* list);

class GameSound final : public GameSoundControl, public GameSoundPlayer, public GameSoundSlots {
public:
    static constexpr uint32_t kSlotCount = 64;
    static constexpr uint32_t kCategoryCount = 16;
    static constexpr uint32_t kEventCount = 256;
    static constexpr uint32_t kGroupCapacity = 64;
    static constexpr uint32_t kScreenSoundCapacity = 16;
    static constexpr uint32_t kMainHeapSize = 0x480000;
    static constexpr uint32_t kExclusiveHeapSize = 0x300000;
    static constexpr uint32_t kStreamBufferSize = 0x180000;
    static constexpr uint32_t kLoadBlockSize = 0x10000;
    static constexpr uint32_t kStreamChannelBytes = 0xA000;
    static constexpr uint32_t k3DParamBytes = 40;
    static constexpr int32_t kDelayStartTime = 3000;
    static constexpr int32_t kRetryDelay = 200;

    enum ReloadState : int32_t { kReloadIdle = 0, kReloadPop = 1000, kReloadRequest = 1100, kReloadWait = 1200 };

    using PrepareHook = void (*)(GameSound& sound, int32_t soundId, SoundSlot& slot);
    using StartHook = void (*)(GameSound& sound, uint32_t handle);

    // The playback and host outlive the layer. With ownLoadThread false no thread is started and the
    // caller serves each load request with ServeLoadRequest (tests).
    GameSound(ArchiveSoundPlayback& playback, GameSoundHost& host, bool ownLoadThread = true);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // ---- Start-up, archive and groups -------------------------------------------------------------------
    // The heaps (in sample memory), sends, categories and the load thread over the caller's stream buffer,
    // which must be sample memory too (the engine and the middleware's sound system are started before, by
    // StartSoundSystem). False when already initialised
    // or when a heap or the thread cannot be had; the layer is then unusable.
    bool Initialize(uint8_t* streamBuffer, uint32_t size) override;
    // The memory sound archive over the whole archive file (32-byte aligned), its streams under
    // streamRoot. Called once by the loader thread before the main thread sets the player up.
    void SetUpMemoryArchive(uint8_t* image, uint32_t size, const char* streamRoot) override;
    // The player's working memory (aligned to 32), the stream buffer and the 3D pool in one block of
    // sample memory, the player's set-up, the base level, the 3D side and the listener; sets the ready
    // flag. True once done; a block that cannot be had is logged once and answers false from then on.
    bool SetupPlayer() override;
    // True when the group is loaded already or the request was handed to the load thread; false while the
    // thread is busy and when the group table is full.
    bool RequestLoadGroup(int32_t groupId, bool exclusive) override;
    // Marks the group released (the exclusive group is dropped at once); false when it is not in the table.
    bool ReleaseGroup(int32_t groupId) override;
    // Has the next updates pop the main heap below the first released group and reload those above it;
    // during a reload, once that reload is done.
    void CommitGroupRelease() override;
    bool IsLoadIdle() const override;
    bool IsLoadBusy() override;
    bool IsReady() const { return ready; }
    // Load thread: waits for a request and serves it, forever.
    static uint32_t LoadThreadMain(void* argument);
    // One request: waits until the busy flag is set, loads, records the outcome, clears the flag.
    void ServeLoadRequest();
    // Free bytes of both heaps; loaded groups; the debug list of groups (label and state 0 loaded,
    // 1 failed, 2 released), answering the number of entries written (up to capacity).
    uint32_t HeapFreeBytes();
    uint32_t LoadedGroupCount() const { return groupCount.load(std::memory_order_acquire); }
    const SoundGroupRecord& Group(uint32_t index) const { return groups[index]; }
    bool ExclusiveLoaded() const { return exclusiveLoaded != 0; }
    bool ExclusiveLoadResult() const { return exclusiveLoadResult != 0; }
    int32_t ExclusiveGroup() const { return exclusiveGroup; }
    int32_t ReloadStateValue() const { return reloadState; }
    uint32_t SetupBlockSize() const { return setupBlockSize; }
    uint8_t* SetupBlock() const { return setupBlock.get(); }
    mw::snd::SoundHeap& MainHeap() { return mainHeap; }
    mw::snd::SoundHeap& ExclusiveHeap() { return exclusiveHeap; }
    uint32_t LoadThreadId() const { return loadThread.ThreadId(); }
    uint32_t DebugListGroups(const char** labels, int32_t* states, uint32_t capacity);

    // ---- Slots -----------------------------------------------------------------------------------------
    uint32_t Play(int32_t soundId, int32_t category) override;
    uint32_t Play3D(int32_t soundId, int32_t category, float x, float y, float z) override;
    uint32_t PrepareSound(bool positioned, int32_t soundId, float x, float y, float z, int32_t category) override;
    uint32_t Prepare2D(int32_t soundId, int32_t category) { return PrepareSound(false, soundId, 0, 0, 0, category); }
    uint32_t Prepare3D(int32_t soundId, int32_t category, float x, float y, float z)
    {
        return PrepareSound(true, soundId, x, y, z, category);
    }
    void StartPrepared(uint32_t handle) override;
    void DelayStart(uint32_t handle) override;
    // Fade in game time (1/6000 s); the handle is invalid at once, the fade goes on in the middleware.
    void Stop(uint32_t handle, int32_t fade) override;
    void StopAll() override;
    void StopById(int32_t soundId) override;
    // Frees the slot of a sound that has ended.
    bool IsValid(uint32_t handle) override;
    bool IsPlayingId(int32_t soundId) override;
    void ReclaimFinished();
    bool IsPrepared(uint32_t handle) override;

    void SetVolume(uint32_t handle, int32_t fade, float volume) override;
    float GetVolume(uint32_t handle);
    float SlotVolume(uint32_t handle) override { return GetVolume(handle); }
    void SetVolumeById(int32_t soundId, float volume) override;
    float GetVolumeById(int32_t soundId) override;
    void SetPitch(uint32_t handle, float pitch) override;
    float GetPitch(uint32_t handle);
    float SlotPitch(uint32_t handle) override { return GetPitch(handle); }
    void SetPan(uint32_t handle, float pan);
    float GetPan(uint32_t handle);
    void SetPosition(uint32_t handle, float x, float y, float z) override;
    void SetOutputLine(uint32_t handle, int32_t flags) override;
    void SetCategory(uint32_t handle, int32_t category);
    int32_t GetCategory(uint32_t handle);
    int32_t GetSoundId(uint32_t handle);
    void Pause(uint32_t handle, bool pause, int32_t fade) override;
    void PauseAll(bool pause);
    void PauseAllFade(bool pause, int32_t fade);
    void SetSeqVariable(uint32_t handle, int32_t variable, int16_t value) override;
    void SetStreamTrackVolume(uint32_t handle, int32_t track, float volume) override;

    // ---- Mixing ----------------------------------------------------------------------------------------
    void ReapplyCategoryVolumes();
    void SetFxSend(int32_t bus, float level) override;
    void ReapplyFxSends();
    const SoundCategory& Category(int32_t index) const { return categories[index]; }
    // Each setter re-applies the category volumes when the value changes.
    void SetCategoryVolume(int32_t index, float volume);
    void SetCategoryMainOutVolume(int32_t index, float volume);
    void SetCategoryRemoteOutVolume(int32_t index, float volume);
    void SetCategoryOutputLine(int32_t index, int32_t flags);
    void SetMasterLevel(float level);
    void SetMasterFade(float fade) override;
    float MasterVolume() const { return masterVolume; }
    float FxSendLevel(int32_t bus) const { return fxSends[bus].level; }

    // ---- Per tick, hooks, log, debug -------------------------------------------------------------------
    // Once per game tick after the task pass: the player, the log's ageing, pending starts, the reloads.
    void Update() override;
    void SetPrepareHook(PrepareHook hook) { prepareHook = hook; }
    void SetStartHook(StartHook hook) { startHook = hook; }
    void LogEvent(uint8_t kind, int32_t soundId);
    uint32_t EventCount() const { return eventCount; }
    const SoundEvent& Event(uint32_t index) const { return events[index]; }
    // Label and effective volume of each live slot; answers the number written (up to capacity).
    uint32_t DebugListSounds(const char** labels, float* volumes, uint32_t capacity);
    // Label and kind of each used log entry.
    uint32_t DebugListEvents(const char** labels, int32_t* kinds, uint32_t capacity);
    // "label(percent)" for each stream sound whose buffer is filling; the number of lines (up to 64).
    uint32_t DrawDebug();
    const char* DebugLine(uint32_t index) const { return debugLines[index]; }
    uint32_t LiveCount() const { return liveCount; }
    const SoundSlot& Slot(uint32_t index) const { return slots[index]; }
    // The slot a valid handle names, or null (frees the slot of an ended sound, as IsValid does).
    SoundSlot* ValidSlot(uint32_t handle);

    // ---- Game settings ---------------------------------------------------------------------------------
    // Option volumes 128, screen point 0, screen sounds allowed, the two hooks, output
    // lines of categories 0..8, the volumes applied.
    void StartControl() override;
    void ApplyVolumeSettings() override;
    int32_t OptionVolume(SoundOption option) const override { return optionVolumes[uint32_t(option)]; }
    void SetOptionVolume(SoundOption option, int32_t count) override;
    void SetScreenSoundPoint(const Vec3& point) override { screenPoint = point; }
    const Vec3& ScreenSoundPoint() const { return screenPoint; }
    void SetAllowScreenSounds(bool allow) { allowScreenSounds = allow ? 1 : 0; }
    // The screen pan with half-width 3W/8 on every listed screen sound; ended ones leave the list.
    void UpdateScreenPointPans() override;
    uint32_t ScreenSoundCount() const { return screenSoundCount; }
    // The screen pan of the screen sound point with half-width halfWidth, 0 when it is off screen.
    float ScreenPan(float halfWidth);
    float ScreenWidth();
    // A started screen sound: listed for the pan while the list has room, silenced while screen sounds
    // are not allowed.
    void ListScreenSound(uint32_t handle);
    // Footstep sequences learn the ground of the character whose motion plays them: variable 0 :=
    // groundType x 4 for the footstep labels.
    void FootstepCallback(uint32_t handle, const char* label, int32_t groundType);
    // Eye, target and up (null: (0, 1, 0), or (1, 0, 0) when looking straight up).
    void SetListenerCamera(const Vec3& eye, const Vec3& target, const Vec3* up) override;
    void UpdateListener();
    const Mtx34& ListenerMatrix() const { return listenerMatrix; }
    // Each reports its middleware assertion when out of range and stores the value anyway.
    void SetUnitDistance(float distance) override;
    void SetMaxVolumeDistance(float distance);
    void SetInteriorSize(float size);
    float UnitDistance() const { return unitDistance; }
    float MaxVolumeDistance() const { return maxVolumeDistance; }
    float InteriorSize() const { return interiorSize; }

    // ---- Archive look-ups ------------------------------------------------------------------------------
    int32_t FindLabelId(const char* label) override;
    // The sound's archive user parameter word (its low byte holds the sound's flags); 0 while not ready.
    uint32_t SoundUserParam(int32_t soundId) override;
    const char* SoundLabel(int32_t soundId) const;

private:
    bool StartSlot(uint32_t index);
    void StartRule(uint32_t handle);
    void FreeSlot(SoundSlot& slot);
    uint32_t HandleOf(uint32_t index) const;
    void ApplyVolumes(SoundSlot& slot, mw::snd::BasicSound& basic);
    bool SendApplies(int32_t bus, const SoundSlot& slot) const { return !fxSends[bus].onlyPositioned || slot.positioned; }
    void StepReload();
    void HandRequest(int32_t groupId, bool exclusive);
    void ApplyListener();
    template <typename Visit>
    void ForEachLive(Visit visit);
    // Stores the field of a category and re-applies the volumes when it changed.
    template <typename Value>
    void ChangeCategory(int32_t index, Value SoundCategory::*field, Value value);

    ArchiveSoundPlayback& playback;
    GameSoundHost& host;
    const bool ownLoadThread;

    SoundSlot slots[kSlotCount];
    uint32_t liveCount = 0;
    uint32_t serialCounter = 0;
    SoundCategory categories[kCategoryCount];
    struct FxSendGlobal {
        float level = 0.0f;
        uint8_t onlyPositioned = 1;
    } fxSends[2];
    float masterLevel = 1.0f;
    float masterFade = 1.0f;
    float masterVolume = 1.0f;
    uint8_t startedThisTick[32] = {};
    uint32_t throttleTick = 0;
    bool throttleTickKnown = false;
    SoundEvent events[kEventCount] = {};
    uint32_t eventCount = 0;
    bool pauseAllFlag = false;
    PrepareHook prepareHook = nullptr;
    StartHook startHook = nullptr;
    char debugLines[kSlotCount][32] = {};

    // Start-up and archive.
    int32_t initState = 0;
    bool ready = false;
    uint8_t* streamBuffer = nullptr;
    uint32_t streamBufferSize = 0;
    // Sample memory: the voices play waves straight from the heaps, and streams from the set-up block.
    AxSampleBlock mainHeapBlock;
    AxSampleBlock exclusiveHeapBlock;
    AxSampleBlock setupBlock;
    uint32_t setupBlockSize = 0;
    // The set-up block could not be had: said once, and not tried again.
    bool setupRefused = false;
    mw::snd::SoundHeap mainHeap;
    mw::snd::SoundHeap exclusiveHeap;
    int32_t baseLevel = 0;
    mw::snd::MemorySoundArchive archive;
    std::atomic<bool> archiveOpen{false};

    // Load request and results, shared with the load thread: the requester writes the id and the
    // exclusive flag before it sets the busy flag; the thread writes every result before it clears it.
    Semaphore loadSemaphore;
    ThreadHandle loadThread;
    std::atomic<uint8_t> loadBusy{0};
    int32_t requestedGroup = -1;
    uint8_t exclusiveRequest = 0;
    SoundGroupRecord groups[kGroupCapacity] = {};
    std::atomic<uint32_t> groupCount{0};
    uint8_t exclusiveLoaded = 0;
    uint8_t exclusiveLoadResult = 0;
    int32_t exclusiveGroup = 0;
    // Reload machine (main thread).
    int32_t reloadState = kReloadIdle;
    bool releasePending = false;
    bool popAgain = false; // a commit arrived while a reload ran
    int32_t keepIndex = 0;
    int32_t reloadList[kGroupCapacity] = {};
    uint32_t reloadCount = 0;
    uint32_t reloadPosition = 0;

    // Game settings.
    int32_t optionVolumes[uint32_t(SoundOption::Count)] = {128, 128, 128, 128, 128, 128};
    Vec3 screenPoint = {};
    uint8_t allowScreenSounds = 1;
    uint32_t screenSounds[kScreenSoundCapacity] = {};
    uint32_t screenSoundCount = 0;
    Vec3 listenerEye = {0, 0, 0};
    Vec3 listenerTarget = {1, 0, 0};
    Vec3 listenerUp = {0, 1, 0};
    Mtx34 listenerMatrix = {};
    float unitDistance = 200.0f;
    float maxVolumeDistance = 100.0f;
    float interiorSize = 150.0f;
};
