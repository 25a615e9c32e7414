#pragma once
// The compressed sound packets between the movie's demuxer (one writer thread at a time) and its sound
// thread (one reader), over a byte pipe. A record is a 32-byte header followed by the packet's bytes,
// 16-byte aligned; where a record does not fit before the pipe's end a filler record (null data, its
// length) covers the tail and the record starts again at the beginning. The pipe can leave a tail of only
// 16 bytes, shorter than a header: a filler is therefore only its two fields, and the reader looks at those
// first, never at a whole header in a tail.
#include <cstddef>
#include <cstdint>

#include "engine/app/ByteRingPipe.h"
#include "engine/movie/MoviePacket.h"

struct MoviePacketRecord {
    const uint8_t* data; // the bytes after the header, never null
    uint32_t size;
    uint32_t beginOfStream;
    uint32_t endOfStream;
    int64_t granulePosition;
    int64_t packetNumber;
};

// What covers a tail: the first two fields of a packet header, the data always null.
struct MoviePacketFiller {
    const uint8_t* data;
    uint32_t length;
};

static_assert(sizeof(void*) == 4, "the packet header is laid out for 32-bit addresses");
static_assert(sizeof(MoviePacketRecord) == 32, "a header of eight words");
static_assert(sizeof(MoviePacketFiller) <= ByteRingPipe::kAlignment, "a filler fits the shortest tail");
static_assert(offsetof(MoviePacketRecord, data) == offsetof(MoviePacketFiller, data) &&
                  offsetof(MoviePacketRecord, size) == offsetof(MoviePacketFiller, length),
              "the reader tells a filler from a header by the fields they share");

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
