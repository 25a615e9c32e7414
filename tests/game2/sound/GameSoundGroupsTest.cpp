/*
 * Loads and releases sound groups on a game sound layer and checks its group table, its heaps and
 * the calls that reach the fake player. Main-heap groups are stacked in load order, so releasing
 * one means popping the heap below it and loading the groups above again. A release is only noted
 * until it is committed; after that, Update pops the heap and requests the reloads one by one. The
 * test plays the load thread by serving those requests itself, except in the one test that runs
 * the real thread. The last tests check how the set-up block is laid out and what happens when
 * set-up fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSoundFixture.h"
#include "console/ax/AxSampleMemory.h"
#include "console/os/OsReport.h"
#include "game2/sound/GameSoundGroupPort.h"
#include "support/Eventually.h"

namespace {

constexpr int32_t A = 10, B = 11, C = 12;

class GameSoundGroups : public GameSoundFixture {
protected:
    void SetUp() override
    {
        GameSoundFixture::SetUp();
        // Group ids are just numbers to the fake player, so no archive is needed; the player still
        // has to be set up.
        SetUpWithoutArchive();
    }
    uint32_t MainFree() { return sound.MainHeap().GetFreeSize(); }
    // The history of loads, with repeats, unlike TableIds, which gives what the table holds now.
    std::vector<int32_t> LoadedIds()
    {
        std::vector<int32_t> ids;
        for (const auto& load : playback.Loads())
            ids.push_back(load.groupId);
        return ids;
    }
};

TEST_F(GameSoundGroups, ReleasingAGroupPopsTheHeapBelowItAndReloadsTheGroupsAbove)
{
    ASSERT_TRUE(LoadNow(A, false));
    // The free sizes after one and after two groups are kept, to be compared with the heap after
    // the pop and after the reload.
    const uint32_t afterA = MainFree();
    ASSERT_TRUE(LoadNow(B, false));
    const uint32_t afterTwo = MainFree();
    ASSERT_TRUE(LoadNow(C, false));
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{A, B, C}));
    EXPECT_EQ(playback.Loads()[0].heap, &sound.MainHeap());
    EXPECT_EQ(playback.Loads()[0].blockSize, 0x10000u);

    EXPECT_TRUE(sound.RequestLoadGroup(A, false)) << "in the table: no load";
    EXPECT_EQ(playback.Loads().size(), 3u);

    ASSERT_TRUE(sound.ReleaseGroup(B));
    EXPECT_FALSE(sound.ReleaseGroup(99));
    // Busy and idle are separate answers. The release alone makes the layer busy, while idle turns
    // false with the commit.
    EXPECT_TRUE(sound.IsLoadBusy()) << "busy from the release on";
    EXPECT_TRUE(sound.IsLoadIdle()) << "idle until the commit";
    sound.Update();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{A, B, C})) << "nothing moves before the commit";

    sound.CommitGroupRelease();
    EXPECT_FALSE(sound.IsLoadIdle());
    // This first update after the commit only pops the heap; C is requested by the updates that
    // follow.
    sound.Update();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{A}));
    EXPECT_EQ(MainFree(), afterA) << "popped to the level after A";
    RunReloads();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{A, C}));
    // C appears twice because it lay above B and lost its memory in the pop. A lay below and was
    // not loaded again.
    EXPECT_EQ(LoadedIds(), (std::vector<int32_t>{A, B, C, C}));
    EXPECT_FALSE(sound.IsLoadBusy());
    // A and C now take the space that A and B took before, as the fake's groups are equally large.
    EXPECT_EQ(MainFree(), afterTwo) << "two groups in the heap again";
}

// Goes through the port, where ArmReload takes the place of the commit. A is the lowest group, so
// its release empties the heap and B has to be loaded again.
TEST_F(GameSoundGroups, TheFlowsReleaseWaitsForItsArmedReload)
{
    GameSoundGroupPort flow(sound);
    ASSERT_TRUE(flow.RequestLoadGroup(A, false));
    sound.ServeLoadRequest();
    ASSERT_TRUE(LoadNow(B, false));
    EXPECT_TRUE(flow.IsLoadIdle());
    EXPECT_FALSE(flow.IsLoadBusy());

    flow.ReleaseGroup(A);
    sound.Update();
    // The update above changed nothing, because a release that is not armed is left waiting.
    EXPECT_TRUE(flow.IsLoadBusy()) << "released but not armed: the flow keeps waiting";
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{A, B}));
    flow.ArmReload();
    EXPECT_FALSE(flow.IsLoadIdle());
    sound.Update();
    RunReloads();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{B})) << "the heap cleared and the group above reloaded";
    EXPECT_TRUE(flow.IsLoadIdle());
    EXPECT_FALSE(flow.IsLoadBusy());
}

// Several releases share one commit, and the heap is popped once, to the level below the lowest of
// them. Of the groups above that level, those not released are loaded again.
TEST_F(GameSoundGroups, ReleasesBeforeOneCommitPopBelowTheLowestAndRequestsBeforeItKeepTheGroup)
{
    const uint32_t empty = MainFree();
    ASSERT_TRUE(LoadNow(A, false));
    ASSERT_TRUE(LoadNow(B, false));
    ASSERT_TRUE(LoadNow(C, false));

    // A and C: keep is -1, the heap is emptied and B alone comes back.
    ASSERT_TRUE(sound.ReleaseGroup(C));
    ASSERT_TRUE(sound.ReleaseGroup(A));
    sound.CommitGroupRelease();
    sound.Update();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{}));
    // Level 0 shows that no saved state is left, so the heap was emptied rather than popped to a
    // level above its start.
    EXPECT_EQ(sound.MainHeap().GetCurrentLevel(), 0) << "emptied whole";
    EXPECT_GE(MainFree(), empty);
    RunReloads();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{B}));

    // Released, then asked for again before the commit: true at once, and it comes back with the ones above.
    ASSERT_TRUE(LoadNow(C, false));
    ASSERT_TRUE(sound.ReleaseGroup(B));
    // B is still in the table, so asking for it again cancels the release without a load. The pop
    // still happens, which is why B and C both come back afterwards.
    const size_t loads = playback.Loads().size();
    EXPECT_TRUE(sound.RequestLoadGroup(B, false));
    EXPECT_EQ(playback.Loads().size(), loads);
    sound.CommitGroupRelease();
    RunReloads();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{B, C}));
}

// The reload is stepped by hand up to the point where B is back and C is not, so that the second
// commit falls in the middle of it.
TEST_F(GameSoundGroups, ACommitDuringAReloadLetsItBringEveryGroupBackThenPopsAgain)
{
    ASSERT_TRUE(LoadNow(A, false));
    ASSERT_TRUE(LoadNow(B, false));
    ASSERT_TRUE(LoadNow(C, false));
    ASSERT_TRUE(sound.ReleaseGroup(A));
    sound.CommitGroupRelease();
    sound.Update(); // popped: B and C are to come back
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{}));
    // The pop and the request for the first reload take separate updates.
    sound.Update();
    ASSERT_EQ(sound.ReloadStateValue(), GameSound::kReloadWait);
    sound.ServeLoadRequest();
    // A served load is entered in the table by the next update, not by the serving itself.
    sound.Update();
    ASSERT_EQ(TableIds(), (std::vector<int32_t>{B})) << "C still waits";

    // A cut-scene's sound ends now: its group is released and the release committed.
    ASSERT_TRUE(sound.ReleaseGroup(B));
    sound.CommitGroupRelease();
    // C has to be back before the second pop, or it would not be in the table as a group to load
    // again and would be lost.
    RunReloads();
    EXPECT_EQ(TableIds(), (std::vector<int32_t>{C})) << "C came back, then B went with the second pop";
    EXPECT_FALSE(sound.IsLoadBusy());
}

TEST_F(GameSoundGroups, TheExclusiveHeapHoldsOneGroupAndIsClearedForAnother)
{
    const uint32_t empty = sound.ExclusiveHeap().GetFreeSize();
    ASSERT_TRUE(LoadNow(3, true));
    EXPECT_TRUE(sound.ExclusiveLoaded());
    EXPECT_EQ(sound.ExclusiveGroup(), 3);
    EXPECT_EQ(playback.Loads().back().heap, &sound.ExclusiveHeap());
    // The exclusive group is kept apart from the table, so it does not count as a loaded group.
    EXPECT_EQ(sound.LoadedGroupCount(), 0u);

    EXPECT_TRUE(sound.RequestLoadGroup(3, true));
    EXPECT_EQ(playback.Loads().size(), 1u) << "the same group: nothing to do";

    // Another group clears the heap first; its failed load leaves no exclusive group.
    playback.failingGroups.insert(4);
    // Calls RequestLoadGroup instead of LoadNow, so the heap can be looked at between the request
    // and its serving.
    ASSERT_TRUE(sound.RequestLoadGroup(4, true));
    EXPECT_EQ(sound.ExclusiveHeap().GetFreeSize(), empty) << "cleared before the load";
    sound.ServeLoadRequest();
    EXPECT_FALSE(sound.ExclusiveLoaded());
    EXPECT_FALSE(sound.ExclusiveLoadResult());

    // Releasing the exclusive group drops it at once.
    ASSERT_TRUE(LoadNow(5, true));
    // False only says that the id is not in the table; the exclusive group is dropped all the
    // same, with no commit needed.
    EXPECT_FALSE(sound.ReleaseGroup(5)) << "not in the group table";
    EXPECT_FALSE(sound.ExclusiveLoaded());
    EXPECT_EQ(sound.ExclusiveHeap().GetFreeSize(), empty);
}

TEST_F(GameSoundGroups, OneRequestAtATimeAFailedLoadIsTriedAgainAndAFullTableRefuses)
{
    ASSERT_TRUE(sound.RequestLoadGroup(A, false));
    // Both kinds of load share the one request, so a pending main group refuses an exclusive one
    // too.
    EXPECT_FALSE(sound.RequestLoadGroup(B, false)) << "the thread is busy";
    EXPECT_FALSE(sound.RequestLoadGroup(3, true));
    sound.ServeLoadRequest();

    // A failed load is recorded, and a later request loads the group again rather than answer true.
    playback.failingGroups.insert(B);
    // LoadNow answers whether the request was taken and not whether the load worked, so it is true
    // for a failing group as well.
    ASSERT_TRUE(LoadNow(B, false));
    EXPECT_EQ(sound.Group(1).loadResult, 0);
    playback.failingGroups.clear();
    ASSERT_TRUE(LoadNow(B, false));
    EXPECT_EQ(LoadedIds(), (std::vector<int32_t>{A, B, B}));
    // The second try gets a record of its own at index 2, and the failed one stays at index 1.
    EXPECT_EQ(sound.Group(2).loadResult, 1);

    const char* labels[70];
    int32_t states[70];
    ASSERT_EQ(sound.DebugListGroups(labels, states, 70), 3u);
    // The states follow the table's order, with 1 marking the failed load of B between two good
    // ones.
    EXPECT_EQ(std::vector<int32_t>(states, states + 3), (std::vector<int32_t>{0, 1, 0}));

    // The table holds 64 records: the 65th request is refused instead of written past the table.
    playback.groupBytes = 32;
    // Three records are in the table already, the failed one included, so 61 more fill it: ids 100
    // to 160.
    for (int32_t id = 100; sound.LoadedGroupCount() < GameSound::kGroupCapacity; ++id)
        ASSERT_TRUE(LoadNow(id, false)) << id;
    EXPECT_FALSE(sound.RequestLoadGroup(500, false));
    EXPECT_FALSE(sound.IsLoadBusy());
    EXPECT_TRUE(sound.RequestLoadGroup(A, false)) << "groups in the table still answer";
    // The exclusive group needs no table record, so a full table does not stop it.
    EXPECT_TRUE(LoadNow(7, true)) << "and the exclusive group still loads";
}

TEST_F(GameSoundGroups, TheLoadThreadServesRequestsUnderItsName)
{
    // The thread runs until the process ends, and so do the objects it uses.
    static auto* threadPlayback = new FakeArchiveSoundPlayback();
    static auto* threadHost = new FakeGameSoundHost();
    // The fixture passes false as the third argument and serves loads itself. Here the argument
    // keeps its default, and nobody calls ServeLoadRequest.
    static auto* threaded = new GameSound(*threadPlayback, *threadHost);
    ASSERT_TRUE(threaded->Initialize(nullptr, 0));
    ASSERT_TRUE(threaded->SetupPlayer());
    ASSERT_TRUE(threaded->RequestLoadGroup(21, false));
    // The load finishes on another thread, so the result is polled for before the table is read.
    // The lambda needs no capture because threaded is static.
    ASSERT_TRUE(Eventually([] { return !threaded->IsLoadBusy(); }));
    ASSERT_EQ(threaded->LoadedGroupCount(), 1u);
    EXPECT_EQ(threaded->Group(0).groupId, 21);
    ASSERT_EQ(threadPlayback->Loads().size(), 1u);
    EXPECT_EQ(threadPlayback->Loads()[0].thread, "TQDSoundLoad");
}

// Leaves the player without set-up, so that a test can prepare the archive and the fake first.
class GameSoundSetUp : public GameSoundFixture {};

TEST_F(GameSoundSetUp, TheSetUpBlockHoldsAlignedWorkingMemoryThe3DPoolAndTheStreamBufferWhenTheCallersIsTooSmall)
{
    struct Case {
        uint16_t channels;
        bool ownStreams;
    };
    // The caller's stream buffer is large enough for 38 channels but not for 39, so the second
    // case needs a stream buffer inside the set-up block.
    for (const Case& c : {Case{38, false}, Case{39, true}}) {
        SCOPED_TRACE(c.channels);
        FakeArchiveSoundPlayback player;
        player.requiredMemSize = 100;
        GameSound layer(player, host, false);
        ASSERT_TRUE(layer.Initialize(streams.get(), GameSound::kStreamBufferSize));
        RsarWriter writer;
        writer.settings->strmChannels = c.channels;
        // 4 + 1 + 3 = 8 sounds, which at 40 bytes each give the 3D pool of 320 bytes expected
        // below.
        writer.settings->seqSounds = 4;
        writer.settings->strmSounds = 1;
        writer.settings->waveSounds = 3;
        std::vector<uint8_t> archive = writer.Build();
        layer.SetUpMemoryArchive(archive.data(), uint32_t(archive.size()), "Sound/");
        ASSERT_TRUE(layer.SetupPlayer());
        EXPECT_TRUE(layer.IsReady());

        // Working memory on a 32-byte boundary, its size rounded up to 32; a 3D record of 40 bytes per sound.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(player.setupWork) % 32, 0u);
        // The 100 bytes asked for are rounded up to 128, the next multiple of 32.
        EXPECT_EQ(player.setupWorkSize, 128u);
        const uint32_t pool = 320;
        EXPECT_EQ(player.calls[1], "setup-3d 320");
        const uint32_t streamBytes = c.channels * 0xA000u;
        if (c.ownStreams) {
            // With 39 channels the streams take 39 * 40960 = 1597440 bytes, so the block has 128 +
            // 1597440 + 320 = 1597888. With 38 it is just 128 + 320 = 448.
            EXPECT_EQ(layer.SetupBlockSize(), 128u + streamBytes + pool);
            EXPECT_EQ(player.setupStreams, static_cast<uint8_t*>(player.setupWork) + 128);
            EXPECT_EQ(player.setupStreamsSize, streamBytes);
        } else {
            EXPECT_EQ(layer.SetupBlockSize(), 128u + pool);
            EXPECT_EQ(player.setupStreams, streams.get());
            EXPECT_EQ(player.setupStreamsSize, GameSound::kStreamBufferSize);
        }
        // The order in the block is working memory, then streams if it holds them, then the pool.
        EXPECT_EQ(player.pool3D, static_cast<uint8_t*>(player.setupWork) + 128 + (c.ownStreams ? streamBytes : 0));
        EXPECT_EQ(player.calls.back(), "listener 150 100 200");
        // Voices play from the heaps and the stream buffer: all of it is sample memory.
        EXPECT_TRUE(AxIsSampleMemory(player.setupWork, layer.SetupBlockSize()));
        EXPECT_TRUE(AxIsSampleMemory(layer.MainHeap().Alloc(GameSound::kMainHeapSize - 0x1000), 1));
        EXPECT_TRUE(AxIsSampleMemory(layer.ExclusiveHeap().Alloc(GameSound::kExclusiveHeapSize - 0x1000), 1));
    }
}

TEST_F(GameSoundSetUp, ASetUpBlockThatCannotBeHadIsLoggedOnceAndNotAskedForAgain)
{
    std::vector<std::string> log;
    // The observer lambda has no capture, so it reaches the log through a static pointer. The
    // observer is removed again before log goes out of scope.
    static std::vector<std::string>* current = nullptr;
    current = &log;
    OsSetLogObserver([](const char* message) { current->push_back(message); });
    // Asks for all of the sample memory, part of which the fixture's stream buffer and the heaps
    // already hold, so the block cannot be had.
    playback.requiredMemSize = kAxSampleMemoryBytes;
    EXPECT_FALSE(sound.SetupPlayer());
    EXPECT_FALSE(sound.SetupPlayer());
    EXPECT_FALSE(sound.IsReady());
    OsSetLogObserver(nullptr);
    // Two calls to SetupPlayer leave a single message: the second one fails without trying again.
    EXPECT_EQ(log, std::vector<std::string>{"GameSound: no set-up block of 100663296 bytes for the sound archive player\n"});
    EXPECT_TRUE(playback.calls.empty()) << "the player is never set up over nothing";
}

TEST_F(GameSoundSetUp, NothingPlaysBeforeThePlayerIsSetUpAndAFailedSetUpLogsEveryStart)
{
    // Before set-up a start gives handle 0 and leaves no event behind.
    EXPECT_EQ(sound.Play(1, 0), 0u);
    EXPECT_EQ(sound.FindLabelId("SE_ANY"), -1);
    EXPECT_EQ(sound.EventCount(), 0u);

    playback.setupSucceeds = false;
    playback.failingSounds[1] = ArchiveSoundPlayback::kSetupNoPlayer;
    // SetupPlayer still returns true when the player's own set-up fails. From then on a start
    // reaches the player, and its failure is recorded as an event of kind 2.
    SetUpWithoutArchive();
    EXPECT_EQ(sound.Play(1, 0), 0u);
    EXPECT_EQ(sound.EventCount(), 1u);
    EXPECT_EQ(sound.Event(0).kind, 2);
}

} // namespace
