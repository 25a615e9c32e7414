// The engine's chunk-file decoders over small files built for each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/PcmRegionDecoders.h"
#include "engine/audio/WavImaAdpcmDecoder.h"
#include "support/engine/MemoryAudioByteSource.h"
#include "support/OggVorbisWriter.h"
#include "support/SoundFileWriter.h"

namespace {

using namespace soundfile;

// Builds a decoder over an in-memory file and opens it. The decoder is returned even when Open
// fails, so callers have to look at the flag before reading from it.
template <typename Decoder>
RefPtr<AudioDecoder> Opened(const std::vector<uint8_t>& file, bool* opened, uint32_t sampleType = kAudioSampleInt16)
{
    RefPtr<AudioDecoder> decoder(new Decoder(new MemoryAudioByteSource(file), sampleType));
    *opened = decoder->Open();
    return decoder;
}

// Reads up to the given number of bytes and returns just the samples that came, so the size of the
// result shows how much was delivered.
std::vector<int16_t> ReadSamples(AudioDecoder& decoder, uint32_t bytes, int32_t* status = nullptr)
{
    // The extra sample gives an odd byte count room for its last byte and keeps the buffer from
    // being empty when zero bytes are asked for.
    std::vector<int16_t> samples(bytes / 2 + 1);
    uint32_t got = 0;
    const int32_t result = decoder.ReadPcm16(samples.data(), bytes, &got);
    if (status != nullptr)
        *status = result;
    samples.resize(got / 2);
    return samples;
}

TEST(WavPcmDecoder, ReadsTheDataChunkPastOddChunksAndStopsAtItsEnd)
{
    // The odd LIST chunk shifts the data by its pad byte, and the junk chunk behind the data would
    // show up as 99s if a read ran past the region.
    const std::vector<uint8_t> file = WaveChunks({{"fmt ", FormatChunk(1, 2, 8000, 16, 4)},
                                                {"LIST", {1, 2, 3}}, // odd: a pad byte follows
                                                {"data", Samples16({1, -2, 3, -4, 5, -6})},
                                                {"junk", Samples16({99, 99})}});
    bool opened = false;
    RefPtr<AudioDecoder> decoder = Opened<WavPcmDecoder>(file, &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(decoder->Format().channels, 2u);
    EXPECT_EQ(decoder->Format().sampleRate, 8000u);
    // 3 * 1000 / 8000 is 0.375, which rounds down to 0.
    EXPECT_EQ(decoder->Format().durationMs, 0u) << "3 frames at 8000 Hz";
    int32_t status = 0;
    // Only 12 of the 100 bytes asked for exist. A short read at the end of the region still
    // reports kDelivered, so a caller has to go by the byte count.
    EXPECT_EQ(ReadSamples(*decoder, 100, &status), (std::vector<int16_t>{1, -2, 3, -4, 5, -6}));
    EXPECT_EQ(status, AudioDecoder::kDelivered) << "every byte the region had left came";
    // Seek counts frames, not samples: frame 2 of a stereo file starts at sample 4, the value 5.
    EXPECT_TRUE(decoder->Seek(2));
    EXPECT_EQ(ReadSamples(*decoder, 4), (std::vector<int16_t>{5, -6}));
    // Frame 3 is one past the last and still a valid position; only frames beyond it are refused.
    EXPECT_TRUE(decoder->Seek(3)) << "the end";
    EXPECT_FALSE(decoder->Seek(4));

    // Float samples through the base conversion.
    ASSERT_TRUE(decoder->Seek(0));
    float floats[4] = {};
    uint32_t got = 0;
    decoder->ReadFloat(floats, sizeof floats, &got);
    // The count is in bytes of float output: four samples make 16 bytes, although they take up
    // only 8 in the file.
    EXPECT_EQ(got, 16u);
    EXPECT_FLOAT_EQ(floats[1], -2.0f / 32768.0f);

    struct Refused {
        std::string what;
        std::vector<uint8_t> file;
    };
    // Each file spoils one thing the decoder depends on. The cut one keeps 30 bytes: 12 of RIFF
    // header, 8 of chunk header and 10 of the 16 format bytes.
    const Refused refused[] = {
        {"a 40-byte fmt", WaveChunks({{"fmt ", std::vector<uint8_t>(40, 1)}, {"data", {}}})},
        {"three channels", WaveChunks({{"fmt ", FormatChunk(1, 3, 8000, 16, 6)}, {"data", {}}})},
        {"rate 0", WaveChunks({{"fmt ", FormatChunk(1, 1, 0, 16, 2)}, {"data", {}}})},
        {"no data", WaveChunks({{"fmt ", FormatChunk(1, 1, 8000, 16, 2)}})},
        {"cut inside fmt", std::vector<uint8_t>(file.begin(), file.begin() + 30)},
    };
    for (const Refused& r : refused) {
        Opened<WavPcmDecoder>(r.file, &opened);
        EXPECT_FALSE(opened) << r.what;
    }
}

// A stereo IMA ADPCM file of count blocks of blockAlign bytes: headers {1000, index 0} and {-1000, index 0},
// every nibble 7 on the left and 0xF on the right.
std::vector<uint8_t> ImaFile(uint32_t blockAlign, uint32_t samplesPerBlock, uint32_t blocks, uint32_t totalFrames)
{
    // The declared samples per block and the total in the fact chunk are written as passed in,
    // without being matched to the block size, so that callers can build files that contradict
    // themselves.
    std::vector<uint8_t> data;
    for (uint32_t b = 0; b < blocks; ++b) {
        std::vector<uint8_t> block(blockAlign, 0);
        // Per channel a 16-bit little-endian first sample, then the step index and a reserved
        // byte: E8 03 is 1000 and 18 FC is -1000.
        const std::vector<uint8_t> headers = {0xE8, 0x03, 0, 0, 0x18, 0xFC, 0, 0};
        std::copy(headers.begin(), headers.end(), block.begin());
        // Stereo nibbles alternate in runs of four bytes, eight samples of the left channel and
        // then eight of the right. A 2048-byte block holds (2048 - 8) / 8 = 255 such pairs, so 255
        // * 8 samples and the header's own make 2041 frames.
        for (uint32_t i = 8; i + 8 <= blockAlign; i += 8) {
            std::fill(block.begin() + i, block.begin() + i + 4, 0x77);
            std::fill(block.begin() + i + 4, block.begin() + i + 8, 0xFF);
        }
        data.insert(data.end(), block.begin(), block.end());
    }
    std::vector<uint8_t> fact;
    Put32(fact, totalFrames);
    return WaveChunks({{"fmt ", FormatChunk(17, 2, 22050, 4, blockAlign, int32_t(samplesPerBlock))},
                     {"fact", fact},
                     {"data", data}});
}

TEST(WavImaAdpcmDecoder, BlocksOf2048BytesGive2041FramesAndSeeksLandOnTheFrame)
{
    bool opened = false;
    RefPtr<AudioDecoder> decoder = Opened<WavImaAdpcmDecoder>(ImaFile(2048, 2041, 3, 3 * 2041), &opened);
    ASSERT_TRUE(opened);
    // 6123 frames last 277.7 ms, rounded down to 277.
    EXPECT_EQ(decoder->Format().durationMs, 3u * 2041 * 1000 / 22050);

    // One whole block and a piece of the next, which waits for the following read.
    const std::vector<int16_t> first = ReadSamples(*decoder, (2041 + 10) * 4);
    ASSERT_EQ(first.size(), (2041u + 10) * 2);
    // Frame 0 is the header; nibble 7 at index 0 adds 0 + 1 + 3 + 7 = 11, nibble 0xF takes 11 away.
    EXPECT_EQ(first[0], 1000);
    EXPECT_EQ(first[1], -1000);
    EXPECT_EQ(first[2], 1011);
    EXPECT_EQ(first[3], -1011);
    // Samples are interleaved, so frame 2041 starts at index 2 * 2041. A fresh 1000 here shows
    // that the predictor restarts with each block.
    EXPECT_EQ(first[2 * 2041], 1000) << "the second block starts at its header";
    // The earlier read stopped 10 frames into the second block, so these are frames 2051 to 2054.
    // They come out right only if the decoder kept the undelivered part of that block.
    const std::vector<int16_t> rest = ReadSamples(*decoder, 4 * 4);
    ASSERT_EQ(rest.size(), 8u);

    // Seeking to a frame inside a block gives what reading up to it gave.
    ASSERT_TRUE(decoder->Seek(2041 + 12));
    // Frame 2053 is the third frame of rest, hence indexes 4 and 5. The samples before it in the
    // block have to be decoded first, since each nibble builds on the one before.
    EXPECT_EQ(ReadSamples(*decoder, 4), (std::vector<int16_t>{rest[4], rest[5]}));
    // Unlike the PCM decoder, where the total is the end position, this one goes back to the
    // start.
    EXPECT_TRUE(decoder->Seek(3 * 2041)) << "the total is frame 0";
    EXPECT_EQ(ReadSamples(*decoder, 4), (std::vector<int16_t>{1000, -1000}));
    EXPECT_FALSE(decoder->Seek(3 * 2041 + 1));

    // Past the last block the read ends with what came.
    ASSERT_TRUE(decoder->Seek(2 * 2041));
    // One block is left, so 2041 of the 5000 frames arrive and the short read reports kEnded,
    // where the PCM decoder reports kDelivered.
    int32_t status = 0;
    EXPECT_EQ(ReadSamples(*decoder, 5000 * 4, &status).size(), 2041u * 2);
    EXPECT_EQ(status, AudioDecoder::kEnded);
}

TEST(WavImaAdpcmDecoder, FilesWhoseBlocksCannotBeDecodedSafelyAreRefused)
{
    struct Case {
        std::string what;
        std::vector<uint8_t> file;
        bool opens;
    };
    // A 2048-byte stereo block always yields 2041 frames. Declaring 2000 is refused because a
    // buffer sized by the declared figure would be too small for what decoding writes.
    const Case cases[] = {
        {"as declared", ImaFile(2048, 2041, 1, 2041), true},
        {"samples per block 0", ImaFile(2048, 0, 1, 2041), false},
        {"blocks give more frames than declared", ImaFile(2048, 2000, 1, 2041), false},
        {"no samples per block field",
         WaveChunks({{"fmt ", FormatChunk(17, 2, 22050, 4, 2048)}, {"fact", {0, 0, 0, 0}}, {"data", {}}}), false},
        {"fact of 8 bytes",
         WaveChunks({{"fmt ", FormatChunk(17, 2, 22050, 4, 2048, 2041)}, {"fact", std::vector<uint8_t>(8)}, {"data", {}}}),
         false},
    };
    for (const Case& c : cases) {
        bool opened = false;
        Opened<WavImaAdpcmDecoder>(c.file, &opened);
        EXPECT_EQ(opened, c.opens) << c.what;
    }
    // A bad block header decodes to nothing.
    const uint8_t badIndex[8] = {0, 0, 89, 0, 0, 0, 0, 0};
    uint8_t out[64];
    // The IMA step table ends at index 88, so 89 would read past it.
    EXPECT_EQ(WavImaAdpcmDecoder::DecodeBlock(badIndex, 8, 2, out), 0u);
    const uint8_t reserved[4] = {0, 0, 0, 1};
    // The fourth header byte is reserved and has to be zero. A mono block has just this one 4-byte
    // header.
    EXPECT_EQ(WavImaAdpcmDecoder::DecodeBlock(reserved, 4, 1, out), 0u);
}

TEST(AiffDecoder, ReadsTheRateMarkersAndBigEndianSamplesAndRefusesFieldsItCannotUse)
{
    // The rate is an 80-bit extended float: exponent 0x400E less the bias 0x3FFF is 15, and the
    // leading mantissa bits 0xAC44 scaled by that exponent give 44100.
    const std::vector<uint8_t> file =
        AiffFile(1, 3, AiffRate(0x400E, 0xAC44), {{1, 1000}, {2, 5000}, {3, 7000}}, 0, {0x0102, -2, 300});
    bool opened = false;
    RefPtr<AudioDecoder> decoder = Opened<AiffDecoder>(file, &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(decoder->Format().sampleRate, 44100u);
    EXPECT_EQ(decoder->Format().firstMarker, 1000u);
    EXPECT_EQ(decoder->Format().secondMarker, 5000u);
    // 0x0102 has two different bytes, so samples left in big-endian order would read as 0x0201.
    EXPECT_EQ(ReadSamples(*decoder, 100), (std::vector<int16_t>{0x0102, -2, 300}));

    struct Case {
        std::string what;
        std::vector<uint8_t> file;
    };
    const Case refused[] = {
        {"SSND offset 4", AiffFile(1, 3, AiffRate(0x400E, 0xAC44), {}, 4, {1, 2, 3})},
        {"exponent below 0x4000", AiffFile(1, 3, AiffRate(0x3FFF, 0xAC44), {}, 0, {1})},
        {"exponent above 0x403E", AiffFile(1, 3, AiffRate(0x403F, 0xAC44), {}, 0, {1})},
        {"rate 0", AiffFile(1, 3, AiffRate(0x400E, 0), {}, 0, {1})},
        {"three channels", AiffFile(3, 3, AiffRate(0x400E, 0xAC44), {}, 0, {1})},
        {"cut inside the markers", std::vector<uint8_t>(file.begin(), file.begin() + 52)},
    };
    for (const Case& c : refused) {
        Opened<AiffDecoder>(c.file, &opened);
        EXPECT_FALSE(opened) << c.what;
    }
    // 0x4000 is 1 above the bias and 0x8000 is a mantissa of 1.0, so the rate is 2.
    EXPECT_EQ(AiffSampleRate(AiffRate(0x4000, 0x8000).data()), 2u) << "the lowest exponent";
}

TEST(OggVorbisDecoder, DecodesTheStreamInBothSampleTypesAndSeeksByFrame)
{
    const std::vector<uint8_t> file = WriteOggVorbis(2, 22050, 22050);
    bool opened = false;
    RefPtr<AudioDecoder> decoder = Opened<OggVorbisDecoder>(file, &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(decoder->Format().channels, 2u);
    EXPECT_EQ(decoder->Format().sampleRate, 22050u);
    EXPECT_EQ(decoder->Format().durationMs, 1000u);

    // The whole stream, in reads bigger than one decoder call gives, ends with what came.
    uint32_t total = 0;
    // Starts as kDelivered so that the loop runs at least once.
    int32_t status = AudioDecoder::kDelivered;
    std::vector<uint8_t> buffer(16384);
    while (status == AudioDecoder::kDelivered) {
        uint32_t got = 0;
        status = decoder->ReadPcm16(buffer.data(), uint32_t(buffer.size()), &got);
        // Added before the status is tested, because the read that reports kEnded can still bring
        // the last frames.
        total += got;
    }
    EXPECT_EQ(status, AudioDecoder::kEnded);
    // 22050 frames of two 16-bit samples, 4 bytes each.
    EXPECT_EQ(total, 22050u * 4);

    // Float samples after a seek: the tone's level, never past full scale.
    ASSERT_TRUE(decoder->Seek(11025));
    std::vector<float> floats(2048);
    uint32_t got = 0;
    EXPECT_EQ(decoder->ReadFloat(floats.data(), uint32_t(floats.size() * 4), &got), AudioDecoder::kDelivered);
    EXPECT_EQ(got, floats.size() * 4);
    float peak = 0.0f;
    for (float f : floats)
        peak = std::max(peak, std::fabs(f));
    // Vorbis is lossy, so the peak is held to a range. Samples left at 16-bit scale, or silence
    // after the seek, would fall outside it.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 0.5f);
    EXPECT_FALSE(decoder->Seek(30000)) << "past the end";

    // An Ogg page that holds no Vorbis stream opens to nothing.
    std::vector<uint8_t> notVorbis(file.begin(), file.begin() + 28);
    notVorbis.resize(200, 0);
    Opened<OggVorbisDecoder>(notVorbis, &opened);
    EXPECT_FALSE(opened);
}

} // namespace
