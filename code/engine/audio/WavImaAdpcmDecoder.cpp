/*
 * Turns blocks of 4-bit ADPCM into 16-bit samples. Open reads the format, checks that a block fits
 * the decode buffer and leaves the source on the first block; DecodeBlock expands one block with
 * no state carried over from the one before. That independence is what lets Seek jump to a block
 * boundary and decode only the frames in front of the target. ReadPcm16 and Seek share the waiting
 * frames, the unread rest of the last block decoded into the decoder's own buffer.
 */
#include "engine/audio/WavImaAdpcmDecoder.h"

#include <cstring>

#include "engine/audio/AudioFileReading.h"

namespace {

constexpr uint32_t kMaxAdpcmFormatBytes = 20;
constexpr uint32_t kFormatBytesWithSamplesPerBlock = 20;

constexpr int32_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the nibble's low three bits: small differences move to a finer step, large ones to a
// coarser one.
constexpr int32_t kIndexSteps[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

void Store16(uint8_t* out, uint32_t sample, int32_t value)
{
    // Copied as bytes because out need not be aligned for 16-bit access.
    const int16_t v = int16_t(value);
    std::memcpy(out + sample * 2, &v, 2);
}

// Frames a block of size bytes gives, from its size alone.
uint64_t FramesOfBlock(uint64_t size, uint32_t channels)
{
    // A stereo block of 2048 bytes gives (2048 - 8) / 8 x 8 + 1 = 2041 frames.
    return size < 4ull * channels ? 0 : (size - 4ull * channels) / (4ull * channels) * 8 + 1;
}

} // namespace

// Takes at most 2 channels, the size of the predictor and index arrays, and out must have room for
// every frame the block's size implies. On a result of 0, out may already hold a first sample and
// is to be ignored.
uint32_t WavImaAdpcmDecoder::DecodeBlock(const uint8_t* data, uint32_t size, uint32_t channels, uint8_t* out)
{
    if (channels == 0 || size < 4 * channels)
        return 0;
    int32_t predictor[2] = {};
    int32_t index[2] = {};
    for (uint32_t ch = 0; ch < channels; ++ch) {
        const uint8_t* header = data + 4 * ch;
        // The index selects from the 89-entry step table, so it is checked before its first use
        // and clamped to 0..88 after each sample.
        if (header[2] > 88 || header[3] != 0)
            return 0;
        predictor[ch] = int16_t(Le16(header));
        index[ch] = header[2];
        // The header's predictor is itself the first frame, hence the + 1 in the frame count.
        Store16(out, ch, predictor[ch]);
    }
    // Bytes that do not fill a group for every channel are dropped.
    const uint32_t groups = (size - 4 * channels) / (4 * channels);
    for (uint32_t g = 0; g < groups; ++g) {
        for (uint32_t ch = 0; ch < channels; ++ch) {
            const uint8_t* bytes = data + 4 * channels + (g * channels + ch) * 4;
            for (uint32_t k = 0; k < 8; ++k) {
                const uint32_t nibble = (bytes[k / 2] >> ((k & 1) * 4)) & 0xF;
                const int32_t step = kStepTable[index[ch]];
                // Each part is truncated on its own, as the format requires: step 7 with nibble 5
                // gives 0 + 1 + 7 = 8, where a single product 7 x 11 / 8 would give 9.
                int32_t diff = step >> 3;
                if (nibble & 1)
                    diff += step / 4;
                if (nibble & 2)
                    diff += step / 2;
                if (nibble & 4)
                    diff += step;
                int32_t value = (nibble & 8) ? predictor[ch] - diff : predictor[ch] + diff;
                value = value < -32768 ? -32768 : value > 32767 ? 32767 : value;
                predictor[ch] = value;
                const int32_t next = index[ch] + kIndexSteps[nibble & 7];
                index[ch] = next < 0 ? 0 : next > 88 ? 88 : next;
                Store16(out, (1 + g * 8 + k) * channels + ch, value);
            }
        }
    }
    return groups * 8 + 1;
}

bool WavImaAdpcmDecoder::Open()
{
    uint32_t size = 0;
    uint8_t fmt[kMaxAdpcmFormatBytes];
    if (!FindChunkAfterHeader(source.Get(), "fmt ", false, &size) || size > kMaxAdpcmFormatBytes ||
        size < kFormatBytesWithSamplesPerBlock || !ReadExactly(source.Get(), fmt, size))
        return false;
    format.channels = Le16(fmt + 2);
    format.sampleRate = Le32(fmt + 4);
    blockAlign = Le16(fmt + 12);
    samplesPerBlock = Le16(fmt + 18);
    if ((format.channels != 1 && format.channels != 2) || format.sampleRate == 0)
        return false;
    // No samples per block would divide every read by zero; blocks that decode to more frames than the
    // declared samples per block would overrun the decode buffer. Neither file can be played.
    if (samplesPerBlock == 0 || FramesOfBlock(blockAlign, format.channels) > samplesPerBlock)
        return false;
    if (!FindChunkAfterHeader(source.Get(), "data", false, &size))
        return false;
    // Kept now because the search for "fact" moves the source; the final SeekTo comes back here.
    dataStart = source->Tell();
    uint8_t fact[4];
    if (!FindChunkAfterHeader(source.Get(), "fact", false, &size) || size != 4 || !ReadExactly(source.Get(), fact, 4))
        return false;
    totalFrames = Le32(fact);
    const uint64_t ms = uint64_t(totalFrames) * 1000 / format.sampleRate;
    format.durationMs = ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms);
    decoded.assign(size_t(samplesPerBlock) * format.channels * 2, 0);
    block.assign(blockAlign, 0);
    waitingFrames = waitingStart = 0;
    return SeekTo(source.Get(), dataStart);
}

bool WavImaAdpcmDecoder::Clone(AudioByteSource* newSource, RefPtr<AudioDecoder>* out)
{
    *out = new WavImaAdpcmDecoder(newSource, format.sampleType);
    return true;
}

// Serves waiting frames first, then whole blocks, then part of a block. With 2041 frames per
// block, 100 waiting and 5000 wanted, it copies 100, decodes two blocks (4082) straight into the
// buffer, and takes 818 from a third, leaving 1223 waiting.
int32_t WavImaAdpcmDecoder::ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered)
{
    *delivered = 0;
    const uint32_t frameBytes = format.channels * 2;
    if (frameBytes == 0 || samplesPerBlock == 0)
        return kFailed;
    const uint32_t wanted = bytes / frameBytes;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    int32_t status = kDelivered;
    while (done < wanted) {
        const uint32_t take = waitingFrames < wanted - done ? waitingFrames : wanted - done;
        std::memcpy(out + done * frameBytes, decoded.data() + waitingStart * frameBytes, take * frameBytes);
        waitingFrames -= take;
        waitingStart += take;
        done += take;
        if (done == wanted)
            break;
        for (uint32_t whole = (wanted - done) / samplesPerBlock; whole > 0; --whole) {
            const uint32_t got = source->Read(block.data(), blockAlign);
            const uint32_t frames = DecodeBlock(block.data(), got, format.channels, out + done * frameBytes);
            done += frames;
            // A short or undecodable block ends the read, but the frames it did give are counted.
            if (frames < samplesPerBlock) {
                status = kEnded;
                break;
            }
        }
        if (status != kDelivered || done == wanted)
            break;
        const uint32_t got = source->Read(block.data(), blockAlign);
        const uint32_t frames = got != 0 ? DecodeBlock(block.data(), got, format.channels, decoded.data()) : 0;
        if (frames == 0) {
            status = kEnded;
            break;
        }
        waitingFrames = frames;
        waitingStart = 0;
    }
    *delivered = done * frameBytes;
    return status;
}

bool WavImaAdpcmDecoder::Seek(uint32_t frame)
{
    if (samplesPerBlock == 0 || frame > totalFrames)
        return false;
    if (frame == totalFrames)
        frame = 0;
    if (!SeekTo(source.Get(), dataStart + uint64_t(frame / samplesPerBlock) * blockAlign))
        return false;
    // The waiting frames belong to the old position and would otherwise be played first.
    waitingFrames = waitingStart = 0;
    const uint32_t rest = frame % samplesPerBlock;
    if (rest == 0)
        return true;
    // Frames before the target are decoded and thrown away: frame 5000 with 2041 per block starts
    // at block 2 and discards 918, leaving the block's other 1123 waiting for the next read.
    std::vector<uint8_t> discard(size_t(rest) * format.channels * 2);
    uint32_t got = 0;
    return ReadPcm16(discard.data(), uint32_t(discard.size()), &got) == kDelivered && got == discard.size();
}
