#pragma once
// Builds wave files "RWAV" and wave archives "RWAR" in file order for the wave readers' tests: a wave
// info with its channel table, channel infos, DSP-ADPCM infos and samples in the DATA block, the samples'
// place counted from 8 bytes past the wave info as the reader takes it.
#include <cstdint>
#include <vector>

#include "support/BeImageWriter.h"

struct WaveFileDesc {
    uint8_t format = 1; // stored: 0 PCM8, 1 PCM16, 2 DSP-ADPCM
    bool loop = true;
    uint8_t channelCount = 1;
    uint32_t sampleRate = 32000;
    uint32_t loopStart = 0; // engine addresses, as stored
    uint32_t loopEnd = 15;
    uint8_t locationType = 0;
    // Each channel's samples; 0 makes them as many bytes as the loop end needs.
    uint32_t sampleBytes = 0;
    bool adpcmInfo = true;
};

// Bytes from the data start through the sample at the stored address.
inline uint32_t WaveSampleBytes(const WaveFileDesc& desc)
{
    if (desc.sampleBytes != 0)
        return desc.sampleBytes;
    switch (desc.format) {
    case 0: return desc.loopEnd + 1;
    case 1: return (desc.loopEnd + 1) * 2;
    default: return desc.loopEnd / 2 + 1;
    }
}

// The ADPCM info of channel c: coefficient i = 0x100 x c + i, gain 7, then predictor/scale and histories
// 0x10 x c + 1 .. + 6.
inline std::vector<uint8_t> WriteWaveFile(const WaveFileDesc& desc)
{
    BeImageWriter w;
    w.BeginFile("RWAV", 0x0102, 2);
    w.BeginBlock(0, "INFO");
    const size_t info = w.U8(desc.format);
    w.U8(desc.loop ? 1 : 0);
    w.U8(desc.channelCount);
    w.U8(uint8_t(desc.sampleRate >> 16));
    w.U16(uint16_t(desc.sampleRate));
    w.U8(desc.locationType);
    w.U8(0);
    w.U32(desc.loopStart);
    w.U32(desc.loopEnd);
    const size_t tableOffset = w.U32(0);
    const size_t dataLocation = w.U32(0);
    w.Put32(tableOffset, uint32_t(w.Size() - info));
    std::vector<size_t> entries;
    for (uint32_t c = 0; c < desc.channelCount; ++c)
        entries.push_back(w.U32(0));
    const uint32_t channelBytes = WaveSampleBytes(desc);
    for (uint32_t c = 0; c < desc.channelCount; ++c) {
        w.Put32(entries[c], uint32_t(w.Size() - info));
        w.U32(c * ((channelBytes + 31) & ~31u));
        const size_t adpcm = w.U32(0);
        for (int i = 0; i < 4; ++i)
            w.U32(0);
        if (desc.adpcmInfo) {
            w.Put32(adpcm, uint32_t(w.Size() - info));
            for (uint32_t i = 0; i < 16; ++i)
                w.U16(uint16_t(0x100 * c + i));
            w.U16(7);
            for (uint32_t i = 1; i <= 6; ++i)
                w.U16(uint16_t(0x10 * c + i));
            w.Align(4);
        }
    }
    w.EndBlock(0);
    w.BeginBlock(1, "DATA");
    w.Align(32);
    const size_t data = w.Size();
    w.Put32(dataLocation, uint32_t(data - (info + 8)));
    for (uint32_t c = 0; c < desc.channelCount; ++c) {
        for (uint32_t i = 0; i < channelBytes; ++i)
            w.U8(uint8_t(0x40 + 16 * c + i % 16));
        w.Align(32);
    }
    w.EndBlock(1);
    w.EndFile();
    return w.Bytes();
}

// An archive of the wave files in order; version as given.
inline std::vector<uint8_t> WriteWaveArchive(const std::vector<std::vector<uint8_t>>& waves, uint16_t version = 0x0100)
{
    BeImageWriter w;
    w.BeginFile("RWAR", version, 2);
    w.BeginBlock(0, "TABL");
    w.U32(uint32_t(waves.size()));
    std::vector<size_t> refs;
    for (const auto& wave : waves) {
        refs.push_back(w.OffsetRef(0));
        w.U32(uint32_t(wave.size()));
    }
    w.EndBlock(0);
    const size_t dataBlock = w.BeginBlock(1, "DATA");
    for (size_t i = 0; i < waves.size(); ++i) {
        w.Align(32);
        w.PutRef(refs[i], 1, 0, uint32_t(w.Size() - dataBlock));
        w.Raw(waves[i].data(), waves[i].size());
    }
    w.EndBlock(1);
    w.EndFile();
    return w.Bytes();
}
