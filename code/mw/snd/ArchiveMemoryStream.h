#pragma once
// A FileStream over a span of a sound archive image in memory: synchronous reads and seeks only. It is
// built inside a caller's buffer of at least 32 bytes, owns nothing and answers run-time type queries as
// a FileStream. Its available flag stays clear: callers ask CanRead and CanSeek.
#include <cstdint>

#include "mw/ut/IOStream.h"

namespace mw::snd {

class ArchiveMemoryStream : public ut::FileStream {
public:
    static constexpr uint32_t kRequiredSize = 32;

    ArchiveMemoryStream(const void* start, uint32_t length);

    // Forgets the span.
    void Close() override;
    // Copies min(length, what is left) bytes from the position and moves on by that count; 0 at or past
    // the end.
    int32_t Read(void* buffer, uint32_t length) override;
    bool CanAsync() const override { return false; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    uint32_t GetSize() const override { return length; }
    // Origin 0 from the start, 1 from the position, 2 back from the end; any other origin is reported
    // and changes nothing. The position may land past the end, where reads give 0.
    void Seek(int32_t offset, uint32_t origin) override;
    bool CanSeek() const override { return true; }
    bool CanCancel() const override { return true; }
    uint32_t Tell() const override { return position; }

private:
    const uint8_t* start;
    uint32_t length;
    uint32_t position = 0;
};

static_assert(sizeof(void*) != 4 || sizeof(ArchiveMemoryStream) <= ArchiveMemoryStream::kRequiredSize);

} // namespace mw::snd
