#include "engine/movie/MoviePacketRing.h"

#include <cstring>

namespace {

uint32_t RecordBytes(uint32_t size)
{
    return (MoviePacketRing::kHeaderBytes + size + 15u) & ~15u;
}

void WriteHeader(uint8_t* at, const MoviePacketRecord& header)
{
    memcpy(at, &header, sizeof header);
}

} // namespace

bool MoviePacketRing::TryWrite(const MoviePacket& packet)
{
    // Half the pipe: a larger record could wait for ever for the reader to leave its range.
    if (packet.size > ByteRingPipe::kBufferBytes / 2)
        return true;
    const uint32_t need = RecordBytes(packet.size);
    // The second try starts at the pipe's beginning when the first covered a short tail.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ByteRingPipe::Writer range = pipe.TryBeginWrite(need);
        if (range.start == nullptr)
            return false;
        const uint32_t length = uint32_t(range.end - range.start);
        if (length >= need) {
            const MoviePacketRecord header = {range.start + kHeaderBytes, packet.size, packet.beginOfStream,
                                              packet.endOfStream, packet.granulePosition, packet.packetNumber};
            WriteHeader(range.start, header);
            memcpy(range.start + kHeaderBytes, packet.data, packet.size);
            pipe.EndWrite(range);
            return true;
        }
        // The tail before the pipe's end is too short: cover it and start again at the beginning.
        WriteHeader(range.start, MoviePacketRecord{nullptr, length, 0, 0, 0, 0});
        pipe.EndWrite(range);
    }
    return false;
}

bool MoviePacketRing::Peek(const MoviePacketRecord** record)
{
    for (;;) {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!pipe.GetReadable(&data, &length))
            return false;
        const auto* header = reinterpret_cast<const MoviePacketRecord*>(data);
        if (header->data != nullptr) {
            *record = header;
            return true;
        }
        pipe.Consume(header->size);
    }
}

void MoviePacketRing::Release(const MoviePacketRecord* record)
{
    pipe.Consume(kHeaderBytes + record->size);
}
