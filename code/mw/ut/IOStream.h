#pragma once
// The middleware's stream hierarchy, through which its sound system reads files: IOStream (reads,
// writes, asynchronous operations, alignment queries), FileStream on it (size, seek, cancel, position).
// A stream that lacks a capability reports the call through the middleware's checks and answers 0 or
// false. Each class answers GetRuntimeTypeInfo with its own record, so kind-of tests walk the chain.
#include <cstdint>

#include "mw/ut/RuntimeTypeInfo.h"

namespace mw::ut {

// What a stream reports when asked for an asynchronous operation it does not have.
inline constexpr const char* kNoAsync = "Stream don't support ASYNC function\n";

class IOStream {
public:
    // Completion of an asynchronous operation: the bytes moved or a negative code, the stream and the
    // user value given with the operation.
    using Callback = void (*)(int32_t result, IOStream* stream, void* arg);

    static const RuntimeTypeInfo typeInfo;

    IOStream() = default;
    IOStream(const IOStream&) = delete;
    IOStream& operator=(const IOStream&) = delete;
    virtual ~IOStream() = default;

    virtual const RuntimeTypeInfo* GetRuntimeTypeInfo() const { return &typeInfo; }
    virtual void Close() = 0;
    virtual int32_t Read(void* buffer, uint32_t length);
    virtual bool ReadAsync(void* buffer, uint32_t length, Callback callback, void* arg);
    virtual int32_t Write(const void* buffer, uint32_t length);
    virtual bool WriteAsync(const void* buffer, uint32_t length, Callback callback, void* arg);
    virtual bool IsBusy() const;
    virtual bool CanAsync() const = 0;
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual uint32_t GetOffsetAlign() const { return 1; }
    virtual uint32_t GetSizeAlign() const { return 1; }
    virtual uint32_t GetBufferAlign() const { return 1; }

    // Waits until no asynchronous operation runs, then gives the result of the last one.
    int32_t GetAsyncResult() const;
    bool IsAvailable() const { return mAvailable; }

protected:
    bool mAvailable = false;
    int32_t mAsyncResult = 0;
    Callback mCallback = nullptr;
    void* mArg = nullptr;
};

// The size and position record of file streams.
struct FilePosition {
    uint32_t mFileSize = 0;
    uint32_t mPosition = 0;

    // offset 0 leaves the position; otherwise position + offset as an unsigned 32-bit sum, at most the
    // size, so a move before the start lands on the size. Returns the position.
    uint32_t Skip(int32_t offset);
    // Moves on by n and grows the size to the position when it passed it.
    uint32_t Append(int32_t n);
    // Origin 0 from the start, 1 from the position, 2 from the size; then Skip(offset).
    uint32_t Seek(int32_t offset, uint32_t origin);
    uint32_t Tell() const { return mPosition; }
};

class FileStream : public IOStream {
public:
    using CancelCallback = bool (*)(int32_t result, FileStream* stream, void* arg);

    static const RuntimeTypeInfo typeInfo;

    const RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }
    virtual uint32_t GetSize() const = 0;
    virtual void Seek(int32_t offset, uint32_t origin);
    virtual void Cancel();
    virtual bool CancelAsync(CancelCallback callback, void* arg);
    virtual bool CanSeek() const = 0;
    virtual bool CanCancel() const = 0;
    virtual uint32_t Tell() const = 0;
};

} // namespace mw::ut
