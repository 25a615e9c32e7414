#pragma once
// Builds stream files "RSTM" in file order: the header, a HEAD block (stream data info, simple or
// extended track infos, channel infos with ADPCM infos), an ADPC block and a DATA block. Sizes the caller
// leaves at 0 follow from the block size and format. Channel c of data block b is filled with the byte
// 0x10 * c + b, and its ADPC entry holds yn1 = 100 * b + c, yn2 = -(100 * b + c), so tests can tell which
// block and channel landed where. The layout records where things went, for patches after writing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/BeImageWriter.h"

struct RstmTrackLayout {
    uint8_t volume = 127;
    uint8_t pan = 64;
    std::vector<uint8_t> channels{0};
};

struct RstmLayout {
    uint16_t version = 0x0100;
    uint8_t format = 2; // as stored: 0 PCM8, 1 PCM16, 2 DSP-ADPCM
    bool loop = false;
    uint8_t channels = 1;
    uint32_t sampleRate = 32000;
    uint16_t blockHeaderOffset = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0; // 0: the stream's last sample + 1
    uint32_t blockCount = 4;
    uint32_t blockSize = 8192;
    uint32_t blockSamples = 0;
    uint32_t lastBlockPaddedSize = 0;
    uint32_t lastBlockSamples = 0;
    uint8_t trackType = 0; // 0 simple, 1 extended
    std::vector<RstmTrackLayout> tracks{RstmTrackLayout{}};
};

struct RstmImage {
    std::vector<uint8_t> bytes;
    size_t dataInfo = 0; // the stream data info in the HEAD block
    size_t headEnd = 0;

    void Put8(size_t at, uint8_t v) { bytes[at] = v; }
    void Put16(size_t at, uint16_t v)
    {
        bytes[at] = uint8_t(v >> 8);
        bytes[at + 1] = uint8_t(v);
    }
    void Put32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (24 - 8 * i));
    }
};

inline uint32_t RstmSamples(uint8_t format, uint32_t bytes)
{
    return format == 0 ? bytes : format == 1 ? bytes / 2 : bytes / 8 * 14;
}

inline RstmImage WriteRstm(const RstmLayout& layout)
{
    const uint32_t padded = layout.lastBlockPaddedSize != 0 ? layout.lastBlockPaddedSize : layout.blockSize;
    const uint32_t blockSamples = layout.blockSamples != 0 ? layout.blockSamples : RstmSamples(layout.format, layout.blockSize);
    const uint32_t lastSamples = layout.lastBlockSamples != 0 ? layout.lastBlockSamples : RstmSamples(layout.format, padded);
    const uint32_t loopEnd = layout.loopEnd != 0 ? layout.loopEnd : (layout.blockCount - 1) * blockSamples + lastSamples;

    RstmImage image;
    BeImageWriter w;
    w.BeginFile("RSTM", layout.version, 3);
    const size_t head = w.BeginBlock(0, "HEAD");
    const size_t body = head + 8;
    auto offset = [&](size_t at) { return uint32_t(at - body); };
    const size_t infoRef = w.OffsetRef(0);
    const size_t trackRef = w.OffsetRef(0);
    const size_t channelRef = w.OffsetRef(0);

    w.PutRef(infoRef, 1, 0, offset(w.Size()));
    image.dataInfo = w.Size();
    w.U8(layout.format);
    w.U8(layout.loop ? 1 : 0);
    w.U8(layout.channels);
    w.U8(uint8_t(layout.sampleRate >> 16));
    w.U16(uint16_t(layout.sampleRate));
    w.U16(layout.blockHeaderOffset);
    w.U32(layout.loopStart);
    w.U32(loopEnd);
    const size_t dataOffsetField = w.U32(0);
    w.U32(layout.blockCount);
    w.U32(layout.blockSize);
    w.U32(blockSamples);
    w.U32(padded);
    w.U32(lastSamples);
    w.U32(padded);
    w.U32(0x2000);
    w.U32(4);

    w.PutRef(trackRef, 1, 0, offset(w.Size()));
    w.U8(uint8_t(layout.tracks.size()));
    w.U8(layout.trackType);
    w.U16(0);
    std::vector<size_t> trackRefs;
    for (size_t i = 0; i < layout.tracks.size(); ++i)
        trackRefs.push_back(w.OffsetRef(0, layout.trackType));
    for (size_t i = 0; i < layout.tracks.size(); ++i) {
        const RstmTrackLayout& track = layout.tracks[i];
        w.PutRef(trackRefs[i], 1, layout.trackType, offset(w.Size()));
        if (layout.trackType == 1) {
            w.U8(track.volume);
            w.U8(track.pan);
            w.Zeros(6);
        }
        w.U8(uint8_t(track.channels.size()));
        for (uint8_t c : track.channels)
            w.U8(c);
        w.Align(4);
    }

    w.PutRef(channelRef, 1, 0, offset(w.Size()));
    w.U8(layout.channels);
    w.Zeros(3);
    std::vector<size_t> channelRefs;
    for (uint32_t c = 0; c < layout.channels; ++c)
        channelRefs.push_back(w.OffsetRef(0));
    for (uint32_t c = 0; c < layout.channels; ++c) {
        w.PutRef(channelRefs[c], 1, 0, offset(w.Size()));
        const size_t adpcmRef = w.OffsetRef(0);
        w.PutRef(adpcmRef, 1, 0, offset(w.Size()));
        for (int k = 0; k < 16; ++k)
            w.S16(int16_t(k == 0 ? 0x800 : 0));
        w.U16(0);             // gain
        w.U16(uint16_t(0x20 + c)); // predictor/scale
        w.S16(int16_t(c + 1));     // yn1
        w.S16(int16_t(-1 - int(c))); // yn2
        w.U16(uint16_t(0x40 + c)); // loop predictor/scale
        w.S16(7);
        w.S16(-7);
        w.Align(4);
    }
    w.EndBlock(0);
    image.headEnd = w.Size();

    w.BeginBlock(1, "ADPC");
    for (uint32_t b = 0; b < layout.blockCount; ++b)
        for (uint32_t c = 0; c < layout.channels; ++c) {
            w.S16(int16_t(100 * b + c));
            w.S16(int16_t(-int32_t(100 * b + c)));
        }
    w.EndBlock(1);

    const size_t data = w.BeginBlock(2, "DATA");
    w.Zeros(24);
    w.Put32(dataOffsetField, uint32_t(data + 32));
    for (uint32_t b = 0; b < layout.blockCount; ++b) {
        w.Zeros(layout.blockHeaderOffset);
        const uint32_t size = b + 1 == layout.blockCount ? padded : layout.blockSize;
        for (uint32_t c = 0; c < layout.channels; ++c) {
            const size_t at = w.Zeros(size);
            std::fill(w.Bytes().begin() + long(at), w.Bytes().begin() + long(at + size), uint8_t(0x10 * c + b));
        }
    }
    w.EndBlock(2);
    w.EndFile();
    image.bytes = w.Bytes();
    return image;
}
