/*
 * Checks the demuxer, its file reader and the unlacing of Vorbis codec data on small inputs built
 * in memory. The demuxer tests write tracks and blocks with WriteWebm, open the stream and, where
 * frames matter, call ReadFrame, whose result says that a picture is ready, that the call must be
 * repeated, that the file has ended or that reading failed. Sound met on the way to a picture goes
 * to the sink given to Open. The room of KeepingPacketSink decides when it refuses a packet, which
 * lets a test halt the reading and resume it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/movie/WebmDemuxer.h"
#include "support/OggVorbisWriter.h"
#include "support/WebmWriter.h"
#include "MovieTestFiles.h"

namespace {

// One repeated byte marks a frame, so its first byte alone tells which block the data came from.
std::vector<uint8_t> FrameBytes(uint8_t fill, size_t size) { return std::vector<uint8_t>(size, fill); }

// A block names its track by number in its first field: 1 is this track, 2 the one Audio makes. A
// test that needs a third track has to change the number itself.
WebmTrack Video(const std::string& codec)
{
    WebmTrack track;
    track.number = 1;
    track.type = 1;
    track.codecId = codec;
    track.width = 16;
    track.height = 16;
    return track;
}

WebmTrack Audio(const std::string& codec, std::vector<uint8_t> codecPrivate = {})
{
    WebmTrack track;
    track.number = 2;
    track.type = 2;
    track.codecId = codec;
    track.codecPrivate = std::move(codecPrivate);
    track.channels = 1;
    track.rate = 22050;
    return track;
}

} // namespace

// Codec ids are known by their first characters: 5 for the pictures ("V_VP8", "V_VP9"), 8 for the sound
// ("A_VORBIS").
TEST(WebmDemuxer, OpensVpMoviesOnlyAndSeeksARefusedFileBackToItsStart)
{
    // Only the first five characters count, so "V_VP80" opens as VP8 and a profile suffix does no
    // harm, while "V_VP" is one character short. In the refusal text the bytes 0x01 and 0xC3 each
    // appear as a question mark, which keeps the message printable.
    const struct {
        std::string codec;
        bool opens;
        bool vp8;
        const char* reason;
    } cases[] = {{"V_VP9", true, false, ""},
                 {"V_VP8", true, true, ""},
                 {"V_VP80", true, true, ""},
                 {"V_VP9/PROFILE2", true, false, ""},
                 {"V_VP", false, false, "its video codec \"V_VP\" begins with neither V_VP8 nor V_VP9"},
                 {"V_MPEG4/ISO/AVC", false, false,
                  "its video codec \"V_MPEG4/ISO/AVC\" begins with neither V_VP8 nor V_VP9"},
                 {std::string("V_\x01\xC3", 4), false, false,
                  "its video codec \"V_??\" begins with neither V_VP8 nor V_VP9"},
                 {"", false, false, "its video codec \"\" begins with neither V_VP8 nor V_VP9"}};
    for (const auto& c : cases) {
        const auto bytes = WriteWebm({Video(c.codec)}, {{1, 0, true, FrameBytes(1, 40)}});
        RefPtr<File> file = MovieStream(bytes);
        WebmDemuxer demuxer;
        EXPECT_EQ(demuxer.Open(file.Get(), nullptr), c.opens) << c.codec;
        EXPECT_EQ(demuxer.RefusalReason(), c.reason);
        if (c.opens) {
            EXPECT_EQ(demuxer.VideoIsVp8(), c.vp8) << c.codec;
        } else {
            EXPECT_EQ(file->Tell(), 0u) << c.codec;
            EXPECT_FALSE(demuxer.IsOpen());
        }
    }
    // A sound codec that is not Vorbis does not refuse the movie: Open succeeds and only
    // AudioIsVorbis turns false. "A_VORBI" has seven characters and so misses the eight-character
    // match. The tracks carry no codec data, so the answer comes from the id alone.
    for (const auto& [codec, vorbis] : {std::pair{"A_VORBIS", true}, std::pair{"A_VORBIS/X", true},
                                        std::pair{"A_VORBI", false}, std::pair{"A_OPUS", false}}) {
        RefPtr<File> file = MovieStream(WriteWebm({Video("V_VP9"), Audio(codec)}, {{1, 0, true, FrameBytes(1, 40)}}));
        WebmDemuxer demuxer;
        ASSERT_TRUE(demuxer.Open(file.Get(), nullptr)) << codec;
        EXPECT_EQ(demuxer.AudioIsVorbis(), vorbis) << codec;
    }
}

TEST(WebmDemuxer, RefusesFilesWithoutAVideoTrackOrThatAreNoWebm)
{
    const std::vector<uint8_t> soundOnly = WriteWebm({Audio("A_VORBIS")}, {{2, 0, true, FrameBytes(1, 40)}});
    std::vector<uint8_t> truncated = WriteWebm({Video("V_VP9")}, {{1, 0, true, FrameBytes(1, 40)}});
    // The first 30 bytes still begin like a WebM file but break off before a video track can be
    // read, unlike the 64 bytes of 0xFF, which are wrong from the first byte.
    truncated.resize(30);
    const std::vector<std::vector<uint8_t>> files = {soundOnly, truncated, std::vector<uint8_t>(64, 0xFF), {}};
    for (const auto& bytes : files) {
        RefPtr<File> file = MovieStream(bytes);
        WebmDemuxer demuxer;
        EXPECT_FALSE(demuxer.Open(file.Get(), nullptr)) << bytes.size() << " bytes";
        EXPECT_EQ(file->Tell(), 0u);
        EXPECT_FALSE(demuxer.RefusalReason().empty()) << "the log can say why";
    }
}

TEST(WebmDemuxer, GivesVideoFramesInOrderAndForwardsSoundOnTheWay)
{
    // Two clusters; sound blocks before, between and after the pictures; a block of a third track.
    std::vector<WebmBlock> blocks = {{2, 0, true, FrameBytes(0xA0, 7)},   {1, 0, true, FrameBytes(1, 30)},
                                     {3, 10, true, FrameBytes(0xEE, 5)},  {2, 20, true, FrameBytes(0xA1, 9)},
                                     {1, 33, false, FrameBytes(2, 45)},   {1, 67, false, FrameBytes(3, 20)},
                                     {2, 70, true, FrameBytes(0xA2, 3)}};
    // The codec plays no part in choosing the sound track: this Opus track replaces the Vorbis one
    // merely because it comes later in the list.
    WebmTrack other = Audio("A_OPUS");
    other.number = 3;
    const auto bytes = WriteWebm({Video("V_VP9"), Audio("A_VORBIS"), other}, blocks, 4);
    RefPtr<File> file = MovieStream(bytes);
    KeepingPacketSink sink;
    WebmDemuxer demuxer;
    ASSERT_TRUE(demuxer.Open(file.Get(), &sink));
    EXPECT_EQ(demuxer.VideoTrack(), 1u);
    EXPECT_EQ(demuxer.AudioTrack(), 3u) << "the last sound track wins";

    struct Seen {
        uint8_t fill;
        uint32_t size;
        int64_t ns;
        bool key;
    };
    std::vector<Seen> seen;
    // The frame accessors describe the current frame, so everything checked later is copied out
    // before the next ReadFrame call.
    while (demuxer.ReadFrame() == WebmDemuxer::kFramePending)
        seen.push_back({demuxer.FrameData()[0], demuxer.FrameSize(), demuxer.FrameTimeNs(), demuxer.FrameIsKey()});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].fill, 1);
    EXPECT_EQ(seen[1].size, 45u);
    EXPECT_EQ(seen[2].fill, 3);
    EXPECT_EQ(seen[2].size, 20u) << "a smaller frame after a larger one keeps its own size";
    // Block times are written in milliseconds and read back in nanoseconds: 33 becomes 33 *
    // 1000000.
    EXPECT_EQ(seen[1].ns, 33000000);
    EXPECT_EQ(seen[2].ns, 67000000);
    EXPECT_TRUE(seen[0].key);
    EXPECT_FALSE(seen[1].key);
    EXPECT_TRUE(demuxer.AtEnd());
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kEnd) << "the end stays the end";
    // Track 3 is the sound track now; track 2's blocks are another track's and skipped.
    ASSERT_EQ(sink.packets.size(), 1u);
    // The one packet is numbered 0 although a block of track 2 came before it: skipped blocks use
    // up no number.
    EXPECT_EQ(sink.packets[0], FrameBytes(0xEE, 5));
    EXPECT_EQ(sink.numbers, (std::vector<int64_t>{0}));
}

TEST(WebmDemuxer, NumbersSoundPacketsAndDropsOneThatCannotBeReadWhole)
{
    // The first ReadFrame passes two sound packets on its way to the picture; the second finds the
    // 600-byte packet and then the end. That last block is large so that the cut below falls
    // inside its data and leaves the blocks before it whole.
    const std::vector<WebmBlock> blocks = {{2, 0, true, FrameBytes(0xA0, 7)}, {2, 1, true, FrameBytes(0xA1, 8)},
                                           {1, 0, true, FrameBytes(1, 30)},   {2, 5, true, FrameBytes(0xA2, 600)}};
    std::vector<uint8_t> bytes = WriteWebm({Video("V_VP9"), Audio("A_VORBIS")}, blocks);
    {
        RefPtr<File> file = MovieStream(bytes);
        KeepingPacketSink sink;
        WebmDemuxer demuxer;
        ASSERT_TRUE(demuxer.Open(file.Get(), &sink));
        EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kFramePending);
        EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kEnd);
        EXPECT_EQ(sink.numbers, (std::vector<int64_t>{0, 1, 2}));
    }
    // The file ends in the middle of the last sound frame.
    bytes.resize(bytes.size() - 300);
    RefPtr<File> file = MovieStream(bytes);
    KeepingPacketSink sink;
    WebmDemuxer demuxer;
    ASSERT_TRUE(demuxer.Open(file.Get(), &sink));
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kFramePending);
    // Half of the 600 bytes are gone, so the read fails instead of handing on a short packet. The
    // error is reported once; later calls return kEnd, so a loop that runs until the end still
    // finishes.
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kError);
    EXPECT_EQ(sink.packets.size(), 2u) << "no packet of whatever the buffer held";
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kEnd) << "after an error nothing more is read";
}

// Open needs the track list only. Having no cluster counts as a normal end, not as an error.
TEST(WebmDemuxer, AMovieWithoutClustersOpensAndEndsAtOnce)
{
    const auto bytes = WriteWebm({Video("V_VP9")}, {});
    RefPtr<File> file = MovieStream(bytes);
    WebmDemuxer demuxer;
    ASSERT_TRUE(demuxer.Open(file.Get(), nullptr));
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kEnd);
}

TEST(WebmDemuxer, UnlacesVorbisCodecDataByItsSizesWhateverTheCommentSays)
{
    // Each Vorbis header starts with a type byte and the word "vorbis". With that word in the
    // title too, a splitter that searched for it would cut the comment header apart; going by the
    // laced sizes does not.
    VorbisSound titled;
    titled.title = "vorbistone vorbis";
    const VorbisPackets sound = EncodeVorbisPackets(2, 22050, 4096, titled);
    ASSERT_EQ(sound.headers.size(), 3u);
    ASSERT_GT(sound.headers[2].size(), 255u) << "the codebooks' size takes more than one lace byte";
    const std::vector<uint8_t> laced = XiphLace(sound.headers);
    const auto packets = XiphUnlace(laced.data(), uint32_t(laced.size()));
    ASSERT_EQ(packets.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(std::vector<uint8_t>(packets[k].first, packets[k].first + packets[k].second), sound.headers[k]) << k;
    }

    const std::vector<uint8_t> big(600, 7);
    // The first byte is the packet count less one, then come the sizes of all packets but the
    // last, which takes the rest. A size is a sum of bytes that goes on after each 255, so 600 is
    // 255, 255, 90. In {1, 9, 1, 2} the first of two packets wants 9 bytes where 2 are left; in
    // {1, 2, 1, 2} it takes both and leaves the last one empty. Any such fault yields no packets
    // at all, not the good ones before it.
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        size_t packets;
    } cases[] = {{"one packet is all the rest", {0, 5, 6}, 1},
                 {"sizes of 255 run on", XiphLace({big, {1}, {2, 3}}), 3},
                 {"nothing", {}, 0},
                 {"a size past the end", {1, 9, 1, 2}, 0},
                 {"the sizes leave no last packet", {1, 2, 1, 2}, 0},
                 {"an empty packet", {2, 0, 1, 5, 6}, 0},
                 {"the lace bytes run out", {2, 3}, 0},
                 {"laces of 255 past the end", {1, 255, 255}, 0}};
    for (const auto& c : cases) {
        const auto got = XiphUnlace(c.data.data(), uint32_t(c.data.size()));
        EXPECT_EQ(got.size(), c.packets) << c.name;
        // The pairs point into the input instead of holding copies, so the laced bytes must
        // outlive them.
        for (const auto& packet : got) {
            EXPECT_GT(packet.second, 0u) << c.name;
            EXPECT_LE(packet.first + packet.second, c.data.data() + c.data.size()) << c.name;
        }
    }
}

TEST(WebmDemuxer, ASoundPacketTheSinkRefusesIsKeptAndOfferedAgainWithoutReadingOn)
{
    // Twice a read's share of sound ahead of the first picture, then a picture between two more packets.
    std::vector<WebmBlock> blocks;
    const int32_t ahead = int32_t(2 * WebmDemuxer::kFramesPerRead);
    for (int32_t i = 0; i < ahead; ++i)
        blocks.push_back({2, i, true, FrameBytes(uint8_t(i), 4)});
    blocks.push_back({2, 500, true, FrameBytes(0xB0, 4)});
    blocks.push_back({1, 500, true, FrameBytes(1, 30)});
    blocks.push_back({2, 510, true, FrameBytes(0xB1, 4)});
    RefPtr<File> file = MovieStream(WriteWebm({Video("V_VP9"), Audio("A_VORBIS")}, blocks));
    KeepingPacketSink sink;
    // The first read delivers ten packets and keeps the eleventh when it is refused. The second
    // read offers only that one, so the refusals rise to 2 while the sink still holds ten.
    sink.room = 10;
    WebmDemuxer demuxer;
    ASSERT_TRUE(demuxer.Open(file.Get(), &sink));
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kNotYet);
    EXPECT_EQ(sink.packets.size(), 10u);
    EXPECT_EQ(sink.refusals, 1u) << "the read stopped at the first refusal";
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kNotYet);
    EXPECT_EQ(sink.refusals, 2u) << "the kept packet is offered again, and nothing is read past it";

    // With room again each read passes at most its share of sound frames.
    sink.room = -1;
    std::vector<size_t> after;
    int32_t result = WebmDemuxer::kNotYet;
    // The limit of ten reads makes the test fail rather than hang if the picture never comes.
    for (int reads = 0; reads < 10 && result == WebmDemuxer::kNotYet; ++reads) {
        result = demuxer.ReadFrame();
        after.push_back(sink.packets.size());
    }
    ASSERT_EQ(result, WebmDemuxer::kFramePending);
    for (size_t k = 0; k < after.size(); ++k) {
        // The extra 1 is for the kept packet, which is delivered on top of the frames the read
        // itself takes from the file. The first difference starts from the ten packets already in
        // the sink.
        EXPECT_LE(after[k] - (k == 0 ? 10 : after[k - 1]), WebmDemuxer::kFramesPerRead + 1u) << k;
    }
    EXPECT_EQ(demuxer.FrameTimeNs(), 500000000);
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kEnd);
    // Every packet once, in order, with its time stamp.
    ASSERT_EQ(sink.packets.size(), size_t(ahead) + 2);
    for (int32_t i = 0; i < ahead; ++i) {
        EXPECT_EQ(sink.packets[size_t(i)], FrameBytes(uint8_t(i), 4)) << i;
        EXPECT_EQ(sink.times[size_t(i)], int64_t(i) * 1000000) << i;
    }
    EXPECT_EQ(sink.packets.back(), FrameBytes(0xB1, 4));
    EXPECT_EQ(sink.times.back(), 510000000);
    // Numbers start at 0: the packets ahead take 0 to ahead - 1, the one before the picture takes
    // ahead, and the last takes ahead + 1. Being refused and offered again costs a packet no extra
    // number.
    EXPECT_EQ(sink.numbers.back(), int64_t(ahead) + 1);
}

TEST(WebmDemuxer, APacketKeptAtTheFilesEndIsDeliveredBeforeTheEnd)
{
    const std::vector<WebmBlock> blocks = {{1, 0, true, FrameBytes(1, 30)}, {2, 5, true, FrameBytes(0xA0, 6)}};
    RefPtr<File> file = MovieStream(WriteWebm({Video("V_VP9"), Audio("A_VORBIS")}, blocks));
    KeepingPacketSink sink;
    WebmDemuxer demuxer;
    ASSERT_TRUE(demuxer.Open(file.Get(), &sink));
    ASSERT_EQ(demuxer.ReadFrame(), WebmDemuxer::kFramePending);
    sink.room = 0;
    // Nothing follows this packet in the file, yet the result stays kNotYet while the sink refuses
    // it. A caller that stops at kEnd would otherwise lose the last sound. Once there is room, a
    // single call delivers the packet and reports the end.
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kNotYet);
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kNotYet);
    sink.room = -1;
    EXPECT_EQ(demuxer.ReadFrame(), WebmDemuxer::kEnd);
    EXPECT_EQ(sink.packets, (std::vector<std::vector<uint8_t>>{FrameBytes(0xA0, 6)}));
}

TEST(WebmFileReader, ReadsOnlyWholeRangesInsideTheFile)
{
    RefPtr<File> file = MovieStream({1, 2, 3, 4, 5, 6, 7, 8});
    WebmFileReader reader(file.Get());
    uint8_t buffer[8] = {};
    // A read must start before the end and finish no later than it: 6 + 2 = 8 just fits, 6 + 3
    // does not. An empty read succeeds at 3 but fails at 8, since position 8 is already outside.
    const struct {
        int64_t position;
        int64_t length;
        int32_t result;
    } cases[] = {{0, 8, 0}, {6, 2, 0}, {3, 0, 0}, {6, 3, -1}, {8, 1, -1}, {8, 0, -1}, {-1, 1, -1}, {0, -1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(reader.ReadAt(c.position, c.length, buffer), c.result) << c.position << "+" << c.length;
    // The read at 0 put 1 here and the one at 6 replaced it with 7; the empty read at 3 wrote
    // nothing.
    EXPECT_EQ(buffer[0], 7) << "the last whole read was the one at 6";
    int64_t total = 0, available = 0;
    EXPECT_EQ(reader.Length(&total, &available), 0);
    EXPECT_EQ(total, 8);
    EXPECT_EQ(available, 8);

    // A reader without a file can still be constructed; its calls report failure with -1.
    WebmFileReader none(nullptr);
    EXPECT_EQ(none.ReadAt(0, 1, buffer), -1);
    EXPECT_EQ(none.Length(&total, &available), -1);
}
