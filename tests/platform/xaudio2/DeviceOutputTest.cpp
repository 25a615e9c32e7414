// The engine on its output device: on a device whose passes the test runs, and on SDL's dummy audio driver
// (a real output thread, no sound card needed). The real-time pace of the device is measured in the
// benchmarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MixerTestSupport.h"
#include "platform/win32/Thread.h"
#include "support/ManualAudioOutput.h"
#include "support/ScopedEnvironment.h"
#include "support/WaitWatch.h"

using namespace mixertest;

namespace {

// A started mono 32 kHz voice with four one-second buffers of silence queued.
IXAudio2SourceVoice* StartedVoice(IXAudio2* engine, const std::vector<int16_t>& second, float ratio)
{
    WAVEFORMATEX format = MakeFormat(false, 1, 32000);
    IXAudio2SourceVoice* voice = nullptr;
    EXPECT_EQ(engine->CreateSourceVoice(&voice, &format), S_OK);
    XAUDIO2_BUFFER buffer = MakeBuffer(second.data(), uint32_t(second.size() * 2));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    EXPECT_EQ(voice->SetFrequencyRatio(ratio), S_OK);
    EXPECT_EQ(voice->Start(), S_OK);
    return voice;
}

// An engine on a device whose passes the test runs: the device's passes are the engine's only clock.
class ManualOutput : public testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<ManualAudioOutput>();
        output = owned.get();
        ASSERT_EQ(CreateAudioEngine(std::move(owned), &engine), S_OK);
        ASSERT_EQ(engine->CreateMasteringVoice(&master, 2, 48000), S_OK);
    }
    void TearDown() override
    {
        if (master)
            master->DestroyVoice();
        if (engine)
            engine->Release();
    }

    std::vector<int16_t> second = std::vector<int16_t>(32000, 0);
    ManualAudioOutput* output = nullptr;
    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
};

TEST_F(ManualOutput, TheDevicesPassesAdvanceSamplesPlayedAtTheSourceRateTimesTheRatio)
{
    EXPECT_EQ(output->opens, 1);
    EXPECT_EQ(output->sampleRate, 48000u) << "opened at the mastering voice's rate";
    IXAudio2SourceVoice* normal = StartedVoice(engine, second, 1.0f);
    IXAudio2SourceVoice* doubled = StartedVoice(engine, second, 2.0f);
    EXPECT_EQ(StateOf(normal).SamplesPlayed, 0u) << "nothing plays between the device's passes";

    output->Pull(48000); // one second of the device
    EXPECT_NEAR(double(StateOf(normal).SamplesPlayed), 32000.0, 4.0);
    EXPECT_NEAR(double(StateOf(doubled).SamplesPlayed), 64000.0, 4.0);
    output->Pull(24000);
    EXPECT_NEAR(double(StateOf(normal).SamplesPlayed), 48000.0, 4.0);
    EXPECT_NEAR(double(StateOf(doubled).SamplesPlayed), 96000.0, 4.0);

    normal->DestroyVoice();
    doubled->DestroyVoice();
    master->DestroyVoice();
    master = nullptr;
    EXPECT_FALSE(output->IsOpen()) << "closed with the mastering voice";
}

TEST_F(ManualOutput, StoppedEngineHoldsEveryVoiceWhereItWas)
{
    IXAudio2SourceVoice* voice = StartedVoice(engine, second, 1.0f);
    output->Pull(4800);
    engine->StopEngine();
    uint64_t held = StateOf(voice).SamplesPlayed;
    EXPECT_NEAR(double(held), 3200.0, 4.0);
    std::vector<float> silence = output->Pull(4800);
    EXPECT_EQ(StateOf(voice).SamplesPlayed, held);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float v) { return v == 0.0f; }));

    // Changes made while stopped take effect at once, with no pass to carry them.
    ASSERT_EQ(voice->Stop(), S_OK);
    ASSERT_EQ(voice->FlushSourceBuffers(), S_OK);
    EXPECT_EQ(StateOf(voice).BuffersQueued, 0u);
    ASSERT_EQ(engine->StartEngine(), S_OK);
    XAUDIO2_BUFFER buffer = MakeBuffer(second.data(), 640);
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    output->Pull(4800);
    EXPECT_EQ(StateOf(voice).SamplesPlayed, held + 320);
    EXPECT_EQ(StateOf(voice).BuffersQueued, 0u);
    voice->DestroyVoice();
}

// The engine on a real output thread, through SDL's dummy audio driver (no sound card needed).
class DummyOutput : public testing::Test {
protected:
    void SetUp() override
    {
        environment.Set("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(XAudio2Create(&engine), S_OK);
        ASSERT_EQ(engine->CreateMasteringVoice(&master, 8), S_OK);
    }
    void TearDown() override
    {
        if (master)
            master->DestroyVoice();
        if (engine)
            engine->Release();
    }

    ScopedEnvironment environment;
    std::vector<int16_t> second = std::vector<int16_t>(32000, 0);
    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
};

TEST_F(DummyOutput, TheSdlDeviceRunsTheEnginesPasses)
{
    IXAudio2SourceVoice* voice = nullptr;
    WAVEFORMATEX format = MakeFormat(false, 1, 32000);
    ASSERT_EQ(engine->CreateSourceVoice(&voice, &format), S_OK);
    XAUDIO2_BUFFER buffer = MakeBuffer(second.data(), 640);
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    // The buffer ends when its last sample is read; the count of samples played catches up once the
    // device's read-ahead has been played out.
    WaitWatch watch;
    EXPECT_TRUE(watch.Until([&] { return StateOf(voice).BuffersQueued == 0 && StateOf(voice).SamplesPlayed >= 320; }));
    EXPECT_EQ(StateOf(voice).SamplesPlayed, 320u);
    voice->DestroyVoice();
}

TEST_F(DummyOutput, DestroyedVoiceNoLongerReadsItsBuffers)
{
    // Busy passes: many voices keep the output thread inside its pass for a good part of each period.
    std::vector<IXAudio2SourceVoice*> background;
    for (int i = 0; i < 48; i++)
        background.push_back(StartedVoice(engine, second, 1.5f));
    // Each voice plays from a heap block that is freed right after DestroyVoice; the address checker of
    // the sanitizer build sees any later read by the output thread.
    for (int i = 0; i < 60; i++) {
        WAVEFORMATEX format = MakeFormat(true, 2, 48000);
        IXAudio2SourceVoice* voice = nullptr;
        ASSERT_EQ(engine->CreateSourceVoice(&voice, &format), S_OK);
        auto* block = new std::vector<float>(2 * 4800, 0.1f);
        XAUDIO2_BUFFER buffer = MakeBuffer(block->data(), uint32_t(block->size() * 4));
        ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
        ASSERT_EQ(voice->Start(), S_OK);
        Sleep(i % 4);
        voice->DestroyVoice();
        std::fill(block->begin(), block->end(), 0.0f);
        delete block;
    }
    for (IXAudio2SourceVoice* voice : background)
        voice->DestroyVoice();
}

TEST(XAudio2Output, MasteringVoiceFailsWithoutAnAudioDriver)
{
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "no-such-driver");
    IXAudio2* engine = nullptr;
    ASSERT_EQ(XAudio2Create(&engine), S_OK);
    IXAudio2MasteringVoice* master = nullptr;
    EXPECT_LT(engine->CreateMasteringVoice(&master, 8), 0);
    EXPECT_EQ(master, nullptr);
    EXPECT_EQ(engine->Release(), 0u);
}

} // namespace
