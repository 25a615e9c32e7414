/*
 * Turns the four header bytes of an MPEG audio frame into fields and table values, and searches a
 * block for the first such header. The search steps over tags by their stated sizes and runs the
 * full parse wherever the sync bits appear, so bytes that merely resemble a sync are passed by if
 * their fields are invalid. Frame lengths are computed from a header that has already been parsed.
 */
#include "engine/audio/MpegAudioHeader.h"

namespace {

// kbit/s by index 1..14; [0] MPEG-1 I, II, III, [1] MPEG-2 and 2.5 I, then II and III.
constexpr uint16_t kMpeg1Bitrates[3][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
};
constexpr uint16_t kMpeg2Bitrates[2][14] = {
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// Hz by version (2.5, reserved, 2, 1) and index.
constexpr uint32_t kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

uint32_t SamplesPerFrame(const MpegAudioHeader& header)
{
    if (header.layer == 3)
        return 384;
    if (header.layer == 2 || header.version == 3)
        return 1152;
    return 576;
}

} // namespace

bool ParseMpegAudioHeader(const uint8_t* bytes, MpegAudioHeader* header)
{
    const uint32_t word = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    MpegAudioHeader h{};
    h.sync = word >> 21;
    h.version = word >> 19 & 3;
    h.layer = word >> 17 & 3;
    h.protection = word >> 16 & 1;
    h.bitrateIndex = word >> 12 & 15;
    h.sampleRateIndex = word >> 10 & 3;
    h.padding = word >> 9 & 1;
    h.privateBit = word >> 8 & 1;
    h.channelMode = word >> 6 & 3;
    h.modeExtension = word >> 4 & 3;
    h.copyright = word >> 3 & 1;
    h.original = word >> 2 & 1;
    h.emphasis = word & 3;
    // These checks also keep the table lookups in range: the bitrate column is 0 to 13, the rate
    // column 0 to 2, and the reserved version's row of zeros is not reached. Bytes FF FB 90 00
    // pass with version 3, layer 1, bitrate index 9 and rate index 0, giving 128 kbit/s, 44100 Hz
    // and two channels.
    if (h.sync != 0x7FF || h.version == 1 || h.layer == 0 || h.bitrateIndex == 0 || h.bitrateIndex == 15
        || h.sampleRateIndex == 3)
        return false;
    const uint32_t layerRow = 3 - h.layer; // I, II, III
    h.bitrate = h.version == 3 ? kMpeg1Bitrates[layerRow][h.bitrateIndex - 1]
                               : kMpeg2Bitrates[layerRow == 0 ? 0 : 1][h.bitrateIndex - 1];
    h.sampleRate = kSampleRates[h.version][h.sampleRateIndex];
    h.channels = h.channelMode == 3 ? 1 : 2;
    h.sync = 4094;
    *header = h;
    return true;
}

uint32_t MpegAudioFrameBytes(const MpegAudioHeader& header)
{
    const uint32_t slot = header.layer == 3 ? 4 : 1;
    // For MPEG-1 Layer III at 128 kbit/s and 44100 Hz this is 144 * 128 * 1000 / 44100 = 417, or
    // 418 with padding. The sample rate must not be zero, which a successful parse ensures.
    return SamplesPerFrame(header) / 8 * header.bitrate * 1000 / header.sampleRate + (header.padding ? slot : 0);
}

uint32_t Id3TagBodyBytes(const uint8_t* tag)
{
    // The top bit of each byte carries no size: 00 00 02 01 means 2 * 128 + 1 = 257.
    return uint32_t(tag[6] & 0x7F) << 21 | uint32_t(tag[7] & 0x7F) << 14 | uint32_t(tag[8] & 0x7F) << 7
           | (tag[9] & 0x7F);
}

int32_t FindMpegAudioFrame(const uint8_t* bytes, uint32_t size)
{
    uint32_t at = 0;
    // A skip can land past size, so at < size is tested before the unsigned subtraction could
    // wrap. More than 10 bytes left means the tag size at offsets 6 to 9 can be read.
    while (at < size && size - at > 10) {
        const uint8_t* p = bytes + at;
        if (p[0] == 'I' && p[1] == 'D' && p[2] == '3') {
            const uint32_t tagEnd = at + 10 + Id3TagBodyBytes(p); // the body is below 2^28: no wrap
            if (tagEnd > size)
                return int32_t(tagEnd);
            at = tagEnd;
            continue;
        }
        if (p[0] == 'T' && p[1] == 'A' && p[2] == 'G') {
            if (at + 128 > size)
                return int32_t(at + 128);
            at += 129;
            continue;
        }
        MpegAudioHeader header;
        if (p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && ParseMpegAudioHeader(p, &header))
            return int32_t(at);
        at++;
    }
    return -1;
}
