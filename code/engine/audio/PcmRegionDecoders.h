#pragma once
// The decoders of files that hold plain 16-bit samples in one region: WAV (little-endian) and AIFF
// (big-endian, swapped in place after each read). Open finds the region; reads stop at its end.
#include <cstdint>

#include "engine/audio/AudioDecoder.h"

class PcmRegionDecoder : public AudioDecoder {
public:
    // Refuses a frame past the region's end.
    bool Seek(uint32_t frame) override;
    // At most the bytes left in the region from the source's position; kEnded when fewer of those came.
    int32_t ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered) override;

    uint32_t DataStart() const { return dataStart; }
    uint32_t DataLength() const { return dataLength; }

protected:
    PcmRegionDecoder(AudioByteSource* source, uint32_t sampleType, bool bigEndian)
        : AudioDecoder(source, sampleType), bigEndian(bigEndian)
    {
    }
    // The format's rate and channels are set: the region starts at the source's position.
    bool TakeRegion(uint32_t length);

    uint32_t dataStart = 0;
    uint32_t dataLength = 0;
    bool bigEndian;
};

// RIFF WAVE with a "fmt " chunk of at most 20 bytes (1 or 2 channels, 16-bit samples) and a "data" chunk.
class WavPcmDecoder final : public PcmRegionDecoder {
public:
    WavPcmDecoder(AudioByteSource* source, uint32_t sampleType) : PcmRegionDecoder(source, sampleType, false) {}

    bool Open() override;
    bool Clone(AudioByteSource* source, RefPtr<AudioDecoder>* out) override;
};

// FORM AIFF with "COMM" (1 or 2 channels, 16-bit samples, an 80-bit rate whose exponent field lies in
// 0x4000..0x403E), optional "MARK" (the first two markers become the format's) and "SSND" with offset and
// block size 0.
class AiffDecoder final : public PcmRegionDecoder {
public:
    AiffDecoder(AudioByteSource* source, uint32_t sampleType) : PcmRegionDecoder(source, sampleType, true) {}

    bool Open() override;
    bool Clone(AudioByteSource* source, RefPtr<AudioDecoder>* out) override;
};

// The rate of an 80-bit extended value (exponent field then 64-bit mantissa, big-endian): the mantissa
// shifted right by 62 minus the exponent field's low byte. 0 for an exponent field outside 0x4000..0x403E.
uint32_t AiffSampleRate(const uint8_t* extended);
