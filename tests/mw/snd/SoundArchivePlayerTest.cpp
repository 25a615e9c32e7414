// The archive player over a whole archive: its working memory, the start decision (priorities, limits,
// hold, actors, instance shortage and stealing, data not in memory), the data side (groups, file data,
// invalidation), the sequence note-on with the sound's own bank, streamed sequence data and stream sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/SeqSound.h"
#include "mw/snd/SeqTrack.h"
#include "mw/snd/SoundActor.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundHeap.h"
#include "mw/snd/SoundPlayer.h"
#include "mw/snd/WaveSound.h"
#include "support/Eventually.h"
#include "support/RbnkWriter.h"
#include "support/RseqWriter.h"
#include "support/RstmWriter.h"
#include "support/WaveFileWriter.h"
#include "support/mw/ArchivePlayerRig.h"
#include "support/mw/FakeSoundFileManager.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::SoundArchivePlayer;
using mw::snd::SoundHandle;
using mw::snd::SoundStartable;
using StartInfo = SoundStartable::StartInfo;

enum SoundId : uint32_t { kSeqA, kSeqB, kWave, kSeqFar, kBgm };
constexpr uint32_t kInsideBank = 6;

std::vector<uint8_t> Sequence()
{
    RseqWriter w;
    w.commands = {0x3C, 0x40, 0x01, 0x89, 0x00, 0x00, 0x00}; // a note, one tick, again
    return w.Build();
}

// Bank A plays program 0 from wave 0 of its wave archive; bank B has no instrument for it.
std::vector<uint8_t> Bank(bool withInstrument)
{
    RbnkWriter w;
    RbnkWriter::Split split;
    if (!withInstrument)
        split.kind = 4;
    w.programs = {split};
    return w.Build();
}

// Sequences A and B (one file, banks A and B), a wave sound, a sequence of its own group (its player lends
// heaps) and an external stream. Groups 0 ("main.bin": the sequence and the wave sound file) and 1
// ("far.bin": the far sequence) lie on the disc; group 2 inside the archive holds the banks (and bank A
// again as file 6).
// Players: 0 two sounds, 1 one, 2 one with a heap of 256 bytes, 3 one.
RsarWriter PlayerArchive()
{
    RsarWriter w;
    RsarWriter::Sound seqA;
    seqA.label = "SEQ_A";
    seqA.fileId = 0;
    seqA.seqBankId = 0;
    RsarWriter::Sound seqB = seqA;
    seqB.label = "SEQ_B";
    seqB.seqBankId = 1;
    RsarWriter::Sound wave;
    wave.label = "WAVE";
    wave.kind = 3;
    wave.fileId = 3;
    wave.playerId = 1;
    RsarWriter::Sound far = seqA;
    far.label = "SEQ_FAR";
    far.fileId = 4;
    far.playerId = 2;
    RsarWriter::Sound bgm;
    bgm.label = "BGM";
    bgm.kind = 2;
    bgm.fileId = 5;
    bgm.playerId = 3;
    bgm.strmChannels = 2;
    bgm.strmTrackMask = 3;
    w.sounds = {seqA, seqB, wave, far, bgm};
    w.banks = {{"BANK_A", 1}, {"BANK_B", 2}};
    w.players = {{"P0", 2, 0}, {"P1", 1, 0}, {"P2", 1, 256}, {"P3", 1, 0}};
    const std::vector<uint8_t> waves = WriteWaveArchive({WriteWaveFile(WaveFileDesc{})});
    w.groups = {{"GROUP_MAIN", "main.bin", {{0, Sequence(), {}}, {3, CountingBytes(64), CountingBytes(16)}}},
        {"GROUP_FAR", "far.bin", {{4, Sequence(), {}}}},
        {"GROUP_INSIDE", "", {{1, Bank(true), waves}, {2, Bank(false), waves}, {kInsideBank, Bank(true), waves}}}};
    RsarWriter::File external;
    external.externalName = "strm/bgm.brstm";
    external.mainSize = 4096;
    w.files = {{}, {}, {}, {}, {}, external, {}};
    w.settings->seqSounds = 3;
    w.settings->seqTracks = 4;
    w.settings->strmSounds = 1;
    w.settings->strmChannels = 3;
    w.settings->waveSounds = 2;
    return w;
}

// A rig with the main group loaded into a sound heap.
struct Loaded : ArchivePlayerRig {
    // The heap the groups load into is sample memory, as the game's are: voices address their waves
    // through it, which holds only within the one region of sample memory.
    explicit Loaded(const RsarWriter& writer = PlayerArchive()) : ArchivePlayerRig(writer)
    {
        heap.Create(AxAllocSampleMemory(kHeapBytes), kHeapBytes);
    }
    ~Loaded() override { heap.Destroy(); }
    bool LoadMain() { return player.LoadGroup(0u, &heap, 0); }

    static constexpr uint32_t kHeapBytes = 1 << 16;
    mw::snd::SoundHeap heap;
};

TEST(SoundArchivePlayer, WorkingMemoryIsExactlyWhatTheLayoutUsesAndStreamsTake40960BytesAChannel)
{
    // A heap no memory could hold (its end would pass the address space) fails the set-up, reported.
    RsarWriter huge = PlayerArchive();
    huge.players[2].heapSize = 0xFFFFFF00u;
    {
        ArchivePlayerRig hostile(huge);
        PanicCapture capture;
        EXPECT_EQ(hostile.player.GetRequiredMemSize(&hostile.loaded.archive), 0u);
        EXPECT_FALSE(hostile.Setup(4096));
        EXPECT_TRUE(capture.Saw("failed to create player heap. ( player id = 2 )"));
        EXPECT_FALSE(hostile.player.IsAvailable());
    }
    {
        ArchivePlayerRig rig(PlayerArchive());
        EXPECT_EQ(SoundArchivePlayer::GetRequiredStrmBufferSize(&rig.loaded.archive), 122880u);
        EXPECT_FALSE(rig.Setup(-1));
        EXPECT_FALSE(rig.player.IsAvailable());
    }
    ArchivePlayerRig rig(PlayerArchive());
    PanicCapture capture;
    ASSERT_TRUE(rig.Setup());
    EXPECT_TRUE(capture.Reports().empty()) << capture.Reports()[0];
    EXPECT_TRUE(rig.player.IsAvailable());
    EXPECT_EQ(rig.player.GetSoundPlayerCount(), 4u);
    EXPECT_EQ(rig.player.GetSoundPlayer(2u)->GetFreePlayerHeapCount(), 1);
    EXPECT_EQ(rig.player.GetSoundPlayer(4u), nullptr);
    EXPECT_TRUE(capture.Saw("playerId is out of bounds(4)"));

    // Without a set-up sound system nothing is set up.
    mw::snd::SoundSystem::ShutdownSoundSystem();
    rig.player.Shutdown();
    EXPECT_FALSE(rig.Setup());
}

TEST(SoundArchivePlayer, MoreStreamChannelsThanThePoolTracksAreReported)
{
    RsarWriter writer = PlayerArchive();
    writer.settings->strmChannels = 33;
    ArchivePlayerRig rig(writer);
    PanicCapture capture;
    ASSERT_TRUE(rig.Setup());
    EXPECT_TRUE(capture.Saw("Too large stream buffer size."));
}

TEST(SoundArchivePlayer, ALowerStartPriorityIsRefusedAndAnEqualOneStealsTheLowestSound)
{
    Loaded rig;
    ASSERT_TRUE(rig.Setup());
    ASSERT_TRUE(rig.LoadMain());
    SoundHandle first, second, third;
    StartInfo low;
    low.enableFlag = StartInfo::ENABLE_PLAYER_PRIORITY;
    low.playerPriority = 63;
    {
        // A player with room takes the sound without looking for a lowest one: an idle player has none, and
        // the start reports no failed check.
        PanicCapture checks;
        ASSERT_EQ(rig.player.StartSound(&first, kSeqA), SoundStartable::START_SUCCESS);
        ASSERT_EQ(rig.player.StartSound(&second, kSeqB, &low), SoundStartable::START_SUCCESS);
        EXPECT_EQ(checks.Reports(), std::vector<std::string>{});
    }
    // Player 0 is full: 62 is below its lowest (63), 63 takes that sound's place.
    low.playerPriority = 62;
    EXPECT_EQ(rig.player.StartSound(&third, kSeqA, &low), SoundStartable::START_ERR_LOW_PRIORITY);
    EXPECT_FALSE(third.IsAttachedSound());
    low.playerPriority = 63;
    EXPECT_EQ(rig.player.StartSound(&third, kSeqA, &low), SoundStartable::START_SUCCESS);
    EXPECT_FALSE(second.IsAttachedSound());
    EXPECT_TRUE(first.IsAttachedSound());

    // Held, a sound starts one below its priority, so it does not displace an equal one; once started it
    // has its whole priority back.
    SoundHandle held;
    EXPECT_EQ(rig.player.HoldSound(&held, kWave), SoundStartable::START_SUCCESS);
    EXPECT_EQ(held.GetAttachedSound()->GetPriority(), 64);
    SoundHandle heldAgain;
    EXPECT_EQ(rig.player.HoldSound(&heldAgain, kWave), SoundStartable::START_ERR_LOW_PRIORITY);
    SoundHandle plain;
    EXPECT_EQ(rig.player.StartSound(&plain, kWave), SoundStartable::START_SUCCESS);
    EXPECT_FALSE(held.IsAttachedSound());

    rig.player.GetSoundPlayer(1u)->SetPlayableSoundCount(0);
    EXPECT_EQ(rig.player.StartSound(&plain, kWave), SoundStartable::START_ERR_LOW_PRIORITY);
}

TEST(SoundArchivePlayer, RefusalsSayWhy)
{
    Loaded rig;
    SoundHandle handle;
    EXPECT_EQ(rig.player.StartSound(&handle, kSeqA), SoundStartable::START_ERR_NOT_AVAILABLE);
    ASSERT_TRUE(rig.Setup());
    PanicCapture capture;
    EXPECT_EQ(rig.player.StartSound(&handle, "NO_SUCH_SOUND"), SoundStartable::START_ERR_INVALID_LABEL_STRING);
    EXPECT_EQ(rig.player.StartSound(&handle, 5u), SoundStartable::START_ERR_INVALID_SOUNDID);
    // Not loaded and no heap to load into.
    EXPECT_EQ(rig.player.StartSound(&handle, kSeqA), SoundStartable::START_ERR_NOT_DATA_LOADED);
    EXPECT_EQ(rig.player.StartSound(&handle, kWave), SoundStartable::START_ERR_NOT_DATA_LOADED);

    StartInfo info;
    info.enableFlag = StartInfo::ENABLE_PLAYER_ID;
    info.playerId = 9;
    EXPECT_EQ(rig.player.StartSound(&handle, kWave, &info), SoundStartable::START_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(capture.Saw("playerId is out of bounds(9)"));

    mw::snd::SoundActor actor(rig.player);
    info.enableFlag = StartInfo::ENABLE_ACTOR_PLAYER_ID;
    info.actorPlayerId = 4;
    EXPECT_EQ(actor.StartSound(&handle, kWave, &info), SoundStartable::START_ERR_INVALID_PARAMETER);
    EXPECT_TRUE(capture.Saw("actorPlayerId(4) is out of range. (0-3)"));
    EXPECT_EQ(rig.player.GetSoundPlayer(1u)->GetPlayingSoundCount(), 0);
}

TEST(SoundArchivePlayer, InstanceAndTrackShortagesStealTheLowestSoundOrFail)
{
    RsarWriter writer = PlayerArchive();
    writer.players[0].soundCount = 3;
    writer.settings->seqSounds = 2;
    Loaded rig(writer);
    ASSERT_TRUE(rig.Setup());
    ASSERT_TRUE(rig.LoadMain());
    PanicCapture capture;
    SoundHandle a, b, c;
    StartInfo info;
    info.enableFlag = StartInfo::ENABLE_PLAYER_PRIORITY;
    info.playerPriority = 70;
    ASSERT_EQ(rig.player.StartSound(&a, kSeqA, &info), SoundStartable::START_SUCCESS);
    info.playerPriority = 50;
    ASSERT_EQ(rig.player.StartSound(&b, kSeqA, &info), SoundStartable::START_SUCCESS);
    // Two instances: a third of priority 40 finds none to take, one of 60 takes the lowest (50).
    info.playerPriority = 40;
    EXPECT_EQ(rig.player.StartSound(&c, kSeqA, &info), SoundStartable::START_ERR_NOT_ENOUGH_INSTANCE);
    EXPECT_TRUE(capture.Saw("Failed to start sound (id:0) for not enough SeqSound instance."));
    info.playerPriority = 60;
    EXPECT_EQ(rig.player.StartSound(&c, kSeqA, &info), SoundStartable::START_SUCCESS);
    EXPECT_TRUE(capture.Saw("Sound (id:0) is stopped for not enough seq sound instance."));
    EXPECT_FALSE(b.IsAttachedSound());
}

TEST(SoundArchivePlayer, TracksRunShortThenTheLowestSequenceGivesItsUp)
{
    RsarWriter writer = PlayerArchive();
    writer.sounds[kSeqA].seqAllocTrack = 0b11;
    writer.settings->seqTracks = 3;
    Loaded rig(writer);
    ASSERT_TRUE(rig.Setup());
    ASSERT_TRUE(rig.LoadMain());
    PanicCapture capture;
    SoundHandle a, b;
    ASSERT_EQ(rig.player.StartSound(&a, kSeqA), SoundStartable::START_SUCCESS);
    StartInfo info;
    info.enableFlag = StartInfo::ENABLE_PLAYER_PRIORITY;
    info.playerPriority = 80;
    ASSERT_EQ(rig.player.StartSound(&b, kSeqA, &info), SoundStartable::START_SUCCESS);
    EXPECT_TRUE(capture.Saw("Sound (id:0) is stopped for not enough SeqTrack instance."));
    EXPECT_FALSE(a.IsAttachedSound());
    // Alone and still short: it fails.
    SoundHandle c;
    writer.settings->seqTracks = 1;
    Loaded small(writer);
    ASSERT_TRUE(small.Setup());
    ASSERT_TRUE(small.LoadMain());
    EXPECT_EQ(small.player.StartSound(&c, kSeqA), SoundStartable::START_ERR_NOT_ENOUGH_INSTANCE);
    EXPECT_TRUE(capture.Saw("Failed to start sound (id:0) for not enough SeqTrack instance."));
}

TEST(SoundArchivePlayer, FileDataComesFromTheHookTheArchiveOrTheFirstLoadedGroup)
{
    RsarWriter writer = PlayerArchive();
    // File 4 lies in group 1 (its first position) and again in group 0 (as its third item).
    writer.groups[0].items.push_back({4, Sequence(), {}});
    writer.files[4].positions = std::vector<std::pair<uint32_t, uint32_t>>{{1, 0}, {0, 2}};
    Loaded rig(writer);
    ASSERT_TRUE(rig.Setup());
    EXPECT_EQ(rig.player.GetFileAddress(4), nullptr);
    ASSERT_TRUE(rig.LoadMain());
    const auto* main = static_cast<const uint8_t*>(rig.player.GetGroupAddress(0));
    const auto* inMain = static_cast<const uint8_t*>(rig.player.GetFileAddress(4));
    EXPECT_GT(inMain, main);
    ASSERT_TRUE(rig.player.LoadGroup(1u, &rig.heap, 0));
    EXPECT_EQ(rig.player.GetFileAddress(4), rig.player.GetGroupAddress(1));

    // The hook comes first for file data and after the archive for wave data; both before the groups.
    FakeSoundFileManager hook;
    const uint8_t own[4] = {};
    for (uint32_t file : {3u, kInsideBank}) {
        hook.files[file] = own;
        hook.waveData[file] = own;
    }
    const void* archiveWaves = rig.player.GetFileWaveDataAddress(kInsideBank);
    ASSERT_NE(archiveWaves, nullptr);
    rig.player.SetFileManager(&hook);
    EXPECT_EQ(rig.player.GetFileAddress(kInsideBank), own);
    EXPECT_EQ(rig.player.GetFileAddress(3), own);
    EXPECT_EQ(rig.player.GetFileWaveDataAddress(kInsideBank), archiveWaves);
    EXPECT_EQ(rig.player.GetFileWaveDataAddress(3), own);
    rig.player.SetFileManager(nullptr);
    EXPECT_EQ(rig.player.GetFileWaveDataAddress(3), rig.player.GetGroupWaveDataAddress(0));

    // Already loaded: true without a load; an id at the count: false.
    EXPECT_TRUE(rig.player.LoadGroup(0u, nullptr, 0));
    EXPECT_FALSE(rig.player.LoadGroup(3u, &rig.heap, 0));
    EXPECT_EQ(rig.player.GetGroupLoadSize(1), uint32_t(Sequence().size()));
}

TEST(SoundArchivePlayer, GivenBackMemoryUnloadsTheGroupsInItBoundsIncluded)
{
    Loaded rig;
    ASSERT_TRUE(rig.Setup());
    ASSERT_TRUE(rig.LoadMain());
    const auto* group = static_cast<const uint8_t*>(rig.player.GetGroupAddress(0));
    ASSERT_NE(group, nullptr);
    rig.player.InvalidateData(group - 16, group - 1);
    EXPECT_EQ(rig.player.GetGroupAddress(0), group);
    rig.player.InvalidateData(group - 16, group);
    EXPECT_EQ(rig.player.GetGroupAddress(0), nullptr);
    EXPECT_NE(rig.player.GetGroupWaveDataAddress(0), nullptr);
    rig.player.InvalidateWaveData(rig.player.GetGroupWaveDataAddress(0), rig.player.GetGroupWaveDataAddress(0));
    EXPECT_EQ(rig.player.GetGroupWaveDataAddress(0), nullptr);

    // The heap level popped: the group reads as not loaded, and loads again.
    ASSERT_TRUE(rig.LoadMain());
    rig.heap.LoadState(0);
    EXPECT_EQ(rig.player.GetFileAddress(0), nullptr);
    EXPECT_TRUE(rig.LoadMain());
    EXPECT_NE(rig.player.GetFileAddress(0), nullptr);

    PanicCapture capture;
    rig.player.Shutdown();
    EXPECT_EQ(rig.player.GetGroupAddress(0), nullptr);
    EXPECT_TRUE(capture.Saw("Failed to SoundArchivePlayer::GetGroupAddress because group table is not allocated.\n"));
}

TEST(SoundArchivePlayer, NotesPlayTheBankOfTheirOwnSound)
{
    Loaded rig;
    ASSERT_TRUE(rig.Setup());
    ASSERT_TRUE(rig.LoadMain());
    struct Case {
        SoundId id;
        bool channel;
    };
    // Both run the same sequence data, which names no bank: bank A has the instrument, bank B none.
    for (const Case& c : {Case{kSeqA, true}, Case{kSeqB, false}}) {
        SCOPED_TRACE(c.id);
        SoundHandle handle;
        ASSERT_EQ(rig.player.StartSound(&handle, c.id), SoundStartable::START_SUCCESS);
        rig.player.Update();
        auto* sound = mw::ut::RuntimeTypeCast<mw::snd::SeqSound>(handle.GetAttachedSound());
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->GetPlayer().IsStarted());
        PanicCapture capture;
        sound->GetPlayer().UpdateFrame();
        EXPECT_EQ(capture.Reports(), std::vector<std::string>{});
        EXPECT_EQ(sound->GetPlayer().GetPlayerTrack(0)->GetChannelList() != nullptr, c.channel);
        handle.Stop(0);
        rig.player.Update();
    }
}

TEST(SoundArchivePlayer, ASequenceOutsideMemoryIsReadIntoTheHeapOfItsPlayer)
{
    RsarWriter writer = PlayerArchive();
    Loaded rig(writer);
    ASSERT_TRUE(rig.Setup());
    SoundHandle handle;
    ASSERT_EQ(rig.player.StartSound(&handle, kSeqFar), SoundStartable::START_SUCCESS);
    auto* sound = mw::ut::RuntimeTypeCast<mw::snd::SeqSound>(handle.GetAttachedSound());
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(Eventually([&] {
        rig.player.Update();
        return sound->IsPrepared();
    }));
    EXPECT_TRUE(sound->GetPlayer().IsStarted());
    EXPECT_EQ(rig.player.GetSoundPlayer(2u)->GetFreePlayerHeapCount(), 0);
    handle.Stop(0);
    rig.player.Update();
    EXPECT_EQ(rig.player.GetSoundPlayer(2u)->GetFreePlayerHeapCount(), 1);

    // A start label cannot be looked up before the data is read; a heap smaller than the file refuses.
    StartInfo info;
    info.enableFlag = StartInfo::ENABLE_SEQ_SOUND_INFO;
    info.seqSoundInfo.startLocationLabel = "LOOP";
    EXPECT_EQ(rig.player.StartSound(&handle, kSeqFar, &info),
        SoundStartable::START_ERR_INVALID_SEQ_START_LOCATION_LABEL);
    writer.players[2].heapSize = 32;
    Loaded tight(writer);
    ASSERT_TRUE(tight.Setup());
    EXPECT_EQ(tight.player.StartSound(&handle, kSeqFar), SoundStartable::START_ERR_NOT_ENOUGH_PLAYER_HEAP);
}

TEST(SoundArchivePlayer, StreamSoundsNeedTheirFileAndChannelBuffers)
{
    // The external file is not on the disc: the channel buffers it took go back. Its name is one no disc
    // of this process holds, since a path once found keeps its entry number after its disc is gone.
    RsarWriter missing = PlayerArchive();
    missing.files[5].externalName = "strm/missing.brstm";
    Loaded rig(missing);
    ASSERT_TRUE(rig.Setup());
    SoundHandle handle;
    EXPECT_EQ(rig.player.StartSound(&handle, kBgm), SoundStartable::START_ERR_CANNOT_OPEN_FILE);
    EXPECT_EQ(rig.player.GetSoundPlayer(3u)->GetPlayingSoundCount(), 0);
    EXPECT_EQ(rig.player.StartSound(&handle, kBgm), SoundStartable::START_ERR_CANNOT_OPEN_FILE);

    // On the disc it plays; a second one takes the channel buffers of the first (three for two sounds of
    // two channels each).
    RstmLayout layout;
    layout.channels = 2;
    layout.tracks = {RstmTrackLayout{127, 64, {0}}, RstmTrackLayout{127, 64, {1}}};
    RsarWriter two = PlayerArchive();
    two.players[3].soundCount = 2;
    two.settings->strmSounds = 2;
    Loaded disc(two);
    disc.disc->Add("Sound/strm/bgm.brstm", WriteRstm(layout).bytes);
    ASSERT_TRUE(disc.Setup());
    SoundHandle first, second;
    ASSERT_EQ(disc.player.StartSound(&first, kBgm), SoundStartable::START_SUCCESS);
    EXPECT_TRUE(Eventually([&] {
        disc.player.Update();
        return first.IsAttachedSound() && first.GetAttachedSound()->IsPrepared();
    }));
    PanicCapture steal;
    ASSERT_EQ(disc.player.StartSound(&second, kBgm), SoundStartable::START_SUCCESS);
    EXPECT_TRUE(steal.Saw("Sound (id:4) is stopped for not enough StrmChannel instance."));
    EXPECT_FALSE(first.IsAttachedSound());

    // Two channels from a pool of one: the only stream sound is the new one, so the start fails.
    RsarWriter narrow = PlayerArchive();
    narrow.settings->strmChannels = 1;
    Loaded one(narrow);
    ASSERT_TRUE(one.Setup());
    PanicCapture capture;
    EXPECT_EQ(one.player.StartSound(&handle, kBgm), SoundStartable::START_ERR_NOT_ENOUGH_INSTANCE);
    EXPECT_TRUE(capture.Saw("Failed to start sound (id:4) for not enough StrmChannel instance."));

    // Before version 0x0104 the channel field is a mask: 0b0101 has a gap.
    RsarWriter old = PlayerArchive();
    old.version = 0x0103;
    old.sounds[kBgm].strmChannels = 0b0101;
    Loaded gap(old);
    ASSERT_TRUE(gap.Setup());
    EXPECT_EQ(gap.player.StartSound(&handle, kBgm), SoundStartable::START_ERR_INVALID_SOUNDID);
}

} // namespace
