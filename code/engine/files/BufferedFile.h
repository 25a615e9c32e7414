#pragma once
// A read buffer in front of another File: small reads are served from a 256-byte ring refilled in one
// inner read; a read of more than half the ring goes straight to the inner file. Writes and everything
// else pass through to the inner file and do not touch the ring.
#include "engine/files/File.h"

// A fixed ring of bytes: data is taken from readOffset on, count bytes of it, wrapping at capacity.
struct ByteRing {
    uint8_t* storage = nullptr;
    uint32_t capacity = 0;
    uint32_t readOffset = 0;
    uint32_t count = 0;

    explicit ByteRing(uint32_t capacity);
    ~ByteRing();
    ByteRing(const ByteRing&) = delete;
    ByteRing& operator=(const ByteRing&) = delete;

    // Copies out up to n buffered bytes; gives the count.
    uint32_t Take(uint8_t* destination, uint32_t n);
    // Reads up to min(n, capacity - count) bytes of source into the free space after the buffered bytes,
    // in at most two pieces (the second only when the first was complete and the space wraps); gives the
    // count added.
    uint32_t Fill(File& source, uint32_t n);
    // Drops up to n buffered bytes; gives the count dropped.
    uint32_t Skip(uint32_t n);
    void Clear() { readOffset = count = 0; }
};

class BufferedFile : public File {
public:
    static constexpr uint32_t kRingSize = 256;

    ByteRing ring{kRingSize};
    RefPtr<File> inner;

    explicit BufferedFile(const RefPtr<File>& inner);

    bool IsOpen() override { return inner->IsOpen(); }
    bool IsEof() override { return ring.count == 0 && inner->IsEof(); }
    void Close() override;
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void* source, uint32_t count) override { return inner->Write(source, count); }
    bool Flush() override { return inner->Flush(); }
    uint64_t Tell() override { return inner->Tell() - ring.count; }
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override { return inner->GetLength(); }
    bool Truncate() override { return inner->Truncate(); }
    // A clone of the inner file, unbuffered.
    RefPtr<File> Clone() override { return inner->Clone(); }
    uint64_t GetWriteTime() override { return inner->GetWriteTime(); }
};
