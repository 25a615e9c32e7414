#pragma once
// The Media Foundation byte-stream calls the engine's MPEG audio reader makes: the byte-stream interface
// it implements over its own sources and asynchronous results delivered at once. The source reader over a
// byte stream is in MediaFoundationReader.h.
#include "platform/d3d11/Unknown.h"
#include "platform/win32/WinTypes.h"

using QWORD = uint64_t;

enum MFBYTESTREAM_SEEK_ORIGIN : int32_t { msoBegin = 0, msoCurrent = 1 };

constexpr DWORD MFBYTESTREAM_IS_READABLE = 0x1;
constexpr DWORD MFBYTESTREAM_IS_WRITABLE = 0x2;
constexpr DWORD MFBYTESTREAM_IS_SEEKABLE = 0x4;

// The stream holds nothing a source reader here can open.
constexpr HRESULT MF_E_UNSUPPORTED_BYTESTREAM_TYPE = int32_t(0xC00D36C4);

struct IMFAsyncResult : IUnknown {
    virtual HRESULT GetState(IUnknown** state) = 0;
    virtual HRESULT GetStatus() = 0;
    virtual HRESULT SetStatus(HRESULT status) = 0;
    virtual HRESULT GetObject(IUnknown** object) = 0;
    virtual IUnknown* GetStateNoAddRef() = 0;

protected:
    ~IMFAsyncResult() = default;
};

struct IMFAsyncCallback : IUnknown {
    virtual HRESULT GetParameters(DWORD* flags, DWORD* queue) = 0;
    virtual HRESULT Invoke(IMFAsyncResult* result) = 0;

protected:
    ~IMFAsyncCallback() = default;
};

struct IMFByteStream : IUnknown {
    virtual HRESULT GetCapabilities(DWORD* capabilities) = 0;
    virtual HRESULT GetLength(QWORD* length) = 0;
    virtual HRESULT SetLength(QWORD length) = 0;
    virtual HRESULT GetCurrentPosition(QWORD* position) = 0;
    virtual HRESULT SetCurrentPosition(QWORD position) = 0;
    virtual HRESULT IsEndOfStream(BOOL* end) = 0;
    virtual HRESULT Read(BYTE* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT BeginRead(BYTE* buffer, ULONG bytes, IMFAsyncCallback* callback, IUnknown* state) = 0;
    virtual HRESULT EndRead(IMFAsyncResult* result, ULONG* read) = 0;
    virtual HRESULT Write(const BYTE* buffer, ULONG bytes, ULONG* written) = 0;
    virtual HRESULT BeginWrite(const BYTE* buffer, ULONG bytes, IMFAsyncCallback* callback, IUnknown* state) = 0;
    virtual HRESULT EndWrite(IMFAsyncResult* result, ULONG* written) = 0;
    virtual HRESULT Seek(MFBYTESTREAM_SEEK_ORIGIN origin, LONGLONG offset, DWORD flags, QWORD* position) = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT Close() = 0;

protected:
    ~IMFByteStream() = default;
};

inline constexpr IID IID_IMFByteStream = {0xAD4C1B00, 0x4BF7, 0x422F, {0x91, 0x75, 0x75, 0x66, 0x93, 0xD9, 0x13, 0x0D}};

// A result for callback and state (each referenced while the result lives), status S_OK.
HRESULT MFCreateAsyncResult(IUnknown* object, IMFAsyncCallback* callback, IUnknown* state, IMFAsyncResult** result);
// Calls the callback of a result made by MFCreateAsyncResult with it, at once on the calling thread.
HRESULT MFInvokeCallback(IMFAsyncResult* result);
