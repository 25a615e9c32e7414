#pragma once
// Movie files in memory for the movie tests, and a packet sink that keeps what it is given.
#include <cstdint>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "engine/movie/MoviePacket.h"

inline RefPtr<File> MovieStream(const std::vector<uint8_t>& bytes)
{
    RefPtr<File> stream(new MemoryStream(uint32_t(bytes.size())));
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    stream->Seek(0, SeekStart);
    return stream;
}

class KeepingPacketSink final : public MoviePacketSink {
public:
    void WritePacket(const MoviePacket& packet) override
    {
        packets.emplace_back(packet.data, packet.data + packet.size);
        numbers.push_back(packet.packetNumber);
    }
    std::vector<std::vector<uint8_t>> packets;
    std::vector<int64_t> numbers;
};
