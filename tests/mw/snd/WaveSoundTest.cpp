// Wave sounds over the real channel and voice pools: the start offset, the channel's parameters from the
// wave sound info, the end of the channel ending the sound (its instance back to its manager, its handles
// empty), one dispose registration however often it is prepared, and typed handles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/Channel.h"
#include "mw/snd/ChannelManager.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/WaveSound.h"
#include "support/mw/ChannelPoolHarness.h"
#include "support/mw/FakeSoundInstanceHome.h"
#include "support/mw/FakeWsdCallback.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::WaveSound;
using mw::snd::WsdPlayer;

// A looping PCM16 wave of one second at 32000 Hz in sample memory.
mw::snd::WaveData OneSecondWave()
{
    mw::snd::WaveData wave;
    wave.format = mw::snd::kSampleFormatPcm16;
    wave.loop = true;
    wave.sampleRate = 32000;
    wave.loopEnd = 32000;
    wave.channelParam[0].dataAddr = AxAllocSampleMemory(64000);
    return wave;
}

struct WaveSoundRun {
    WaveSoundRun() { provider.wave = OneSecondWave(); }
    // Prepared with the offset, given what the test sets on a prepared sound, started, and its first sound
    // frame run.
    void Start(WsdPlayer::StartOffsetType type, int32_t offset, const std::function<void()>& prepared = {})
    {
        sound.Prepare(data, 3, type, offset, &provider, 7);
        if (prepared)
            prepared();
        sound.RequestStart();
        sound.Update();
        Frame();
    }
    // The player's step of the sound frame, then the channels' and voices'.
    void Frame()
    {
        if (sound.GetPlayer().IsStarted())
            sound.GetPlayer().UpdateFrame();
        channels.Frame();
    }

    ChannelPoolHarness channels;
    FakeWsdCallback provider;
    FakeSoundInstanceHome home;
    uint8_t data[16] = {};
    WaveSound sound{&home, 64, 0};
};

TEST(WaveSound, ItsChannelStartsAtTheOffsetAndAnOffsetPastTheLoopEndEndsTheSound)
{
    struct Case {
        WsdPlayer::StartOffsetType type;
        int32_t offset;
        int32_t position; // -1: no channel, the sound ended
    };
    for (const Case& c : {Case{WsdPlayer::kStartOffsetMillisecond, 500, 16000},
             Case{WsdPlayer::kStartOffsetSample, 1234, 1234}, Case{WsdPlayer::kStartOffsetSample, 32001, -1}}) {
        SCOPED_TRACE(c.offset);
        WaveSoundRun run;
        run.Start(c.type, c.offset);
        EXPECT_EQ(run.provider.lastData, run.data);
        EXPECT_EQ(run.provider.lastIndex, 3);
        EXPECT_EQ(run.provider.lastNote, 0);
        EXPECT_EQ(run.provider.lastCallbackData, 7u);
        EXPECT_EQ(run.sound.GetPlayer().GetPlaySamplePosition(), c.position);
        EXPECT_EQ(run.sound.GetPlayer().IsActive(), c.position >= 0);
        run.sound.Update();
        EXPECT_EQ(run.home.freed.size(), c.position >= 0 ? 0u : 1u);
    }
}

TEST(WaveSound, TheChannelTakesTheWaveSoundInfoAndThePlayersParameters)
{
    struct Case {
        uint8_t pan;
        float expected;
    };
    for (const Case& c : {Case{1, -62.0f / 63.0f}, Case{2, -62.0f / 63.0f}, Case{0, -1.0f}, Case{127, 1.0f}}) {
        SCOPED_TRACE(int(c.pan));
        WaveSoundRun run;
        run.provider.info.pan = c.pan;
        run.provider.info.pitch = 2.0f;
        run.provider.info.mainSend = 127;
        run.provider.info.fxSend[2] = 127;
        run.provider.note.attack = 127;
        run.Start(WsdPlayer::kStartOffsetSample, 0, [&] {
            run.sound.SetChannelPriority(10);
            run.sound.SetVolume(0.5f, 0);
        });
        mw::snd::Channel* channel = run.sound.GetPlayer().GetChannel();
        ASSERT_NE(channel, nullptr);
        const mw::snd::Voice* voice = channel->GetVoice();
        EXPECT_FLOAT_EQ(voice->GetPan(), c.expected);
        EXPECT_FLOAT_EQ(voice->GetPitch(), 2.0f);
        EXPECT_FLOAT_EQ(voice->GetVolume(), 0.5f);
        EXPECT_FLOAT_EQ(voice->GetMainSend(), 1.0f); // stored 127: unchanged (offset 0, plus 1)
        EXPECT_FLOAT_EQ(voice->GetFxSend(2), 1.0f);
        EXPECT_EQ(voice->GetPriority(), 10 + WsdPlayer::kChannelPriorityOffset);
    }
}

TEST(WaveSound, TheEndOfItsChannelEndsTheSoundAndEmptiesItsHandles)
{
    WaveSoundRun run;
    run.Start(WsdPlayer::kStartOffsetSample, 0);
    mw::snd::SoundHandle handle;
    handle.AttachSound(&run.sound);
    mw::snd::WaveSoundHandle first(&handle), second(&handle);
    EXPECT_FALSE(first.IsAttachedSound()); // the second typed handle took the sound's slot
    EXPECT_TRUE(second.IsAttachedSound());
    ASSERT_NE(run.sound.GetPlayer().GetChannel(), nullptr);
    run.sound.GetPlayer().GetChannel()->Stop();
    run.Frame();
    EXPECT_FALSE(run.sound.GetPlayer().IsActive());
    run.sound.Update();
    EXPECT_EQ(run.home.freed, std::vector<mw::snd::BasicSound*>{&run.sound});
    EXPECT_FALSE(handle.IsAttachedSound());
    EXPECT_FALSE(second.IsAttachedSound());
    EXPECT_EQ(mw::snd::ChannelManager::GetInstance().CountInUse(), 0);
}

TEST(WaveSound, PreparingAgainKeepsOneDisposeRegistrationAndReleasedDataFinishesThePlayer)
{
    WaveSoundRun run;
    mw::snd::DisposeCallbackManager& list = mw::snd::DisposeCallbackManager::GetInstance();
    const int32_t before = list.CountCallbacks();
    run.sound.Prepare(run.data, 0, WsdPlayer::kStartOffsetSample, 0, &run.provider, 0);
    run.sound.Prepare(run.data, 0, WsdPlayer::kStartOffsetSample, 0, &run.provider, 0);
    EXPECT_EQ(list.CountCallbacks(), before + 1);
    list.Dispose(run.data, sizeof run.data);
    EXPECT_FALSE(run.sound.GetPlayer().IsActive());
    EXPECT_EQ(list.CountCallbacks(), before);

    PanicCapture panics;
    run.sound.SetChannelPriority(200);
    EXPECT_EQ(panics.Reports().size(), 2u);
    run.sound.SetPriority(20);
    EXPECT_EQ(run.home.repositioned, std::vector<mw::snd::BasicSound*>{&run.sound});
}

} // namespace
