// Sequence sounds: the basic sound's parameters reaching the tracks, variables of empty slots and inactive
// players, and data read by the load task (taken over at the next update, a failed load or a sound without
// heap room ending the sound, a shut-down cancelling the load and closing the stream).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "mw/snd/ArchiveMemoryStream.h"
#include "mw/snd/MmlParser.h"
#include "mw/snd/PlayerHeap.h"
#include "mw/snd/SeqSound.h"
#include "mw/snd/SeqTrackAllocator.h"
#include "mw/snd/SoundPlayer.h"
#include "mw/snd/TaskManager.h"
#include "support/RseqWriter.h"
#include "support/mw/FakeSeqNoteOnCallback.h"
#include "support/mw/FakeSoundInstanceHome.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/ScriptedFileStream.h"

namespace {

using mw::snd::MmlSeqTrackAllocator;
using mw::snd::SeqPlayer;
using mw::snd::SeqSound;
using mw::snd::TaskManager;

// One tick of waiting after each note, for ever.
const std::vector<uint8_t> kEndless = {0x3C, 0x40, 0x01, 0x89, 0x00, 0x00, 0x00};

class SeqSoundTest : public testing::Test {
protected:
    SeqSoundTest()
        : trackMemory(new uint32_t[MmlSeqTrackAllocator::GetRequiredMemSize(4) / 4 + 1]), allocator(&parser)
    {
        allocator.Create(trackMemory.get(), MmlSeqTrackAllocator::GetRequiredMemSize(4));
        heap.Create(heapMemory.data(), uint32_t(heapMemory.size()));
        soundPlayer.AppendPlayerHeap(&heap);
    }
    ~SeqSoundTest() override
    {
        while (TaskManager::GetInstance().RunNext() != nullptr) {
        }
        soundPlayer.RemovePlayerHeap(&heap);
    }

    // Set up for tracks 0 and 2, with a heap from the sound player.
    void SetUp() override
    {
        ASSERT_EQ(sound.Setup(&allocator, 0b101, &notes), SeqPlayer::kSetupSuccess);
        ASSERT_NE(soundPlayer.AllocPlayerHeap(&sound), nullptr);
    }

    std::unique_ptr<uint32_t[]> trackMemory;
    mw::snd::MmlParser parser;
    MmlSeqTrackAllocator allocator;
    FakeSeqNoteOnCallback notes;
    std::vector<uint8_t> heapMemory = std::vector<uint8_t>(1024);
    mw::snd::PlayerHeap heap;
    mw::snd::SoundPlayer soundPlayer;
    FakeSoundInstanceHome home;
    SeqSound sound{&home, 64, 0};
};

TEST_F(SeqSoundTest, TheSoundsParametersReachTheTracksThroughItsPlayer)
{
    sound.Prepare(kEndless.data(), uint32_t(kEndless.size()), 0, SeqPlayer::kSkipTick, 0);
    sound.SetVolume(0.5f, 0);
    sound.SetPitch(2.0f);
    sound.SetPan(-0.25f);
    sound.SetFxSend(1, 0.75f);
    sound.SetReleasePriorityFix(true);
    sound.RequestStart();
    sound.Update();
    EXPECT_TRUE(sound.GetPlayer().IsStarted());
    const SeqPlayer::ChannelParams& params = sound.GetPlayer().GetChannelParams();
    EXPECT_FLOAT_EQ(params.volume, 0.5f);
    EXPECT_FLOAT_EQ(params.pitch, 2.0f);
    EXPECT_FLOAT_EQ(params.pan, -0.25f);
    EXPECT_FLOAT_EQ(params.fxSend[1], 0.75f);
    EXPECT_TRUE(params.releasePriorityFix);
    sound.GetPlayer().UpdateFrame();
    EXPECT_EQ(sound.GetTick(), 1u);
    EXPECT_EQ(notes.keys, std::vector<int32_t>{0x3C});

    // A new set-up resets the basic parameters and keeps the release-priority fix (set after every set-up).
    ASSERT_EQ(sound.GetPlayer().Setup(&allocator, 1, 1, &notes), SeqPlayer::kSetupSuccess);
    EXPECT_FLOAT_EQ(sound.GetPlayer().GetChannelParams().volume, 1.0f);
    EXPECT_TRUE(sound.GetPlayer().GetChannelParams().releasePriorityFix);
    sound.Shutdown();
}

TEST_F(SeqSoundTest, EmptyTrackSlotsAndInactivePlayersReadMinusOne)
{
    int16_t value = 0;
    EXPECT_TRUE(sound.WriteTrackVariable(2, 3, 77));
    ASSERT_TRUE(sound.ReadTrackVariable(2, 3, &value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(sound.ReadTrackVariable(1, 3, &value)); // slot 1 is empty
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(sound.WriteTrackVariable(1, 3, 5));
    EXPECT_TRUE(sound.WriteVariable(4, 9));
    ASSERT_TRUE(sound.ReadVariable(4, &value));
    EXPECT_EQ(value, 9);

    PanicCapture capture;
    EXPECT_FALSE(sound.ReadTrackVariable(16, 0, &value));
    EXPECT_TRUE(capture.Saw("trackNo is out of bounds(16)"));
    EXPECT_FALSE(sound.ReadVariable(0, nullptr));
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (var)"));

    sound.GetPlayer().Stop();
    EXPECT_TRUE(sound.ReadVariable(4, &value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(sound.ReadTrackVariable(2, 3, &value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(sound.GetTick(), 0u);
    sound.Shutdown();
}

TEST_F(SeqSoundTest, StreamedDataPreparesTheSoundAtItsNextUpdate)
{
    RseqWriter writer;
    writer.commands = kEndless;
    const std::vector<uint8_t> file = writer.Build();
    auto* stream = new (sound.GetFileStreamArea()) mw::snd::ArchiveMemoryStream(file.data(), uint32_t(file.size()));
    sound.PrepareFromStream(stream, 0, SeqPlayer::kSkipTick, 2);
    EXPECT_TRUE(sound.IsLoading());
    EXPECT_FALSE(sound.IsPrepared());
    ASSERT_NE(TaskManager::GetInstance().RunNext(), nullptr);
    EXPECT_FALSE(sound.IsPrepared()); // the task thread only leaves the result

    sound.RequestStart();
    sound.Update();
    EXPECT_TRUE(sound.IsPrepared());
    EXPECT_FALSE(sound.IsLoading());
    ASSERT_TRUE(sound.GetPlayer().IsStarted());
    sound.GetPlayer().UpdateFrame(); // the skip of 2 ticks, without notes
    EXPECT_EQ(sound.GetTick(), 2u);
    EXPECT_TRUE(notes.keys.empty());
    // The track plays the copy in the player heap.
    const auto* base = static_cast<const uint8_t*>(sound.GetPlayer().GetPlayerTrack(0)->GetBase());
    EXPECT_TRUE(base >= heapMemory.data() && base + kEndless.size() <= heapMemory.data() + heapMemory.size());
    EXPECT_TRUE(std::equal(kEndless.begin(), kEndless.end(), base));
    sound.Shutdown();
    EXPECT_EQ(home.freed, std::vector<mw::snd::BasicSound*>{&sound});
}

TEST_F(SeqSoundTest, AFailedLoadOrNoRoomEndsTheSoundAndAShutdownCancelsTheLoad)
{
    StreamScript script;
    script.size = 200;
    script.results = {0};
    PanicCapture capture;
    sound.PrepareFromStream(new (sound.GetFileStreamArea()) ScriptedFileStream(&script), 0, SeqPlayer::kSkipTick, 0);
    ASSERT_NE(TaskManager::GetInstance().RunNext(), nullptr);
    EXPECT_TRUE(capture.Saw("failed to load sequence data"));
    EXPECT_TRUE(home.freed.empty());
    sound.Update();
    EXPECT_EQ(home.freed.size(), 1u);
    EXPECT_FALSE(sound.IsPrepared());
    EXPECT_EQ(script.log.back(), "close");

    // More than the heap holds: ended at once, nothing queued.
    StreamScript large;
    large.size = 4096;
    ASSERT_EQ(sound.Setup(&allocator, 1, &notes), SeqPlayer::kSetupSuccess);
    ASSERT_NE(soundPlayer.AllocPlayerHeap(&sound), nullptr);
    sound.PrepareFromStream(new (sound.GetFileStreamArea()) ScriptedFileStream(&large), 0, SeqPlayer::kSkipTick, 0);
    EXPECT_EQ(home.freed.size(), 2u);
    EXPECT_EQ(TaskManager::GetInstance().PeekNext(), nullptr);
    EXPECT_EQ(large.log, std::vector<std::string>{"close"});

    // Shut down while queued: the task never runs and the stream is closed.
    StreamScript queued;
    queued.size = 100;
    ASSERT_EQ(sound.Setup(&allocator, 1, &notes), SeqPlayer::kSetupSuccess);
    ASSERT_NE(soundPlayer.AllocPlayerHeap(&sound), nullptr);
    sound.PrepareFromStream(new (sound.GetFileStreamArea()) ScriptedFileStream(&queued), 0, SeqPlayer::kSkipTick, 0);
    sound.Shutdown();
    EXPECT_FALSE(sound.IsLoading());
    EXPECT_EQ(TaskManager::GetInstance().PeekNext(), nullptr);
    EXPECT_EQ(queued.log, std::vector<std::string>{"close"});
    sound.Update();
    EXPECT_EQ(home.freed.size(), 3u);
}

} // namespace
