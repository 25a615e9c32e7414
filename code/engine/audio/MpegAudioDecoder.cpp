/*
 * Opens an MPEG audio stream by examining blocks of its bytes, then passes reading and seeking to
 * a reader backend. Open takes the duration from a leading ID3 tag, finds and parses a frame
 * header for the channel count and sample rate, and rewinds the source before the backend's Init.
 * ReadPcm16 gathers the backend's pieces into one request. Reading and seeking fail until Open has
 * created the reader.
 */
#include "engine/audio/MpegAudioDecoder.h"

#include <cstring>
#include <vector>

#include "engine/audio/AudioFileReading.h"
#include "engine/audio/MfMpegAudioReader.h"

namespace {

constexpr uint32_t kMaxReaderCalls = 32;
constexpr uint32_t kId3HeaderBytes = 10;
constexpr uint32_t kId3FrameHeaderBytes = 10;

} // namespace

uint32_t Id3TagLengthMs(const uint8_t* bytes, uint32_t size)
{
    // Just version 2.3 with all flags clear is walked: flags can announce an extended header or
    // altered bytes, and then the first frame would not simply start at offset 10.
    if (size < kId3HeaderBytes || std::memcmp(bytes, "ID3", 3) != 0 || bytes[3] != 3 || bytes[4] != 0 || bytes[5] != 0)
        return 0;
    // The walk ends at the tag's end or at the end of what was read, whichever comes first.
    const uint64_t tagEnd = uint64_t(kId3HeaderBytes) + Id3TagBodyBytes(bytes);
    const uint64_t end = tagEnd < size ? tagEnd : size;
    uint64_t at = kId3HeaderBytes;
    while (at + kId3FrameHeaderBytes <= end) {
        const uint8_t* frame = bytes + at;
        // Frame sizes in version 2.3 are plain 32-bit big-endian numbers, unlike the tag's own
        // size with its 7-bit bytes. The sum below is 64 bits wide, so even the largest size
        // cannot wrap past the check against end.
        const uint32_t frameSize = Be32(frame + 4);
        const uint64_t bodyEnd = at + kId3FrameHeaderBytes + frameSize;
        if (bodyEnd > end)
            break;
        if (std::memcmp(frame, "TLEN", 4) == 0 && frameSize >= 1) {
            // The text after the encoding byte, read as a decimal number.
            uint64_t ms = 0;
            // A frame of size 7 holding the encoding byte and "215000" gives 215000 ms. The first
            // byte that is no digit ends the number, and text that starts with one gives 0.
            for (uint32_t i = 1; i < frameSize; ++i) {
                const uint8_t c = frame[kId3FrameHeaderBytes + i];
                if (c < '0' || c > '9')
                    break;
                ms = ms * 10 + (c - '0');
                // Checked at each digit, so that a long run of digits is capped well before the
                // 64-bit value could overflow.
                if (ms > UINT32_MAX)
                    return UINT32_MAX;
            }
            return uint32_t(ms);
        }
        at = bodyEnd;
    }
    return 0;
}

MpegAudioDecoder::~MpegAudioDecoder()
{
    if (reader)
        reader->Close();
}

std::unique_ptr<MpegAudioReader> MpegAudioDecoder::CreateReader()
{
    return std::make_unique<MfMpegAudioReader>();
}

bool MpegAudioDecoder::Open()
{
    reader = CreateReader();
    std::vector<uint8_t> scratch(kScratchBytes);
    if (!reader || !source->Seek(0, AudioByteSource::kFromStart) || !ReadExactly(source.Get(), scratch.data(), kScratchBytes))
        return false;
    if (std::memcmp(scratch.data(), "ID3", 3) == 0) {
        format.durationMs = Id3TagLengthMs(scratch.data(), kScratchBytes);
        const uint32_t skip = Id3TagBodyBytes(scratch.data()) + kId3HeaderBytes;
        if (!source->Seek(int32_t(skip), AudioByteSource::kFromCurrent) ||
            !ReadExactly(source.Get(), scratch.data(), kScratchBytes))
            return false;
    }
    // The search can return an offset at or past the block's end when a tag runs on, so the test
    // below also requires the header's four bytes to lie inside the block. The negative result is
    // ruled out before the cast to unsigned.
    const int32_t found = FindMpegAudioFrame(scratch.data(), kScratchBytes);
    if (!source->Seek(0, AudioByteSource::kFromStart) || found < 0 || uint32_t(found) + 4 > kScratchBytes ||
        !ParseMpegAudioHeader(scratch.data() + found, &firstFrame))
        return false;
    format.channels = firstFrame.channels;
    format.sampleRate = firstFrame.sampleRate;
    return reader->Init(firstFrame, source.Get()) == 0;
}

// The new decoder shares no reader or parsed header with this one; it needs its own Open before it
// can read.
bool MpegAudioDecoder::Clone(AudioByteSource* newSource, RefPtr<AudioDecoder>* out)
{
    *out = new MpegAudioDecoder(newSource, format.sampleType);
    return true;
}

bool MpegAudioDecoder::Seek(uint32_t frame)
{
    return reader && source->Seek(0, AudioByteSource::kFromStart) && reader->Seek(frame);
}

int32_t MpegAudioDecoder::ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered)
{
    *delivered = 0;
    if (!reader)
        return kFailed;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    // The limit on calls ends the loop when the reader keeps reporting success without delivering
    // bytes.
    for (uint32_t call = 0; call < kMaxReaderCalls && done < bytes; ++call) {
        uint32_t got = 0;
        const int32_t status = reader->Read(out + done, bytes - done, &got);
        // The count is held to the space left and rounded down to whole 16-bit samples, 7 bytes
        // counting as 6. It is added before the status is looked at, so bytes that come with an
        // end or failure still reach *delivered.
        done += (got <= bytes - done ? got : bytes - done) & ~1u;
        if (status != 0) {
            *delivered = done;
            return status;
        }
    }
    *delivered = done;
    return done == bytes ? kDelivered : kFailed;
}
