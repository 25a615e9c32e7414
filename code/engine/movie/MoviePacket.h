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
};

class MoviePacketSink {
public:
    // Copies the packet; may wait for room, and drops the packet when the sink is being stopped.
    virtual void WritePacket(const MoviePacket& packet) = 0;

protected:
    ~MoviePacketSink() = default;
};
