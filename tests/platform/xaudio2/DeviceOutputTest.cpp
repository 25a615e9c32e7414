// The engine on a real output thread, through SDL's dummy audio driver (no sound card needed). Timing is
// read only as ratios or wide bounds: the tests run under an emulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MixerTestSupport.h"
#include "platform/win32/PerformanceCounter.h"
#include "platform/win32/Thread.h"

using namespace mixertest;

namespace {

// Sets SDL_AUDIODRIVER for the test's lifetime.
class AudioDriver {
public:
    explicit AudioDriver(const char* name)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            hadOld = true;
            oldValue = old;
        }
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver()
    {
        if (hadOld)
            setenv("SDL_AUDIODRIVER", oldValue.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool hadOld = false;
    std::string oldValue;
};

double Seconds()
{
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) / 1e9;
}

class DummyOutput : public testing::Test {
protected:
    void SetUp() override
    {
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

    // A started mono 32 kHz voice with four one-second buffers of silence queued.
    IXAudio2SourceVoice* StartedVoice(float ratio)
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

    AudioDriver driver{"dummy"};
    std::vector<int16_t> second = std::vector<int16_t>(32000, 0);
    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
};

TEST_F(DummyOutput, SamplesPlayedAdvancesAtTheSourceRateTimesTheRatio)
{
    IXAudio2SourceVoice* normal = StartedVoice(1.0f);
    IXAudio2SourceVoice* doubled = StartedVoice(2.0f);
    Sleep(100);
    double t0 = Seconds();
    uint64_t normal0 = StateOf(normal).SamplesPlayed;
    uint64_t doubled0 = StateOf(doubled).SamplesPlayed;
    Sleep(500);
    double t1 = Seconds();
    uint64_t normal1 = StateOf(normal).SamplesPlayed;
    uint64_t doubled1 = StateOf(doubled).SamplesPlayed;

    double normalRate = double(normal1 - normal0) / (t1 - t0);
    EXPECT_GT(normalRate, 32000.0 * 0.3);
    EXPECT_LT(normalRate, 32000.0 * 1.5);
    ASSERT_GT(normal1 - normal0, 0u);
    double ratio = double(doubled1 - doubled0) / double(normal1 - normal0);
    EXPECT_NEAR(ratio, 2.0, 0.1);

    normal->DestroyVoice();
    doubled->DestroyVoice();
}

TEST_F(DummyOutput, StoppedEngineHoldsEveryVoiceWhereItWas)
{
    IXAudio2SourceVoice* voice = StartedVoice(1.0f);
    Sleep(50);
    engine->StopEngine();
    uint64_t held = StateOf(voice).SamplesPlayed;
    Sleep(100);
    EXPECT_EQ(StateOf(voice).SamplesPlayed, held);
    // Changes made while stopped take effect at once.
    ASSERT_EQ(voice->Stop(), S_OK);
    ASSERT_EQ(voice->FlushSourceBuffers(), S_OK);
    EXPECT_EQ(StateOf(voice).BuffersQueued, 0u);
    ASSERT_EQ(engine->StartEngine(), S_OK);
    XAUDIO2_BUFFER buffer = MakeBuffer(second.data(), uint32_t(second.size() * 2));
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    double deadline = Seconds() + 5.0;
    while (StateOf(voice).SamplesPlayed == held && Seconds() < deadline)
        Sleep(5);
    EXPECT_GT(StateOf(voice).SamplesPlayed, held);
    voice->DestroyVoice();
}

TEST_F(DummyOutput, DestroyedVoiceNoLongerReadsItsBuffers)
{
    // Busy passes: many voices keep the output thread inside its pass for a good part of each period.
    std::vector<IXAudio2SourceVoice*> background;
    for (int i = 0; i < 48; i++)
        background.push_back(StartedVoice(1.5f));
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
    AudioDriver driver("no-such-driver");
    IXAudio2* engine = nullptr;
    ASSERT_EQ(XAudio2Create(&engine), S_OK);
    IXAudio2MasteringVoice* master = nullptr;
    EXPECT_LT(engine->CreateMasteringVoice(&master, 8), 0);
    EXPECT_EQ(master, nullptr);
    EXPECT_EQ(engine->Release(), 0u);
}

} // namespace
