/*
 * Checks how sound data finds its decoder: the registered probes are tried in order, and the first
 * one that accepts the bytes decides the entry. The table is shared by the whole process and
 * registration appends to it, so each test that uses it clears it first, and the indexes the
 * fixture's tests expect hold only after exactly one registration round. One test follows an entry
 * on to the maker that supplies its decoder. The last test runs the MPEG header parser and frame
 * search on bare byte blocks, without the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDecoderProbes.h"
#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/CreateAudioDevice.h"
#include "engine/audio/MpegAudioHeader.h"
#include "platform/win32/MediaFoundation.h"
#include "support/engine/FakeAudioDecoderMaker.h"
#include "support/engine/MemoryAudioByteSource.h"
#include "support/SoundFileWriter.h"

using namespace soundfile;

namespace {

// The table as one device creation leaves it, emptied again afterwards.
class AudioDecoderTable : public testing::Test {
protected:
    void SetUp() override
    {
        // Registration appends, so entries left by an earlier device creation would shift the
        // indexes that the tests expect.
        ClearAudioDecoderTable();
        RegisterEngineAudioDecoders();
    }
    void TearDown() override { ClearAudioDecoderTable(); }

    // The index of the entry that takes the bytes, or -1.
    static int Choose(std::vector<uint8_t> bytes)
    {
        RefPtr<MemoryAudioByteSource> source(new MemoryAudioByteSource(std::move(bytes)));
        const AudioDecoderEntry* entry = FindAudioDecoder(source.Get());
        // The entries lie side by side, so the distance from entry 0 is the index, such as 2 for
        // Ogg data.
        return entry ? int(entry - &AudioDecoderAt(0)) : -1;
    }
};

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The literal's bytes, zero bytes inside it included, zero-filled to size.
template <size_t N>
std::vector<uint8_t> Text(const char (&text)[N], size_t size)
{
    // N counts the literal's closing zero, hence N - 1. Taking the length from the array instead
    // of searching for a terminator keeps the zero bytes inside size fields.
    std::vector<uint8_t> bytes(text, text + N - 1);
    bytes.resize(size, 0);
    return bytes;
}

TEST(CreateAudioDevice, StartsTheMediaFrameworkAndRegistersTheFiveDecodersAgainUntilTheTableIsFull)
{
    ClearAudioDecoderTable();
    // The table holds 16 entries: three rounds of five make 15, the fourth finds room for one
    // more, and the fifth adds nothing but still has to yield a device.
    const uint32_t expected[] = {5, 10, 15, 16, 16};
    for (uint32_t count : expected) {
        // Read anew in each round, because the start count runs on and only its growth by one can
        // be checked.
        const ULONG starts = MediaFoundationStartCount();
        RefPtr<AudioDevice> device(CreateAudioDevice(false));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->OutputChannels(), 0u);
        EXPECT_EQ(AudioDecoderCount(), count);
        EXPECT_EQ(MediaFoundationStartCount(), starts + 1);
        // Balances the start made by this round's device creation.
        MFShutdown();
    }
    const decltype(&ProbeWavPcm16) order[] = {&ProbeWavPcm16, &ProbeWavImaAdpcm, &ProbeOggVorbis, &ProbeAiff,
                                              &ProbeMpegAudio};
    // Entry 7, for instance, has to be order[2], the Ogg probe of the second round.
    for (uint32_t i = 0; i < 15; i++)
        EXPECT_EQ(AudioDecoderAt(i).probe, order[i % 5]) << "entry " << i;
    EXPECT_EQ(AudioDecoderAt(15).probe, &ProbeWavPcm16) << "the full table took only the fourth round's first";
    ClearAudioDecoderTable();
}

TEST_F(AudioDecoderTable, TheFirstProbeThatTakesTheDataChoosesTheEntry)
{
    auto wave = [](uint16_t tag, uint16_t channels, uint16_t bits, uint32_t chunkBytes = 16) {
        WaveFormat format;
        format.tag = tag;
        format.channels = channels;
        format.bits = bits;
        format.chunkBytes = chunkBytes;
        return WaveFile(format);
    };
    const std::vector<uint8_t> frames = MpegFrames(30);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int entry;
    };
    // The AIFF literals are split after \x20 because a hex escape takes every hex digit that
    // follows, and the A of AIFF is one. The single MPEG frame is padded to well over its own
    // length, so it is refused for lacking a following frame and not for being short.
    const Case cases[] = {
        {"mono 16-bit PCM", wave(1, 1, 16), 0},
        {"stereo 16-bit PCM", wave(1, 2, 16), 0},
        {"8-bit PCM", wave(1, 2, 8), -1},
        {"three channels", wave(1, 3, 16), -1},
        {"PCM in a 20-byte format chunk", wave(1, 2, 16, 20), 0},
        {"extensible 40-byte format chunk", wave(1, 2, 16, 40), -1},
        {"format chunk cut below its bit depth", wave(1, 2, 16, 14), -1},
        {"odd chunk and its pad byte before the format",
         WaveFile(WaveFormat{}, {{"LIST", std::vector<uint8_t>(7, 'x')}}), 0},
        {"stereo IMA ADPCM", wave(17, 2, 4), 1},
        {"IMA ADPCM at 16 bits", wave(17, 2, 16), -1},
        {"RIFF without WAVE", Text("RIFF\x10\0\0\0AVI ", 64), -1},
        {"Ogg page", Text("OggS", 64), 2},
        {"AIFF form", Text("FORM\0\0\0\x20" "AIFF", 64), 3},
        {"AIFC form", Text("FORM\0\0\0\x20" "AIFC", 64), -1},
        {"MPEG frames", frames, 4},
        {"MPEG frames after junk", Concat(Text("junk", 100), frames), 4},
        {"MPEG after a 300-byte ID3 tag", Concat(Id3Tag(300), frames), 4},
        {"MPEG after an ID3 tag longer than the first read", Concat(Id3Tag(6000), frames), 4},
        {"a single MPEG frame", Concat(MpegFrames(1), std::vector<uint8_t>(5000, 0)), -1},
        {"MPEG shorter than one probe block", MpegFrames(3), -1},
        {"text", Text("nothing to decode here", 5000), -1},
        {"empty", {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Choose(c.bytes), c.entry) << c.name;
}

TEST_F(AudioDecoderTable, EngineEntriesCreateTheirDecodersThroughTheInstalledMaker)
{
    RefPtr<MemoryAudioByteSource> source(new MemoryAudioByteSource(Text("OggS", 16)));
    EXPECT_EQ(AudioDecoderAt(2).create(source.Get()), nullptr) << "no maker installed";
    FakeAudioDecoderMaker maker;
    // The maker's own address serves as a recognisable non-null result. It is only compared, and
    // must not be used as a decoder because no such object lives there.
    auto* decoder = reinterpret_cast<AudioDecoder*>(&maker);
    maker.decoder = decoder;
    const AudioDecoderEntry* entry = FindAudioDecoder(source.Get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->create(source.Get()), decoder);
    ASSERT_EQ(maker.requests.size(), 1u);
    EXPECT_EQ(maker.requests[0].format, kAudioDecoderOggVorbis);
    EXPECT_EQ(maker.requests[0].source, source.Get());
}

TEST(MpegAudioHeader, ReservedAndFreeFieldsAreNoFrameAndTheSearchMovesOnByOneByte)
{
    // For Layer III, MPEG-1 frames take 144 * bitrate / sample rate bytes, rounded down: 144 *
    // 128000 / 44100 gives 417, and padding adds one. MPEG-2 halves the factor: 72 * 80000 / 22050
    // gives 261.
    struct Case {
        uint8_t header[4];
        bool valid;
        uint32_t frameBytes;
    };
    const Case cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, true, 417},  // MPEG-1 III 128 kbit/s 44100 Hz
        {{0xFF, 0xFB, 0x92, 0x00}, true, 418},  // padded
        {{0xFF, 0xFF, 0x90, 0x00}, true, 313},  // MPEG-1 I 288 kbit/s
        {{0xFF, 0xFF, 0x92, 0x00}, true, 317},  // padded by a 4-byte slot
        {{0xFF, 0xF3, 0x90, 0xC0}, true, 261},  // MPEG-2 III 80 kbit/s 22050 Hz, mono
        {{0xFF, 0xFB, 0xF0, 0x00}, false, 0},   // bitrate index 15
        {{0xFF, 0xFB, 0x00, 0x00}, false, 0},   // free format
        {{0xFF, 0xFB, 0x9C, 0x00}, false, 0},   // sample-rate index 3
        {{0xFF, 0xEB, 0x90, 0x00}, false, 0},   // reserved version
        {{0xFF, 0xF9, 0x90, 0x00}, false, 0},   // reserved layer
        {{0xFE, 0xFB, 0x90, 0x00}, false, 0},   // no sync
    };
    for (const Case& c : cases) {
        MpegAudioHeader header{};
        ASSERT_EQ(ParseMpegAudioHeader(c.header, &header), c.valid) << int(c.header[1]) << " " << int(c.header[2]);
        if (c.valid) {
            EXPECT_EQ(MpegAudioFrameBytes(header), c.frameBytes) << int(c.header[1]) << " " << int(c.header[2]);
        }
    }
    // A forbidden header one byte before a good one: the search lands on the good one.
    std::vector<uint8_t> block = {0, 0xFF, 0xFB, 0xF0, 0xFF, 0xFB, 0x90, 0x00};
    // The header at offset 1 has bitrate index 15 and is refused. Offsets 2 and 3 start with 0xFB
    // and 0xF0, which are no sync, so stepping by single bytes reaches offset 4, while a jump of a
    // whole header would land on 5 and miss it.
    block.resize(64, 0);
    EXPECT_EQ(FindMpegAudioFrame(block.data(), uint32_t(block.size())), 4);
    // A tag running past the block ends the search where the tag ends.
    std::vector<uint8_t> tag = Id3Tag(100);
    // The tag is a 10-byte header and 100 bytes of body, so the result 110 lies outside the 50
    // bytes given. A caller has to compare the result with its block length before indexing, and
    // read on from there.
    EXPECT_EQ(FindMpegAudioFrame(tag.data(), 50), 110);
    // With the whole tag in the block and no frame after it, the search reports -1 instead of the
    // tag's end.
    EXPECT_EQ(FindMpegAudioFrame(tag.data(), uint32_t(tag.size())), -1);
}

} // namespace
