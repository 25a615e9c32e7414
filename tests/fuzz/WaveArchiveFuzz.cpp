// Fuzz target of the wave archive reader: any bytes as an archive. An archive without a table answers no
// wave files; an accepted one must read again the same after its conversion, and every wave it holds must
// have its records and samples inside the image.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "mw/snd/WaveArchive.h"
#include "mw/snd/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mw::snd;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    WaveArchiveReader archive(copy.bytes(), copy.size());
    if (!archive.IsAvailable()) {
        if (archive.GetWaveFile(0) != nullptr)
            __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    WaveArchiveReader again(copy.bytes(), copy.size());
    if (!again.IsAvailable() || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    for (int32_t index = 0;; ++index) {
        const void* file = archive.GetWaveFile(index);
        if (file == nullptr)
            break;
        if (!Within(copy.bytes(), size, file, 32))
            __builtin_trap();
        WaveData wave;
        if (!WaveFileReader(file).ReadWaveInfo(&wave))
            continue;
        for (uint32_t c = 0; c < wave.channelCount && c < WaveData::kChannelMax; ++c)
            if (!Within(copy.bytes(), size, wave.channelParam[c].dataAddr, 1))
                __builtin_trap();
    }
    return 0;
}
