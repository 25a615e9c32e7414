#include "engine/audio/AudioDecoder.h"

#include <cstring>

int32_t AudioDecoder::ReadFloat(void* buffer, uint32_t bytes, uint32_t* delivered)
{
    // The 16-bit samples land in the second half of the float buffer and are widened front to back, so
    // each float is written only after the samples it overlaps have been read.
    const uint32_t floats = bytes / 4;
    auto* out = static_cast<float*>(buffer);
    auto* samples = reinterpret_cast<int16_t*>(static_cast<uint8_t*>(buffer) + floats * 2);
    uint32_t got = 0;
    const int32_t status = ReadPcm16(samples, floats * 2, &got);
    const uint32_t count = got / 2;
    for (uint32_t i = 0; i < count; ++i) {
        int16_t sample;
        std::memcpy(&sample, samples + i, sizeof sample);
        out[i] = float(sample) * (1.0f / 32768.0f);
    }
    *delivered = count * 4;
    return status;
}
