#pragma once
// Builds "GCT0" texture images for tests, in the file's big-endian form (or with the double-resolution
// magic), with texel data of a chosen size after the header.
#include <cstdint>
#include <vector>

struct Gct0Writer {
    // 0x47435430 "GCT0", or 0x01000000 for double resolution; written big-endian like every field.
    uint32_t magic = 0x47435430;
    uint32_t format = 1;
    uint16_t width = 8;
    uint16_t height = 4;
    uint32_t flags = 0;
    uint32_t dataOffset = 64;
    float minLod = 0;
    float maxLod = 0;
    uint32_t alphaSource = 0;
    // Bytes of texel data after dataOffset (filled with a pattern); -1: the texel bytes of the format at the
    // size (doubled in both directions for double resolution).
    int64_t dataBytes = -1;

    std::vector<uint8_t> Build() const;
    // Texel bytes of a format at a size, as the console lays them out.
    static uint32_t TexelBytes(uint32_t format, uint32_t width, uint32_t height);
};
