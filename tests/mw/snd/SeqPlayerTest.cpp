/*
 * Plays short command strings on a real SeqPlayer with a real track pool and checks, frame by
 * frame, how many ticks are parsed and when tracks go back to the pool. The fixture gives the pool
 * its memory; Play sets the player up, hands it the data and starts it, in that order, and Frames
 * then calls Update once for each frame. Global variables are shared by all players, so a test
 * that writes one has to put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mw/snd/MmlParser.h"
#include "mw/snd/SeqPlayer.h"
#include "mw/snd/SeqTrack.h"
#include "mw/snd/SeqTrackAllocator.h"
#include "support/mw/FakeSeqNoteOnCallback.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::MmlParser;
using mw::snd::MmlSeqTrackAllocator;
using mw::snd::SeqPlayer;

// A player over a pool of tracks and a note-on callback that counts notes; sequence data of its own.
class SeqPlayerTest : public testing::Test {
protected:
    // The size is given in bytes and the array in 32-bit words, so the division is rounded up by
    // one word. The initialisers run in the order of the members' declaration, with the parser
    // before the allocator that takes its address.
    explicit SeqPlayerTest(uint32_t trackCount = 16)
        : memory(new uint32_t[MmlSeqTrackAllocator::GetRequiredMemSize(trackCount) / 4 + 1]), allocator(&parser)
    {
        allocator.Create(memory.get(), MmlSeqTrackAllocator::GetRequiredMemSize(trackCount));
    }
    // Stops the player while the pool and the data it uses still exist.
    ~SeqPlayerTest() override { player.Stop(); }

    // Sets the player up on the commands and starts it.
    void Play(std::vector<uint8_t> commands, uint32_t mask = 1)
    {
        // Kept in the fixture because the tracks go on reading these bytes after Play has
        // returned.
        data = std::move(commands);
        ASSERT_EQ(player.Setup(&allocator, mask, 1, &notes), SeqPlayer::kSetupSuccess);
        player.SetSeqData(data.data(), uint32_t(data.size()), 0);
        player.Start();
    }
    // Frames of 5 ms; the ticks counted after each.
    std::vector<uint32_t> Frames(int n)
    {
        std::vector<uint32_t> ticks;
        for (int i = 0; i < n; ++i) {
            player.Update();
            ticks.push_back(player.GetTickCounter());
        }
        return ticks;
    }

    std::unique_ptr<uint32_t[]> memory;
    MmlParser parser;
    MmlSeqTrackAllocator allocator;
    FakeSeqNoteOnCallback notes;
    std::vector<uint8_t> data;
    SeqPlayer player;
};

// One tick of waiting after each note, for ever.
std::vector<uint8_t> Endless()
{
    // Key 0x3C, velocity 0x40, length 1, then a jump back to offset 0: one note for every tick.
    return {0x3C, 0x40, 0x01, 0x89, 0x00, 0x00, 0x00};
}

TEST_F(SeqPlayerTest, TheTempoDecidesInWhichFramesTicksAreParsed)
{
    // The first tick falls at 0 ms, the next at 10.42 and 20.83. Frames begin at 0, 5, 10, 15 and
    // 20 ms, so the first, third and fifth parse one.
    Play(Endless());
    // 120 quarter notes a minute at 48 ticks each: 0.096 ticks a millisecond, a tick every 10.42 ms.
    EXPECT_EQ(Frames(5), (std::vector<uint32_t>{1, 1, 2, 2, 3}));
    EXPECT_EQ(notes.keys.size(), 3u);

    // A ratio of 0 freezes the sequence without finishing it.
    player.SetTempoRatio(0.0f);
    EXPECT_EQ(Frames(3), (std::vector<uint32_t>{3, 3, 3}));
    EXPECT_TRUE(player.IsActive());
    PanicCapture capture;
    player.SetTempoRatio(-1.0f);
    EXPECT_TRUE(capture.Saw("MW:Failed assertion tempoRatio >= 0.0f"));
}

TEST_F(SeqPlayerTest, ASkipRunsAtMost768TicksAFrameWithoutNotes)
{
    Play(Endless());
    player.Skip(SeqPlayer::kSkipTick, 1000);
    // The first frame takes 768 of the 1000 ticks and the second the other 232; normal playing
    // resumes in the third.
    EXPECT_EQ(Frames(3), (std::vector<uint32_t>{768, 1000, 1001}));
    EXPECT_EQ(notes.keys.size(), 1u) << "only the tick after the skip starts a note";

    // Milliseconds: 100 ms at 0.096 ticks a millisecond are 9 ticks.
    Play(Endless());
    player.Skip(SeqPlayer::kSkipMillisecond, 100);
    EXPECT_EQ(Frames(1), (std::vector<uint32_t>{9}));
}

TEST_F(SeqPlayerTest, TheEndOfTheDataOrItsMemoryFinishesThePlayer)
{
    const int32_t free = allocator.GetAllocatableTrackCount();
    // Mask 0x8001 takes two tracks, for slots 0 and 15. Track 0 waits two ticks and reaches its
    // end at the third, 20.83 ms in: still active after two frames, finished after six.
    Play({0x80, 0x02, 0xFF}, 0x8001);
    EXPECT_NE(player.GetPlayerTrack(0), nullptr);
    EXPECT_NE(player.GetPlayerTrack(15), nullptr);
    EXPECT_EQ(player.GetPlayerTrack(1), nullptr);
    EXPECT_EQ(allocator.GetAllocatableTrackCount(), free - 2);
    Frames(2);
    EXPECT_TRUE(player.IsActive()) << "track 15 never opened: only track 0 runs";
    Frames(4);
    EXPECT_FALSE(player.IsActive());
    EXPECT_FALSE(player.IsStarted());
    EXPECT_EQ(allocator.GetAllocatableTrackCount(), free);

    Play(Endless());
    // This range does not touch the data, so the player goes on; the next one covers the data and
    // ends it, which also frees its tracks.
    player.InvalidateData(data.data() + 100, data.data() + 200);
    EXPECT_TRUE(player.IsActive());
    player.InvalidateData(data.data(), data.data() + data.size());
    EXPECT_FALSE(player.IsActive());
    EXPECT_EQ(allocator.GetAllocatableTrackCount(), free);
}

class SmallPool : public SeqPlayerTest {
protected:
    SmallPool() : SeqPlayerTest(1) {}
};

TEST_F(SmallPool, SetupNeedsATrackForEveryBitOfTheMask)
{
    // Two tracks are wanted and one is free. The set-up is refused as a whole, and the free track
    // stays in the pool.
    EXPECT_EQ(player.Setup(&allocator, 0x8001, 1, &notes), SeqPlayer::kSetupTrackShortage);
    EXPECT_FALSE(player.IsActive());
    EXPECT_EQ(allocator.GetAllocatableTrackCount(), 1);
    // The position of the bit chooses the slot: 0x0004 puts the single track in slot 2, not slot
    // 0.
    EXPECT_EQ(player.Setup(&allocator, 0x0004, 1, &notes), SeqPlayer::kSetupSuccess);
    EXPECT_NE(player.GetPlayerTrack(2), nullptr);
}

TEST_F(SeqPlayerTest, VariablesAreLocalGlobalOrNone)
{
    EXPECT_EQ(SeqPlayer::GetGlobalVariable(5), -1) << "untouched globals read -1";
    Play(Endless());
    EXPECT_EQ(player.GetLocalVariable(3), -1);
    player.SetLocalVariable(3, 42);
    EXPECT_EQ(*player.GetVariablePtr(3), 42);
    SeqPlayer::SetGlobalVariable(6, 7);
    // Numbers 0 to 15 are the player's own variables and 16 to 31 the globals, so 22 is global 6.
    EXPECT_EQ(*player.GetVariablePtr(16 + 6), 7);
    EXPECT_EQ(player.GetVariablePtr(32), nullptr);
    PanicCapture capture;
    EXPECT_EQ(player.GetVariablePtr(33), nullptr);
    EXPECT_TRUE(capture.Saw("varNo is out of bounds(33)"));
    // Here 16 is one past the last local variable, while GetVariablePtr would take the same number
    // for global 0.
    player.SetLocalVariable(16, 1);
    EXPECT_TRUE(capture.Saw("varNo is out of bounds(16)"));
    // Back to -1, the value of an untouched global, for whatever test runs next.
    SeqPlayer::SetGlobalVariable(6, -1);
}

} // namespace
