/*
 * Serves 16-bit samples straight from a byte range of the source. Each Open walks the file's
 * chunks, checks the format and hands the sample chunk to TakeRegion, which records where the
 * range starts and how long it is. Seek and ReadPcm16 then work from that range and the source's
 * own position, so no separate read cursor is kept and moving the source elsewhere moves the next
 * read.
 */
#include "engine/audio/PcmRegionDecoders.h"

#include "engine/audio/AudioFileReading.h"

namespace {

constexpr uint32_t kMaxWaveFormatBytes = 20;
constexpr uint32_t kWaveFormatFieldBytes = 16;
// Channel count 2, frame count 4, sample size 2 and sample rate 10 bytes.
constexpr uint32_t kCommonBytes = 18;

// Milliseconds of frames at rate; rate is not 0.
uint32_t Milliseconds(uint64_t frames, uint32_t rate)
{
    const uint64_t ms = frames * 1000 / rate;
    return ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms);
}

} // namespace

// Must run while the source stands on the first sample and after rate and channels are known to be
// nonzero, since it divides by both. 176400 bytes of 44100 Hz stereo give 1000 ms.
bool PcmRegionDecoder::TakeRegion(uint32_t length)
{
    dataStart = source->Tell();
    dataLength = length;
    const uint64_t ms = uint64_t(length) * 1000 / (uint64_t(format.sampleRate) * format.channels * 2);
    format.durationMs = ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms);
    return true;
}

bool PcmRegionDecoder::Seek(uint32_t frame)
{
    // In 64 bits, so a large frame number cannot wrap back into the region. In stereo, a 400-byte
    // region accepts frame 100, its very end, and refuses 101.
    const uint64_t offset = uint64_t(frame) * format.channels * 2;
    return offset <= dataLength && SeekTo(source.Get(), dataStart + offset);
}

int32_t PcmRegionDecoder::ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered)
{
    const uint64_t end = uint64_t(dataStart) + dataLength;
    const uint64_t position = source->Tell();
    const uint64_t left = end > position ? end - position : 0;
    // A request is cut to the region. At its end wanted is 0 and the result is kDelivered with 0
    // bytes; kEnded means the source itself ran short.
    const uint32_t wanted = bytes < left ? bytes : uint32_t(left);
    const uint32_t got = wanted != 0 ? source->Read(buffer, wanted) : 0;
    if (bigEndian) {
        auto* p = static_cast<uint8_t*>(buffer);
        for (uint32_t i = 0; i + 1 < got; i += 2) {
            const uint8_t high = p[i];
            p[i] = p[i + 1];
            p[i + 1] = high;
        }
    }
    *delivered = got;
    return got < wanted ? kEnded : kDelivered;
}

bool WavPcmDecoder::Open()
{
    uint32_t size = 0;
    uint8_t fmt[kMaxWaveFormatBytes];
    if (!FindChunkAfterHeader(source.Get(), "fmt ", false, &size) || size > kMaxWaveFormatBytes ||
        size < kWaveFormatFieldBytes || !ReadExactly(source.Get(), fmt, size))
        return false;
    format.channels = Le16(fmt + 2);
    format.sampleRate = Le32(fmt + 4);
    if ((format.channels != 1 && format.channels != 2) || format.sampleRate == 0)
        return false;
    // Looked up last, because TakeRegion takes the position this leaves as the start of the
    // samples.
    if (!FindChunkAfterHeader(source.Get(), "data", false, &size))
        return false;
    return TakeRegion(size);
}

bool WavPcmDecoder::Clone(AudioByteSource* newSource, RefPtr<AudioDecoder>* out)
{
    *out = new WavPcmDecoder(newSource, format.sampleType);
    return true;
}

uint32_t AiffSampleRate(const uint8_t* extended)
{
    const uint16_t exponent = Be16(extended);
    if (exponent < 0x4000 || exponent > 0x403E)
        return 0;
    const uint64_t mantissa = uint64_t(Be32(extended + 2)) << 32 | Be32(extended + 6);
    // For 44100 Hz the exponent field is 0x400E and the mantissa starts with 0xAC44: the shift is
    // 62 - 14 = 48, which leaves 0xAC44 = 44100. The range check above keeps the shift between 0
    // and 62.
    const uint64_t rate = mantissa >> (62 - (exponent & 0xFF));
    return rate > UINT32_MAX ? 0 : uint32_t(rate);
}

bool AiffDecoder::Open()
{
    uint32_t size = 0;
    uint8_t common[kCommonBytes];
    if (!FindChunkAfterHeader(source.Get(), "COMM", true, &size) || size < kCommonBytes ||
        !ReadExactly(source.Get(), common, kCommonBytes))
        return false;
    format.channels = Be16(common);
    const uint32_t frames = Be32(common + 2);
    // A rate the 80-bit field cannot give as a whole number of Hz (or 0) is refused: the duration
    // divides by it.
    format.sampleRate = AiffSampleRate(common + 8);
    if ((format.channels != 1 && format.channels != 2) || Be16(common + 6) != 16 || format.sampleRate == 0)
        return false;
    format.durationMs = Milliseconds(frames, format.sampleRate);

    if (FindChunkAfterHeader(source.Get(), "MARK", true, &size)) {
        uint8_t count[2];
        if (!ReadExactly(source.Get(), count, 2))
            return false;
        for (uint32_t i = 0; i < Be16(count); ++i) {
            uint8_t marker[7]; // id, position, name length
            if (!ReadExactly(source.Get(), marker, 7))
                return false;
            // The name and its pad byte: count byte plus characters make an even length.
            const uint32_t nameBytes = marker[6] + ((marker[6] + 1) & 1);
            // A 4-character name skips 5 bytes, a 5-character one also 5, and an empty one just
            // its pad byte.
            if (nameBytes != 0 && !source->Seek(int32_t(nameBytes), AudioByteSource::kFromCurrent))
                return false;
            if (i == 0)
                format.firstMarker = Be32(marker + 2);
            else if (i == 1)
                format.secondMarker = Be32(marker + 2);
        }
    }

    uint8_t sound[8];
    if (!FindChunkAfterHeader(source.Get(), "SSND", true, &size) || size < 8 || !ReadExactly(source.Get(), sound, 8) ||
        Be32(sound) != 0 || Be32(sound + 4) != 0)
        return false;
    // TakeRegion derives a duration from the chunk's size; the one from the frame count in "COMM"
    // is put back afterwards. The 8 bytes taken off are the offset and block size fields just
    // read.
    const uint32_t duration = format.durationMs;
    TakeRegion(size - 8);
    format.durationMs = duration;
    return true;
}

bool AiffDecoder::Clone(AudioByteSource* newSource, RefPtr<AudioDecoder>* out)
{
    *out = new AiffDecoder(newSource, format.sampleType);
    return true;
}
