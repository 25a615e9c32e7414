/*
 * Feeds short MML byte strings to a sequence track, one tick at a time, and checks what becomes of
 * the channels its notes start. Play joins parser, fake player and track; each note the parser
 * meets during Tick comes back through the makeChannel callback, which allocates and starts a real
 * channel. The newest channel heads the track's list, so the tests read GetChannelList right after
 * the tick that starts a note.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mw/snd/Channel.h"
#include "mw/snd/MmlParser.h"
#include "support/mw/ChannelPoolHarness.h"
#include "support/mw/FakeSeqTrackPlayer.h"
#include "support/mw/SampleMemoryWave.h"

namespace {

using mw::snd::Channel;
using mw::snd::MmlParser;
using mw::snd::MmlSeqTrack;
using mw::snd::NoteOnInfo;

// Track 0 of a player whose notes start real channels on a looping PCM16 wave; every note takes the
// key group given.
class SeqTrackChannels : public testing::Test {
protected:
    void Play(std::vector<uint8_t> commands)
    {
        // The track is given a bare pointer to these bytes, so they live in the fixture and not in
        // the argument, which ends with this call.
        bytes = std::move(commands);
        player.makeChannel = [this](const NoteOnInfo& info) {
            Channel* channel = Channel::Allocate(1, 1, info.priority, info.channelCallback, info.channelCallbackData);
            if (channel != nullptr) {
                channel->SetKey(info.key);
                channel->SetKeyGroupId(keyGroup);
                channel->Start(wave, info.length, 0);
            }
            return channel;
        };
        track.SetSeqPlayer(&player);
        track.SetMmlParser(&parser);
        track.SetSeqData(bytes.data(), uint32_t(bytes.size()), 0);
        player.tracks[0] = &track;
    }
    int32_t Tick() { return track.ParseNextTick(true); }
    // Runs before the members are destroyed, so the channels stop while the wave and the pools
    // still exist.
    void TearDown() override { track.StopAllChannel(); }

    ChannelPoolHarness pools;
    mw::snd::WaveData wave = MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16);
    FakeSeqTrackPlayer player;
    MmlParser parser;
    MmlSeqTrack track;
    std::vector<uint8_t> bytes;
    // The callback reads this at each note, so a test may change it at any time before the tick
    // that starts the note.
    int32_t keyGroup = 0;
};

TEST_F(SeqTrackChannels, ANoteOfLengthZeroHoldsTheTrackUntilItsChannelIsGone)
{
    Play({0x3C, 0x40, 0x00, 0x80, 0x05, 0xFF});
    EXPECT_EQ(Tick(), 1);
    ASSERT_EQ(track.GetChannelCount(), 1);
    EXPECT_EQ(track.GetChannelList()->GetLength(), -1) << "an endless note";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(track.GetParserTrackParam().wait, 0) << "still waiting for the note, not for ticks";
    // Muting with 3 drops the channel at once. Only then does the parser get past the note to 0x80
    // 0x05, which sets the wait of 5 checked below.
    track.SetMute(3);
    EXPECT_EQ(track.GetChannelCount(), 0);
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(track.GetParserTrackParam().wait, 5);
}

TEST_F(SeqTrackChannels, NotesAreReleasedWhenTheirLengthRunsOutUnlessTheDamperHoldsThem)
{
    Play({0x3C, 0x40, 0x02, 0x80, 0x0A, 0xFF});
    Tick();
    Channel* channel = track.GetChannelList();
    ASSERT_NE(channel, nullptr);
    Tick();
    EXPECT_FALSE(channel->IsRelease());
    Tick();
    EXPECT_TRUE(channel->IsRelease()) << "two ticks after the note";

    Play({0xDF, 0x40, 0x3C, 0x40, 0x01, 0x80, 0x0A, 0xFF});
    Tick();
    channel = track.GetChannelList();
    ASSERT_NE(channel, nullptr);
    Tick();
    Tick();
    EXPECT_FALSE(channel->IsRelease()) << "the damper holds the expired note";
    track.GetParserTrackParam().damperFlag = false;
    Tick();
    EXPECT_TRUE(channel->IsRelease()) << "released at the first tick after the damper is lifted";
}

TEST_F(SeqTrackChannels, TiesReuseTheNewestChannelAndKeyGroupsCutEachOther)
{
    Play({0xC8, 0x01, 0x3C, 0x40, 0x01, 0x3E, 0x40, 0x01, 0xFF});
    Tick();
    Tick();
    ASSERT_EQ(track.GetChannelCount(), 1);
    EXPECT_EQ(track.GetChannelList()->GetKey(), 0x3E);
    EXPECT_EQ(player.notes.size(), 1u);
    EXPECT_EQ(player.notes[0].length, -1) << "a tied note is endless";

    track.StopAllChannel();
    // Clears the tie that 0xC8 0x01 switched on; otherwise the second note below would reuse the
    // first channel instead of starting its own.
    track.InitParam();
    keyGroup = 3;
    Play({0x3C, 0x40, 0x01, 0x3E, 0x40, 0x01, 0xFF});
    Tick();
    Channel* first = track.GetChannelList();
    ASSERT_NE(first, nullptr);
    Tick();
    EXPECT_EQ(track.GetChannelCount(), 2);
    EXPECT_TRUE(first->IsRelease()) << "the new note of the same key group released it";
    EXPECT_FALSE(track.GetChannelList()->IsRelease());
}

} // namespace
