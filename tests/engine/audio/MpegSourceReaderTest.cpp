// The platform's source reader over an engine byte stream, as the MPEG audio reader drives it: its one
// audio stream and the requests it refuses, the samples it hands out with their times, positions in 100-ns
// units, and the media types it takes and gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/MfByteStream.h"
#include "platform/win32/MediaFoundationReader.h"
#include "support/MpegReferenceDecode.h"
#include "support/SoundFileWriter.h"
#include "support/engine/MemoryAudioByteSource.h"

namespace {

using namespace soundfile;

// The bytes of a sample, or none for a null one.
std::vector<int16_t> SampleValues(IMFSample* sample)
{
    std::vector<int16_t> values;
    IMFMediaBuffer* buffer = nullptr;
    BYTE* data = nullptr;
    DWORD capacity = 0, length = 0;
    if (sample != nullptr && SUCCEEDED(sample->ConvertToContiguousBuffer(&buffer)) &&
        SUCCEEDED(buffer->Lock(&data, &capacity, &length))) {
        const auto* first = reinterpret_cast<const int16_t*>(data);
        values.assign(first, first + length / 2);
        buffer->Unlock();
    }
    if (buffer != nullptr)
        buffer->Release();
    return values;
}

class MpegSourceReader : public testing::Test {
protected:
    void SetUp() override
    {
        stream.SetValid(true);
        ASSERT_EQ(MFCreateSourceReaderFromByteStream(&stream, nullptr, &reader), S_OK);
    }
    void TearDown() override
    {
        if (reader != nullptr)
            reader->Release();
    }

    // The next sample of the first audio stream: its values, time and flags.
    HRESULT Next(std::vector<int16_t>* values, LONGLONG* time, DWORD* flags)
    {
        IMFSample* sample = nullptr;
        DWORD index = 7;
        const HRESULT hr = reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, &index, flags, time, &sample);
        *values = SampleValues(sample);
        if (sample != nullptr)
            sample->Release();
        EXPECT_EQ(index, 0u);
        return hr;
    }

    const std::vector<uint8_t> bytes = MpegLayer1Frames(40, 2, 3);
    MfByteStream stream{new MemoryAudioByteSource(bytes)};
    IMFSourceReader* reader = nullptr;
};

TEST_F(MpegSourceReader, HandsOutOneFrameASampleWithItsTimeAtItsOwnPositionThenTheEnd)
{
    EXPECT_EQ(stream.Count(), 1u) << "the reader holds the stream";
    const MpegReference reference = DecodeMpegWithLibrary(bytes);
    ASSERT_EQ(reference.samples.size(), size_t(40) * kLayer1FrameSamples * 2);
    std::vector<int16_t> decoded;
    std::vector<int16_t> values;
    LONGLONG time = -1;
    DWORD flags = 0;
    for (uint32_t frame = 0; frame < 40; ++frame) {
        // Whoever moves the stream between samples changes nothing of what is decoded.
        QWORD moved = 0;
        ASSERT_EQ(stream.Seek(msoBegin, (frame * 37) % 1000, 0, &moved), S_OK);
        ASSERT_EQ(Next(&values, &time, &flags), S_OK) << frame;
        EXPECT_EQ(flags, 0u) << frame;
        EXPECT_EQ(values.size(), kLayer1FrameSamples * 2) << frame;
        EXPECT_EQ(time, LONGLONG(frame) * kLayer1FrameSamples * 10000000 / kLayer1Rate) << frame;
        decoded.insert(decoded.end(), values.begin(), values.end());
    }
    EXPECT_TRUE(decoded == reference.samples);
    for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(Next(&values, &time, &flags), S_OK);
        EXPECT_EQ(flags, MF_SOURCE_READERF_ENDOFSTREAM);
        EXPECT_TRUE(values.empty());
    }

    // A position takes decoding back to the nearest sample, and the end flag away.
    PROPVARIANT at = {};
    at.vt = VT_I8;
    at.hVal.QuadPart = 1000000; // 0.1 s: sample 4800, inside frame 12
    ASSERT_EQ(reader->SetCurrentPosition(GUID_NULL, at), S_OK);
    ASSERT_EQ(Next(&values, &time, &flags), S_OK);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(time, 1000000);
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::equal(values.begin(), values.end(), reference.samples.begin() + 4800 * 2));
    reader->Release();
    reader = nullptr;
    EXPECT_EQ(stream.Count(), 0u) << "and lets it go";
}

TEST_F(MpegSourceReader, RefusesOtherStreamsUnselectedReadsOtherTypesAndOtherPositions)
{
    std::vector<int16_t> values;
    LONGLONG time = 0;
    DWORD flags = 0;
    IMFSample* sample = nullptr;
    EXPECT_EQ(reader->SetStreamSelection(1, TRUE), MF_E_INVALIDSTREAMNUMBER);
    EXPECT_EQ(reader->ReadSample(1, 0, nullptr, &flags, &time, &sample), MF_E_INVALIDSTREAMNUMBER);
    EXPECT_EQ(reader->ReadSample(0, 0, nullptr, nullptr, &time, &sample), E_POINTER);
    EXPECT_EQ(reader->SetStreamSelection(MF_SOURCE_READER_ALL_STREAMS, FALSE), S_OK);
    EXPECT_EQ(Next(&values, &time, &flags), MF_E_INVALIDREQUEST) << "nothing selected";
    EXPECT_EQ(reader->SetStreamSelection(0, TRUE), S_OK);
    EXPECT_EQ(Next(&values, &time, &flags), S_OK);
    EXPECT_FALSE(values.empty());

    // Types: audio as PCM only.
    IMFMediaType* type = nullptr;
    ASSERT_EQ(MFCreateMediaType(&type), S_OK);
    EXPECT_EQ(reader->SetCurrentMediaType(0, nullptr, type), MF_E_INVALIDMEDIATYPE) << "no major type";
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    type->SetGUID(MF_MT_SUBTYPE, MF_MT_AUDIO_NUM_CHANNELS);
    EXPECT_EQ(reader->SetCurrentMediaType(0, nullptr, type), MF_E_INVALIDMEDIATYPE) << "not PCM";
    type->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
    EXPECT_EQ(reader->SetCurrentMediaType(0, nullptr, type), S_OK);
    EXPECT_EQ(reader->SetCurrentMediaType(2, nullptr, type), MF_E_INVALIDSTREAMNUMBER);
    // An attribute asked as the other kind, or missing; setting again replaces the kind.
    UINT32 number = 0;
    GUID guid = GUID_NULL;
    EXPECT_EQ(type->GetUINT32(MF_MT_SUBTYPE, &number), MF_E_INVALIDTYPE);
    EXPECT_EQ(type->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &number), MF_E_ATTRIBUTENOTFOUND);
    type->SetUINT32(MF_MT_SUBTYPE, 5);
    EXPECT_EQ(type->GetGUID(MF_MT_SUBTYPE, &guid), MF_E_INVALIDTYPE);
    EXPECT_EQ(type->GetUINT32(MF_MT_SUBTYPE, &number), S_OK);
    EXPECT_EQ(number, 5u);
    type->Release();

    // Positions: 100-ns units as a signed 64-bit value, not negative.
    PROPVARIANT at = {};
    at.vt = VT_I8;
    at.hVal.QuadPart = -1;
    EXPECT_EQ(reader->SetCurrentPosition(GUID_NULL, at), E_INVALIDARG);
    at.hVal.QuadPart = 0;
    EXPECT_EQ(reader->SetCurrentPosition(MF_MT_SUBTYPE, at), E_INVALIDARG) << "another time format";
    at.vt = VT_EMPTY;
    EXPECT_EQ(reader->SetCurrentPosition(GUID_NULL, at), E_INVALIDARG);
    at.vt = VT_I8;
    at.hVal.QuadPart = INT64_MAX;
    EXPECT_EQ(reader->SetCurrentPosition(GUID_NULL, at), S_OK) << "far past the end";
    EXPECT_EQ(Next(&values, &time, &flags), S_OK);
    EXPECT_EQ(flags, MF_SOURCE_READERF_ENDOFSTREAM);
}

} // namespace
