#pragma once
// A memory stream that takes at most `room` bytes in all, for tests of writers that must report a
// short write.
#include "engine/files/MemoryStream.h"

class ShortWriteStream final : public MemoryStream {
public:
    explicit ShortWriteStream(uint32_t room) : room(room) {}
    uint32_t Write(const void* bytes, uint32_t count) override
    {
        const uint32_t taken = count < room ? count : room;
        room -= taken;
        return taken ? MemoryStream::Write(bytes, taken) : 0;
    }

    uint32_t room;
};
