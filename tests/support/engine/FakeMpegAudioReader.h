/*
 * Serves preset PCM bytes to a decoder. Init stores the header, whose channel count Seek needs to
 * turn a frame into a byte position; Read then continues from that position.
 */
#pragma once
// An MPEG audio reader that hands out the bytes the test gives, in pieces of at most piece bytes, then
// the end; and the decoder that uses it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/MpegAudioDecoder.h"

class FakeMpegAudioReader final : public MpegAudioReader {
public:
    int32_t Init(const MpegAudioHeader& firstFrame, AudioByteSource*) override
    {
        header = firstFrame;
        return initResult;
    }
    void Close() override {}
    int32_t Read(void* buffer, uint32_t bytes, uint32_t* got) override
    {
        ++reads;
        const uint32_t left = uint32_t(pcm.size()) - position;
        *got = std::min({bytes, left, piece});
        std::memcpy(buffer, pcm.data() + position, *got);
        position += *got;
        // left was taken before the copy, so the read that empties pcm still returns 0: 2500 bytes
        // in pieces of 1000 give 1000, 1000 and 500, then -3 with no bytes.
        return left == 0 ? -3 : 0;
    }
    bool Seek(uint32_t frame) override
    {
        // Two bytes per sample: frame 100 in stereo is byte 400. Positions past the end stop at
        // the end.
        position = std::min<uint32_t>(frame * header.channels * 2, uint32_t(pcm.size()));
        return true;
    }

    MpegAudioHeader header = {};
    int32_t initResult = 0;
    std::vector<uint8_t> pcm;
    uint32_t position = 0;
    uint32_t piece = 1000;
    int reads = 0;
};

class FakeReaderMpegAudioDecoder final : public MpegAudioDecoder {
public:
    FakeReaderMpegAudioDecoder(AudioByteSource* source, FakeMpegAudioReader* reader)
        : MpegAudioDecoder(source, 0), given(reader)
    {
    }

private:
    ~FakeReaderMpegAudioDecoder() override = default;
    // The returned pointer takes ownership of the test's reader, so this can be called only once.
    std::unique_ptr<MpegAudioReader> CreateReader() override { return std::unique_ptr<MpegAudioReader>(given); }

    FakeMpegAudioReader* given;
};
