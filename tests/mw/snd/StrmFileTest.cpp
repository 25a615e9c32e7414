/*
 * Checks StrmFileLoader against stream files built in memory. An RstmLayout describes a file,
 * WriteRstm turns it into bytes, and single fields of those bytes can be overwritten before
 * loading. LoadedStreamFile puts the bytes behind a stream and a loader; its Load has to succeed
 * before the stream info and ADPC queries give anything. The stream logs its reads, so the tests
 * also check how much is read, and PanicCapture collects the reports made on refusal.
 */
#include "mw/snd/StrmFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/RstmWriter.h"
#include "support/mw/MemoryFileStream.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::snd::AdpcmLoopParam;
using mw::snd::AdpcmParam;
using mw::snd::StrmFileLoader;
using mw::snd::StrmInfo;
using mw::snd::StrmTrackInfo;

constexpr uint32_t kLoadBufferSize = 0x4000;

// Members are built in the order they are declared, so stream has to stay above loader, which is
// constructed from it. The buffer is aligned to 32 bytes and lives as long as the loader.
struct LoadedStreamFile {
    explicit LoadedStreamFile(const RstmImage& image) : stream(image.bytes), loader(stream) {}
    MemoryFileStream stream;
    StrmFileLoader loader;
    alignas(32) uint8_t buffer[kLoadBufferSize];
    bool Load() { return loader.LoadFileHeader(buffer, sizeof buffer); }
};

TEST(StrmFileLoader, ReadsTheStreamInfoTracksAndChannelsOfTheHeadBlock)
{
    RstmLayout layout;
    layout.channels = 3;
    layout.loop = true;
    layout.loopStart = 100;
    layout.blockCount = 5;
    layout.blockSize = 4096;
    layout.lastBlockPaddedSize = 1024;
    layout.trackType = 1;
    layout.tracks = {{90, 10, {0, 1}}, {127, 1, {2}}};
    RstmImage image = WriteRstm(layout);
    // The sample rate's high byte sits in byte 3 of the info: 00 AC 44 is 44100.
    image.Put8(image.dataInfo + 3, 0x00);
    image.Put16(image.dataInfo + 4, 0xAC44);
    LoadedStreamFile file(image);
    ASSERT_TRUE(file.Load());
    // The header and the HEAD block are read from the file's start in one piece.
    EXPECT_EQ(file.stream.log, (std::vector<std::string>{"0 64", "0 " + std::to_string(image.headEnd)}));

    StrmInfo info;
    ASSERT_TRUE(file.loader.ReadStrmInfo(&info));
    EXPECT_EQ(info.format, mw::snd::kSampleFormatDspAdpcm);
    EXPECT_TRUE(info.loopFlag);
    EXPECT_EQ(info.channelCount, 3);
    EXPECT_EQ(info.sampleRate, 44100u);
    EXPECT_EQ(info.loopStart, 100u);
    // A DSP-ADPCM frame packs 14 samples into 8 bytes, so a 4096-byte block holds 4096 / 8 * 14 =
    // 7168 samples and the last one, with 1024 bytes, holds 1792. The loop end is four full blocks
    // plus the last: 28672 + 1792 = 30464.
    EXPECT_EQ(info.loopEnd, 4u * 7168 + 1792);
    EXPECT_EQ(info.numBlocks, 5u);
    EXPECT_EQ(info.blockSize, 4096u);
    EXPECT_EQ(info.blockSamples, 7168u);
    EXPECT_EQ(info.lastBlockPaddedSize, 1024u);
    EXPECT_EQ(info.lastBlockSamples, 1792u);
    EXPECT_EQ(info.adpcmDataInterval, 0x2000u);
    EXPECT_EQ(file.loader.GetTrackCount(), 2);
    EXPECT_EQ(file.loader.GetChannelCount(), 3);

    StrmTrackInfo track;
    ASSERT_TRUE(file.loader.ReadStrmTrackInfo(&track, 1));
    EXPECT_EQ(track.volume, 127);
    EXPECT_EQ(track.pan, 1);
    EXPECT_EQ(track.channelCount, 1);
    EXPECT_EQ(track.channelIndexTable[0], 2);
    EXPECT_FALSE(file.loader.ReadStrmTrackInfo(&track, 2));

    AdpcmParam adpcm{};
    AdpcmLoopParam loop{};
    ASSERT_TRUE(file.loader.ReadAdpcmInfo(&adpcm, &loop, 2));
    EXPECT_EQ(adpcm.coefficients[0], 0x800);
    EXPECT_EQ(adpcm.predictorScale, 0x22);
    EXPECT_EQ(int16_t(adpcm.history1), 3);
    EXPECT_EQ(int16_t(adpcm.history2), -3);
    EXPECT_EQ(loop.predictorScale, 0x42);
    EXPECT_EQ(int16_t(loop.history2), -7);
    // A channel past the table gives nothing and leaves the outputs alone.
    adpcm.gain = 0x1234;
    EXPECT_FALSE(file.loader.ReadAdpcmInfo(&adpcm, &loop, 3));
    EXPECT_EQ(adpcm.gain, 0x1234);

    // A simple track info implies full volume and the centre; 01 00 00 is 65536 Hz.
    RstmLayout simple;
    simple.format = 1;
    // Volume and pan are 0 in the layout, so the 127 and 64 expected further down cannot have been
    // copied from it.
    simple.tracks = {{0, 0, {0, 1}}};
    simple.channels = 2;
    RstmImage other = WriteRstm(simple);
    other.Put8(other.dataInfo + 3, 0x01);
    other.Put16(other.dataInfo + 4, 0);
    LoadedStreamFile pcm(other);
    ASSERT_TRUE(pcm.Load());
    ASSERT_TRUE(pcm.loader.ReadStrmTrackInfo(&track, 0));
    EXPECT_EQ(track.volume, 127);
    EXPECT_EQ(track.pan, 64);
    EXPECT_EQ(track.channelCount, 2);
    ASSERT_TRUE(pcm.loader.ReadStrmInfo(&info));
    EXPECT_EQ(info.sampleRate, 65536u);
    EXPECT_EQ(info.format, mw::snd::kSampleFormatPcm16);
    // Only a DSP-ADPCM stream has ADPCM infos to give.
    EXPECT_FALSE(pcm.loader.ReadAdpcmInfo(&adpcm, &loop, 0));
}

TEST(StrmFileLoader, RefusesFilesItCannotServeOrThePlayerCannotPlaySafely)
{
    // One broken file. The layout hook changes the description before the bytes are written, and
    // the patch hook changes the finished bytes; either may be null.
    struct Case {
        const char* name;
        std::function<void(RstmLayout&)> layout;
        std::function<void(RstmImage&)> patch;
        const char* report; // a report the refusal makes, or null
    };
    // The field is an offset from the start of the stream info. Field and value are captured by
    // copy because the returned closure outlives this call.
    auto info32 = [](size_t field, uint32_t value) {
        return [=](RstmImage& image) { image.Put32(image.dataInfo + field, value); };
    };
    // Several numbers are chosen to break one rule alone. 8224 is a multiple of 32 but greater
    // than 8192, while 4112 is in range and leaves 16 when divided by 32. 14337 is one more than
    // the 8192 / 8 * 14 = 14336 samples a block holds. For the padded size the block is first
    // shrunk to 1024, so that 2048 is too large only in relation to it.
    const std::vector<Case> cases = {
        {"version 0x0101", [](RstmLayout& s) { s.version = 0x0101; }, nullptr, "not supported version"},
        {"version 0x00FF", [](RstmLayout& s) { s.version = 0x00FF; }, nullptr, "not supported version"},
        {"signature", nullptr, [](RstmImage& i) { i.bytes[0] = 'X'; }, "invalid file signature"},
        {"ADPC block at 0x4001", nullptr, [](RstmImage& i) { i.Put32(24, 0x4001); }, nullptr},
        {"HEAD block past the load buffer", nullptr, [](RstmImage& i) { i.Put32(20, 0x4000); }, "beyond the load buffer"},
        {"HEAD block past the file", nullptr, [](RstmImage& i) { i.bytes.resize(i.headEnd - 8); }, nullptr},
        {"reference out of the HEAD block", nullptr, [](RstmImage& i) { i.Put32(64 + 8 + 4, 0x3000); },
            "broken strm file"},
        {"block size 0", nullptr, info32(24, 0), "block size"},
        {"block size 8224", nullptr, info32(24, 8224), "block size"},
        {"block size 4112", nullptr, info32(24, 4112), "info->blockSize must be aligned"},
        {"padded size 0", nullptr, info32(40, 0), "last block padded size"},
        {"padded size above the block size", [](RstmLayout& s) { s.blockSize = 1024; }, info32(40, 2048),
            "last block padded size"},
        {"more block samples than the block holds", nullptr, info32(28, 14337), "samples per block"},
        {"no samples in the last block", nullptr, info32(36, 0), "samples in the last block"},
        {"loop end at the loop start", [](RstmLayout& s) { s.loop = true; s.loopStart = 500; s.loopEnd = 500; }, nullptr,
            "loop end"},
        {"loop start past the last block", [](RstmLayout& s) { s.loop = true; s.loopStart = 4 * 14336; s.loopEnd = 5 * 14336; },
            nullptr, "loop start block"},
        {"no blocks", nullptr, info32(20, 0), "loop start block"},
        {"short header", nullptr, [](RstmImage& i) { i.bytes.resize(40); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RstmLayout layout;
        // Calling an empty std::function throws std::bad_function_call, so both hooks are tested
        // first.
        if (c.layout)
            c.layout(layout);
        RstmImage image = WriteRstm(layout);
        if (c.patch)
            c.patch(image);
        // Made before the load and anew for each case, so the report searched for belongs to this
        // file.
        PanicCapture capture;
        LoadedStreamFile file(image);
        EXPECT_FALSE(file.Load());
        if (c.report != nullptr) {
            EXPECT_TRUE(capture.Saw(c.report));
        }
        // Nothing half-loaded is served.
        StrmInfo info;
        EXPECT_FALSE(file.loader.ReadStrmInfo(&info));
        EXPECT_EQ(file.loader.GetTrackCount(), 0);
    }
}

TEST(StrmFileLoader, AdpcReadsServeEightChannelsFromOne32BytePiece)
{
    RstmLayout layout;
    // Each channel takes 4 bytes per block, two 16-bit histories, so nine need 36 bytes, one
    // channel more than a 32-byte piece holds.
    layout.channels = 9;
    layout.blockCount = 4;
    layout.blockSize = 32;
    layout.tracks = {{127, 64, {0}}};
    const RstmImage image = WriteRstm(layout);
    LoadedStreamFile file(image);
    int16_t yn1[16];
    int16_t yn2[16];
    EXPECT_FALSE(file.loader.ReadAdpcBlockData(yn1, yn2, 0, 2)); // no header yet
    ASSERT_TRUE(file.Load());
    file.stream.log.clear();

    // Entries of block b start at b * channels * 4 in the ADPC body; one 32-byte piece is read.
    PanicCapture capture;
    std::fill(yn1, yn1 + 16, int16_t(0x5555));
    ASSERT_TRUE(file.loader.ReadAdpcBlockData(yn1, yn2, 3, 9));
    EXPECT_TRUE(capture.Saw("readDataSize <= 32"));
    // A log entry is the offset, a space and the size. Cutting at the space leaves the size, so
    // the check does not depend on where the ADPC block lies.
    EXPECT_EQ(file.stream.log.back().substr(file.stream.log.back().find(' ')), " 32");
    // The histories in the file are 100 * block + channel and its negative: block 3 gives 300 for
    // channel 0, 307 for channel 7 and, in yn2, -301 for channel 1.
    EXPECT_EQ(yn1[0], 300);
    EXPECT_EQ(yn2[1], -301);
    EXPECT_EQ(yn1[7], 307);
    EXPECT_EQ(yn1[8], 0); // beyond the piece
    EXPECT_EQ(yn1[9], 0x5555); // never written: only the channels asked for
    EXPECT_EQ(file.stream.unalignedReads, 0) << "the header and the piece are read into aligned memory";
}

} // namespace
