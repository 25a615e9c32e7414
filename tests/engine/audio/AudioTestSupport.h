#pragma once
// Helpers of the audio device tests: an XAudio2 device over an offline engine (mixing passes run by the
// test), formats and buffer records.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/AxBufferSpan.h"
#include "engine/audio/XAudio2Device.h"
#include "engine/core/RefCounted.h"
#include "platform/xaudio2/OfflineAudio.h"

namespace audiotest {

inline HRESULT CreateOfflineEngine(IXAudio2** engine, UINT32, XAUDIO2_PROCESSOR)
{
    return CreateOfflineAudioEngine(engine);
}

inline AudioFormat MakeFormat(uint32_t sampleType, uint32_t channels, uint32_t rate)
{
    AudioFormat format = {};
    format.sampleType = sampleType;
    format.channels = channels;
    format.sampleRate = rate;
    return format;
}

// A buffer record over its own bytes.
struct Record {
    explicit Record(std::vector<uint8_t> bytes) : bytes(std::move(bytes))
    {
        span = {this->bytes.data(), uint32_t(this->bytes.size()), 0};
    }
    std::vector<uint8_t> bytes;
    AxBufferSpan span;
};

// frames of 16-bit samples, every channel holding value.
inline std::vector<uint8_t> Pcm16(uint32_t frames, uint32_t channels, int16_t value)
{
    std::vector<uint8_t> bytes(size_t(frames) * channels * 2);
    auto* samples = reinterpret_cast<int16_t*>(bytes.data());
    for (size_t i = 0; i < size_t(frames) * channels; i++)
        samples[i] = value;
    return bytes;
}

// An initialised device over an offline engine at 48 kHz with eight mastering channels.
class OfflineDevice {
public:
    OfflineDevice() : device(new XAudio2Device(false, &CreateOfflineEngine)) { EXPECT_TRUE(device->Init()); }
    ~OfflineDevice() { device->Shutdown(); }

    std::vector<float> Render(uint32_t frames)
    {
        std::vector<float> stereo(size_t(frames) * 2);
        RenderOfflineAudio(device->Engine(), stereo.data(), frames);
        return stereo;
    }

    RefPtr<XAudio2Device> device;
};

// Deletes a voice the way its owners do: stop, release, delete.
inline void DestroyVoice(AudioVoice* voice)
{
    voice->Stop();
    voice->Release();
    delete voice;
}

} // namespace audiotest
