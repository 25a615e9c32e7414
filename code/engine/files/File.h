#pragma once
// The engine's one stream interface. Every byte source or sink (host file, archive entry, memory block,
// filter) is a File handed out by counted reference. Failures come back through the results only: 0 or
// all-ones counts, false, null. A File is used by one thread at a time.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

constexpr uint32_t kFileError32 = 0xFFFFFFFFu;
constexpr uint64_t kFileError64 = ~0ull;

enum SeekOrigin : uint32_t { SeekStart = 0, SeekCurrent = 1, SeekEnd = 2 };

class File : public RefCounted {
public:
    String name;          // the path the stream was opened with; empty for streams made in memory
    uint8_t byteSwap = 0; // readers that honour it swap the multi-byte values they read

    virtual bool IsOpen() = 0;
    virtual bool IsEof() = 0;
    virtual void Close() {}
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    // Streams that cannot write give kFileError32.
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    virtual bool Flush() = 0;
    virtual uint64_t Tell() = 0;
    virtual uint64_t Seek(int64_t offset, uint32_t origin) = 0;
    virtual uint64_t GetLength() = 0;
    // The current position becomes the end of the data.
    virtual bool Truncate() = 0;
    // A new, independent stream over the same data, positioned at its start, or null.
    virtual RefPtr<File> Clone() = 0;
    // Last-write time in 100 ns units since 1601-01-01; 0 when unknown.
    virtual uint64_t GetWriteTime() { return 0; }
};
