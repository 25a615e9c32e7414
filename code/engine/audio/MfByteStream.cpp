/*
 * Answers Media Foundation's stream calls from an engine byte source whose one read position they
 * all share. A call that needs the length measures it by moving that position to the end and back,
 * so even a query such as IsEndOfStream moves the source for a moment. Asynchronous reads do their
 * work inside BeginRead, which keeps the byte count for EndRead to hand out. Calls that touch the
 * source first check the valid flag, then their pointers.
 */
#include "engine/audio/MfByteStream.h"

HRESULT MfByteStream::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!(riid == IID_IUnknown) && !(riid == IID_IMFByteStream))
        return E_NOINTERFACE;
    *object = static_cast<IMFByteStream*>(this);
    // A pointer handed out by QueryInterface carries a reference of its own, which the caller
    // releases.
    AddRef();
    return S_OK;
}

HRESULT MfByteStream::GetCapabilities(DWORD* capabilities)
{
    if (capabilities == nullptr)
        return E_INVALIDARG;
    *capabilities = MFBYTESTREAM_IS_READABLE | MFBYTESTREAM_IS_SEEKABLE;
    return S_OK;
}

HRESULT MfByteStream::GetLength(QWORD* length)
{
    if (!valid)
        return E_NOINTERFACE;
    if (length == nullptr)
        return E_INVALIDARG;
    // The source is asked for no length directly: at 100 in a 5000-byte source, the seek to the
    // end makes Tell give 5000, and the last seek goes back to 100. If that one fails the call
    // fails too, although *length is already set.
    const uint32_t position = source->Tell();
    if (!source->Seek(0, AudioByteSource::kFromEnd))
        return E_FAIL;
    *length = source->Tell();
    return source->Seek(int32_t(position), AudioByteSource::kFromStart) ? S_OK : E_FAIL;
}

HRESULT MfByteStream::GetCurrentPosition(QWORD* position)
{
    if (!valid)
        return E_NOINTERFACE;
    if (position == nullptr)
        return E_INVALIDARG;
    *position = source->Tell();
    return S_OK;
}

HRESULT MfByteStream::SetCurrentPosition(QWORD position)
{
    if (!valid)
        return E_NOINTERFACE;
    QWORD length = 0;
    if (FAILED(GetLength(&length)))
        return E_FAIL;
    const bool moved = position >= length ? source->Seek(0, AudioByteSource::kFromEnd)
                                          : source->Seek(int32_t(position), AudioByteSource::kFromStart);
    return moved ? S_OK : E_FAIL;
}

HRESULT MfByteStream::IsEndOfStream(BOOL* end)
{
    if (!valid)
        return E_NOINTERFACE;
    if (end == nullptr)
        return E_INVALIDARG;
    QWORD length = 0;
    if (FAILED(GetLength(&length)))
        return E_FAIL;
    *end = source->Tell() >= length ? TRUE : FALSE;
    return S_OK;
}

HRESULT MfByteStream::Read(BYTE* buffer, ULONG bytes, ULONG* read)
{
    if (!valid)
        return E_NOINTERFACE;
    if (buffer == nullptr || read == nullptr)
        return E_INVALIDARG;
    *read = source->Read(buffer, bytes);
    return S_OK;
}

HRESULT MfByteStream::BeginRead(BYTE* buffer, ULONG bytes, IMFAsyncCallback* callback, IUnknown* state)
{
    if (!valid)
        return E_NOINTERFACE;
    if (buffer == nullptr || callback == nullptr)
        return E_INVALIDARG;
    // The bytes and their count must be in place before the callback is invoked, since it may call
    // EndRead at once from another thread. There is one count, so a read has to be ended before
    // the next begins.
    lastReadBytes = source->Read(buffer, bytes);
    IMFAsyncResult* result = nullptr;
    const HRESULT made = MFCreateAsyncResult(nullptr, callback, state, &result);
    if (FAILED(made))
        return made;
    const HRESULT invoked = MFInvokeCallback(result);
    result->Release();
    return invoked;
}

HRESULT MfByteStream::EndRead(IMFAsyncResult*, ULONG* read)
{
    if (!valid)
        return E_NOINTERFACE;
    if (read == nullptr)
        return E_INVALIDARG;
    *read = lastReadBytes;
    return S_OK;
}

HRESULT MfByteStream::Seek(MFBYTESTREAM_SEEK_ORIGIN origin, LONGLONG offset, DWORD, QWORD* position)
{
    if (!valid)
        return E_NOINTERFACE;
    if (position == nullptr)
        return E_INVALIDARG;
    // The source seeks by a signed 32-bit offset; a wider one is refused here instead of being cut
    // by the cast below.
    if (offset < INT32_MIN || offset > INT32_MAX)
        return E_FAIL;
    const AudioByteSource::Origin from = origin == msoCurrent ? AudioByteSource::kFromCurrent : AudioByteSource::kFromStart;
    if (!source->Seek(int32_t(offset), from))
        return E_FAIL;
    *position = source->Tell();
    return S_OK;
}
