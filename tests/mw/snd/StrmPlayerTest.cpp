#include "mw/snd/StrmPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RstmWriter.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/StreamRig.h"

namespace {

using mw::snd::StrmPlayer;
using mw::snd::Voice;

constexpr uint32_t kAdpcmBlockSamples = 8192 / 8 * 14; // 14336
constexpr uint32_t kPcm16BlockSamples = 8192 / 2;

struct Stream {
    explicit Stream(const RstmLayout& layout, uint32_t poolBlock = 40960, int32_t poolBlocks = 4)
        : rig(WriteRstm(layout).bytes, poolBlock, poolBlocks)
    {
    }
    // Set up, prepared and every load run.
    bool Load(int32_t channels = 1, uint16_t tracks = 1, int32_t offsetType = 0, int32_t offset = 0)
    {
        if (player.Setup(&rig.pool, channels, tracks, 1) != StrmPlayer::kSetupSuccess ||
            !player.Prepare(&rig.stream, offsetType, offset))
            return false;
        loads = StreamRig::RunLoads();
        return player.IsPrepared();
    }
    Voice* TrackVoice(int32_t track = 0) { return player.GetPlayerTrack(track)->mVoice; }
    const uint8_t* Ring(int32_t track, int32_t index)
    {
        return static_cast<const uint8_t*>(player.GetPlayerChannel(player.GetPlayerTrack(track), index)->bufferAddress);
    }

    StreamRig rig;
    StrmPlayer player;
    int32_t loads = 0;
};

RstmLayout Looping(uint32_t blocks)
{
    RstmLayout layout;
    layout.loop = true;
    layout.blockCount = blocks;
    return layout;
}

TEST(StrmPlayerRing, TheRingIsAsManyBlocksAsThePoolBlockHoldsAndFillsAheadOfPlayback)
{
    struct Case {
        uint32_t poolBlock;
        uint32_t blockSize;
        int32_t ringSize;
        int32_t initialLoads;
    };
    for (const Case& c : {Case{40960, 8192, 5, 4}, Case{0x50000, 1024, 32, 31}, Case{0x8000, 8192, 4, 3}}) {
        SCOPED_TRACE(c.poolBlock);
        RstmLayout layout = Looping(8);
        layout.blockSize = c.blockSize;
        Stream s(layout, c.poolBlock);
        ASSERT_TRUE(s.Load());
        EXPECT_EQ(s.player.GetRingSize(), c.ringSize);
        EXPECT_EQ(s.player.GetLoadAheadCount(), c.ringSize - 1);
        EXPECT_EQ(s.loads, 1 + c.initialLoads); // the header, then the initial loads
    }

    // Three blocks leave no room to load ahead of the one playing: the header task fails and the next
    // frame stops the player.
    Stream small(Looping(8), 24576);
    PanicCapture capture;
    EXPECT_FALSE(small.Load());
    EXPECT_TRUE(capture.Saw("Too small stream buffer size."));
    EXPECT_TRUE(small.player.IsActive());
    small.rig.Frame(small.player);
    EXPECT_TRUE(capture.Saw("Task error is occured."));
    EXPECT_FALSE(small.player.IsActive());
    EXPECT_EQ(small.rig.stream.log.back(), "close");
    EXPECT_EQ(small.rig.pool.GetAllocCount(), 0);
}

TEST(StrmPlayerRing, TheFirstRingHoldsOneMoreBlockWhenTheLoopPointWouldOtherwiseFallInsideIt)
{
    // Ring size 5, 8 blocks looping from block 0: from block 3 the last block closes a ring of 5.
    for (const auto& [startBlock, length] : {std::pair{3u, 5}, std::pair{0u, 4}}) {
        SCOPED_TRACE(startBlock);
        Stream s(Looping(8));
        ASSERT_TRUE(s.Load(1, 1, StrmPlayer::kStartOffsetSample, int32_t(startBlock * kAdpcmBlockSamples)));
        EXPECT_EQ(s.player.GetPlayRingLength(), length);
        ASSERT_TRUE(s.player.Start());
        EXPECT_EQ(StreamRig::End(s.TrackVoice()), uint32_t(length) * kAdpcmBlockSamples);
    }
}

TEST(StrmPlayerRing, BlocksLandInTheirChannelsRingsAndTheLastBlockIsSpacedByItsPaddedSize)
{
    RstmLayout layout;
    layout.channels = 2;
    layout.blockCount = 3;
    layout.lastBlockPaddedSize = 4096;
    layout.tracks = {{127, 64, {0, 1}}};
    Stream s(layout);
    ASSERT_TRUE(s.Load(2));
    // Two channels of a block are read in one piece; the last block's piece is two padded channels.
    const std::vector<std::string>& log = s.rig.stream.log;
    ASSERT_GE(log.size(), 3u);
    const std::string last = log.back();
    EXPECT_EQ(last.substr(last.find(' ')), " 8192");
    for (uint32_t block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        const uint32_t size = block == 2 ? 4096 : 8192;
        for (int32_t channel = 0; channel < 2; ++channel) {
            const uint8_t* ring = s.Ring(0, channel) + block * 8192;
            EXPECT_EQ(ring[0], 0x10 * channel + block);
            EXPECT_EQ(ring[size - 1], 0x10 * channel + block);
        }
    }
    // A short file makes the load fail rather than play what was never read.
    RstmLayout truncated = layout;
    Stream cut(truncated);
    cut.rig.stream.bytes.resize(cut.rig.stream.bytes.size() - 4096);
    PanicCapture capture;
    EXPECT_FALSE(cut.Load(2));
    cut.rig.Frame(cut.player);
    EXPECT_TRUE(capture.Saw("Task error is occured."));
}

TEST(StrmPlayerEnd, AShortStreamWithoutLoopSchedulesItsEndAtOnceAndStopsWhenTheVoiceFinishes)
{
    RstmLayout layout;
    layout.blockCount = 2;
    layout.lastBlockPaddedSize = 1024;
    Stream s(layout);
    ASSERT_TRUE(s.Load());
    EXPECT_TRUE(s.player.IsEndScheduled());
    ASSERT_TRUE(s.player.Start());
    Voice* voice = s.TrackVoice();
    // The voice ends after the last block's samples in ring block 1, and does not loop.
    EXPECT_EQ(StreamRig::End(voice), kAdpcmBlockSamples + 1024 / 8 * 14);
    EXPECT_EQ(StreamRig::Engine(voice).GetVoice()->pending.address.loopFlag, 0);

    s.rig.Frame(s.player);
    EXPECT_TRUE(s.player.IsActive());
    StrmPlayer::VoiceCallback(voice, Voice::kFinished, s.player.GetPlayerTrack(0));
    EXPECT_EQ(s.TrackVoice(), nullptr);
    EXPECT_FALSE(voice->IsActive());
    s.rig.Frame(s.player);
    EXPECT_FALSE(s.player.IsActive());
    EXPECT_EQ(s.rig.stream.log.back(), "close");
}

TEST(StrmPlayerStart, StartOffsetsSkipLoopsAndStartAtTheBlockThatHoldsThem)
{
    // 1000 ms at 32000 Hz in a loop of 0..16000 is two loops on, at sample 0.
    RstmLayout loop = Looping(2);
    loop.loopEnd = 16000;
    Stream looping(loop);
    ASSERT_TRUE(looping.Load(1, 1, StrmPlayer::kStartOffsetMillisecond, 1000));
    ASSERT_TRUE(looping.player.Start());
    EXPECT_EQ(looping.player.GetLoopCounter(), 2);
    EXPECT_EQ(looping.player.GetPlaySamplePosition(), 0);

    // Without a loop the same offset is past the stream's end: the header task fails.
    RstmLayout once = loop;
    once.loop = false;
    Stream ended(once);
    PanicCapture capture;
    EXPECT_FALSE(ended.Load(1, 1, StrmPlayer::kStartOffsetMillisecond, 1000));
    ended.rig.Frame(ended.player);
    EXPECT_TRUE(capture.Saw("Task error is occured."));
    EXPECT_FALSE(ended.player.IsActive());

    // PCM16 starts at the beginning of the block that holds the offset.
    RstmLayout pcm = Looping(4);
    pcm.format = 1;
    Stream pcm16(pcm);
    ASSERT_TRUE(pcm16.Load(1, 1, StrmPlayer::kStartOffsetSample, int32_t(kPcm16BlockSamples + 904)));
    ASSERT_TRUE(pcm16.player.Start());
    EXPECT_EQ(pcm16.TrackVoice()->GetPlayPosition(), 0u);
    EXPECT_EQ(pcm16.player.GetPlaySamplePosition(), int32_t(kPcm16BlockSamples));

    // DSP-ADPCM starts inside the block, with that block's history from the ADPC block and the
    // predictor/scale of the frame it starts in.
    Stream adpcm(Looping(4));
    ASSERT_TRUE(adpcm.Load(1, 1, StrmPlayer::kStartOffsetSample, int32_t(2 * kAdpcmBlockSamples + 100)));
    ASSERT_TRUE(adpcm.player.Start());
    EXPECT_EQ(adpcm.TrackVoice()->GetPlayPosition(), 100u);
    EXPECT_EQ(adpcm.player.GetPlaySamplePosition(), int32_t(2 * kAdpcmBlockSamples + 100));
    const AxPbAdpcm& decoder = StreamRig::Engine(adpcm.TrackVoice()).GetVoice()->pending.adpcm;
    EXPECT_EQ(decoder.history1, 200);
    EXPECT_EQ(decoder.history2, -200);
    EXPECT_EQ(decoder.predictorScale, 0x02);
}

TEST(StrmPlayerPlayback, EachBlockPlayedIssuesALoadAndLoadsFallingBehindPauseTheVoicesUntilTheyCatchUp)
{
    Stream s(Looping(8));
    ASSERT_TRUE(s.Load());
    ASSERT_TRUE(s.player.Start());
    Voice* voice = s.TrackVoice();
    PanicCapture capture;

    // Block 1 reached with nothing pending: one load, for file block 4 into ring index 0.
    StreamRig::PlayAt(voice, kAdpcmBlockSamples + 10);
    s.rig.Frame(s.player);
    EXPECT_EQ(s.player.GetPlaySamplePosition(), int32_t(kAdpcmBlockSamples + 10));
    // Block 2 with one load pending (below load-ahead - 2): one more.
    StreamRig::PlayAt(voice, 2 * kAdpcmBlockSamples);
    s.rig.Frame(s.player);
    EXPECT_FALSE(voice->IsPause());
    // Block 3 with two pending: the voices pause and the next frame says why.
    StreamRig::PlayAt(voice, 3 * kAdpcmBlockSamples);
    s.rig.Frame(s.player);
    EXPECT_TRUE(voice->IsPause());
    EXPECT_FALSE(capture.Saw("Pause stream because of loading delay."));
    s.rig.Frame(s.player);
    EXPECT_TRUE(capture.Saw("Pause stream because of loading delay."));
    EXPECT_TRUE(voice->IsPause());

    // Once every issued load has run, playback resumes where it paused and the block is taken up.
    EXPECT_EQ(StreamRig::RunLoads(), 2);
    EXPECT_EQ(s.Ring(0, 0)[0], 4); // file block 4 in ring index 0
    EXPECT_EQ(s.Ring(0, 0)[8192], 5);
    s.rig.Frame(s.player);
    EXPECT_FALSE(voice->IsPause());
    EXPECT_EQ(voice->GetPlayPosition(), 3 * kAdpcmBlockSamples);
    EXPECT_EQ(StreamRig::RunLoads(), 1);
    EXPECT_EQ(s.Ring(0, 0)[2 * 8192], 6);
}

TEST(StrmPlayerPlayback, TheLastBlockSetsTheStreamLoopOnTheVoicesAndPassingItCountsALoop)
{
    // 8 blocks looping from block 0 in rings of 4: file block k plays at ring index k % 4.
    Stream s(Looping(8));
    ASSERT_TRUE(s.Load());
    ASSERT_TRUE(s.player.Start());
    Voice* voice = s.TrackVoice();
    const AxParamBlock& engine = StreamRig::Engine(voice).GetVoice()->pending;
    auto playBlock = [&](uint32_t block) {
        StreamRig::PlayAt(voice, block % 4 * kAdpcmBlockSamples + 7);
        s.rig.Frame(s.player);
        StreamRig::RunLoads();
    };
    for (uint32_t block = 1; block <= 5; ++block)
        playBlock(block);
    EXPECT_EQ(StreamRig::End(voice), 4 * kAdpcmBlockSamples);
    EXPECT_EQ(engine.type, 1);

    // Block 6: the next block is the last, in the ring's last block; the stream loops to ring block 0
    // with the decoder state the file gives for its loop start.
    playBlock(6);
    EXPECT_EQ(StreamRig::LoopStart(voice), 0u);
    EXPECT_EQ(StreamRig::End(voice), 3 * kAdpcmBlockSamples + kAdpcmBlockSamples);
    EXPECT_EQ(engine.type, 0);
    EXPECT_EQ(engine.adpcmLoop.predictorScale, 0x40);
    EXPECT_EQ(engine.adpcmLoop.history1, 7);
    // Block 7 keeps that loop state rather than the ring's own.
    playBlock(7);
    EXPECT_EQ(engine.adpcmLoop.predictorScale, 0x40);
    EXPECT_EQ(s.player.GetLoopCounter(), 0);
    playBlock(8);
    EXPECT_EQ(s.player.GetLoopCounter(), 1);
    EXPECT_EQ(s.player.GetPlaySamplePosition(), 7);
    EXPECT_EQ(s.Ring(0, 0)[0], 0); // file block 0 again at ring index 0
}

TEST(StrmPlayerPlayback, QueriesFollowTheLoadsAndAUserPauseHoldsTheVoicesUntilTheNextFrame)
{
    RstmLayout layout = Looping(8);
    layout.sampleRate = 48000;
    layout.loopStart = 1000;
    Stream s(layout);
    ASSERT_EQ(s.player.Setup(&s.rig.pool, 1, 1, 1), StrmPlayer::kSetupSuccess);
    EXPECT_EQ(s.player.GetPlaySamplePosition(), -1);
    ASSERT_TRUE(s.player.Prepare(&s.rig.stream, 0, 0));
    StrmPlayer::LoopInfo loop;
    EXPECT_FALSE(s.player.ReadStreamLoopInfo(&loop));
    EXPECT_EQ(s.player.GetBufferingPercent(), 0);
    auto& tasks = mw::snd::TaskManager::GetInstance();
    tasks.RunNext(); // the header
    tasks.RunNext();
    tasks.RunNext();
    EXPECT_EQ(s.player.GetBufferingPercent(), 50); // two of four initial loads
    EXPECT_EQ(s.player.GetPlaySamplePosition(), 0);
    StreamRig::RunLoads();
    ASSERT_TRUE(s.player.ReadStreamLoopInfo(&loop));
    EXPECT_TRUE(loop.loopFlag);
    EXPECT_EQ(loop.sampleRate, 48000u);
    EXPECT_EQ(loop.loopStart, 1000u);
    EXPECT_EQ(loop.loopEnd, 8 * kAdpcmBlockSamples);
    ASSERT_TRUE(s.player.Start());
    EXPECT_EQ(s.player.GetBufferingPercent(), 100);

    Voice* voice = s.TrackVoice();
    s.player.Pause(true);
    EXPECT_TRUE(voice->IsPause());
    s.player.Pause(false);
    EXPECT_TRUE(voice->IsPause());
    s.rig.Frame(s.player);
    EXPECT_FALSE(voice->IsPause());

    // A voice taken by the voice manager is only forgotten; the next frame stops the player.
    PanicCapture capture;
    StrmPlayer::VoiceCallback(voice, 7, s.player.GetPlayerTrack(0));
    EXPECT_TRUE(capture.Saw("Unknown Voice callback status 7"));
    StrmPlayer::VoiceCallback(voice, Voice::kDropVoice, s.player.GetPlayerTrack(0));
    EXPECT_TRUE(voice->IsActive());
    s.rig.Frame(s.player);
    EXPECT_FALSE(s.player.IsActive());
    voice->Free();
}

TEST(StrmPlayerTracks, TheTrackMaskActivatesTracksUpToIndex7AndNeedsABlockPerChannel)
{
    Stream s(Looping(8), 40960, 4);
    PanicCapture capture;
    ASSERT_EQ(s.player.Setup(&s.rig.pool, 2, 0x0105, 1), StrmPlayer::kSetupSuccess);
    EXPECT_TRUE(capture.Saw("Too large track index (8). Max track index is 7."));
    EXPECT_EQ(s.player.GetTrackCount(), 8);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(s.player.GetPlayerTrack(i)->activeFlag, i == 0 || i == 2) << i;
    EXPECT_EQ(s.rig.pool.GetAllocCount(), 2);

    StrmPlayer other;
    EXPECT_EQ(other.Setup(&s.rig.pool, 1, 0, 1), StrmPlayer::kSetupNoTrack);
    // Two blocks are left: three channels are refused and give back what they took.
    EXPECT_EQ(other.Setup(&s.rig.pool, 3, 1, 1), StrmPlayer::kSetupBufferShortage);
    EXPECT_EQ(s.rig.pool.GetAllocCount(), 2);
    EXPECT_EQ(other.Setup(nullptr, 1, 1, 1), StrmPlayer::kSetupBufferShortage);
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (bufferPool)"));
}

TEST(StrmPlayerTracks, TrackVolumeAndPanFromTheFileComposeWithThePlayersIntoTheVoice)
{
    RstmLayout layout = Looping(8);
    layout.channels = 2;
    layout.trackType = 1;
    layout.tracks = {{100, 1, {0, 1}}, {127, 96, {1}}};
    Stream s(layout, 40960, 4);
    ASSERT_TRUE(s.Load(2, 0x3));
    ASSERT_TRUE(s.player.Start());
    s.player.volume = 0.5f;
    s.player.pan = 0.25f;
    s.player.SetTrackVolume(0x1, 0.5f);
    s.player.SetTrackPan(0x2, -0.5f);
    s.rig.Frame(s.player);
    EXPECT_FLOAT_EQ(s.TrackVoice(0)->GetVolume(), 100.0f / 127.0f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(s.TrackVoice(0)->GetPan(), 0.25f + (1.0f - 63.0f) / 63.0f);
    EXPECT_FLOAT_EQ(s.TrackVoice(1)->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(s.TrackVoice(1)->GetPan(), 0.25f + 32.0f / 63.0f - 0.5f);
    EXPECT_EQ(s.TrackVoice(0)->GetChannelCount(), 2);
    EXPECT_EQ(StreamRig::Engine(s.TrackVoice(1)).GetWaveAddress(), s.Ring(0, 1));
}

TEST(StrmPlayerHeader, AHeaderThePlayerCannotServeFailsTheHeaderTask)
{
    struct Case {
        const char* name;
        RstmLayout layout;
        int32_t channels;
        uint16_t tracks;
        const char* report;
    };
    RstmLayout stereo = Looping(4);
    stereo.channels = 2;
    stereo.tracks = {{127, 64, {0, 1}}};
    RstmLayout farChannel = Looping(4);
    farChannel.tracks = {{127, 64, {3}}};
    const std::vector<Case> cases = {
        {"a track the file does not have", Looping(4), 1, 0x3, nullptr},
        {"a track playing a channel without a ring", farChannel, 1, 0x1, "plays channel 3 of 1"},
        {"a channel without ADPCM info", stereo, 3, 0x1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s(c.layout);
        PanicCapture capture;
        EXPECT_FALSE(s.Load(c.channels, c.tracks));
        if (c.report != nullptr) {
            EXPECT_TRUE(capture.Saw(c.report));
        }
        s.rig.Frame(s.player);
        EXPECT_TRUE(capture.Saw("Task error is occured."));
        EXPECT_FALSE(s.player.IsActive());
    }
}

} // namespace

namespace {

TEST(StrmBufferPool, BlocksAreHandedOutLowestFirstAndAtMost32)
{
    static uint8_t buffer[33 * 64];
    mw::snd::StrmBufferPool pool;
    PanicCapture capture;
    pool.Setup(buffer, sizeof buffer, 33);
    EXPECT_TRUE(capture.Saw("Too large stream buffer size."));
    EXPECT_EQ(pool.GetBlockSize(), 64u);
    std::vector<void*> blocks;
    while (void* block = pool.Alloc())
        blocks.push_back(block);
    ASSERT_EQ(blocks.size(), 32u);
    EXPECT_EQ(blocks[31], buffer + 31 * 64);
    pool.Free(blocks[3]);
    pool.Free(blocks[3]);
    EXPECT_TRUE(capture.Saw("( mAllocFlags[ byteIndex ] & mask ) != 0"));
    pool.Free(buffer + 32 * 64);
    EXPECT_TRUE(capture.Saw("totalIndex < BLOCK_MAX"));
    EXPECT_EQ(pool.GetAllocCount(), 31);
    EXPECT_EQ(pool.Alloc(), buffer + 3 * 64);
}

} // namespace
