#pragma once
// MPEG audio frame headers (MPEG-1, MPEG-2 and MPEG-2.5, layers I to III): the 4-byte header parsed
// with its bitrate, sample rate and channel count looked up, and the frame search over a block of bytes.
#include <cstdint>

struct MpegAudioHeader {
    uint32_t sync;    // 4094 once parsed
    uint32_t version; // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1 (1 is reserved)
    uint32_t layer;   // 1 III, 2 II, 3 I (0 is reserved)
    uint32_t protection;
    uint32_t bitrateIndex;
    uint32_t sampleRateIndex;
    uint32_t padding;
    uint32_t privateBit;
    uint32_t channelMode;
    uint32_t modeExtension;
    uint32_t copyright;
    uint32_t original;
    uint32_t emphasis;
    uint32_t bitrate;    // kbit/s
    uint32_t sampleRate; // Hz
    uint32_t channels;   // 1 for channel mode 3, else 2
};

// Parses the four bytes at bytes; false, header untouched, for no sync, a reserved version or layer, a
// free-format or forbidden bitrate index (0, 15) or the reserved sample-rate index 3.
bool ParseMpegAudioHeader(const uint8_t* bytes, MpegAudioHeader* header);

// The frame's length in bytes, padding slot included.
uint32_t MpegAudioFrameBytes(const MpegAudioHeader& header);

// The offset of the first frame header in the block: ID3v2 tags and 128-byte "TAG" blocks on the way are
// passed over. One that runs past the block ends the search with the offset where it ends (at or past
// size). -1 when no header is found. size is below 2^30.
int32_t FindMpegAudioFrame(const uint8_t* bytes, uint32_t size);

// Bytes of an ID3v2 tag after its 10-byte header: the four 7-bit size bytes at offset 6.
uint32_t Id3TagBodyBytes(const uint8_t* tag);
