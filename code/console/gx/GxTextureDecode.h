#pragma once
// Console texture formats: tiled texel data, multi-byte values big-endian, decoded into tightly packed
// RGBA8 texels (Direct3D format 28) with, for the colour formats, a generated mipmap chain.
#include <cstdint>
#include <memory>

#include "platform/d3d11/D3D11.h"

enum GxTextureFormat : uint32_t {
    kGxTexI4 = 0,
    kGxTexI8 = 1,
    kGxTexIA4 = 2,
    kGxTexIA8 = 3,
    kGxTexRGB565 = 4,
    kGxTexRGB5A3 = 5,
    kGxTexRGBA8 = 6,
    kGxTexCMPR = 14,
};

// 16 bits of size give at most 16 generated levels below the base.
constexpr uint32_t kGxMaxTextureLevels = 17;

struct GxDecodedTexture {
    std::unique_ptr<uint8_t[]> buffer;
    D3D11_SUBRESOURCE_DATA levels[kGxMaxTextureLevels] = {};
    uint32_t levelCount = 1;
    bool mipmapsGenerated = false;
};

// Bytes of the base level in the console layout (whole tiles); 0 for a format without a decoder.
uint32_t GxTextureBaseSize(uint32_t width, uint32_t height, uint32_t format);
// True for the formats the decoder reads.
bool GxTextureFormatDecoded(uint32_t format);

// Decodes the base level of data (available bytes readable) and, for RGB565, RGB5A3, RGBA8 and CMPR,
// generates the mipmap chain; gives the Direct3D format, 28. A format without a decoder yields
// transparent black texels. False, with nothing made, for a zero size or when the base level would
// read past the available bytes.
bool GxDecodeTexture(const uint8_t* data, uint32_t available, uint32_t width, uint32_t height, uint32_t format,
                     GxDecodedTexture& out, DXGI_FORMAT* d3dFormat);

// Bits per texel of the size query: the decoder's own (IA4 8, CMPR 4); 0 for formats without a decoder.
uint32_t GxTextureBitsPerTexel(uint32_t format);
// (w x h x bits + 7) / 8 per level, without tile rounding; with mipmap, levels are added while either side
// exceeds 1, each side halving down to 1.
uint32_t GxTextureDataSize(uint16_t width, uint16_t height, uint32_t format, bool mipmap);
