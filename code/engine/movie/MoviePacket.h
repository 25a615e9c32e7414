#pragma once
// A compressed sound packet on its way from the movie's demuxer to its sound thread, and the one place
// the demuxer hands such packets to.
#include <cstdint>

struct MoviePacket {
    const uint8_t* data;
    uint32_t size;
    uint32_t beginOfStream;
    uint32_t endOfStream;
    int64_t granulePosition;
    int64_t packetNumber;
    int64_t timeNs; // the block's time stamp in the movie, never below 0
};

class MoviePacketSink {
public:
    // Copies the packet and answers true, or answers false at once, having taken nothing, when there is no
    // room for it now: the caller keeps the packet and offers it again later. Never waits for another
    // thread. A sink that is stopped or plays no sound takes every packet and drops it.
    virtual bool WritePacket(const MoviePacket& packet) = 0;

protected:
    ~MoviePacketSink() = default;
};
