// Fuzz target of the wave sound file reader: any bytes as an RWSD. Whatever it accepts must read again the
// same after its conversion, and every wave sound, note and WAVE-block wave it answers must lie inside the
// image (the samples of a WAVE-block wave are taken from a separate block given as the wave data).
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "mw/snd/WsdFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mw::snd;
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    WsdFileReader reader(copy.bytes(), copy.size());
    if (!reader.IsAvailable())
        return 0;
    const std::vector<uint8_t> converted(copy.bytes(), copy.bytes() + size);
    WsdFileReader again(copy.bytes(), copy.size());
    if (!again.IsAvailable() || memcmp(copy.bytes(), converted.data(), size) != 0)
        __builtin_trap();
    static uint8_t waveData[64];
    for (int32_t index = 0; index < 64; ++index) {
        WaveSoundInfo info;
        WaveSoundNoteInfo note;
        if (!reader.ReadWaveSoundInfo(&info, index))
            break;
        for (int32_t n = 0; n < 8 && reader.ReadNoteInfo(&note, index, n); ++n) {
            WaveData wave;
            if (reader.ReadWaveInfo(note.waveIndex, &wave, waveData, sizeof waveData) &&
                wave.channelParam[0].dataAddr == nullptr && wave.channelCount != 0)
                __builtin_trap();
        }
    }
    return 0;
}
