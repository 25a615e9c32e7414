// Channels over the real voice pools: the envelope's first frames, what the frame hands the voice, the
// release (priority, silence, ignored note-offs), the silence fade, the ways a channel ends (each telling
// its owner once and giving the channel back), and the pool running out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mw/snd/AxManager.h"
#include "mw/snd/Channel.h"
#include "mw/snd/ChannelManager.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/Util.h"
#include "mw/snd/Voice.h"
#include "mw/snd/VoiceManager.h"
#include "support/mw/ChannelPoolHarness.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/SampleMemoryWave.h"

namespace {

using mw::snd::AxVoice;
using mw::snd::Channel;
using mw::snd::ChannelManager;
using mw::snd::Util;
using mw::snd::Voice;
using mw::snd::WaveData;

// Records each end notice a channel sends. The channel gets this object as its callback data, and
// keeping lists instead of the last value lets a test see a second notice.
struct Owner {
    static void Callback(Channel* channel, uint32_t status, void* data)
    {
        auto* owner = static_cast<Owner*>(data);
        owner->statuses.push_back(status);
        owner->channels.push_back(channel);
    }
    std::vector<uint32_t> statuses;
    std::vector<Channel*> channels;
};

// Allocates a channel and starts it on the given wave, or on a shared one when wave is null.
// Returns null if no channel could be allocated, so callers check before use. Without an owner no
// callback is registered, which the release rules take into account.
Channel* StartChannel(Owner* owner, int32_t priority = 64, const WaveData* wave = nullptr)
{
    // Static, so the wave is made on the first call and stays valid for every channel started
    // later.
    static const WaveData looping = MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16);
    Channel* channel = Channel::Allocate(1, 1, priority, owner != nullptr ? &Owner::Callback : nullptr, owner);
    if (channel != nullptr)
        channel->Start(wave != nullptr ? *wave : looping, 0, 0);
    return channel;
}

TEST(ChannelEnvelope, FirstFramesRampTheVoiceFromLastFramesLevelToThisOnes)
{
    struct Case {
        const char* name;
        int32_t attack;
        int32_t hold; // 2 gives 2 ms
        // Tenths of a decibel reached after frames 1, 2 and 3 (decay 120 is 2 tenths a millisecond).
        float after[3];
    };
    // A frame is 5 ms, so a full frame of decay is 5 * 2 = 10 tenths. With a 2 ms hold the second
    // frame decays for 5 - 2 = 3 ms, giving 6 tenths, and the third adds 10 to make 16.
    const Case cases[] = {
        {"instant attack without hold decays from the second frame", 127, 0, {0.0f, -10.0f, -20.0f}},
        {"a 2 ms hold leaves 3 ms of the second frame to the decay", 127, 2, {0.0f, -6.0f, -16.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelPoolHarness harness;
        Channel* channel = StartChannel(nullptr);
        ASSERT_NE(channel, nullptr);
        channel->SetAttack(c.attack);
        channel->SetHold(c.hold);
        channel->SetDecay(120);
        // Sustain 0 is the lowest level, far below the 2 dB reached here, so the decay does not
        // settle during the three frames.
        channel->SetSustain(0);
        float previous = 0.0f; // an instant attack is at full level from the first frame
        for (int frame = 0; frame < 3; ++frame) {
            harness.Frame();
            const Voice* voice = channel->GetVoice();
            // The voice ramps from start to target within a frame. Each start must equal the
            // previous target, or the volume would jump at the frame border.
            EXPECT_FLOAT_EQ(voice->GetEnvelopeStartVolume(), Util::CalcVolumeRatio(previous / 10.0f)) << frame;
            EXPECT_FLOAT_EQ(voice->GetEnvelopeTargetVolume(), Util::CalcVolumeRatio(c.after[frame] / 10.0f)) << frame;
            previous = c.after[frame];
        }
        EXPECT_EQ(channel->GetEnvelopeStatus(), mw::snd::EnvGenerator::kDecay);
    }
}

TEST(ChannelUpdate, TheFrameComposesNoteAndOwnerParametersForTheVoice)
{
    ChannelPoolHarness harness;
    Channel* channel = StartChannel(nullptr);
    ASSERT_NE(channel, nullptr);
    channel->SetKey(72);
    channel->SetOriginalKey(60);
    channel->SetTuneRatio(1.5f);
    channel->SetUserPitch(0.5f);
    channel->SetInitVolume(0.5f);
    channel->SetUserVolume(0.5f);
    channel->SetInitPan(0.25f);
    channel->SetUserPan(0.5f);
    channel->SetUserSurroundPan(0.5f);
    channel->SetLpfFreq(-0.5f);
    channel->SetMainSend(-0.25f);
    channel->SetFxSend(1, 0.75f);
    // Half of a 4-semitone sweep is still to glide after the first frame's 5 of 10 ms.
    channel->SetSweep(4.0f, 10, true);
    harness.Frame();
    const Voice* voice = channel->GetVoice();
    // An octave up with a 4-semitone sweep still to glide when the frame composed it.
    EXPECT_FLOAT_EQ(voice->GetPitch(), Util::CalcPitchRatio(16 * 256) * 1.5f * 0.5f);
    // Volumes multiply, 0.5 * 0.5, while the pans below add, 0.25 + 0.5.
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(voice->GetPan(), 0.75f);
    EXPECT_FLOAT_EQ(voice->GetSurroundPan(), 0.5f);
    EXPECT_FLOAT_EQ(voice->GetLpfFreq(), 0.5f);
    EXPECT_FLOAT_EQ(voice->GetMainSend(), 0.75f); // the voice's send is the offset plus 1
    EXPECT_FLOAT_EQ(voice->GetFxSend(1), 0.75f);
    harness.Frame();
    // The first frame used 5 of the sweep's 10 ms, so 2 of its 4 semitones remain: 12 + 2 = 14, at
    // 256 steps a semitone.
    EXPECT_FLOAT_EQ(voice->GetPitch(), Util::CalcPitchRatio(14 * 256) * 1.5f * 0.5f);
    // The sweep is already over although the voice still got 2 semitones, because a frame composes
    // the pitch before it moves the sweep on.
    EXPECT_FLOAT_EQ(channel->SweepOffset(), 0.0f);
}

TEST(ChannelRelease, ReleasingLowersTheVoiceUnlessKeptAndNoteOffCanBeIgnored)
{
    ChannelPoolHarness harness;
    Channel* released = StartChannel(nullptr, 64);
    Channel* kept = StartChannel(nullptr, 64);
    Channel* ignoring = StartChannel(nullptr, 64);
    ASSERT_TRUE(released && kept && ignoring);
    // Both flags are set before the note-off, which is where they take effect.
    kept->SetReleasePriorityFix(true);
    ignoring->SetIgnoreNoteOff(true);
    for (Channel* channel : {released, kept, ignoring}) {
        // Pausing first shows that a release also lifts the pause, while an ignored note-off
        // leaves it in place.
        channel->Pause(true);
        channel->NoteOff();
    }
    EXPECT_TRUE(released->IsRelease());
    EXPECT_EQ(released->GetVoice()->GetPriority(), Voice::kPriorityRelease);
    // The priority exists twice, in the middleware's voice and in the engine voice below it, and a
    // release has to lower both.
    EXPECT_EQ(released->GetVoice()->GetAxVoice(0, 0)->GetVoice()->priority, Voice::kAxPriorityRelease);
    EXPECT_FALSE(released->IsPause());
    EXPECT_TRUE(kept->IsRelease());
    EXPECT_EQ(kept->GetVoice()->GetPriority(), 64);
    EXPECT_EQ(kept->GetVoice()->GetAxVoice(0, 0)->GetVoice()->priority, Voice::kAxPriorityNormal);
    EXPECT_FALSE(ignoring->IsRelease());
    EXPECT_TRUE(ignoring->IsPause());
}

TEST(ChannelRelease, AReleaseEndsOnceNobodyCanHearIt)
{
    struct Case {
        const char* name;
        bool withOwner;
        float ownerVolume;
        int32_t release;
        bool stopsAtNextFrame;
    };
    // Release 0 falls so slowly that the envelope is still near full level after two frames, while
    // release 127 takes it below the audible floor in one. The first two cases therefore differ in
    // the owner alone.
    const Case cases[] = {
        {"without an owner, volume 0 ends it while the envelope still sounds", false, 0.0f, 0, true},
        {"an owner keeps it while the envelope still sounds", true, 0.0f, 0, false},
        {"an instant release ends it for its owner", true, 1.0f, 127, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelPoolHarness harness;
        Owner owner;
        Channel* channel = StartChannel(c.withOwner ? &owner : nullptr);
        ASSERT_NE(channel, nullptr);
        channel->SetAttack(127);
        channel->SetRelease(c.release);
        channel->SetUserVolume(c.ownerVolume);
        harness.Frame();
        channel->Release();
        harness.Frame(); // the release step: 5 ms of it
        // The first frame steps the envelope; by the end of this one the channel has acted on the
        // level that step left.
        harness.Frame();
        EXPECT_EQ(ChannelManager::GetInstance().CountInUse(), c.stopsAtNextFrame ? 0 : 1);
        // The voice must go back to its pool together with the channel.
        EXPECT_EQ(mw::snd::VoiceManager::GetInstance().CountActive(), c.stopsAtNextFrame ? 0 : 1);
        if (c.withOwner) {
            EXPECT_EQ(owner.statuses, c.stopsAtNextFrame ? std::vector<uint32_t>{Channel::kStop} : std::vector<uint32_t>{});
        }
    }
}

TEST(ChannelSilence, AFadeStepsFromItsStartLevelAndHoldsItsTarget)
{
    ChannelPoolHarness harness;
    Channel* channel = StartChannel(nullptr);
    ASSERT_NE(channel, nullptr);
    channel->SetSilence(0, 10);
    // Each level is 255 plus the truncated share of the way down: after one frame 255 * 1 / 10
    // gives 25, so 230, and after three 76, so 179. The last two zeros check that the target is
    // held.
    const int expected[] = {230, 204, 179, 153, 128, 102, 77, 51, 26, 0, 0, 0};
    for (int level : expected) {
        harness.Frame();
        EXPECT_FLOAT_EQ(channel->GetVoice()->GetVolume(), float(level) / 255.0f) << level;
    }
    // Back up from where it is, over 2 frames.
    channel->SetSilence(255, 2);
    harness.Frame();
    // Rising from 0, half of 255 is truncated to 127.
    EXPECT_EQ(channel->GetSilenceLevel(), 127);
    harness.Frame();
    EXPECT_EQ(channel->GetSilenceLevel(), 255);
}

TEST(ChannelEnd, EveryWayOutTellsTheOwnerOnceAndGivesTheChannelBack)
{
    enum Way { kStopped, kWaveFinished, kWaveReleased, kVoiceTaken };
    struct Case {
        const char* name;
        Way way;
        uint32_t status;
    };
    const Case cases[] = {
        {"stopped by its owner", kStopped, Channel::kStop},
        {"its wave finished", kWaveFinished, Channel::kFinish},
        {"its wave's memory released", kWaveReleased, Channel::kCancel},
        {"its voice taken by a higher priority", kVoiceTaken, Channel::kDrop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelPoolHarness harness;
        Owner owner;
        WaveData wave = MakeSampleMemoryWave(mw::snd::kSampleFormatPcm16);
        // A looping wave has no end to reach, so just the finishing case turns the loop off.
        wave.loop = c.way != kWaveFinished;
        // Priority 10 is below the 20 of the channels that later compete for its voice.
        Channel* channel = StartChannel(&owner, 10, &wave);
        ASSERT_NE(channel, nullptr);
        harness.Frame();
        switch (c.way) {
        case kStopped: channel->Stop(); break;
        case kWaveFinished: {
            // The engine has played past the end into the zero buffer.
            AxVoiceHeader* engineVoice = channel->GetVoice()->GetAxVoice(0, 0)->GetVoice();
            // A voice that has run off its wave is recognised by its play position lying in the
            // zero buffer. The test writes that address into the engine voice, split into two
            // 16-bit halves.
            const uint32_t zero = AxVoice::GetDspAddressBySample(
                mw::snd::AxManager::GetInstance().GetZeroBufferAddress(), 0, mw::snd::kSampleFormatPcm16);
            engineVoice->pending.address.currentAddressHigh = uint16_t(zero >> 16);
            engineVoice->pending.address.currentAddressLow = uint16_t(zero);
            harness.Frame();
            break;
        }
        case kWaveReleased:
            // Names the memory by address and length; the channel playing from it must end before
            // the data goes away.
            mw::snd::DisposeCallbackManager::GetInstance().DisposeWave(
                wave.channelParam[0].dataAddr, kSampleMemoryWaveBytes);
            break;
        case kVoiceTaken:
            // As many channels as there are voices are started, so the last one finds every voice
            // busy and takes the one with priority 10.
            for (uint32_t i = 0; i < VoicePoolHarness::kVoices; ++i)
                ASSERT_NE(StartChannel(nullptr, 20), nullptr);
            break;
        }
        // One more frame for every case, so an end handled by the frame is seen and a repeated
        // notice would show up as a second list entry.
        harness.Frame();
        EXPECT_EQ(owner.statuses, std::vector<uint32_t>{c.status});
        EXPECT_EQ(owner.channels, std::vector<Channel*>{channel});
        // When the voice was taken, the channels that displaced it are still playing: 96 in use,
        // and 1 of 97 free.
        const int32_t others = c.way == kVoiceTaken ? int32_t(VoicePoolHarness::kVoices) : 0;
        EXPECT_EQ(ChannelManager::GetInstance().CountInUse(), others);
        EXPECT_EQ(ChannelManager::GetInstance().CountFree(), ChannelPoolHarness::kChannels - uint32_t(others));
    }
}

TEST(ChannelManager, AllocationFailsWithAWarningOnceEveryChannelIsInUse)
{
    // Declared before the harness and so destroyed after it, which keeps the capture in place
    // while the harness is torn down.
    PanicCapture reports;
    ChannelPoolHarness harness;
    for (uint32_t i = 0; i < VoicePoolHarness::kVoices; ++i)
        ASSERT_NE(StartChannel(nullptr), nullptr) << i;
    // The 97th channel, held without a voice, empties the pool.
    ASSERT_NE(ChannelManager::GetInstance().Alloc(), nullptr);
    // Priority 127 does not help: with the pool empty, no channel is taken from a lower priority.
    EXPECT_EQ(Channel::Allocate(1, 1, 127, nullptr, nullptr), nullptr);
    EXPECT_EQ(ChannelManager::GetInstance().CountInUse(), int32_t(ChannelPoolHarness::kChannels));
    ASSERT_FALSE(reports.Reports().empty());
    EXPECT_NE(reports.Reports().back().find("Channel Allocation failed!"), std::string::npos);
    // Shutting down reports the voiceless channel left in the list, and forgets it.
    reports.Clear();
    ChannelManager::GetInstance().Shutdown();
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].find("MW:Failed assertion mChannelList.IsEmpty()"), std::string::npos);
    EXPECT_EQ(ChannelManager::GetInstance().CountInUse(), 0);
}

} // namespace
