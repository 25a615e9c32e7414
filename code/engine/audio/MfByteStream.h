#pragma once
// The Media Foundation byte stream over an engine byte source, readable and seekable, for the MPEG audio
// reader. While it is not valid every reading or positioning call answers E_NOINTERFACE; writes are not
// supported. Its reference count only counts: the reader that made it destroys it when it closes.
#include "engine/audio/AudioByteSource.h"
#include "engine/core/RefCounted.h"
#include "platform/win32/MediaFoundationStreams.h"

class MfByteStream final : public IMFByteStream {
public:
    explicit MfByteStream(AudioByteSource* source) : source(source) {}
    ~MfByteStream() = default;

    void SetValid(bool value) { valid = value; }

    HRESULT QueryInterface(REFIID riid, void** object) override;
    ULONG AddRef() override { return ++count; }
    ULONG Release() override { return count != 0 ? --count : 0; }

    HRESULT GetCapabilities(DWORD* capabilities) override;
    HRESULT GetLength(QWORD* length) override;
    HRESULT SetLength(QWORD) override { return E_NOTIMPL; }
    HRESULT GetCurrentPosition(QWORD* position) override;
    // A position past the end goes to the end.
    HRESULT SetCurrentPosition(QWORD position) override;
    HRESULT IsEndOfStream(BOOL* end) override;
    HRESULT Read(BYTE* buffer, ULONG bytes, ULONG* read) override;
    // Reads at once and hands the caller's callback a result; EndRead gives the count.
    HRESULT BeginRead(BYTE* buffer, ULONG bytes, IMFAsyncCallback* callback, IUnknown* state) override;
    HRESULT EndRead(IMFAsyncResult* result, ULONG* read) override;
    HRESULT Write(const BYTE*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT BeginWrite(const BYTE*, ULONG, IMFAsyncCallback*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT EndWrite(IMFAsyncResult*, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(MFBYTESTREAM_SEEK_ORIGIN origin, LONGLONG offset, DWORD flags, QWORD* position) override;
    HRESULT Flush() override { return S_OK; }
    HRESULT Close() override { return S_OK; }

    ULONG Count() const { return count; }

private:
    bool valid = false;
    RefPtr<AudioByteSource> source;
    ULONG lastReadBytes = 0;
    ULONG count = 0;
};
