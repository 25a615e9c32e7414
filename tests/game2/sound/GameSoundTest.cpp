#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <map>
#include <string>

#include "game2/sound/GameSound.h"
#include "support/Eventually.h"
#include "support/WaitWatch.h"

namespace {

// A sound archive whose group loads succeed unless listed as failing.
class FakeBackend final : public GameSoundBackend {
public:
    bool LoadGroup(int32_t groupId, SoundHeapKind heap, uint32_t loadBlockSize) override
    {
        pthread_getname_np(pthread_self(), loaderName, sizeof(loaderName));
        lastHeap = heap;
        lastBlockSize = loadBlockSize;
        freeBytes -= 0x1000;
        loads.fetch_add(1);
        return failing.count(groupId) == 0;
    }
    uint32_t FreeBytes(SoundHeapKind heap) override { return heap == SoundHeapKind::List ? freeBytes : 0; }
    void ClearHeap(SoundHeapKind heap) override { cleared += heap == SoundHeapKind::Exclusive ? "E" : "L"; }
    bool FindSoundName(const char* name, uint32_t* soundId) override
    {
        auto found = names.find(name);
        if (found == names.end())
            return false;
        *soundId = found->second;
        return true;
    }
    void UpdateVolumes() override
    {
        ++volumeUpdates;
        levelAtUpdate = sound != nullptr ? sound->effectiveMasterLevel : -1.0f;
    }

    std::map<int32_t, bool> failing;
    std::map<std::string, uint32_t> names;
    std::atomic<int> loads{0};
    uint32_t freeBytes = 0x480000;
    SoundHeapKind lastHeap = SoundHeapKind::List;
    uint32_t lastBlockSize = 0;
    std::string cleared;
    int volumeUpdates = 0;
    float levelAtUpdate = 0.0f;
    GameSound* sound = nullptr;
    char loaderName[32] = {};
};

// Requests served on the calling thread: the thread's loop body without the thread.
bool LoadNow(GameSound& sound, int32_t groupId, bool exclusive)
{
    if (!sound.RequestLoadGroup(groupId, exclusive))
        return false;
    sound.ServeLoadRequest();
    return true;
}

TEST(GameSound, ListLoadsAppendAnEntryWhetherOrNotTheyLoad)
{
    FakeBackend backend;
    backend.failing[11] = true;
    GameSound sound(&backend);
    EXPECT_EQ(sound.requestedGroup, -1);

    ASSERT_TRUE(LoadNow(sound, 10, false));
    ASSERT_TRUE(LoadNow(sound, 11, false));
    ASSERT_EQ(sound.groupCount.load(), 2u);
    EXPECT_EQ(sound.groups[0].groupId, 10);
    EXPECT_EQ(sound.groups[0].loadResult, 1);
    EXPECT_EQ(sound.groups[0].freeBytes, 0x47F000u);
    EXPECT_EQ(sound.groups[1].groupId, 11);
    EXPECT_EQ(sound.groups[1].loadResult, 0);
    EXPECT_EQ(sound.groups[1].releaseMark, 0);
    EXPECT_EQ(sound.groups[1].freeBytes, 0x47E000u);
    EXPECT_EQ(backend.lastHeap, SoundHeapKind::List);
    EXPECT_EQ(backend.lastBlockSize, 0x10000u);
    EXPECT_EQ(sound.requestFlag.load(), 0);

    // A group already in the list answers at once and is kept.
    sound.groups[0].releaseMark = 1;
    EXPECT_TRUE(sound.RequestLoadGroup(10, false));
    EXPECT_EQ(sound.groups[0].releaseMark, 0);
    EXPECT_EQ(sound.requestFlag.load(), 0);
    EXPECT_EQ(backend.loads.load(), 2);

    // One request at a time.
    EXPECT_TRUE(sound.RequestLoadGroup(12, false));
    EXPECT_FALSE(sound.RequestLoadGroup(13, false));
    sound.ServeLoadRequest();
    EXPECT_EQ(sound.groups[2].groupId, 12);
}

TEST(GameSound, ListLoadBeyondSixtyFourIsRefusedWithoutWritingPastTheList)
{
    FakeBackend backend;
    GameSound sound(&backend);
    for (int32_t id = 0; id < 64; ++id)
        ASSERT_TRUE(LoadNow(sound, 100 + id, false)) << id;
    ASSERT_EQ(sound.groupCount.load(), 64u);

    EXPECT_FALSE(sound.RequestLoadGroup(500, false));
    EXPECT_EQ(sound.requestFlag.load(), 0);
    EXPECT_TRUE(sound.RequestLoadGroup(163, false)); // groups in the list still answer
    EXPECT_TRUE(sound.RequestLoadGroup(7, true));    // and the exclusive group still loads
    sound.ServeLoadRequest();
    EXPECT_EQ(sound.exclusiveGroup, 7);

    // A list request that reaches the thread with the list full loads nothing and writes no entry.
    sound.requestedGroup = 501;
    sound.exclusiveRequest = 0;
    sound.requestFlag.store(1);
    int loads = backend.loads.load();
    sound.ServeLoadRequest();
    EXPECT_EQ(backend.loads.load(), loads);
    EXPECT_EQ(sound.groupCount.load(), 64u);
    EXPECT_EQ(sound.requestFlag.load(), 0);
    EXPECT_EQ(sound.groups[63].groupId, 163);
}

TEST(GameSound, ExclusiveLoadsReplaceTheLoadedGroupAndKeepItsIdOnFailure)
{
    FakeBackend backend;
    backend.failing[4] = true;
    GameSound sound(&backend);

    ASSERT_TRUE(LoadNow(sound, 3, true));
    EXPECT_EQ(sound.exclusiveLoadResult, 1);
    EXPECT_EQ(sound.exclusiveLoaded, 1);
    EXPECT_EQ(sound.exclusiveGroup, 3);
    EXPECT_EQ(backend.lastHeap, SoundHeapKind::Exclusive);
    EXPECT_EQ(sound.groupCount.load(), 0u);

    EXPECT_TRUE(sound.RequestLoadGroup(3, true)); // already loaded: nothing to do
    EXPECT_EQ(sound.requestFlag.load(), 0);
    EXPECT_EQ(backend.cleared, "");

    // Another group drops the loaded one first; its failed load leaves the recorded id.
    ASSERT_TRUE(LoadNow(sound, 4, true));
    EXPECT_EQ(backend.cleared, "E");
    EXPECT_EQ(sound.exclusiveLoadResult, 0);
    EXPECT_EQ(sound.exclusiveLoaded, 0);
    EXPECT_EQ(sound.exclusiveGroup, 3);

    // The thread alone leaves the loaded flag and id as they were when a load fails.
    sound.exclusiveLoaded = 1;
    sound.requestedGroup = 4;
    sound.exclusiveRequest = 1;
    sound.requestFlag.store(1);
    sound.ServeLoadRequest();
    EXPECT_EQ(sound.exclusiveLoadResult, 0);
    EXPECT_EQ(sound.exclusiveLoaded, 1);
    EXPECT_EQ(sound.exclusiveGroup, 3);
}

TEST(GameSound, MasterLevelIsMultipliedByTheSecondFactorAndAppliedAtOnce)
{
    FakeBackend backend;
    GameSound sound(&backend);
    backend.sound = &sound;
    EXPECT_EQ(sound.effectiveMasterLevel, 1.0f);
    sound.masterFactor = 0.8f;
    sound.SetMasterLevel(0.5f);
    EXPECT_EQ(sound.masterLevel, 0.5f);
    EXPECT_EQ(sound.effectiveMasterLevel, 0.4f);
    EXPECT_EQ(backend.volumeUpdates, 1);
    EXPECT_EQ(backend.levelAtUpdate, 0.4f);
}

TEST(GameSound, SoundNamesAreLookedUpInTheArchive)
{
    FakeBackend backend;
    backend.names["SE_SWORD_HIT"] = 1234;
    GameSound sound(&backend);
    EXPECT_EQ(sound.FindSoundIdByName("SE_SWORD_HIT"), 1234);
    EXPECT_EQ(sound.FindSoundIdByName("SE_UNKNOWN"), -1);
}

TEST(GameSound, LoadThreadServesRequestsAndSpinsUntilTheFlagIsSet)
{
    // The thread runs until the process ends, so its objects do as well.
    WaitWatch watch;
    static auto* backend = new FakeBackend();
    static auto* sound = new GameSound(backend);
    ASSERT_TRUE(sound->Initialize());

    ASSERT_TRUE(sound->RequestLoadGroup(21, false));
    ASSERT_TRUE(Eventually([] { return sound->requestFlag.load() == 0; }));
    ASSERT_EQ(sound->groupCount.load(), 1u);
    EXPECT_EQ(sound->groups[0].groupId, 21);
    EXPECT_STREQ(backend->loaderName, "TQDSoundLoad");

    // Woken without a request, the thread waits on the flag rather than on the semaphore: the request
    // below is made without a wake, and only a thread still watching the flag serves it.
    const DWORD loader = sound->LoadThreadId();
    ASSERT_TRUE(watch.UntilWaiting(loader)) << "back on its semaphore after the first request";
    const uint32_t waits = watch.WaitsBegun(loader);
    sound->wakeSemaphore.Release();
    ASSERT_TRUE(watch.Until([&] { return !watch.IsWaiting(loader) || watch.WaitsBegun(loader) > waits; }));
    EXPECT_EQ(watch.WaitsBegun(loader), waits) << "went back to its semaphore";
    EXPECT_EQ(backend->loads.load(), 1);
    sound->requestedGroup = 22;
    sound->exclusiveRequest = 1;
    sound->requestFlag.store(1);
    ASSERT_TRUE(Eventually([] { return sound->requestFlag.load() == 0; }));
    EXPECT_EQ(sound->exclusiveGroup, 22);
    EXPECT_EQ(backend->loads.load(), 2);
}

} // namespace
