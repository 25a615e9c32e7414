#pragma once
// A wave as a voice is started with: format, loop, rate and loop points in samples, and per channel the
// sample data in sample memory with its DSP-ADPCM decoder state. The wave readers fill it; voices only
// read it.
#include <cstdint>

#include "mw/snd/AxVoice.h"

namespace mw::snd {

struct WaveChannelParam {
    const void* dataAddr = nullptr;
    AdpcmParam adpcmParam = {};
    AdpcmLoopParam adpcmLoopParam = {};
};

struct WaveData {
    static constexpr uint32_t kChannelMax = 2;

    uint32_t format = kSampleFormatPcm16;
    bool loop = false;
    uint32_t channelCount = 1;
    uint32_t sampleRate = 32000;
    uint32_t loopStart = 0;
    // The sample after the last one.
    uint32_t loopEnd = 0;
    WaveChannelParam channelParam[kChannelMax];
};

} // namespace mw::snd
