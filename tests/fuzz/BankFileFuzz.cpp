// Fuzz target of bank files: any bytes as a bank. A refused bank must be left as it was; a taken one
// answers every program, key and velocity with an instrument inside it or none.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "mw/snd/BankFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr)
        return 0;
    mw::snd::BankFileReader reader(copy.bytes(), copy.size());
    if (!reader.IsAvailable()) {
        if (size != 0 && memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    for (int32_t prg = -1; prg < 24; ++prg) {
        for (int32_t key : {0, 36, 60, 100, 127, 200}) {
            for (int32_t velocity : {0, 64, 127}) {
                const void* inst = reader.FindInstParam(prg, key, velocity);
                if (inst != nullptr && !copy.Inside(inst, sizeof(mw::snd::BankFile::InstParam)))
                    __builtin_trap();
                mw::snd::InstInfo info;
                if (reader.ReadInstInfo(&info, prg, key, velocity)) {
                    alignas(32) static uint8_t samples[256];
                    mw::snd::WaveData wave;
                    reader.ReadWaveInfo(&wave, info.waveDataLocation, samples, sizeof samples, nullptr);
                }
            }
        }
    }
    return 0;
}
