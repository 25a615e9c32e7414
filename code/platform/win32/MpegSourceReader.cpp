// The source reader over MPEG audio, decoded by the distribution's MPEG audio decoding library. The library
// reads the byte stream through two callbacks that keep the reader's own position, so a caller that moves
// the stream between reads changes nothing of what is decoded.
#include <mpg123.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <vector>

#include "platform/d3d11/ComObject.h"
#include "platform/win32/MediaFoundationReader.h"
#include "platform/win32/MediaFoundationSample.h"

namespace {

constexpr LONGLONG kHundredNsPerSecond = 10000000;
// Decodes that give neither samples nor the end before a read gives up. The library reports each change
// of format once, without samples, so a good stream never comes near it.
constexpr int kEmptyDecodes = 64;

// The static runs mpg123_init once, even when threads race to the first call, and keeps a failure
// as well as a success.
bool DecodingLibraryReady()
{
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

// Open must succeed before the other methods are used: rate starts at 0 and both time conversions
// divide by it. The reader holds one reference on the stream for its whole life.
class MpegAudioSourceReader final : public ComObject<IMFSourceReader> {
public:
    explicit MpegAudioSourceReader(IMFByteStream* stream) : stream(stream) { stream->AddRef(); }

    // Opens the decoder on the stream and fixes its output at the first frame's rate and channel count as
    // 16-bit samples; false when no frame is found.
    bool Open()
    {
        if (!DecodingLibraryReady() || (decoder = mpg123_new(nullptr, nullptr)) == nullptr)
            return false;
        int encoding = 0;
        // The order matters, and a failure stops the chain. The callbacks must be in place before
        // the handle is opened, and opening passes this object as the self that they receive.
        // Asking for the format makes the library read up to the first frame.
        if (mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0) != MPG123_OK ||
            mpg123_replace_reader_handle(decoder, ReadBytes, MoveTo, nullptr) != MPG123_OK ||
            mpg123_open_handle(decoder, this) != MPG123_OK ||
            mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
            return false;
        // Clearing the accepted formats leaves the one set below as the only output the decoder
        // may choose.
        mpg123_format_none(decoder);
        const int layout = channels == 1 ? MPG123_MONO : MPG123_STEREO;
        if (mpg123_format(decoder, rate, layout, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
        // One decode fills at most this block, so it also bounds the size of a sample that
        // ReadSample returns.
        block.resize(mpg123_outblock(decoder));
        return !block.empty();
    }

    HRESULT SetStreamSelection(DWORD index, BOOL select) override
    {
        // There is one stream, so naming all streams has the same effect as naming it.
        if (index != MF_SOURCE_READER_ALL_STREAMS && !IsStream(index))
            return MF_E_INVALIDSTREAMNUMBER;
        selected = select != FALSE;
        return S_OK;
    }

    HRESULT GetCurrentMediaType(DWORD index, IMFMediaType** type) override
    {
        if (!IsStream(index))
            return MF_E_INVALIDSTREAMNUMBER;
        if (type == nullptr)
            return E_POINTER;
        // Each call builds a new type object, which the caller must release. The values are those
        // fixed in Open, such as 2 channels, 44100 samples per second and 16 bits.
        const HRESULT made = MFCreateMediaType(type);
        if (FAILED(made))
            return made;
        (*type)->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
        (*type)->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        (*type)->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, UINT32(channels));
        (*type)->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, UINT32(rate));
        (*type)->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
        return S_OK;
    }

    // Checks the requested type and stores nothing, since Open fixed the output. Rate and channel
    // count in the request are not compared, so a caller learns the real ones from
    // GetCurrentMediaType.
    HRESULT SetCurrentMediaType(DWORD index, DWORD*, IMFMediaType* type) override
    {
        if (!IsStream(index))
            return MF_E_INVALIDSTREAMNUMBER;
        if (type == nullptr)
            return E_POINTER;
        GUID major = GUID_NULL;
        GUID subtype = GUID_NULL;
        if (FAILED(type->GetGUID(MF_MT_MAJOR_TYPE, &major)) || FAILED(type->GetGUID(MF_MT_SUBTYPE, &subtype)) ||
            !(major == MFMediaType_Audio) || !(subtype == MFAudioFormat_PCM))
            return MF_E_INVALIDMEDIATYPE;
        return S_OK;
    }

    HRESULT SetCurrentPosition(REFGUID timeFormat, REFPROPVARIANT position) override
    {
        if (!(timeFormat == GUID_NULL) || position.vt != VT_I8 || position.hVal.QuadPart < 0)
            return E_INVALIDARG;
        // The nearest sample: a position made from a whole sample count (rounded down to 100 ns) comes
        // back to that count at every rate below 5 MHz.
        const LONGLONG units = position.hVal.QuadPart;
        constexpr LONGLONG kLast = std::numeric_limits<off_t>::max();
        // The test keeps units * rate plus the rounding half within 64 bits; times beyond it go to
        // the last position. At 44100 Hz sample 1 lies at 226 units after rounding down. Then 226
        // * 44100 = 9,966,600, and adding 5,000,000 before the division gives 1, where plain
        // division would give 0.
        const LONGLONG sample = units > (std::numeric_limits<LONGLONG>::max() - kHundredNsPerSecond) / rate
                                    ? kLast
                                    : (units * rate + kHundredNsPerSecond / 2) / kHundredNsPerSecond;
        if (mpg123_seek(decoder, off_t(sample < kLast ? sample : kLast), SEEK_SET) < 0)
            return E_FAIL;
        // A seek after the end makes reading possible again; without this ReadSample would go on
        // reporting the end.
        ended = false;
        return S_OK;
    }

    HRESULT ReadSample(DWORD index, DWORD, DWORD* actualStream, DWORD* streamFlags, LONGLONG* timestamp,
                       IMFSample** sample) override
    {
        if (!IsStream(index))
            return MF_E_INVALIDSTREAMNUMBER;
        if (streamFlags == nullptr || sample == nullptr)
            return E_POINTER;
        *streamFlags = 0;
        *sample = nullptr;
        if (actualStream != nullptr)
            *actualStream = 0;
        if (!selected)
            return MF_E_INVALIDREQUEST;
        for (int attempt = 0; attempt < kEmptyDecodes; ++attempt) {
            // Taken before decoding, because the position then is that of the first sample about
            // to come out. Each attempt takes it anew. At 44100 Hz, position 22050 gives
            // 5,000,000, half a second.
            const off_t at = mpg123_tell(decoder);
            if (timestamp != nullptr)
                *timestamp = at > 0 ? LONGLONG(at) * kHundredNsPerSecond / rate : 0;
            // The end is reported on a pass after the one that met it, so samples that arrive
            // together with MPG123_DONE are still delivered. The call then succeeds with a null
            // sample and the flag set.
            if (ended) {
                *streamFlags = MF_SOURCE_READERF_ENDOFSTREAM;
                return S_OK;
            }
            size_t done = 0;
            // A new format is no error: it brings no samples, so the loop simply decodes again.
            const int result = mpg123_read(decoder, block.data(), block.size(), &done);
            if (result == MPG123_DONE)
                ended = true;
            else if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                return E_FAIL;
            if (done > 0)
                return MakeCopiedSample(block.data(), DWORD(done < block.size() ? done : block.size()), sample);
        }
        return E_FAIL;
    }

private:
    ~MpegAudioSourceReader() override
    {
        // The decoder goes first because its callbacks use the stream. It is still null when Open
        // failed before creating it.
        if (decoder != nullptr)
            mpg123_delete(decoder);
        stream->Release();
    }

    static bool IsStream(DWORD index) { return index == 0 || index == MF_SOURCE_READER_FIRST_AUDIO_STREAM; }

    // Seeks to the reader's own position before each read. A short count is passed on as it is,
    // and 0 tells the library that the stream has ended.
    static ssize_t ReadBytes(void* self, void* buffer, size_t bytes)
    {
        auto* reader = static_cast<MpegAudioSourceReader*>(self);
        // ULONG is narrower than size_t, so a larger request is cut to 2^31 - 1 bytes.
        const ULONG asked = bytes < 0x7FFFFFFF ? ULONG(bytes) : 0x7FFFFFFF;
        QWORD at = 0;
        ULONG got = 0;
        if (FAILED(reader->stream->Seek(msoBegin, LONGLONG(reader->position), 0, &at)) || at != reader->position ||
            FAILED(reader->stream->Read(static_cast<BYTE*>(buffer), asked, &got)) || got > asked)
            return -1;
        // Moves on only after a successful read, so a failed one leaves the position where it was.
        reader->position += got;
        return ssize_t(got);
    }

    // Moves the reader's own position, within the stream's length.
    static off_t MoveTo(void* self, off_t offset, int whence)
    {
        auto* reader = static_cast<MpegAudioSourceReader*>(self);
        QWORD length = 0;
        if (FAILED(reader->stream->GetLength(&length)))
            return -1;
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
            return -1;
        // With a length of 1000, SEEK_END and an offset of -128 give 872.
        const LONGLONG base = whence == SEEK_SET   ? 0
                              : whence == SEEK_CUR ? LONGLONG(reader->position)
                                                   : LONGLONG(length);
        const LONGLONG target = base + LONGLONG(offset);
        // The end itself is a valid target, one byte past it is not. A refused move leaves the
        // position unchanged.
        if (target < 0 || QWORD(target) > length || target > LONGLONG(std::numeric_limits<off_t>::max()))
            return -1;
        reader->position = QWORD(target);
        return off_t(target);
    }

    IMFByteStream* stream;
    mpg123_handle* decoder = nullptr;
    // Where the decoder's next read of the stream starts.
    QWORD position = 0;
    long rate = 0;
    int channels = 0;
    bool selected = true;
    // Set when the decoder reports its end, cleared by a successful seek.
    bool ended = false;
    std::vector<BYTE> block;
};

} // namespace

HRESULT MFCreateSourceReaderFromByteStream(IMFByteStream* stream, IMFAttributes*, IMFSourceReader** reader)
{
    if (reader == nullptr)
        return E_POINTER;
    *reader = nullptr;
    if (stream == nullptr)
        return E_INVALIDARG;
    auto* made = new (std::nothrow) MpegAudioSourceReader(stream);
    if (made == nullptr)
        return E_OUTOFMEMORY;
    // The destructor is private, so a reader that cannot open the stream is given up through
    // Release, not delete.
    if (!made->Open()) {
        made->Release();
        return MF_E_UNSUPPORTED_BYTESTREAM_TYPE;
    }
    *reader = made;
    return S_OK;
}
