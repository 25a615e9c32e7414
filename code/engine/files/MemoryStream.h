#pragma once
// A File over a heap buffer: the form of a file loaded whole into memory, and a growable sink for
// output that is built before it is written out. Sizes are 32-bit. Owned buffers come from malloc.
#include "engine/files/File.h"

class MemoryStream : public File {
public:
    String text;               // kept alive for a view of a string
    uint8_t* buffer = nullptr; // null when the stream has no buffer
    uint32_t capacity = 0;
    uint32_t length = 0;
    uint32_t position = 0;
    uint8_t owns = 0;          // the stream frees buffer

    MemoryStream() = default;
    // size bytes, zero-filled and owned; length 0. Size 0 gives no buffer.
    explicit MemoryStream(uint32_t size);
    // Adopts buffer (freed with free() when owns is set).
    MemoryStream(uint8_t* buffer, uint32_t capacity, uint32_t length, bool owns);
    // A read view of the text; the first write moves the data into a buffer of the stream's own, since
    // string text never changes in place.
    explicit MemoryStream(const String& text);
    // The whole of source, read from its start; takes the source's name. The length is what the source
    // actually gave, so a short read never exposes bytes that were not read.
    explicit MemoryStream(File& source);
    ~MemoryStream() override;

    bool IsOpen() override { return buffer != nullptr; }
    bool IsEof() override { return position >= length; }
    void Close() override;
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void* source, uint32_t count) override;
    bool Flush() override { return true; }
    uint64_t Tell() override { return buffer != nullptr ? position : 0; }
    uint64_t Seek(int64_t offset, uint32_t origin) override;
    uint64_t GetLength() override { return length; }
    bool Truncate() override;
    RefPtr<File> Clone() override;

    // Same length and the same bytes.
    bool Equals(const MemoryStream& other) const;
    // The capacity becomes the length.
    void ShrinkToFit();
    // Reads up to count bytes of source into the stream at the position; gives the count read, or all
    // ones when the source failed.
    uint32_t ReadFrom(File& source, uint32_t count);

private:
    // Makes room for count bytes at the position (see the growth rule in the source); false when the
    // size does not fit 32 bits or the memory cannot be had.
    bool Grow(uint32_t count);
    bool Reallocate(uint32_t newCapacity);
    // True when buffer is the viewed string's own text, which must not be written.
    bool IsTextView() const;
};
