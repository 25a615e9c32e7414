/*
 * Renders voices through an offline engine and compares the samples and voice states with values
 * worked out by hand. A test usually makes a source voice, submits a buffer, starts the voice and
 * calls Render, which moves the engine on by the given number of frames and returns interleaved
 * stereo. Time passes only in Render, so the counts can be exact. A voice reads three frames ahead
 * of what is heard, which is why many expected positions are three short of the frames rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "MixerTestSupport.h"

using namespace mixertest;

namespace {

// One over the square root of two, the level at which centre, back and side channels are folded
// into the stereo output.
constexpr float kSide = 0.70710678f;

TEST(XAudio2Mixer, PassesSamplesThroughAtItsOwnRateAfterAThreeFrameReadAhead)
{
    OfflineEngine mixer;
    IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(false, 2, 48000));
    std::vector<int16_t> samples(2000);
    // Every frame has its own value and the two channels have opposite signs, so a shift by one
    // frame or a swap of channels would show. The largest value, 999 * 16 = 15984, fits 16 bits.
    for (int i = 0; i < 1000; i++) {
        samples[2 * i] = int16_t(i * 16);
        samples[2 * i + 1] = int16_t(-i * 16);
    }
    XAUDIO2_BUFFER buffer = MakeBuffer(samples.data(), uint32_t(samples.size() * 2));
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);

    // The 1000 frames of the source plus the three silent ones that the read-ahead puts in front.
    std::vector<float> out = mixer.Render(1003);
    for (int j = 0; j < 3; j++)
        EXPECT_EQ(out[2 * j], 0.0f);
    for (int i = 0; i < 1000; i++) {
        // Exact equality is possible because dividing by 32768, a power of two, loses nothing and
        // equal rates need no interpolation.
        ASSERT_EQ(out[2 * (i + 3)], float(i * 16) / 32768.0f) << "frame " << i;
        ASSERT_EQ(out[2 * (i + 3) + 1], float(-i * 16) / 32768.0f) << "frame " << i;
    }
    XAUDIO2_VOICE_STATE state = StateOf(voice);
    EXPECT_EQ(state.BuffersQueued, 0u);
    EXPECT_EQ(state.SamplesPlayed, 1000u);
    voice->DestroyVoice();
}

TEST(XAudio2Mixer, ResamplesToTheOutputRateAtTheFrequencyRatio)
{
    struct Case {
        uint32_t sourceRate;
        float ratio;
        double toneHz;
        double heardHz;
    };
    const Case cases[] = {
        {32000, 1.0f, 1000.0, 1000.0},
        {32000, 2.0f, 1000.0, 2000.0},
        {24000, 1.5f, 1000.0, 1500.0},
        {48000, 0.5f, 4000.0, 2000.0},
        {44100, 1.0f, 3000.0, 3000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceRate << " Hz at ratio " << c.ratio);
        OfflineEngine mixer;
        IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(true, 1, c.sourceRate));
        // Enough for the one second rendered, with 1000 frames to spare so that the voice does not
        // run dry: 32000 Hz at ratio 2 uses 64000 of its 65000 frames.
        uint32_t frames = uint32_t(c.ratio * c.sourceRate) + 1000;
        std::vector<float> tone = Sine(c.toneHz, c.sourceRate, frames, 1, 0.5f);
        XAUDIO2_BUFFER buffer = MakeBuffer(tone.data(), uint32_t(tone.size() * 4));
        ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
        ASSERT_EQ(voice->SetFrequencyRatio(c.ratio), S_OK);
        ASSERT_EQ(voice->Start(), S_OK);

        std::vector<float> out = mixer.Render(48000);
        // Leaves out 1000 frames at either end, so the start of the voice does not disturb the
        // measurement.
        const uint32_t from = 1000, to = 47000;
        // A sine crosses zero twice per period. About 1917 crossings in 46000 frames make 958.5
        // periods, and times 48000 / 46000 that is close to 1000 Hz.
        double heard = ZeroCrossings(out, 0, from, to) / 2.0 * 48000.0 / double(to - from);
        EXPECT_NEAR(heard, c.heardHz, c.heardHz * 0.01);
        // The RMS of a sine is its peak over the square root of two, here about 0.354; resampling
        // must change the pitch but not the level.
        EXPECT_NEAR(Rms(out, 0, from, to), 0.5 / std::sqrt(2.0), 0.01);
        // A source played at ratio r uses r times its own rate of frames.
        EXPECT_NEAR(double(StateOf(voice).SamplesPlayed), c.ratio * c.sourceRate, 4.0);
        voice->DestroyVoice();
    }
}

TEST(XAudio2Mixer, LowPassFilterCutsHighTonesAndPassesLowOnes)
{
    // The frequency parameter is 2 sin(pi fc / fs).
    const float cutoff1k = float(2.0 * std::sin(M_PI * 1000.0 / 48000.0));
    // The cut is in decibels below the unfiltered tone, so a negative bound allows a slight gain.
    struct Case {
        double toneHz;
        float frequency;
        double minCutDb;
        double maxCutDb;
    };
    const Case cases[] = {
        {12000.0, cutoff1k, 6.0, 1000.0},
        {200.0, cutoff1k, -1.5, 1.5},
        {12000.0, XAUDIO2_MAX_FILTER_FREQUENCY, -0.01, 0.01}, // the largest value bypasses the filter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toneHz << " Hz with frequency " << c.frequency);
        OfflineEngine mixer;
        // The filter has to be asked for when the voice is created; without the flag
        // SetFilterParameters is refused.
        IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(true, 1, 48000), XAUDIO2_VOICE_USEFILTER);
        std::vector<float> tone = Sine(c.toneHz, 48000, 48000, 1, 0.5f);
        XAUDIO2_BUFFER buffer = MakeBuffer(tone.data(), uint32_t(tone.size() * 4));
        ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
        XAUDIO2_FILTER_PARAMETERS filter = {LowPassFilter, c.frequency, 1.0f};
        ASSERT_EQ(voice->SetFilterParameters(&filter), S_OK);
        ASSERT_EQ(voice->Start(), S_OK);

        std::vector<float> out = mixer.Render(48000);
        // Measuring from frame 4800 on skips the filter's settling time. A tone at half its
        // original level would give 20 log10(2), about 6 dB, the least cut accepted for 12 kHz.
        double cutDb = 20.0 * std::log10((0.5 / std::sqrt(2.0)) / Rms(out, 0, 4800, 47000));
        EXPECT_GE(cutDb, c.minCutDb);
        EXPECT_LE(cutDb, c.maxCutDb);
        voice->DestroyVoice();
    }
}

TEST(XAudio2Mixer, OutputMatrixRoutesEachSourceChannelAndTheBusFoldsOntoStereo)
{
    struct Case {
        const char* name;
        uint32_t row[2];     // rows that get a level
        float levels[2][2];  // per row: left level, right level
        float left;
        float right;
    };
    // Source: left 0.25, right 0.5, into the 8-channel bus (FL FR C LFE BL BR SL SR).
    const Case cases[] = {
        {"straight", {0, 1}, {{1, 0}, {0, 1}}, 0.25f, 0.5f},
        {"swapped", {0, 1}, {{0, 1}, {1, 0}}, 0.5f, 0.25f},
        {"both to front left", {0, 0}, {{1, 1}, {1, 1}}, 0.75f, 0.0f},
        {"centre", {2, 2}, {{1, 1}, {1, 1}}, 0.75f * kSide, 0.75f * kSide},
        {"low frequency is dropped", {3, 3}, {{1, 1}, {1, 1}}, 0.0f, 0.0f},
        {"back left and side right", {4, 7}, {{1, 0}, {0, 1}}, 0.25f * kSide, 0.5f * kSide},
        {"half levels", {0, 1}, {{0.5f, 0}, {0, 0.5f}}, 0.125f, 0.25f},
    };
    std::vector<float> constant(2000);
    for (int i = 0; i < 1000; i++) {
        constant[2 * i] = 0.25f;
        constant[2 * i + 1] = 0.5f;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineEngine mixer(8);
        IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(true, 2, 48000));
        float matrix[16] = {};
        // The matrix has one row per bus channel and one column per source channel. For rows {4,
        // 7} this sets matrix[8] and matrix[15] to 1, sending left to BL and right to SR. Where
        // both rows are the same, the second pass writes the same levels again, so they must be
        // equal in the table.
        for (int k = 0; k < 2; k++) {
            matrix[c.row[k] * 2] = c.levels[k][0];
            matrix[c.row[k] * 2 + 1] = c.levels[k][1];
        }
        // The null destination means the voice's only output, the mastering voice; GetOutputMatrix
        // below names it and must read back the same matrix.
        ASSERT_EQ(voice->SetOutputMatrix(nullptr, 2, 8, matrix), S_OK);
        XAUDIO2_BUFFER buffer = MakeBuffer(constant.data(), uint32_t(constant.size() * 4));
        ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
        ASSERT_EQ(voice->Start(), S_OK);
        std::vector<float> out = mixer.Render(200);
        // Index 200 is the left sample of frame 100, far beyond the silent frames at the start.
        // For the centre row that is (0.25 + 0.5) * 0.7071, about 0.53, on both sides.
        EXPECT_NEAR(out[200], c.left, 1e-6);
        EXPECT_NEAR(out[201], c.right, 1e-6);
        float readBack[16];
        voice->GetOutputMatrix(mixer.master, 2, 8, readBack);
        EXPECT_EQ(std::memcmp(readBack, matrix, sizeof(matrix)), 0);
        voice->DestroyVoice();
    }
}

TEST(XAudio2Mixer, VoiceAndMasterVolumesScaleTheMixAndTheDeviceClips)
{
    OfflineEngine mixer;
    IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(true, 1, 48000));
    std::vector<float> constant(1000, 0.25f);
    XAUDIO2_BUFFER buffer = MakeBuffer(constant.data(), uint32_t(constant.size() * 4));
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    // A mono voice feeds both sides by default.
    std::vector<float> out = mixer.Render(100);
    EXPECT_EQ(out[100], 0.25f);
    EXPECT_EQ(out[101], 0.25f);

    // The two volumes multiply: 0.25 * 2 * 0.5 is 0.25 again. Looking at the first frame of the
    // next Render shows that a change applies at once, without a ramp.
    ASSERT_EQ(voice->SetVolume(2.0f), S_OK);
    ASSERT_EQ(mixer.master->SetVolume(0.5f), S_OK);
    out = mixer.Render(10);
    EXPECT_EQ(out[0], 0.25f);

    // 0.25 * 16 * 0.5 would be 2.0, which the output limits to 1.0.
    ASSERT_EQ(voice->SetVolume(16.0f), S_OK);
    out = mixer.Render(10);
    EXPECT_EQ(out[0], 1.0f);
    voice->DestroyVoice();
}

TEST(XAudio2Mixer, StateCountsUnfinishedBuffersAndPlayedSamplesInOrder)
{
    OfflineEngine mixer;
    IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(false, 1, 48000));
    std::vector<int16_t> samples(100, 1000);
    // Only the addresses matter, as marks to tell the buffers apart; the values are never read.
    int contexts[3];
    for (int i = 0; i < 3; i++) {
        XAUDIO2_BUFFER buffer = MakeBuffer(samples.data(), 200, &contexts[i]);
        ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    }
    XAUDIO2_VOICE_STATE state = StateOf(voice);
    EXPECT_EQ(state.BuffersQueued, 3u);
    EXPECT_EQ(state.SamplesPlayed, 0u);
    EXPECT_EQ(state.pCurrentBufferContext, &contexts[0]);

    // A voice that has not started does not advance.
    mixer.Render(500);
    EXPECT_EQ(StateOf(voice).BuffersQueued, 3u);

    ASSERT_EQ(voice->Start(), S_OK);
    mixer.Render(100);
    state = StateOf(voice);
    // After 100 frames the first buffer has been read to its end and leaves the queue, although
    // its last three samples have not been heard: 100 - 3 = 97 played.
    EXPECT_EQ(state.BuffersQueued, 2u);
    EXPECT_EQ(state.SamplesPlayed, 97u);
    EXPECT_EQ(state.pCurrentBufferContext, &contexts[1]);

    // Stop holds the position; Start goes on from it.
    ASSERT_EQ(voice->Stop(), S_OK);
    mixer.Render(1000);
    EXPECT_EQ(StateOf(voice).SamplesPlayed, 97u);
    ASSERT_EQ(voice->Start(), S_OK);
    mixer.Render(200);
    state = StateOf(voice);
    EXPECT_EQ(state.BuffersQueued, 0u);
    // 97 + 200. All 300 samples have been read, so the queue is empty and there is no current
    // context, but the last three are still to be heard; the next Render brings the count to 300.
    EXPECT_EQ(state.SamplesPlayed, 297u);
    EXPECT_EQ(state.pCurrentBufferContext, nullptr);

    // A starving voice plays silence and counts nothing.
    mixer.Render(1000);
    EXPECT_EQ(StateOf(voice).SamplesPlayed, 300u);
    voice->DestroyVoice();
}

TEST(XAudio2Mixer, FlushKeepsThePlayingBufferOnlyWhileTheVoiceRuns)
{
    OfflineEngine mixer;
    IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(false, 1, 48000));
    // Not silence, so that any sample left over from a dropped buffer would be heard in the last
    // check.
    std::vector<int16_t> samples(100, 1000);
    XAUDIO2_BUFFER buffer = MakeBuffer(samples.data(), 200);
    for (int i = 0; i < 3; i++)
        ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    mixer.Render(10);
    ASSERT_EQ(voice->FlushSourceBuffers(), S_OK);
    // Of three buffers the one being played survives, and the two waiting behind it are dropped.
    EXPECT_EQ(StateOf(voice).BuffersQueued, 1u);

    // Makes two buffers again, so the flush on the stopped voice has both a partly played and a
    // waiting one to drop.
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Stop(), S_OK);
    ASSERT_EQ(voice->FlushSourceBuffers(), S_OK);
    EXPECT_EQ(StateOf(voice).BuffersQueued, 0u);
    // Nothing read ahead from the dropped buffers is heard after the next start.
    ASSERT_EQ(voice->Start(), S_OK);
    std::vector<float> out = mixer.Render(50);
    for (float sample : out)
        ASSERT_EQ(sample, 0.0f);
    voice->DestroyVoice();
}

TEST(XAudio2Mixer, StoppedEngineMixesNothingUntilStartedAgain)
{
    OfflineEngine mixer;
    IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(true, 1, 48000));
    std::vector<float> constant(1000, 0.25f);
    XAUDIO2_BUFFER buffer = MakeBuffer(constant.data(), uint32_t(constant.size() * 4));
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    mixer.Render(100);
    mixer.engine->StopEngine();
    std::vector<float> out = mixer.Render(100);
    EXPECT_EQ(out[0], 0.0f);
    // 100 frames less the read-ahead. The 100 rendered while the engine was stopped add nothing,
    // although the voice itself was never stopped.
    EXPECT_EQ(StateOf(voice).SamplesPlayed, 97u);
    ASSERT_EQ(mixer.engine->StartEngine(), S_OK);
    out = mixer.Render(100);
    // The first frame after the restart already has sound: the frames read ahead were kept, so no
    // new three-frame gap appears.
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(StateOf(voice).SamplesPlayed, 197u);
    voice->DestroyVoice();
}

TEST(XAudio2Mixer, FrequencyRatioIsClampedToTheVoiceMaximum)
{
    OfflineEngine mixer;
    // The last argument is the highest ratio this voice will accept in its lifetime.
    IXAudio2SourceVoice* voice = mixer.Source(MakeFormat(false, 1, 48000), 0, 2.0f);
    // Long enough for 1000 frames at ratio 5, so the count below is limited by the clamp and not
    // by the end of the data.
    std::vector<int16_t> samples(10000, 0);
    XAUDIO2_BUFFER buffer = MakeBuffer(samples.data(), uint32_t(samples.size() * 2));
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(voice->SetFrequencyRatio(5.0f), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    mixer.Render(1000);
    // A ratio of 5 is accepted but runs as 2: 1000 * 2 source frames less the three read ahead.
    // NaN, which has no nearest limit, is an error instead.
    EXPECT_EQ(StateOf(voice).SamplesPlayed, 1997u);
    EXPECT_EQ(voice->SetFrequencyRatio(std::nanf("")), E_INVALIDARG);
    voice->DestroyVoice();
}

TEST(XAudio2Mixer, RefusesWhatItCannotPlay)
{
    OfflineEngine mixer;
    IXAudio2SourceVoice* voice = nullptr;
    struct FormatCase {
        const char* name;
        WAVEFORMATEX format;
    };
    // Alignment and byte rate are adjusted to match the 8 bits, so the sample size alone can be
    // the reason for the refusal.
    WAVEFORMATEX eightBit = MakeFormat(false, 1, 48000);
    eightBit.wBitsPerSample = 8;
    eightBit.nBlockAlign = 1;
    eightBit.nAvgBytesPerSec = 48000;
    WAVEFORMATEX badAlign = MakeFormat(false, 2, 48000);
    // Two channels of 16 bits need an alignment of 4.
    badAlign.nBlockAlign = 2;
    const FormatCase formats[] = {
        {"three channels", MakeFormat(false, 3, 48000)},
        {"rate below the minimum", MakeFormat(false, 1, 999)},
        {"rate above the maximum", MakeFormat(true, 1, 200001)},
        {"8-bit samples", eightBit},
        {"inconsistent block alignment", badAlign},
    };
    for (const FormatCase& c : formats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mixer.engine->CreateSourceVoice(&voice, &c.format), E_INVALIDARG);
        EXPECT_EQ(voice, nullptr);
    }
    IXAudio2MasteringVoice* second = nullptr;
    // The fixture's engine already has its mastering voice, and an engine takes only one.
    EXPECT_EQ(mixer.engine->CreateMasteringVoice(&second, 2), XAUDIO2_E_INVALID_CALL);

    voice = mixer.Source(MakeFormat(false, 2, 32000));
    std::vector<int16_t> samples(400, 0);
    struct BufferCase {
        const char* name;
        XAUDIO2_BUFFER buffer;
    };
    XAUDIO2_BUFFER looped = MakeBuffer(samples.data(), 800);
    looped.LoopCount = 1;
    // A stereo 16-bit frame has 4 bytes, so 6 bytes are one and a half frames, while the 800 used
    // elsewhere make 200 whole ones.
    const BufferCase buffers[] = {
        {"partial frame", MakeBuffer(samples.data(), 6)},
        {"empty", MakeBuffer(samples.data(), 0)},
        {"no data", MakeBuffer(nullptr, 800)},
        {"loop", looped},
    };
    for (const BufferCase& c : buffers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(voice->SubmitSourceBuffer(&c.buffer), E_INVALIDARG);
    }
    EXPECT_EQ(StateOf(voice).BuffersQueued, 0u);

    XAUDIO2_BUFFER whole = MakeBuffer(samples.data(), 800);
    // The voice has not been started, so nothing drains the queue and it reaches its limit
    // exactly; the buffer after that is refused and leaves the count unchanged.
    for (uint32_t i = 0; i < XAUDIO2_MAX_QUEUED_BUFFERS; i++)
        ASSERT_EQ(voice->SubmitSourceBuffer(&whole), S_OK);
    EXPECT_EQ(voice->SubmitSourceBuffer(&whole), XAUDIO2_E_INVALID_CALL);
    EXPECT_EQ(StateOf(voice).BuffersQueued, XAUDIO2_MAX_QUEUED_BUFFERS);

    // A voice created without the filter flag has no filter to set.
    XAUDIO2_FILTER_PARAMETERS filter = {LowPassFilter, 0.5f, 1.0f};
    EXPECT_EQ(voice->SetFilterParameters(&filter), XAUDIO2_E_INVALID_CALL);
    float matrix[16] = {};
    // Both channel counts must match: the voice has two channels and this engine's bus also has
    // two, so 1 by 2 and 2 by 8 fail and 2 by 2 succeeds.
    EXPECT_EQ(voice->SetOutputMatrix(nullptr, 1, 2, matrix), E_INVALIDARG);
    EXPECT_EQ(voice->SetOutputMatrix(nullptr, 2, 8, matrix), E_INVALIDARG);
    EXPECT_EQ(voice->SetOutputMatrix(nullptr, 2, 2, matrix), S_OK);
    voice->DestroyVoice();

    IXAudio2SourceVoice* filtered = mixer.Source(MakeFormat(false, 1, 32000), XAUDIO2_VOICE_USEFILTER);
    // The voice has the filter flag, so the values themselves are refused: frequencies outside 0
    // to 1, a third parameter of zero or too large, and NaN.
    const XAUDIO2_FILTER_PARAMETERS badFilters[] = {
        {LowPassFilter, 1.5f, 1.0f},
        {LowPassFilter, -0.1f, 1.0f},
        {LowPassFilter, 0.5f, 0.0f},
        {LowPassFilter, 0.5f, 2.0f},
        {LowPassFilter, std::nanf(""), 1.0f},
    };
    for (const XAUDIO2_FILTER_PARAMETERS& bad : badFilters)
        EXPECT_EQ(filtered->SetFilterParameters(&bad), E_INVALIDARG);
    filtered->DestroyVoice();
}

TEST(XAudio2Mixer, SourceVoicesNeedTheMasteringVoice)
{
    IXAudio2* engine = nullptr;
    ASSERT_EQ(CreateOfflineAudioEngine(&engine), S_OK);
    WAVEFORMATEX format = MakeFormat(false, 1, 32000);
    IXAudio2SourceVoice* voice = nullptr;
    // The same call with the same format succeeds once the mastering voice exists, so nothing else
    // can be the cause of this error.
    EXPECT_EQ(engine->CreateSourceVoice(&voice, &format), XAUDIO2_E_INVALID_CALL);
    IXAudio2MasteringVoice* master = nullptr;
    ASSERT_EQ(engine->CreateMasteringVoice(&master, 8), S_OK);
    XAUDIO2_VOICE_DETAILS details;
    master->GetVoiceDetails(&details);
    EXPECT_EQ(details.InputChannels, 8u);
    // No rate was passed when the mastering voice was created, so this is the default one.
    EXPECT_EQ(details.InputSampleRate, 48000u);
    EXPECT_EQ(engine->CreateSourceVoice(&voice, &format), S_OK);
    // Voices go before the engine, the source voice before the mastering voice it plays into;
    // Release then returns 0 because no reference is left.
    voice->DestroyVoice();
    master->DestroyVoice();
    EXPECT_EQ(engine->Release(), 0u);
}

} // namespace
