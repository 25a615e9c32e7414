#pragma once
// Shared helpers of the mixer tests: an offline engine with its mastering voice, source formats, test
// signals and level measurements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/xaudio2/OfflineAudio.h"
#include "platform/xaudio2/XAudio2.h"

namespace mixertest {

inline WAVEFORMATEX MakeFormat(bool isFloat, uint32_t channels, uint32_t rate)
{
    WAVEFORMATEX format = {};
    format.wFormatTag = isFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
    format.nChannels = WORD(channels);
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = isFloat ? 32 : 16;
    format.nBlockAlign = WORD(channels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * rate;
    return format;
}

inline XAUDIO2_BUFFER MakeBuffer(const void* data, uint32_t bytes, void* context = nullptr)
{
    XAUDIO2_BUFFER buffer = {};
    buffer.AudioBytes = bytes;
    buffer.pAudioData = static_cast<const BYTE*>(data);
    buffer.pContext = context;
    return buffer;
}

// Interleaved float frames of a sine of the given frequency and amplitude on every channel.
inline std::vector<float> Sine(double hz, uint32_t rate, uint32_t frames, uint32_t channels, float amplitude)
{
    std::vector<float> samples(size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; i++)
        for (uint32_t c = 0; c < channels; c++)
            samples[size_t(i) * channels + c] = amplitude * float(std::sin(2.0 * M_PI * hz * i / rate));
    return samples;
}

// Root mean square of one channel of interleaved stereo, frames [from, to).
inline double Rms(const std::vector<float>& stereo, uint32_t channel, uint32_t from, uint32_t to)
{
    double sum = 0.0;
    for (uint32_t i = from; i < to; i++) {
        double v = stereo[size_t(i) * 2 + channel];
        sum += v * v;
    }
    return std::sqrt(sum / double(to - from));
}

// Sign changes of one channel of interleaved stereo, frames [from, to).
inline uint32_t ZeroCrossings(const std::vector<float>& stereo, uint32_t channel, uint32_t from, uint32_t to)
{
    uint32_t crossings = 0;
    for (uint32_t i = from + 1; i < to; i++) {
        float a = stereo[size_t(i - 1) * 2 + channel];
        float b = stereo[size_t(i) * 2 + channel];
        if ((a < 0.0f) != (b < 0.0f))
            crossings++;
    }
    return crossings;
}

// An offline engine with a mastering voice of the given channels at 48 kHz.
class OfflineEngine {
public:
    explicit OfflineEngine(uint32_t masterChannels = 2)
    {
        EXPECT_EQ(CreateOfflineAudioEngine(&engine), S_OK);
        EXPECT_EQ(engine->CreateMasteringVoice(&master, masterChannels, 48000), S_OK);
    }
    ~OfflineEngine()
    {
        if (master)
            master->DestroyVoice();
        engine->Release();
    }

    IXAudio2SourceVoice* Source(const WAVEFORMATEX& format, UINT32 flags = 0, float maxRatio = 2.0f)
    {
        IXAudio2SourceVoice* voice = nullptr;
        EXPECT_EQ(engine->CreateSourceVoice(&voice, &format, flags, maxRatio), S_OK);
        return voice;
    }

    std::vector<float> Render(uint32_t frames)
    {
        std::vector<float> stereo(size_t(frames) * 2);
        RenderOfflineAudio(engine, stereo.data(), frames);
        return stereo;
    }

    IXAudio2* engine = nullptr;
    IXAudio2MasteringVoice* master = nullptr;
};

inline XAUDIO2_VOICE_STATE StateOf(IXAudio2SourceVoice* voice)
{
    XAUDIO2_VOICE_STATE state;
    voice->GetState(&state, 0);
    return state;
}

} // namespace mixertest
