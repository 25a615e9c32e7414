#include "engine/movie/MoviePacketRing.h"

#include <cstring>

namespace {

uint32_t RecordBytes(uint32_t size)
{
    return (MoviePacketRing::kHeaderBytes + size + 15u) & ~15u;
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
            memcpy(range.start, &header, sizeof header);
            // An empty frame of the file comes with no bytes, possibly from a null buffer.
            if (packet.size != 0)
                memcpy(range.start + kHeaderBytes, packet.data, packet.size);
            pipe.EndWrite(range);
            return true;
        }
        // The tail before the pipe's end is too short: cover it and start again at the beginning. The
        // tail may be shorter than a header, never than a filler.
        const MoviePacketFiller filler = {nullptr, length};
        memcpy(range.start, &filler, sizeof filler);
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
        // Only a filler's fields are sure to lie inside the pipe; a packet's whole header follows them
        // whenever their data is not null, as the writer commits a packet only with room for its record.
        MoviePacketFiller filler;
        memcpy(&filler, data, sizeof filler);
        if (filler.data != nullptr) {
            *record = reinterpret_cast<const MoviePacketRecord*>(data);
            return true;
        }
        pipe.Consume(filler.length);
    }
}

void MoviePacketRing::Release(const MoviePacketRecord* record)
{
    pipe.Consume(kHeaderBytes + record->size);
}
