#pragma once
// A compression filter stacked on another File, over zlib. One direction per filter: data written
// through it goes coded into the inner file (writing), or data read through it comes coded out of the
// inner file (reading); the coder either deflates (compress) or inflates. Flush ends a written
// compressed stream: nothing may be written after it. A filter cannot seek.
#include "engine/files/File.h"

class ZlibFilterStream : public File {
public:
    static constexpr uint32_t kWindowSize = 512;

    RefPtr<File> inner;
    void* state = nullptr; // the coder's z_stream; null once released
    uint8_t writing = 0;
    uint8_t compress = 0;
    int32_t level = 0;
    uint8_t window[kWindowSize] = {};
    uint64_t declaredLength = 0;
    uint64_t total = 0;
    int32_t windowBits = 15; // kept so that a clone inflates the same format

    // windowBits applies to inflating: 15 for the zlib format (header and Adler-32 trailer), -15 for raw
    // deflate data. Deflating always writes the zlib format.
    ZlibFilterStream(const RefPtr<File>& inner, bool writing, bool compress, int32_t level,
                     uint64_t declaredLength, int32_t windowBits);
    ~ZlibFilterStream() override;

    bool IsOpen() override { return inner && inner->IsOpen(); }
    // Reading: the coded stream ended or failed, so a loop that reads until the end gets every byte that
    // the coder still holds after the inner file ran out, and always stops. Writing: the inner file is at
    // its end.
    bool IsEof() override;
    void Close() override;
    uint32_t Read(void* destination, uint32_t count) override;
    uint32_t Write(const void* source, uint32_t count) override;
    bool Flush() override;
    uint64_t Tell() override { return total; }
    uint64_t Seek(int64_t, uint32_t) override { return kFileError64; }
    uint64_t GetLength() override { return writing ? 0 : declaredLength; }
    bool Truncate() override { return inner && inner->Truncate(); }
    RefPtr<File> Clone() override;

private:
    void ReleaseState();
    // Writes the produced part of window to inner; false when inner took less.
    bool WriteWindow(uint32_t produced);

    bool ended = false; // reading: no more output will come
};
