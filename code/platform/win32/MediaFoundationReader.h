#pragma once
// The Media Foundation source-reader calls the engine's MPEG audio reader makes: media types as attribute
// sets, samples of one contiguous buffer, and the source reader over a byte stream. The source reader
// here decodes MPEG audio (MPEG-1, MPEG-2 and MPEG-2.5, layers I to III) with the distribution's MPEG
// audio decoding library. It has one stream, an audio stream whose output is always 16-bit PCM at the
// stream's first frame's rate and channel count (later frames of another format are converted to it).
#include "platform/win32/MediaFoundationStreams.h"

// Attribute keys and values.
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr GUID MF_MT_MAJOR_TYPE = {0x48EBA18E, 0xF8C9, 0x4687, {0xBF, 0x11, 0x0A, 0x74, 0xC9, 0xF9, 0x6A, 0x8F}};
inline constexpr GUID MF_MT_SUBTYPE = {0xF7E34C9A, 0x42E8, 0x4714, {0xB7, 0x4B, 0xCB, 0x29, 0xD7, 0x2C, 0x35, 0xE5}};
inline constexpr GUID MF_MT_AUDIO_NUM_CHANNELS = {
    0x37E48BF5, 0x645E, 0x4C5B, {0x89, 0xDE, 0xAD, 0xA9, 0xE2, 0x9B, 0x69, 0x6A}};
inline constexpr GUID MF_MT_AUDIO_SAMPLES_PER_SECOND = {
    0x5FAEEAE7, 0x0290, 0x4C31, {0x9E, 0x8A, 0xC5, 0x34, 0xF6, 0x8D, 0x9D, 0xBA}};
inline constexpr GUID MF_MT_AUDIO_BITS_PER_SAMPLE = {
    0xF2DEB57F, 0x40FA, 0x4764, {0xAA, 0x33, 0xED, 0x4F, 0x2D, 0x1F, 0xF6, 0x69}};
inline constexpr GUID MFMediaType_Audio = {
    0x73647561, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr GUID MFAudioFormat_PCM = {
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Stream indexes the source reader takes besides a stream's own number (0 here).
constexpr DWORD MF_SOURCE_READER_FIRST_AUDIO_STREAM = 0xFFFFFFFD;
constexpr DWORD MF_SOURCE_READER_ALL_STREAMS = 0xFFFFFFFE;
// A stream flag of ReadSample: the stream has ended (no sample comes with it).
constexpr DWORD MF_SOURCE_READERF_ENDOFSTREAM = 0x2;

constexpr HRESULT MF_E_INVALIDREQUEST = int32_t(0xC00D36B2);
constexpr HRESULT MF_E_INVALIDSTREAMNUMBER = int32_t(0xC00D36B3);
constexpr HRESULT MF_E_INVALIDMEDIATYPE = int32_t(0xC00D36B4);
constexpr HRESULT MF_E_ATTRIBUTENOTFOUND = int32_t(0xC00D36E6);
constexpr HRESULT MF_E_INVALIDTYPE = int32_t(0xC00D36BD);

using VARTYPE = uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I8 = 20;

// A tagged value; the source reader's positions are VT_I8 in hVal.
struct PROPVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    LARGE_INTEGER hVal;
};
using REFPROPVARIANT = const PROPVARIANT&;

struct IMFAttributes : IUnknown {
    // MF_E_ATTRIBUTENOTFOUND for a key without a value, MF_E_INVALIDTYPE for a value of the other kind.
    virtual HRESULT GetUINT32(REFGUID key, UINT32* value) = 0;
    virtual HRESULT GetGUID(REFGUID key, GUID* value) = 0;
    virtual HRESULT SetUINT32(REFGUID key, UINT32 value) = 0;
    virtual HRESULT SetGUID(REFGUID key, REFGUID value) = 0;

protected:
    ~IMFAttributes() = default;
};

struct IMFMediaType : IMFAttributes {
protected:
    ~IMFMediaType() = default;
};

struct IMFMediaBuffer : IUnknown {
    // The buffer's bytes, its capacity and its filled length, until Unlock.
    virtual HRESULT Lock(BYTE** data, DWORD* maxLength, DWORD* currentLength) = 0;
    virtual HRESULT Unlock() = 0;

protected:
    ~IMFMediaBuffer() = default;
};

struct IMFSample : IUnknown {
    virtual HRESULT ConvertToContiguousBuffer(IMFMediaBuffer** buffer) = 0;

protected:
    ~IMFSample() = default;
};

struct IMFSourceReader : IUnknown {
    virtual HRESULT SetStreamSelection(DWORD stream, BOOL selected) = 0;
    // The stream's output type: a copy of the type the reader decodes to.
    virtual HRESULT GetCurrentMediaType(DWORD stream, IMFMediaType** type) = 0;
    // Only audio as PCM is taken: MF_E_INVALIDMEDIATYPE for anything else.
    virtual HRESULT SetCurrentMediaType(DWORD stream, DWORD* reserved, IMFMediaType* type) = 0;
    // timeFormat GUID_NULL: the position in 100-ns units (VT_I8, not negative); decoding goes on at the
    // sample nearest to it, or at the end when the position lies past it.
    virtual HRESULT SetCurrentPosition(REFGUID timeFormat, REFPROPVARIANT position) = 0;
    // The next decoded sample of a selected stream (its time in 100-ns units); at the end the end flag and
    // no sample. MF_E_INVALIDREQUEST while the stream is not selected; a decoding failure fails the call.
    virtual HRESULT ReadSample(DWORD stream, DWORD controlFlags, DWORD* actualStream, DWORD* streamFlags,
                               LONGLONG* timestamp, IMFSample** sample) = 0;

protected:
    ~IMFSourceReader() = default;
};

// An empty media type.
HRESULT MFCreateMediaType(IMFMediaType** type);

// A source reader that decodes the MPEG audio of the stream, which it references while it lives and
// reads at positions of its own, whatever else moves the stream meanwhile. The attributes are not read.
// MF_E_UNSUPPORTED_BYTESTREAM_TYPE, *reader null, when no MPEG audio frame is found near the stream's start.
HRESULT MFCreateSourceReaderFromByteStream(IMFByteStream* stream, IMFAttributes* attributes, IMFSourceReader** reader);
