/*
 * Drives a StrmSound through setup, preparation, start, updates and end, with a fake home in place
 * of its manager. PlayingSound::Begin brings a sound to the started state in a fixed order: Setup,
 * Prepare, the queued loads, RequestStart, Update. Later changes are made on the sound or its
 * player, and their effect is checked after the next Update.
 */
#include "mw/snd/StrmSound.h"

#include <gtest/gtest.h>

#include "support/RstmWriter.h"
#include "support/mw/FakeSoundInstanceHome.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/StreamRig.h"

namespace {

using mw::snd::StrmPlayer;
using mw::snd::StrmSound;
using mw::snd::StrmSoundHandle;

// All three tracks play channel 0, so one channel is enough for the track mask 0x7.
RstmImage ThreeTracks()
{
    RstmLayout layout;
    layout.loop = true;
    layout.blockCount = 8;
    layout.tracks = {{127, 64, {0}}, {127, 64, {0}}, {127, 64, {0}}};
    return WriteRstm(layout);
}

// The sound gets the address of home, so home is declared first and is destroyed after it.
struct PlayingSound {
    PlayingSound() : rig(ThreeTracks().bytes), sound(&home, 64, 0) {}
    // The ASSERT macros need a function returning void, and a failure leaves only Begin, not the
    // test that called it.
    void Begin()
    {
        ASSERT_EQ(sound.Setup(&rig.pool, 1, 0x7), StrmPlayer::kSetupSuccess);
        ASSERT_TRUE(sound.Prepare(StrmPlayer::kStartOffsetSample, 0, &rig.stream));
        StreamRig::RunLoads();
        ASSERT_TRUE(sound.IsPrepared());
        sound.RequestStart();
        sound.Update();
        ASSERT_TRUE(sound.GetPlayer().IsStarted());
    }
    float TrackVolume(int32_t track) { return sound.GetPlayer().GetPlayerTrack(track)->volume; }

    StreamRig rig;
    FakeSoundInstanceHome home;
    StrmSound sound;
};

TEST(StrmSound, TrackVolumesFadeInOverTheFirstFrameAndChangeByMaskAtTheNextUpdate)
{
    PlayingSound p;
    p.Begin();
    // Reset put every track at 0.0 toward 1.0 over one step; the starting update took that step.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(p.TrackVolume(i), 1.0f) << i;

    // Bits 0 and 2 of 0x05 pick tracks 0 and 2; track 1 keeps its volume.
    p.sound.SetTrackVolume(0x05, 0.5f, 30);
    EXPECT_FLOAT_EQ(p.TrackVolume(0), 1.0f); // applied with the sound's parameters
    p.sound.Update();
    EXPECT_FLOAT_EQ(p.TrackVolume(0), 0.5f);
    EXPECT_FLOAT_EQ(p.TrackVolume(1), 1.0f);
    EXPECT_FLOAT_EQ(p.TrackVolume(2), 0.5f);
    // Volumes are held between 0.0 and 1.0: 1.5 becomes 1.0, and -1.0 below becomes 0.0.
    p.sound.SetTrackVolume(0x02, 1.5f, 0);
    p.sound.Update();
    EXPECT_FLOAT_EQ(p.TrackVolume(1), 1.0f);
    p.sound.SetTrackVolume(0x02, -1.0f, 0);
    p.sound.Update();
    EXPECT_FLOAT_EQ(p.TrackVolume(1), 0.0f);
}

TEST(StrmSound, ItsPlayerEndingShutsTheSoundDownAndReturnsItToItsManager)
{
    PlayingSound p;
    p.Begin();
    StrmSoundHandle handle;
    handle.AttachSound(&p.sound);
    p.sound.SetPriority(100);
    EXPECT_EQ(p.home.repositioned.size(), 1u);

    p.sound.GetPlayer().Stop();
    p.sound.Update();
    EXPECT_EQ(p.home.freed, std::vector<mw::snd::BasicSound*>{&p.sound});
    EXPECT_FALSE(handle.IsAttachedSound());
    EXPECT_EQ(p.rig.pool.GetAllocCount(), 0);
}

TEST(StrmSound, SetUpAndPrepareFailuresLeaveNothingRunning)
{
    PlayingSound p;
    PanicCapture capture;
    EXPECT_EQ(p.sound.Setup(nullptr, 1, 1), StrmPlayer::kSetupBufferShortage);
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (bufferPool)"));
    EXPECT_EQ(p.sound.Setup(&p.rig.pool, 1, 0), StrmPlayer::kSetupNoTrack);

    ASSERT_EQ(p.sound.Setup(&p.rig.pool, 1, 1), StrmPlayer::kSetupSuccess);
    EXPECT_EQ(p.rig.pool.GetAllocCount(), 1);
    // The failed Prepare has to give back the block taken by Setup and leave no load queued, so
    // RunLoads finds 0 tasks to run.
    EXPECT_FALSE(p.sound.Prepare(StrmPlayer::kStartOffsetSample, 0, nullptr));
    EXPECT_FALSE(p.sound.GetPlayer().IsActive());
    EXPECT_EQ(p.rig.pool.GetAllocCount(), 0);
    EXPECT_EQ(StreamRig::RunLoads(), 0);
}

} // namespace
