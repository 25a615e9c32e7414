#pragma once
// The compressed sound packets between the movie's demuxer (one writer thread at a time) and its sound
// thread (one reader), over a byte pipe. A record is a 32-byte header followed by the packet's bytes,
// 16-byte aligned; where a record does not fit before the pipe's end a filler record (null data, its
// length) covers the tail and the record starts again at the beginning.
#include <cstdint>

#include "engine/app/ByteRingPipe.h"
#include "engine/movie/MoviePacket.h"

struct MoviePacketRecord {
    const uint8_t* data; // null for a filler
    uint32_t size;       // a filler's length
    uint32_t beginOfStream;
    uint32_t endOfStream;
    int64_t granulePosition;
    int64_t packetNumber;
};

static_assert(sizeof(void*) == 4, "the packet header is laid out for 32-bit addresses");
static_assert(sizeof(MoviePacketRecord) == 32, "a header of eight words");

class MoviePacketRing {
public:
    static constexpr uint32_t kHeaderBytes = 32;

    // Writes the packet and answers true, or answers false without waiting when the reader has not yet
    // made room for it. A packet too large to ever fit is dropped (true).
    bool TryWrite(const MoviePacket& packet);
    // The next packet record, skipping fillers; false when the ring is empty.
    bool Peek(const MoviePacketRecord** record);
    // Frees the record Peek gave.
    void Release(const MoviePacketRecord* record);
    // Waits up to 1 ms for a write when empty.
    void WaitForData() { pipe.WaitForData(); }
    bool IsEmpty() const { return pipe.IsEmpty(); }
    // Empties the ring; neither side may be using it.
    void Reset() { pipe.Reset(); }

private:
    ByteRingPipe pipe;
};
