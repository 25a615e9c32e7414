/*
 * Recognises sound files by their leading bytes without decoding samples. The two WAVE probes
 * share ProbeWave, which checks the file header, walks to the format chunk with FindAudioChunk and
 * compares its fields. The Ogg and AIFF probes compare identifying text alone, and the MPEG probe
 * follows frame lengths through one block. Nothing is kept between calls, and each probe starts by
 * seeking to 0, so they can run one after another on the same source.
 */
#include "engine/audio/AudioDecoderProbes.h"

#include <cstring>

#include "engine/audio/AudioByteSource.h"
#include "engine/audio/AudioFileReading.h"
#include "engine/audio/MpegAudioHeader.h"

namespace {

constexpr uint32_t kMpegProbeBytes = 4096;
// A frame must start where its 4-byte header still lies inside the probe block.
constexpr uint32_t kMpegFrameStartLimit = kMpegProbeBytes - 4;
constexpr uint32_t kMaxWaveFormatBytes = 20;
constexpr uint32_t kWaveFormatFieldBytes = 16; // tag, channels, rate, bytes a second, align, bits

bool ReadHeaderFrom0(AudioByteSource* source, uint8_t* buffer, uint32_t bytes)
{
    return source->Seek(0, AudioByteSource::kFromStart) && ReadExactly(source, buffer, bytes);
}

bool ProbeWave(AudioByteSource* source, uint16_t formatTag, uint16_t bitsPerSample)
{
    uint8_t header[12];
    if (!ReadHeaderFrom0(source, header, 12) || std::memcmp(header, "RIFF", 4) != 0
        || std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    uint32_t size = 0;
    // The upper bound keeps the chunk inside the 20-byte format buffer, and the lower one ensures
    // that the bits field at offsets 14 and 15 gets read. Sizes 16 and 18 pass, while 40 is
    // refused.
    if (!FindAudioChunk(source, "fmt ", false, &size) || size > kMaxWaveFormatBytes || size < kWaveFormatFieldBytes)
        return false;
    uint8_t format[kMaxWaveFormatBytes];
    if (!ReadExactly(source, format, size))
        return false;
    const uint16_t channels = Le16(format + 2);
    return Le16(format) == formatTag && (channels == 1 || channels == 2) && Le16(format + 14) == bitsPerSample;
}

} // namespace

bool FindAudioChunk(AudioByteSource* source, const char id[4], bool bigEndian, uint32_t* size)
{
    for (;;) {
        uint8_t header[8];
        if (!ReadExactly(source, header, 8))
            return false;
        // The top byte is made unsigned before its shift, so sizes of 2^31 and above come out
        // right. Big-endian bytes 0, 0, 1, 2 give 258.
        const uint32_t chunkSize = bigEndian ? uint32_t(header[4]) << 24 | header[5] << 16 | header[6] << 8 | header[7]
                                             : uint32_t(header[7]) << 24 | header[6] << 16 | header[5] << 8 | header[4];
        if (std::memcmp(header, id, 4) == 0) {
            *size = chunkSize;
            return true;
        }
        // Skips in steps a signed offset holds; a size of 2^32 - 1 plus its pad byte wraps to 0 in 32 bits.
        uint64_t skip = uint64_t(chunkSize) + (chunkSize & 1);
        // A size of 5 skips 6 bytes; an empty chunk skips none, as the position is already at the
        // next header.
        while (skip > 0) {
            const uint32_t step = skip > 0x7FFFFFFF ? 0x7FFFFFFF : uint32_t(skip);
            if (!source->Seek(int32_t(step), AudioByteSource::kFromCurrent))
                return false;
            skip -= step;
        }
    }
}

bool ProbeWavPcm16(AudioByteSource* source)
{
    return ProbeWave(source, 1, 16);
}

bool ProbeWavImaAdpcm(AudioByteSource* source)
{
    return ProbeWave(source, 17, 4);
}

bool ProbeOggVorbis(AudioByteSource* source)
{
    uint8_t magic[4];
    return ReadHeaderFrom0(source, magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

bool ProbeAiff(AudioByteSource* source)
{
    uint8_t header[12];
    return ReadHeaderFrom0(source, header, 12) && std::memcmp(header, "FORM", 4) == 0
           && std::memcmp(header + 8, "AIFF", 4) == 0;
}

bool ProbeMpegAudio(AudioByteSource* source)
{
    uint8_t block[kMpegProbeBytes];
    if (!ReadHeaderFrom0(source, block, kMpegProbeBytes))
        return false;
    if (std::memcmp(block, "ID3", 3) == 0) {
        // Forward from where the first read ended, as the decoder's own opening does.
        const uint32_t skip = Id3TagBodyBytes(block) + 10;
        if (!source->Seek(int32_t(skip), AudioByteSource::kFromCurrent) || !ReadExactly(source, block, kMpegProbeBytes))
            return false;
    }
    const int32_t found = FindMpegAudioFrame(block, kMpegProbeBytes);
    if (found < 0)
        return false;
    uint32_t start = uint32_t(found);
    for (int frame = 0; frame < 2; frame++) {
        MpegAudioHeader header;
        // The limit is tested first so that the four header bytes stay inside block; 4091 is the
        // last start accepted. A 417-byte frame at 100 puts the second check at 517.
        if (start >= kMpegFrameStartLimit || !ParseMpegAudioHeader(block + start, &header))
            return false;
        const uint32_t bytes = MpegAudioFrameBytes(header);
        // A zero length would leave start where it is, and the second pass would accept the same
        // header again.
        if (bytes == 0)
            return false;
        start += bytes;
    }
    return true;
}
