/*
 * Hands group loads to one load thread through a single request slot, and also sets the master
 * level and looks sounds up by name. A request fills the slot, raises requestFlag and releases the
 * semaphore; the thread loads, records the outcome and lowers the flag, which frees the slot.
 * Initialize comes first, since it creates the semaphore and starts the thread.
 */
#include "game2/sound/GameSound.h"

namespace {

const ThreadDescriptor kLoadThreadDescriptor = {kThreadPriorityBelowNormal, 0x10000, "TQDSoundLoad", 2, 4, 0};

} // namespace

bool GameSound::Initialize()
{
    if (!loadThread.Start(LoadThreadMain, this, true, true, &kLoadThreadDescriptor))
        return false;
    // The thread's first wait needs the semaphore, so it exists before the thread runs.
    wakeSemaphore.Create();
    loadThread.Resume();
    return true;
}

bool GameSound::RequestLoadGroup(int32_t groupId, bool exclusive)
{
    if (exclusive) {
        if (exclusiveLoaded != 0 && exclusiveGroup == groupId)
            return true;
        // A different group empties the exclusive heap, and the flag drops so that the old id no
        // longer counts as loaded.
        if (exclusiveLoaded != 0) {
            backend->ClearHeap(SoundHeapKind::Exclusive);
            exclusiveLoaded = 0;
        }
    } else {
        // Pairs with the release store in ServeLoadRequest: entries below this count are
        // completely written.
        uint32_t count = groupCount.load(std::memory_order_acquire);
        for (uint32_t i = 0; i < count; ++i) {
            if (groups[i].groupId == groupId) {
                groups[i].releaseMark = 0;
                return true;
            }
        }
    }
    if (requestFlag.load(std::memory_order_acquire) == 1)
        return false;
    // A full list has no entry for the result: refuse rather than have the thread write past it.
    if (!exclusive && groupCount.load(std::memory_order_acquire) >= kGroupListCapacity)
        return false;
    requestedGroup = groupId;
    exclusiveRequest = exclusive ? 1 : 0;
    // Set after both fields, so a thread that reads 1 with acquire also sees the id and the kind
    // of load.
    requestFlag.store(1, std::memory_order_release);
    wakeSemaphore.Release();
    return true;
}

uint32_t GameSound::LoadThreadMain(void* argument)
{
    auto* sound = static_cast<GameSound*>(argument);
    for (;;) {
        sound->wakeSemaphore.Wait(INFINITE);
        sound->ServeLoadRequest();
    }
}

void GameSound::ServeLoadRequest()
{
    while (requestFlag.load(std::memory_order_acquire) != 1)
        __builtin_ia32_pause();
    int32_t groupId = requestedGroup;
    if (exclusiveRequest != 0) {
        bool loaded = backend->LoadGroup(groupId, SoundHeapKind::Exclusive, kLoadBlockSize);
        exclusiveLoadResult = loaded ? 1 : 0;
        if (loaded) {
            exclusiveLoaded = 1;
            exclusiveGroup = groupId;
        }
    } else if (uint32_t count = groupCount.load(std::memory_order_relaxed); count < kGroupListCapacity) {
        // A failed load takes a list entry too, told apart by loadResult 0.
        bool loaded = backend->LoadGroup(groupId, SoundHeapKind::List, kLoadBlockSize);
        SoundGroupEntry& entry = groups[count];
        entry.releaseMark = 0;
        entry.loadResult = loaded ? 1 : 0;
        entry.freeBytes = backend->FreeBytes(SoundHeapKind::List);
        entry.groupId = groupId;
        // Stored last: with count 5, groups[5] is filled before 6 makes it visible to the
        // requester.
        groupCount.store(count + 1, std::memory_order_release);
    }
    requestFlag.store(0, std::memory_order_release);
}

void GameSound::SetMasterLevel(float level)
{
    masterLevel = level;
    // Level 0.5 with factor 0.5 gives 0.25.
    effectiveMasterLevel = level * masterFactor;
    backend->UpdateVolumes();
}

int32_t GameSound::FindSoundIdByName(const char* name)
{
    // The -1 answer keeps an unknown name apart from id 0.
    uint32_t soundId = 0;
    return backend->FindSoundName(name, &soundId) ? int32_t(soundId) : -1;
}
