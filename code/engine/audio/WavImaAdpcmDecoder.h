#pragma once
// RIFF WAVE files of IMA ADPCM blocks (format tag 17, 4-bit samples): each block starts with a 4-byte
// header per channel (first sample, step index, reserved 0) and goes on in groups of 4 bytes per channel,
// 8 samples each, low nibble first; a block of b bytes and c channels gives 8 x (b - 4c) / 4c + 1 frames.
// Reads ask for whole blocks straight into the caller's buffer and keep a partly used block waiting.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDecoder.h"

class WavImaAdpcmDecoder final : public AudioDecoder {
public:
    WavImaAdpcmDecoder(AudioByteSource* source, uint32_t sampleType) : AudioDecoder(source, sampleType) {}

    // Refuses what cannot be decoded: no samples per block, or blocks that would give more frames than
    // the samples per block the file declares.
    bool Open() override;
    bool Clone(AudioByteSource* source, RefPtr<AudioDecoder>* out) override;
    // The total frame count means frame 0; past it is refused.
    bool Seek(uint32_t frame) override;
    int32_t ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered) override;

    uint32_t TotalFrames() const { return totalFrames; }
    uint32_t SamplesPerBlock() const { return samplesPerBlock; }

    // Decodes one block of size bytes into out (interleaved 16-bit samples, stored byte-wise); the frame
    // count, 0 for a block too short for its headers or with a bad header.
    static uint32_t DecodeBlock(const uint8_t* block, uint32_t size, uint32_t channels, uint8_t* out);

private:
    ~WavImaAdpcmDecoder() override = default;

    uint32_t blockAlign = 0;
    uint32_t samplesPerBlock = 0;
    uint32_t totalFrames = 0;
    uint32_t dataStart = 0;
    std::vector<uint8_t> block;
    std::vector<uint8_t> decoded; // samples per block frames
    uint32_t waitingFrames = 0;
    uint32_t waitingStart = 0;
};
