// Fuzz target of the stream file loader and reader: any bytes as an RSTM file read through a memory
// stream. Whatever it accepts must give stream data the player can play (block sizes it can divide by
// and that fit its ring and load buffer), track infos within their 32 indices, and ADPC reads that never
// write past the channels asked for.
#include <cstdint>
#include <vector>

#include "mw/snd/StrmFile.h"
#include "support/mw/MemoryFileStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mw::snd;
    if (size > 0x7FFFFFFF)
        return 0;
    MemoryFileStream stream(std::vector<uint8_t>(data, data + size));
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
