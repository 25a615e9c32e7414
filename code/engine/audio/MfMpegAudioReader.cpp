/*
 * Decodes MPEG audio by pulling PCM samples from Media Foundation's source reader and serving them
 * in whatever sizes the caller asks for. Init builds the chain from byte source to byte stream to
 * source reader and settles the output type; Close takes it down again. Read copies each decoded
 * sample into a buffer of its own, and length and position mark what is still to be handed out.
 * Seek empties that window, so the next Read decodes from the new place.
 */
#include "engine/audio/MfMpegAudioReader.h"

#include <cstring>

namespace {

constexpr uint64_t kHundredNsPerSecond = 10000000;

// The first audio stream alone selected, decoding to PCM; its output type read back into *current.
HRESULT SelectPcmAudio(IMFSourceReader* reader, IMFMediaType** current)
{
    // Everything is deselected first so that other streams in the file are not read along. From
    // here each step runs only while hr holds success, and the first failure is what the function
    // returns.
    HRESULT hr = reader->SetStreamSelection(MF_SOURCE_READER_ALL_STREAMS, FALSE);
    if (SUCCEEDED(hr))
        hr = reader->SetStreamSelection(MF_SOURCE_READER_FIRST_AUDIO_STREAM, TRUE);
    IMFMediaType* pcm = nullptr;
    if (SUCCEEDED(hr))
        hr = MFCreateMediaType(&pcm);
    if (SUCCEEDED(hr))
        hr = pcm->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
    if (SUCCEEDED(hr))
        hr = pcm->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
    // The type names just audio and PCM; the source reader fills in rate, channels and sample
    // size, which is why the complete type is read back below.
    if (SUCCEEDED(hr))
        hr = reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, nullptr, pcm);
    if (pcm != nullptr)
        pcm->Release();
    if (SUCCEEDED(hr))
        hr = reader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_AUDIO_STREAM, current);
    if (SUCCEEDED(hr))
        hr = reader->SetStreamSelection(MF_SOURCE_READER_FIRST_AUDIO_STREAM, TRUE);
    return hr;
}

} // namespace

int32_t MfMpegAudioReader::Init(const MpegAudioHeader& firstFrame, AudioByteSource* source)
{
    // Init may follow an earlier Init: the old chain is released before the members are
    // overwritten.
    Close();
    header = firstFrame;
    stream = std::make_unique<MfByteStream>(source);
    stream->SetValid(true);
    if (FAILED(MFCreateSourceReaderFromByteStream(stream.get(), nullptr, &reader)) || reader == nullptr)
        return -1;
    return SUCCEEDED(SelectPcmAudio(reader, &currentType)) ? 0 : -1;
}

void MfMpegAudioReader::Close()
{
    // The source reader references the byte stream, so it goes first.
    if (currentType != nullptr)
        currentType->Release();
    // Nulling the pointers lets Close run twice, as it does when the decoder's destructor calls it
    // before this object's own destructor.
    currentType = nullptr;
    if (reader != nullptr)
        reader->Release();
    reader = nullptr;
    stream.reset();
    length = position = 0;
}

int32_t MfMpegAudioReader::Read(void* buffer, uint32_t bytes, uint32_t* got)
{
    *got = 0;
    if (reader == nullptr)
        return -1;
    if (position >= length) {
        DWORD streamIndex = 0;
        DWORD flags = 0;
        LONGLONG time = 0;
        IMFSample* sample = nullptr;
        if (FAILED(reader->ReadSample(MF_SOURCE_READER_FIRST_AUDIO_STREAM, 0, &streamIndex, &flags, &time, &sample)))
            return -1;
        if (flags & MF_SOURCE_READERF_ENDOFSTREAM) {
            if (sample != nullptr)
                sample->Release();
            return -3;
        }
        // ReadSample can succeed without a sample. The window then stays empty, and the call ends
        // with status 0 and *got 0, so the caller has to ask again.
        if (sample != nullptr) {
            IMFMediaBuffer* data = nullptr;
            BYTE* bytesOf = nullptr;
            DWORD capacity = 0;
            DWORD filled = 0;
            const bool locked = SUCCEEDED(sample->ConvertToContiguousBuffer(&data)) &&
                                SUCCEEDED(data->Lock(&bytesOf, &capacity, &filled));
            if (locked) {
                // The vector grows but does not shrink; length, not its size, tells how many bytes
                // belong to the current sample.
                if (samples.size() < filled)
                    samples.resize(filled);
                if (filled > 0)
                    std::memcpy(samples.data(), bytesOf, filled);
                data->Unlock();
            }
            if (data != nullptr)
                data->Release();
            sample->Release();
            if (!locked)
                return -1;
            length = filled;
            position = 0;
        }
    }
    // One call hands out bytes of one sample at most. With 4608 bytes filled, a request for 4096
    // gets 4096; the next gets the remaining 512 and decodes nothing new.
    const uint32_t left = length - position;
    *got = bytes < left ? bytes : left;
    if (*got > 0)
        std::memcpy(buffer, samples.data() + position, *got);
    position += *got;
    return 0;
}

bool MfMpegAudioReader::Seek(uint32_t frame)
{
    if (reader == nullptr || header.sampleRate == 0)
        return false;
    PROPVARIANT at = {};
    at.vt = VT_I8;
    // At 44100 Hz frame 66150 becomes 15000000 units, or 1.5 seconds. The product is formed in 64
    // bits because 32 would overflow from frame 430 on.
    at.hVal.QuadPart = LONGLONG(uint64_t(frame) * kHundredNsPerSecond / header.sampleRate);
    if (FAILED(reader->SetCurrentPosition(GUID_NULL, at)))
        return false;
    length = position = 0;
    return true;
}
