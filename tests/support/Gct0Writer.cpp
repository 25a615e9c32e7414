/*
 * Lays out a texture image in one zeroed buffer sized from the data offset plus the texel bytes.
 * Header fields go in high byte first, and a repeatable pattern then fills the texel range.
 */
#include "Gct0Writer.h"

#include <cstring>

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(v >> (24 - 8 * i));
}

void PutFloat(std::vector<uint8_t>& out, size_t at, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(out, at, v);
}

} // namespace

uint32_t Gct0Writer::TexelBytes(uint32_t format, uint32_t width, uint32_t height)
{
    // Bits per texel by format as the layer sizes texel data: I4 and CMPR 4, IA8, RGB565 and RGB5A3 16,
    // RGBA8 32, the rest (colour-indexed ones included) a byte.
    static const uint8_t kBits[15] = {4, 8, 8, 16, 16, 16, 32, 8, 8, 8, 8, 8, 8, 8, 4};
    // The product is taken before the division, so an 8x4 texture of a 4-bit format gives 16
    // bytes; a fraction of a byte is dropped.
    return width * height * (format < 15 ? kBits[format] : 8) / 8;
}

std::vector<uint8_t> Gct0Writer::Build() const
{
    // Doubling both edges gives four times the texels: the default 8x4 in format 1 grows from 32
    // bytes to 128.
    const uint32_t scale = magic == 0x01000000 ? 2 : 1;
    const uint32_t texels =
        dataBytes >= 0 ? uint32_t(dataBytes) : TexelBytes(format, width * scale, height * scale);
    std::vector<uint8_t> out(dataOffset + texels, 0);
    // Header fields reach up to offset 36, so they need room even with a small dataOffset and no
    // texels.
    if (out.size() < 64)
        out.resize(64);
    Put32(out, 0, magic);
    Put32(out, 4, format);
    out[8] = uint8_t(width >> 8);
    out[9] = uint8_t(width);
    out[10] = uint8_t(height >> 8);
    out[11] = uint8_t(height);
    Put32(out, 12, flags);
    Put32(out, 16, dataOffset);
    PutFloat(out, 24, minLod);
    PutFloat(out, 28, maxLod);
    Put32(out, 32, alphaSource);
    // The pattern starts 11, 48, 85 and repeats after 256 bytes.
    for (uint32_t i = 0; i < texels; ++i)
        out[dataOffset + i] = uint8_t(i * 37 + 11);
    return out;
}
