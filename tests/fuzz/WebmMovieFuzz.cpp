// Fuzz target of the movie reader: any bytes as a WebM movie read through a memory stream. Whatever it
// opens must give frames that lie within the file and time stamps that never go below 0, must come to an
// end (or an error, which ends it too) by itself though its sound sink refuses packets now and then, and
// its sound headers must unlace into packets inside the codec data.
#include <cstdint>

#include "FuzzInput.h"
#include "engine/files/MemoryStream.h"
#include "engine/movie/WebmDemuxer.h"

namespace {

class CheckingSink final : public MoviePacketSink {
public:
    explicit CheckingSink(uint64_t fileSize) : fileSize(fileSize) {}
    // Refuses every third packet, as a full ring would: the demuxer must offer it again.
    bool WritePacket(const MoviePacket& packet) override
    {
        if (packet.size > fileSize || (packet.size != 0 && packet.data == nullptr) || packet.timeNs < 0)
            __builtin_trap();
        volatile uint8_t touch = packet.size != 0 ? packet.data[packet.size - 1] : 0;
        (void)touch;
        return ++offers % 3 != 0;
    }
    uint64_t fileSize;
    uint32_t offers = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    RefPtr<File> file(new MemoryStream(uint32_t(size)));
    file->Write(copy.bytes(), uint32_t(size));
    file->Seek(0, SeekStart);
    CheckingSink sink(size);
    WebmDemuxer demuxer;
    if (!demuxer.Open(file.Get(), &sink)) {
        if (file->Tell() != 0)
            __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> codecPrivate = demuxer.AudioPrivate();
    for (const auto& packet : XiphUnlace(codecPrivate.data(), uint32_t(codecPrivate.size()))) {
        if (!Within(codecPrivate.data(), codecPrivate.size(), packet.first, packet.second) || packet.second == 0)
            __builtin_trap();
    }
    // Every frame takes at least a byte of the file and a read that gives none still moves on (a refused
    // packet is taken at the next offer), so the reads end within a few times the file's size.
    size_t reads = 0;
    for (int32_t result = demuxer.ReadFrame();
         result == WebmDemuxer::kFramePending || result == WebmDemuxer::kNotYet; result = demuxer.ReadFrame()) {
        if (++reads > 3 * size + 3)
            __builtin_trap();
        if (result == WebmDemuxer::kNotYet)
            continue;
        if (demuxer.FrameSize() > size || demuxer.FrameTimeNs() < 0)
            __builtin_trap();
        if (demuxer.FrameSize() != 0) {
            volatile uint8_t touch = demuxer.FrameData()[demuxer.FrameSize() - 1];
            (void)touch;
        }
    }
    if (demuxer.ReadFrame() != WebmDemuxer::kEnd)
        __builtin_trap();
    return 0;
}
