// The start-up of the game's sound layer, its sound archive and player set-up, and the sound groups: the
// load thread "TQDSoundLoad" and the reload machine that keeps the main heap a stack of group levels.
//
// The main thread and the load thread share the request and the group table without a lock. The main
// thread writes the group id and the exclusive flag, then sets the busy flag (release) and wakes the
// thread; the thread reads them after it has seen the flag (acquire), appends its record, publishes the
// new count (release) and clears the busy flag last. The main thread reads the table up to the published
// count at any time, writes only released flags, and touches the heaps, the exclusive group and the
// count only while the thread is not busy.
#include <algorithm>

#include "console/os/OsReport.h"
#include "game2/sound/ArchiveSoundPlayback.h"
#include "game2/sound/GameSound.h"

namespace {

const ThreadDescriptor kLoadThreadDescriptor = {kThreadPriorityBelowNormal, 0x10000, "TQDSoundLoad", 2, 4, 0};

// Larger set-up blocks than this come from an archive whose counts cannot be meant.
constexpr uint64_t kSetupBlockLimit = 0x10000000;

uint64_t RoundUp32(uint64_t size)
{
    return (size + 31) & ~uint64_t(31);
}

} // namespace

GameSound::GameSound(ArchiveSoundPlayback& playback, GameSoundHost& host, bool ownLoadThread)
    : playback(playback), host(host), ownLoadThread(ownLoadThread)
{
}

GameSound::~GameSound() = default;

bool GameSound::Initialize(uint8_t* buffer, uint32_t size)
{
    if (initState != 0)
        return false;
    ready = false;
    mainHeapBlock.reset(static_cast<uint8_t*>(AxAllocSampleMemory(kMainHeapSize)));
    exclusiveHeapBlock.reset(static_cast<uint8_t*>(AxAllocSampleMemory(kExclusiveHeapSize)));
    if (mainHeapBlock == nullptr || exclusiveHeapBlock == nullptr ||
        !mainHeap.Create(mainHeapBlock.get(), kMainHeapSize) ||
        !exclusiveHeap.Create(exclusiveHeapBlock.get(), kExclusiveHeapSize))
        return false;
    for (FxSendGlobal& send : fxSends)
        send = FxSendGlobal{};
    loadBusy.store(0, std::memory_order_relaxed);
    requestedGroup = -1;
    if (ownLoadThread) {
        // The thread's first wait needs the semaphore, so it exists before the thread runs.
        loadSemaphore.Create();
        if (!loadThread.Start(LoadThreadMain, this, true, true, &kLoadThreadDescriptor))
            return false;
        loadThread.Resume();
    }
    groupCount.store(0, std::memory_order_relaxed);
    releasePending = false;
    keepIndex = 0;
    for (SoundCategory& category : categories)
        category = SoundCategory{};
    streamBuffer = buffer;
    streamBufferSize = buffer != nullptr ? size : 0;
    masterLevel = masterFade = masterVolume = 1.0f;
    reloadState = kReloadIdle;
    reloadPosition = 0;
    prepareHook = nullptr;
    startHook = nullptr;
    initState = 2;
    return true;
}

void GameSound::SetUpMemoryArchive(uint8_t* image, uint32_t size, const char* streamRoot)
{
    // A refused image leaves the archive closed: the player set-up then fails and nothing sounds.
    if (!archive.Setup(image, size))
        return;
    archive.SetExternalFileRoot(streamRoot);
    archiveOpen.store(true, std::memory_order_release);
}

bool GameSound::SetupPlayer()
{
    if (ready)
        return true;
    if (initState != 2 || setupRefused)
        return false;
    mw::snd::SoundArchive::SoundArchivePlayerInfo info = {};
    if (archiveOpen.load(std::memory_order_acquire))
        archive.ReadSoundArchivePlayerInfo(&info);
    const uint64_t setupSize = RoundUp32(playback.GetRequiredMemSize(archive));
    const uint64_t need = uint64_t(info.strmChannelCount) * kStreamChannelBytes;
    const uint64_t sounds = uint64_t(info.seqSoundCount) + info.strmSoundCount + info.waveSoundCount;
    const uint64_t poolSize = RoundUp32(sounds * k3DParamBytes);
    const bool ownStreamBuffer = streamBuffer == nullptr || need > streamBufferSize;
    const uint64_t streamSize = ownStreamBuffer ? std::max<uint64_t>(need, kStreamBufferSize) : 0;
    const uint64_t blockSize = setupSize + streamSize + poolSize;
    // Sample memory starts on a 32-byte boundary: the player's size is exact only for aligned memory.
    if (blockSize <= kSetupBlockLimit)
        setupBlock.reset(static_cast<uint8_t*>(AxAllocSampleMemory(uint32_t(blockSize))));
    if (setupBlock == nullptr) {
        // The base set-up asks again each tick; the layer stays unusable, so it is said once.
        OsLogFormat("GameSound: no set-up block of %llu bytes for the sound archive player\n",
                    static_cast<unsigned long long>(blockSize));
        setupRefused = true;
        return false;
    }
    setupBlockSize = uint32_t(blockSize);
    OsLogFormat("\xE2\x99\xAASound Strem Buffer Size : %dByte( %dKByte )\n", int32_t(blockSize),
                int32_t(blockSize / 1024));
    uint8_t* work = setupBlock.get();
    uint8_t* streams = ownStreamBuffer ? work + setupSize : streamBuffer;
    const uint32_t streamsSize = ownStreamBuffer ? uint32_t(streamSize) : streamBufferSize;
    uint8_t* pool = work + setupSize + streamSize;
    if (!playback.Setup(archive, work, uint32_t(setupSize), streams, streamsSize))
        OsLogFormat("GameSound: the sound archive player is not set up; no sound will play\n");
    baseLevel = mainHeap.SaveState();
    playback.Setup3D(pool, uint32_t(poolSize));
    listenerEye = {0.0f, 0.0f, 0.0f};
    listenerTarget = {1.0f, 0.0f, 0.0f};
    listenerUp = {0.0f, 1.0f, 0.0f};
    UpdateListener();
    maxVolumeDistance = 100.0f;
    unitDistance = 200.0f;
    interiorSize = 150.0f;
    ApplyListener();
    ready = true;
    return true;
}

void GameSound::HandRequest(int32_t groupId, bool exclusive)
{
    requestedGroup = groupId;
    exclusiveRequest = exclusive ? 1 : 0;
    loadBusy.store(1, std::memory_order_release);
    if (ownLoadThread)
        loadSemaphore.Release();
}

bool GameSound::RequestLoadGroup(int32_t groupId, bool exclusive)
{
    if (initState != 2)
        return false;
    const bool busy = loadBusy.load(std::memory_order_acquire) != 0;
    if (exclusive) {
        // The exclusive group belongs to the thread while it loads.
        if (busy)
            return false;
        if (exclusiveLoaded != 0 && exclusiveGroup == groupId)
            return true;
        if (exclusiveLoaded != 0) {
            exclusiveHeap.Clear();
            exclusiveLoaded = 0;
        }
    } else {
        const uint32_t count = groupCount.load(std::memory_order_acquire);
        for (uint32_t i = 0; i < count; ++i)
            // A record whose load failed holds nothing: the group is loaded again.
            if (groups[i].groupId == groupId && groups[i].loadResult != 0) {
                groups[i].released = 0;
                return true;
            }
        if (!busy && count >= kGroupCapacity)
            return false;
    }
    if (busy)
        return false;
    HandRequest(groupId, exclusive);
    return true;
}

uint32_t GameSound::LoadThreadMain(void* argument)
{
    auto* sound = static_cast<GameSound*>(argument);
    for (;;) {
        sound->loadSemaphore.Wait(INFINITE);
        sound->ServeLoadRequest();
    }
}

void GameSound::ServeLoadRequest()
{
    while (loadBusy.load(std::memory_order_acquire) == 0)
        __builtin_ia32_pause();
    const int32_t groupId = requestedGroup;
    if (exclusiveRequest != 0) {
        const bool loaded = playback.LoadGroup(groupId, exclusiveHeap, kLoadBlockSize);
        exclusiveLoadResult = loaded ? 1 : 0;
        if (loaded) {
            exclusiveLoaded = 1;
            exclusiveGroup = groupId;
        }
    } else if (const uint32_t count = groupCount.load(std::memory_order_relaxed); count < kGroupCapacity) {
        SoundGroupRecord& record = groups[count];
        record.loadResult = playback.LoadGroup(groupId, mainHeap, kLoadBlockSize) ? 1 : 0;
        record.released = 0;
        record.heapLevel = mainHeap.SaveState();
        record.groupId = groupId;
        groupCount.store(count + 1, std::memory_order_release);
    }
    loadBusy.store(0, std::memory_order_release);
}

bool GameSound::ReleaseGroup(int32_t groupId)
{
    const bool busy = loadBusy.load(std::memory_order_acquire) != 0;
    if (!busy && exclusiveLoaded != 0 && exclusiveGroup == groupId) {
        exclusiveLoaded = 0;
        exclusiveHeap.Clear();
    }
    const uint32_t count = groupCount.load(std::memory_order_acquire);
    for (uint32_t i = 0; i < count; ++i) {
        if (groups[i].groupId != groupId)
            continue;
        groups[i].released = 1;
        const int32_t keep = int32_t(i) - 1;
        if (releasePending) {
            keepIndex = std::min(keep, keepIndex);
        } else {
            keepIndex = keep;
            releasePending = true;
        }
        return true;
    }
    return false;
}

void GameSound::CommitGroupRelease()
{
    if (!releasePending)
        return;
    // A reload under way finishes first: starting over now would rebuild the reload list from the table
    // and drop the groups still waiting to come back. It pops again once it is done.
    if (reloadState == kReloadRequest || reloadState == kReloadWait) {
        popAgain = true;
        return;
    }
    reloadState = kReloadPop;
    reloadPosition = 0;
}

bool GameSound::IsLoadIdle() const
{
    return reloadState == kReloadIdle && loadBusy.load(std::memory_order_acquire) == 0;
}

bool GameSound::IsLoadBusy()
{
    return releasePending || loadBusy.load(std::memory_order_acquire) != 0;
}

void GameSound::StepReload()
{
    const bool busy = loadBusy.load(std::memory_order_acquire) != 0;
    switch (reloadState) {
    case kReloadPop: {
        // The heap and the table are the thread's while it loads.
        if (busy)
            return;
        const uint32_t count = groupCount.load(std::memory_order_relaxed);
        if (keepIndex < 0)
            mainHeap.Clear();
        else
            mainHeap.LoadState(groups[keepIndex].heapLevel);
        reloadCount = 0;
        for (uint32_t i = uint32_t(keepIndex + 1); i < count; ++i)
            if (groups[i].released == 0)
                reloadList[reloadCount++] = groups[i].groupId;
        groupCount.store(uint32_t(keepIndex + 1), std::memory_order_release);
        reloadPosition = 0;
        if (reloadCount == 0) {
            reloadState = kReloadIdle;
            releasePending = false;
        } else {
            reloadState = kReloadRequest;
        }
        break;
    }
    case kReloadRequest:
        if (busy)
            return;
        HandRequest(reloadList[reloadPosition], false);
        reloadState = kReloadWait;
        break;
    case kReloadWait:
        if (busy)
            return;
        if (++reloadPosition == reloadCount) {
            if (popAgain) {
                popAgain = false;
                reloadState = kReloadPop;
                reloadPosition = 0;
            } else {
                reloadState = kReloadIdle;
                releasePending = false;
            }
        } else {
            reloadState = kReloadRequest;
        }
        break;
    default:
        break;
    }
}

uint32_t GameSound::HeapFreeBytes()
{
    return mainHeap.GetFreeSize() + exclusiveHeap.GetFreeSize();
}

uint32_t GameSound::DebugListGroups(const char** labels, int32_t* states, uint32_t capacity)
{
    const bool open = archiveOpen.load(std::memory_order_acquire);
    auto label = [&](int32_t groupId) { return open ? archive.GetGroupLabelString(uint32_t(groupId)) : ""; };
    uint32_t written = 0;
    const uint32_t count = groupCount.load(std::memory_order_acquire);
    for (uint32_t i = 0; i < count && written < capacity; ++i, ++written) {
        labels[written] = label(groups[i].groupId);
        states[written] = groups[i].released != 0 ? 2 : groups[i].loadResult != 0 ? 0 : 1;
    }
    if (exclusiveLoaded != 0 && written < capacity) {
        labels[written] = label(exclusiveGroup);
        states[written] = exclusiveLoadResult != 0 ? 0 : 1;
        ++written;
    }
    return written;
}

int32_t GameSound::FindLabelId(const char* label)
{
    if (!ready || label == nullptr)
        return -1;
    const uint32_t id = archive.ConvertLabelStringToSoundId(label);
    return id == mw::snd::kSoundIdNone ? -1 : int32_t(id);
}

uint32_t GameSound::SoundUserParam(int32_t soundId)
{
    return ready ? archive.GetSoundUserParam(uint32_t(soundId)) : 0;
}

const char* GameSound::SoundLabel(int32_t soundId) const
{
    return ready ? archive.GetSoundLabelString(uint32_t(soundId)) : "";
}
