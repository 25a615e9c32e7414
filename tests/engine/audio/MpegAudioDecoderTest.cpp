// The MPEG audio decoder's own part (tag, first frame, read loop) over a reader the test controls; whole
// streams decoded through the platform's source reader, against the decoding library's own decode; and the
// Media Foundation byte stream that reader reads through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/MfByteStream.h"
#include "engine/audio/MfMpegAudioReader.h"
#include "engine/audio/AudioFormat.h"
#include "support/MpegReferenceDecode.h"
#include "support/SoundFileWriter.h"
#include "support/engine/FakeMpegAudioReader.h"
#include "support/engine/MemoryAudioByteSource.h"

namespace {

using namespace soundfile;

// An ID3v2.3 tag of bodyBytes whose first frame is "TLEN" with text, the rest zero.
std::vector<uint8_t> TaggedWithLength(uint32_t bodyBytes, const std::string& text)
{
    std::vector<uint8_t> tag = Id3Tag(bodyBytes);
    std::vector<uint8_t> frame = {'T', 'L', 'E', 'N'};
    PutBe32(frame, uint32_t(text.size() + 1));
    frame.insert(frame.end(), {0, 0, 0}); // flags, then the encoding byte
    frame.insert(frame.end(), text.begin(), text.end());
    std::copy(frame.begin(), frame.end(), tag.begin() + 10);
    return tag;
}

template <typename... Parts>
std::vector<uint8_t> Join(const Parts&... parts)
{
    std::vector<uint8_t> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

TEST(MpegAudioDecoder, TheTagGivesTheDurationAndTheFirstFrameTheFormat)
{
    auto* reader = new FakeMpegAudioReader;
    RefPtr<AudioDecoder> decoder(new FakeReaderMpegAudioDecoder(
        new MemoryAudioByteSource(Join(TaggedWithLength(300, "183000"), MpegFrames(20))), reader));
    ASSERT_TRUE(decoder->Open());
    EXPECT_EQ(decoder->Format().durationMs, 183000u);
    EXPECT_EQ(decoder->Format().sampleRate, 44100u);
    EXPECT_EQ(decoder->Format().channels, 2u);
    EXPECT_EQ(reader->header.bitrate, 128u) << "the reader gets the first frame";

    // Without a frame in the block after the tag, or when the reader cannot decode: refused.
    RefPtr<AudioDecoder> noFrames(new FakeReaderMpegAudioDecoder(
        new MemoryAudioByteSource(Join(TaggedWithLength(300, "5"), std::vector<uint8_t>(8000, 0))),
        new FakeMpegAudioReader));
    EXPECT_FALSE(noFrames->Open());
    auto* refusing = new FakeMpegAudioReader;
    refusing->initResult = -1;
    RefPtr<AudioDecoder> undecodable(
        new FakeReaderMpegAudioDecoder(new MemoryAudioByteSource(MpegFrames(20)), refusing));
    EXPECT_FALSE(undecodable->Open());
}

TEST(MpegAudioDecoder, TheLengthFrameCountsOnlyInsideWhatWasRead)
{
    struct Case {
        std::string what;
        std::vector<uint8_t> block;
        uint32_t ms;
    };
    std::vector<uint8_t> crossing = Id3Tag(100000);
    crossing.resize(4096);
    // A first frame whose body would run past the 4096 bytes read: the walk stops before it.
    const std::vector<uint8_t> frame = {'T', 'X', 'X', 'X', 0, 0, 0x0F, 0xF0, 0, 0};
    std::copy(frame.begin(), frame.end(), crossing.begin() + 10);
    std::vector<uint8_t> lateLength = TaggedWithLength(5000, "42");
    lateLength.resize(4096);
    const Case cases[] = {
        {"TLEN first", TaggedWithLength(300, "183000"), 183000},
        {"digits up to the first other character", TaggedWithLength(300, "250ms"), 250},
        {"too long for 32 bits", TaggedWithLength(300, "99999999999"), UINT32_MAX},
        {"a frame past the bytes read", crossing, 0},
        {"version 2.4", [] { auto t = TaggedWithLength(300, "7"); t[3] = 4; return t; }(), 0},
        {"flags set", [] { auto t = TaggedWithLength(300, "7"); t[5] = 0x40; return t; }(), 0},
        {"no tag", MpegFrames(3), 0},
        {"cut to the bytes read", lateLength, 42},
    };
    for (const Case& c : cases) {
        // Each block is exactly its own size, so a walk past it would read outside (the sanitizers watch).
        const std::vector<uint8_t> block(c.block.begin(), c.block.end());
        EXPECT_EQ(Id3TagLengthMs(block.data(), uint32_t(block.size())), c.ms) << c.what;
    }
}

TEST(MpegAudioDecoder, ReadsGatherTheReadersPiecesAndEndWithWhatCameAtTheEnd)
{
    auto* reader = new FakeMpegAudioReader;
    reader->pcm.assign(2501, 7);
    reader->piece = 1001; // odd pieces: each read keeps the even part
    RefPtr<AudioDecoder> decoder(new FakeReaderMpegAudioDecoder(new MemoryAudioByteSource(MpegFrames(20)), reader));
    ASSERT_TRUE(decoder->Open());
    std::vector<uint8_t> buffer(4000);
    uint32_t got = 0;
    EXPECT_EQ(decoder->ReadPcm16(buffer.data(), 1500, &got), AudioDecoder::kDelivered);
    EXPECT_EQ(got, 1500u);
    EXPECT_EQ(decoder->ReadPcm16(buffer.data(), 4000, &got), AudioDecoder::kEnded);
    EXPECT_EQ(got, 1000u) << "the bytes delivered before the end, even";

    reader->piece = 1;
    reader->position = 0;
    EXPECT_EQ(decoder->ReadPcm16(buffer.data(), 100, &got), AudioDecoder::kFailed) << "32 reads and not full";
    EXPECT_EQ(got, 0u);
}

// Reads the decoder to its end in pieces of piece bytes (even), as 16-bit samples.
std::vector<int16_t> ReadToEnd(AudioDecoder* decoder, uint32_t piece, int32_t* lastStatus)
{
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(piece / 2);
    for (int32_t round = 0; round < 100000; ++round) {
        uint32_t got = 0;
        *lastStatus = decoder->ReadPcm16(buffer.data(), piece, &got);
        out.insert(out.end(), buffer.begin(), buffer.begin() + got / 2);
        if (*lastStatus != AudioDecoder::kDelivered)
            break;
    }
    return out;
}

RefPtr<AudioDecoder> OpenMpeg(const std::vector<uint8_t>& bytes)
{
    RefPtr<AudioDecoder> decoder(new MpegAudioDecoder(new MemoryAudioByteSource(bytes), kAudioSampleInt16));
    return decoder->Open() ? decoder : RefPtr<AudioDecoder>();
}

// Whole streams through the platform's source reader: every sample the decoding library makes of the stream,
// in order, then the end. The library's own decode is the reference; its length and loudness are checked on
// their own, so a reference that lost its sound cannot pass.
TEST(MpegAudioDecoder, DecodesWholeStreamsAsTheDecodingLibraryDoes)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t rate, channels, frames; // frames: samples per channel
        bool silent;
        uint32_t piece;
    };
    const Case cases[] = {
        {"layer I stereo", MpegLayer1Frames(48, 2), kLayer1Rate, 2, 48 * kLayer1FrameSamples, false, 8192},
        {"layer I mono, odd pieces", MpegLayer1Frames(40, 1, 5), kLayer1Rate, 1, 40 * kLayer1FrameSamples, false, 998},
        {"layer III behind a tag", Join(TaggedWithLength(300, "522"), MpegFrames(20)), 44100, 2, 20 * 1152, true,
         4096},
    };
    for (const Case& c : cases) {
        const MpegReference reference = DecodeMpegWithLibrary(c.bytes);
        ASSERT_EQ(reference.samples.size(), size_t(c.frames) * c.channels) << c.what;
        const auto& values = reference.samples;
        const bool quiet = std::all_of(values.begin(), values.end(), [](int16_t v) { return v == 0; });
        EXPECT_EQ(quiet, c.silent) << c.what;

        RefPtr<AudioDecoder> decoder = OpenMpeg(c.bytes);
        ASSERT_TRUE(decoder) << c.what;
        EXPECT_EQ(decoder->Format().sampleRate, c.rate) << c.what;
        EXPECT_EQ(decoder->Format().channels, c.channels) << c.what;
        int32_t status = 0;
        const std::vector<int16_t> decoded = ReadToEnd(decoder.Get(), c.piece, &status);
        EXPECT_EQ(status, AudioDecoder::kEnded) << c.what;
        ASSERT_EQ(decoded.size(), reference.samples.size()) << c.what;
        EXPECT_TRUE(decoded == reference.samples) << c.what;
        uint32_t got = 1;
        EXPECT_EQ(decoder->ReadPcm16(std::vector<uint8_t>(64).data(), 64, &got), AudioDecoder::kEnded) << c.what;
        EXPECT_EQ(got, 0u) << c.what;
    }
}

// A seek goes to the frame's time in 100-ns units, which the source reader takes back to the same sample, and
// drops what was decoded before it: reads go on from that sample exactly, also when the stream was read from
// meanwhile and when the frame lies inside a decoded block.
TEST(MpegAudioDecoder, SeeksToTheFrameAndReadsOnFromThere)
{
    const std::vector<uint8_t> bytes = MpegLayer1Frames(48, 2, 9);
    const MpegReference reference = DecodeMpegWithLibrary(bytes);
    const uint32_t total = 48 * kLayer1FrameSamples;
    ASSERT_EQ(reference.samples.size(), size_t(total) * 2);
    RefPtr<AudioDecoder> decoder = OpenMpeg(bytes);
    ASSERT_TRUE(decoder);
    std::vector<int16_t> buffer(2000);
    uint32_t got = 0;
    ASSERT_EQ(decoder->ReadPcm16(buffer.data(), 3000, &got), AudioDecoder::kDelivered);
    for (const uint32_t frame : {7777u, 0u, 1u, 384u, 10001u, total - 1}) {
        ASSERT_TRUE(decoder->Seek(frame)) << frame;
        const uint32_t wanted = std::min<uint32_t>(uint32_t(buffer.size()), (total - frame) * 2);
        ASSERT_EQ(decoder->ReadPcm16(buffer.data(), wanted * 2, &got), AudioDecoder::kDelivered) << frame;
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + wanted, reference.samples.begin() + size_t(frame) * 2))
            << frame;
    }
    // At the end: nothing more.
    ASSERT_TRUE(decoder->Seek(total));
    EXPECT_EQ(decoder->ReadPcm16(buffer.data(), 400, &got), AudioDecoder::kEnded);
    EXPECT_EQ(got, 0u);
}

// Bytes without a frame are refused by the source reader; a stream that ends inside a frame is read to its
// last whole frame, as the library reads it.
TEST(MpegAudioDecoder, RefusesWhatItCannotDecodeAndEndsACutStreamWithItsWholeFrames)
{
    MfMpegAudioReader reader;
    RefPtr<AudioByteSource> noise(new MemoryAudioByteSource(std::vector<uint8_t>(8192, 0x55)));
    EXPECT_EQ(reader.Init(MpegAudioHeader{}, noise.Get()), -1) << "no frame at all";
    EXPECT_EQ(reader.CurrentType(), nullptr);

    std::vector<uint8_t> cut = MpegLayer1Frames(40, 2);
    cut.resize(cut.size() - kLayer1FrameBytes / 2);
    const MpegReference reference = DecodeMpegWithLibrary(cut);
    RefPtr<AudioDecoder> decoder = OpenMpeg(cut);
    ASSERT_TRUE(decoder);
    int32_t status = 0;
    const std::vector<int16_t> decoded = ReadToEnd(decoder.Get(), 4000, &status);
    EXPECT_EQ(status, AudioDecoder::kEnded);
    EXPECT_GE(decoded.size(), size_t(39) * kLayer1FrameSamples * 2) << "every whole frame";
    EXPECT_TRUE(decoded == reference.samples);
}

TEST(MfMpegAudioReader, KeepsTheStreamsPcmOutputTypeAndReadsOnlyWhatTheLastSampleHolds)
{
    RefPtr<AudioByteSource> source(new MemoryAudioByteSource(MpegLayer1Frames(40, 1)));
    MfMpegAudioReader reader;
    MpegAudioHeader header = {};
    header.sampleRate = kLayer1Rate;
    ASSERT_EQ(reader.Init(header, source.Get()), 0);
    IMFMediaType* type = reader.CurrentType();
    ASSERT_NE(type, nullptr);
    GUID subtype = GUID_NULL;
    UINT32 channels = 0, rate = 0, bits = 0;
    EXPECT_EQ(type->GetGUID(MF_MT_SUBTYPE, &subtype), S_OK);
    EXPECT_TRUE(subtype == MFAudioFormat_PCM);
    EXPECT_EQ(type->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &channels), S_OK);
    EXPECT_EQ(type->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &rate), S_OK);
    EXPECT_EQ(type->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits), S_OK);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(rate, kLayer1Rate);
    EXPECT_EQ(bits, 16u);

    // One sample is one frame's 384 samples: a large read gets that much, the next read the following
    // frame, a small one part of it.
    std::vector<uint8_t> buffer(4096);
    uint32_t got = 0;
    EXPECT_EQ(reader.Read(buffer.data(), 4096, &got), 0);
    EXPECT_EQ(got, kLayer1FrameSamples * 2);
    EXPECT_EQ(reader.Read(buffer.data(), 100, &got), 0);
    EXPECT_EQ(got, 100u);
    EXPECT_EQ(reader.Read(buffer.data(), 4096, &got), 0);
    EXPECT_EQ(got, kLayer1FrameSamples * 2 - 100);
    reader.Close();
    EXPECT_EQ(reader.CurrentType(), nullptr);
    EXPECT_EQ(reader.Read(buffer.data(), 4096, &got), -1) << "closed";
}

// Records what a byte stream's asynchronous read delivers.
class ReadCallback final : public IMFAsyncCallback {
public:
    explicit ReadCallback(MfByteStream& stream) : stream(stream) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetParameters(DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT Invoke(IMFAsyncResult* result) override
    {
        ++calls;
        return stream.EndRead(result, &read);
    }

    MfByteStream& stream;
    ULONG read = 0;
    int calls = 0;
};

TEST(MfByteStream, ReadsAndMovesOverItsSourceOnlyWhileValidAndWritesNothing)
{
    MfByteStream stream(new MemoryAudioByteSource(std::vector<uint8_t>(100, 5)));
    QWORD value = 0;
    BOOL end = FALSE;
    BYTE bytes[64];
    ULONG count = 0;
    ReadCallback callback(stream);
    // Not yet valid: every reading or positioning call is refused.
    EXPECT_EQ(stream.GetLength(&value), E_NOINTERFACE);
    EXPECT_EQ(stream.GetCurrentPosition(&value), E_NOINTERFACE);
    EXPECT_EQ(stream.SetCurrentPosition(0), E_NOINTERFACE);
    EXPECT_EQ(stream.IsEndOfStream(&end), E_NOINTERFACE);
    EXPECT_EQ(stream.Read(bytes, 4, &count), E_NOINTERFACE);
    EXPECT_EQ(stream.BeginRead(bytes, 4, &callback, nullptr), E_NOINTERFACE);
    EXPECT_EQ(stream.Seek(msoBegin, 0, 0, &value), E_NOINTERFACE);

    stream.SetValid(true);
    DWORD capabilities = 0;
    EXPECT_EQ(stream.GetCapabilities(&capabilities), S_OK);
    EXPECT_EQ(capabilities, 5u);
    EXPECT_EQ(stream.Write(bytes, 4, &count), E_NOTIMPL);
    EXPECT_EQ(stream.BeginWrite(bytes, 4, &callback, nullptr), E_NOTIMPL);
    EXPECT_EQ(stream.SetLength(10), E_NOTIMPL);
    EXPECT_EQ(stream.Flush(), S_OK);
    EXPECT_EQ(stream.GetLength(nullptr), E_INVALIDARG);

    ASSERT_EQ(stream.Seek(msoBegin, 90, 0, &value), S_OK);
    EXPECT_EQ(value, 90u);
    EXPECT_EQ(stream.GetLength(&value), S_OK);
    EXPECT_EQ(value, 100u);
    EXPECT_EQ(stream.GetCurrentPosition(&value), S_OK);
    EXPECT_EQ(value, 90u) << "the length leaves the position where it was";
    EXPECT_EQ(stream.BeginRead(bytes, 64, &callback, nullptr), S_OK);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(callback.read, 10u);
    EXPECT_EQ(stream.IsEndOfStream(&end), S_OK);
    EXPECT_EQ(end, TRUE);
    EXPECT_EQ(stream.SetCurrentPosition(500), S_OK);
    EXPECT_EQ(stream.GetCurrentPosition(&value), S_OK);
    EXPECT_EQ(value, 100u) << "past the end goes to the end";
    EXPECT_EQ(stream.Seek(msoCurrent, -30, 0, &value), S_OK);
    EXPECT_EQ(stream.Read(bytes, 64, &count), S_OK);
    EXPECT_EQ(count, 30u);

    void* object = nullptr;
    EXPECT_EQ(stream.QueryInterface(IID_IMFByteStream, &object), S_OK);
    EXPECT_EQ(object, static_cast<IMFByteStream*>(&stream));
    EXPECT_EQ(stream.QueryInterface(IID_IMFByteStream, nullptr), E_POINTER);
    const IID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(stream.QueryInterface(other, &object), E_NOINTERFACE);
    EXPECT_EQ(stream.Release(), 0u);
    EXPECT_EQ(stream.Release(), 0u) << "the count only counts";
}

} // namespace
