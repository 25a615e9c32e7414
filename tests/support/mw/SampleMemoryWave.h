#pragma once
// A wave in sample memory for tests that play voices: a looping PCM16 wave of 2048 samples at 32000 Hz,
// or a DSP-ADPCM one whose frames carry their index as predictor/scale, with its decoder state.
#include <cstdint>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/WaveData.h"

constexpr uint32_t kSampleMemoryWaveBytes = 4096;

inline mw::snd::WaveData MakeSampleMemoryWave(uint32_t format, uint32_t channels = 1)
{
    constexpr uint32_t kWaveBytes = kSampleMemoryWaveBytes;
    mw::snd::WaveData wave;
    wave.format = format;
    wave.loop = true;
    wave.channelCount = channels;
    wave.sampleRate = 32000;
    for (uint32_t c = 0; c < channels; ++c) {
        auto* data = static_cast<uint8_t*>(AxAllocSampleMemory(kWaveBytes));
        wave.channelParam[c].dataAddr = data;
        if (format == mw::snd::kSampleFormatDspAdpcm) {
            for (uint32_t frame = 0; frame < kWaveBytes / 8; ++frame)
                data[frame * 8] = uint8_t(frame);
            wave.channelParam[c].adpcmParam.coefficients[0] = 0x800;
            wave.channelParam[c].adpcmParam.gain = 0;
            wave.channelParam[c].adpcmLoopParam = {0x21, 5, 6};
        }
    }
    wave.loopStart = 0;
    wave.loopEnd = format == mw::snd::kSampleFormatDspAdpcm ? kWaveBytes / 8 * 14 : kWaveBytes / 2;
    return wave;
}
