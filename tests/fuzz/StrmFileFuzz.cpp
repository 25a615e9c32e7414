// Fuzz target of the stream file loader and reader: any bytes as an RSTM file read through a memory
// stream. Whatever it accepts must give stream data the player can play (block sizes it can divide by
// and that fit its ring and load buffer), track infos within their 32 indices, and ADPC reads that never
// write past the channels asked for.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "mw/snd/StrmFile.h"
#include "mw/ut/IOStream.h"

namespace {

class FuzzStream : public mw::ut::FileStream {
public:
    FuzzStream(const uint8_t* data, uint32_t size) : data(data), size(size) {}
    void Close() override {}
    int32_t Read(void* buffer, uint32_t length) override
    {
        const uint32_t n = position < size ? (length < size - position ? length : size - position) : 0;
        if (n != 0)
            memcpy(buffer, data + position, n);
        position += n;
        return int32_t(n);
    }
    bool CanAsync() const override { return false; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    uint32_t GetSize() const override { return size; }
    void Seek(int32_t offset, uint32_t) override { position = offset < 0 ? 0 : uint32_t(offset); }
    bool CanSeek() const override { return true; }
    bool CanCancel() const override { return false; }
    uint32_t Tell() const override { return position; }

private:
    const uint8_t* data;
    uint32_t size;
    uint32_t position = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mw::snd;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    FuzzStream stream(copy.bytes(), copy.size());
    StrmFileLoader loader(stream);
    static uint8_t buffer[0x4000];
    if (!loader.LoadFileHeader(buffer, sizeof buffer))
        return 0;
    StrmInfo info;
    if (!loader.ReadStrmInfo(&info) || info.blockSize == 0 || info.blockSize > 8192 ||
        info.lastBlockPaddedSize > info.blockSize || info.blockSamples == 0 || info.numBlocks == 0)
        __builtin_trap();
    for (int32_t t = 0; t < loader.GetTrackCount(); ++t) {
        StrmTrackInfo track;
        if (loader.ReadStrmTrackInfo(&track, t) && (track.channelCount < 0 || track.channelCount > 32))
            __builtin_trap();
    }
    for (int32_t c = 0; c < loader.GetChannelCount(); ++c) {
        AdpcmParam param;
        AdpcmLoopParam loop;
        loader.ReadAdpcmInfo(&param, &loop, c);
    }
    int16_t yn[2][17];
    yn[0][16] = yn[1][16] = 0x7A7A;
    loader.ReadAdpcBlockData(yn[0], yn[1], info.numBlocks - 1, loader.GetChannelCount());
    if (yn[0][16] != 0x7A7A || yn[1][16] != 0x7A7A)
        __builtin_trap();
    return 0;
}
