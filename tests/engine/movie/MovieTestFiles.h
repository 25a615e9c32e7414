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

// Takes room packets (unlimited below 0), then refuses until the test gives it more room.
class KeepingPacketSink final : public MoviePacketSink {
public:
    bool WritePacket(const MoviePacket& packet) override
    {
        if (room == 0) {
            ++refusals;
            return false;
        }
        if (room > 0)
            --room;
        packets.emplace_back(packet.data, packet.data + packet.size);
        numbers.push_back(packet.packetNumber);
        times.push_back(packet.timeNs);
        return true;
    }
    int32_t room = -1;
    uint32_t refusals = 0;
    std::vector<std::vector<uint8_t>> packets;
    std::vector<int64_t> numbers;
    std::vector<int64_t> times;
};
