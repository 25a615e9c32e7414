/*
 * Feeds hand-built console tiles to the texture decoder and compares the texels, mip levels and
 * sizes it gives with worked values. Decode runs the decoder and expects success and the one
 * output format; TexelAt then picks a texel by level and position, while Base copies out the whole
 * first level. The input lies in tiles, with 16-bit values high byte first, and the output in
 * plain rows of four-byte texels. The size functions are also used to dimension the input, so an
 * error there can show up in the decoding tests as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "console/gx/GxTextureDecode.h"

namespace {

using Texel = std::array<uint8_t, 4>;

Texel TexelAt(const GxDecodedTexture& t, uint32_t level, uint32_t x, uint32_t y)
{
    // The row step comes from the level's own pitch, so this works for smaller levels too. The
    // four bytes are red, green, blue and alpha in that order.
    const auto* base = static_cast<const uint8_t*>(t.levels[level].pSysMem);
    const uint8_t* p = base + size_t(y) * t.levels[level].SysMemPitch + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

GxDecodedTexture Decode(const std::vector<uint8_t>& data, uint32_t w, uint32_t h, uint32_t format)
{
    GxDecodedTexture out;
    DXGI_FORMAT d3d = DXGI_FORMAT_UNKNOWN;
    // Failures are recorded here without stopping, so a test that goes on to index levels depends
    // on this call having succeeded.
    EXPECT_TRUE(GxDecodeTexture(data.data(), uint32_t(data.size()), w, h, format, out, &d3d));
    EXPECT_EQ(d3d, DXGI_FORMAT_R8G8B8A8_UNORM);
    return out;
}

std::vector<uint8_t> Base(const std::vector<uint8_t>& d, uint32_t w, uint32_t h, uint32_t format)
{
    // The texels are copied because the decoded texture ends with this function. Reading w * h * 4
    // bytes in one run relies on rows without padding, which MipmapChainLevels checks.
    GxDecodedTexture t = Decode(d, w, h, format);
    const auto* p = static_cast<const uint8_t*>(t.levels[0].pSysMem);
    return std::vector<uint8_t>(p, p + size_t(w) * h * 4);
}

} // namespace

TEST(GxTextureDecode, SmallI4ImageReadsOnlyItsOwnNibbles)
{
    // An I4 tile is 8x8 texels in 32 bytes, four bytes to a row, and a 4x4 image covers only its
    // top-left quarter.
    std::vector<uint8_t> tile(32, 0);
    const std::vector<uint8_t> blank = Base(tile, 4, 4, kGxTexI4);
    std::vector<size_t> read;
    for (size_t i = 0; i < tile.size(); ++i) {
        std::vector<uint8_t> changed = tile;
        // Changing one byte at a time shows which input the decoder really uses: an index is kept
        // when the output differs from the blank image.
        changed[i] = 0xFF;
        if (Base(changed, 4, 4, kGxTexI4) != blank)
            read.push_back(i);
    }
    // Each of the four rows uses the first two of its four bytes, so row 1 gives 4 and 5 and row 3
    // gives 12 and 13.
    EXPECT_EQ(read, (std::vector<size_t>{0, 1, 4, 5, 8, 9, 12, 13}));
}

TEST(GxTextureDecode, TexelValuesPerFormat)
{
    struct Case {
        const char* name;
        uint32_t format;
        std::vector<uint8_t> firstBytes; // at the start of the first tile
        uint32_t x;
        Texel expected;
    };
    // Narrow channels are widened to the full 0-255 range. For IA4, 0x3C has alpha 3 * 17 = 51 in
    // the high nibble and intensity 12 * 17 = 204 in the low one. An RGB5A3 word with its top bit
    // set is opaque with five bits per colour; otherwise it has three alpha bits and four bits per
    // colour, so 0x2000 has alpha 2 of 7, which becomes 73.
    const Case cases[] = {
        {"I4 high nibble", kGxTexI4, {0x1F}, 0, {17, 17, 17, 17}},
        {"I4 low nibble", kGxTexI4, {0x1F}, 1, {255, 255, 255, 255}},
        {"I8", kGxTexI8, {0x00, 0x7B}, 1, {0x7B, 0x7B, 0x7B, 0x7B}},
        {"IA4", kGxTexIA4, {0x3C}, 0, {204, 204, 204, 51}},
        {"IA8 alpha first", kGxTexIA8, {0x40, 0x90}, 0, {0x90, 0x90, 0x90, 0x40}},
        {"RGB565", kGxTexRGB565, {0xF8, 0x1F}, 0, {255, 0, 255, 255}},
        {"RGB565 green", kGxTexRGB565, {0x07, 0xE0}, 0, {0, 255, 0, 255}},
        {"RGB5A3 opaque black", kGxTexRGB5A3, {0x80, 0x00}, 0, {0, 0, 0, 255}},
        {"RGB5A3 clear bit white", kGxTexRGB5A3, {0x7F, 0xFF}, 0, {255, 255, 255, 255}},
        {"RGB5A3 red no alpha", kGxTexRGB5A3, {0x0F, 0x00}, 0, {255, 0, 0, 0}},
        {"RGB5A3 alpha 3 bits", kGxTexRGB5A3, {0x20, 0x00}, 0, {0, 0, 0, 73}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(GxTextureBaseSize(8, 8, c.format), 0);
        // The bytes land at the start of the first tile, so x counts texels in row 0, and the rest
        // stays zero.
        std::memcpy(data.data(), c.firstBytes.data(), c.firstBytes.size());
        GxDecodedTexture t = Decode(data, 8, 8, c.format);
        EXPECT_EQ(TexelAt(t, 0, c.x, 0), c.expected) << c.name;
    }
}

TEST(GxTextureDecode, Rgba8SplitsTileIntoAlphaRedAndGreenBlueHalves)
{
    std::vector<uint8_t> tile(64, 0);
    // k = 6 puts alpha and red at bytes 12 and 13 and green and blue at 44 and 45.
    const uint32_t k = 1 * 4 + 2; // texel (2, 1)
    tile[2 * k] = 0x11;           // alpha
    tile[2 * k + 1] = 0x22;       // red
    tile[32 + 2 * k] = 0x33;      // green
    tile[33 + 2 * k] = 0x44;      // blue
    GxDecodedTexture t = Decode(tile, 4, 4, kGxTexRGBA8);
    EXPECT_EQ(TexelAt(t, 0, 2, 1), (Texel{0x22, 0x33, 0x44, 0x11}));
}

TEST(GxTextureDecode, CmprPalettesAndBlockOrder)
{
    std::vector<uint8_t> tile(32, 0);
    // Top-left block: c0 = c1 = pure red: three-colour mode, index 3 transparent black.
    const uint8_t threeColour[8] = {0xF8, 0x00, 0xF8, 0x00, 0x1B, 0x00, 0x00, 0x00}; // row 0: 0 1 2 3
    // 0x1B is 00 01 10 11 in binary, so with the highest bits first the row's texels use palette
    // entries 0, 1, 2 and 3.
    std::memcpy(tile.data(), threeColour, 8);
    // Bottom-right block: c0 = white > c1 = black: four colours, thirds truncated.
    const uint8_t fourColour[8] = {0xFF, 0xFF, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00};
    // The tile's four 8-byte blocks run top-left, top-right, bottom-left, bottom-right, so offset
    // 24 is the block starting at texel (4, 4).
    std::memcpy(tile.data() + 24, fourColour, 8);
    GxDecodedTexture t = Decode(tile, 8, 8, kGxTexCMPR);
    EXPECT_EQ(TexelAt(t, 0, 0, 0), (Texel{255, 0, 0, 255}));
    // Entry 2 of the three-colour palette is the mean of both end colours, here red again.
    EXPECT_EQ(TexelAt(t, 0, 2, 0), (Texel{255, 0, 0, 255}));
    EXPECT_EQ(TexelAt(t, 0, 3, 0), (Texel{0, 0, 0, 0}));
    EXPECT_EQ(TexelAt(t, 0, 4, 4), (Texel{255, 255, 255, 255}));
    EXPECT_EQ(TexelAt(t, 0, 5, 4), (Texel{0, 0, 0, 255}));
    // Entry 2 is (2 * 255 + 0) / 3 = 170 and entry 3 is (255 + 2 * 0) / 3 = 85.
    EXPECT_EQ(TexelAt(t, 0, 6, 4), (Texel{170, 170, 170, 255}));
    EXPECT_EQ(TexelAt(t, 0, 7, 4), (Texel{85, 85, 85, 255}));
}

TEST(GxTextureDecode, MipmapChainLevels)
{
    struct Case {
        uint32_t format;
        uint32_t w, h;
        uint32_t levels;
    };
    // Sides are halved, rounding down, until the shorter one is 1: 64x16 ends at 4x1 after five
    // levels, and 5x3 goes straight to 2x1. I8 gets no chain even at 256x256.
    const Case cases[] = {
        {kGxTexRGBA8, 64, 16, 5}, {kGxTexRGBA8, 1, 1, 1},   {kGxTexRGB565, 8, 1, 1},
        {kGxTexI8, 256, 256, 1},  {kGxTexCMPR, 16, 32, 5},  {kGxTexRGB5A3, 5, 3, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(GxTextureBaseSize(c.w, c.h, c.format), 0x5A);
        GxDecodedTexture t = Decode(data, c.w, c.h, c.format);
        EXPECT_EQ(t.levelCount, c.levels) << c.format << ' ' << c.w << 'x' << c.h;
        EXPECT_EQ(t.mipmapsGenerated, c.levels > 1);
        for (uint32_t k = 0; k < t.levelCount; ++k)
            EXPECT_EQ(t.levels[k].SysMemPitch, (c.w >> k) * 4);
    }
}

TEST(GxTextureDecode, MipLevelAveragesWithRounding)
{
    // 2 x 2 RGBA8: red channel 1, 2, 2, 2 averages to (7 + 2) / 4 = 2; alpha 0, 0, 0, 1 to 0.
    std::vector<uint8_t> tile(64, 0);
    const uint8_t reds[4] = {1, 2, 2, 2};
    // These are the places of the 2x2 image's texels in a tile four texels wide: row 1 starts at
    // 4.
    const uint32_t ks[4] = {0, 1, 4, 5};
    for (int i = 0; i < 4; ++i)
        tile[2 * ks[i] + 1] = reds[i];
    // Texel 5 is the image's last one, and its alpha comes before its red in the pair.
    tile[2 * 5] = 1;
    GxDecodedTexture t = Decode(tile, 2, 2, kGxTexRGBA8);
    ASSERT_EQ(t.levelCount, 2u);
    EXPECT_EQ(TexelAt(t, 1, 0, 0), (Texel{2, 0, 0, 0}));
}

TEST(GxTextureDecode, RefusesDataShortOfTheBaseLevelAndZeroFillsUndecodedFormats)
{
    // The data is one byte short of a 64-byte RGBA8 tile, and it is all 0xFF so that copied input
    // would stand out from zero filling.
    std::vector<uint8_t> data(63, 0xFF);
    GxDecodedTexture t;
    DXGI_FORMAT d3d;
    EXPECT_FALSE(GxDecodeTexture(data.data(), 63, 4, 4, kGxTexRGBA8, t, &d3d));
    EXPECT_FALSE(GxDecodeTexture(data.data(), 63, 0, 4, kGxTexI8, t, &d3d));
    // These formats have a base size of 0, so even zero bytes of data are enough, and the 4 * 2 *
    // 4 = 32 output bytes must be zero.
    for (uint32_t format : {7u, 8u, 9u, 10u, 13u, 15u}) {
        ASSERT_TRUE(GxDecodeTexture(data.data(), 0, 4, 2, format, t, &d3d)) << format;
        const auto* p = static_cast<const uint8_t*>(t.levels[0].pSysMem);
        EXPECT_EQ(std::vector<uint8_t>(p, p + 32), std::vector<uint8_t>(32, 0)) << format;
        EXPECT_EQ(GxTextureBaseSize(4, 2, format), 0u);
    }
}

TEST(GxTextureDecode, BaseAndDataSizes)
{
    // Sizes round up to whole tiles: 8x8 texels for I4 and CMPR, 8x4 for I8 and 4x4 for RGBA8, the
    // last taking 64 bytes instead of 32.
    EXPECT_EQ(GxTextureBaseSize(9, 5, kGxTexI4), 2u * 1 * 32);
    EXPECT_EQ(GxTextureBaseSize(9, 5, kGxTexI8), 2u * 2 * 32);
    EXPECT_EQ(GxTextureBaseSize(5, 5, kGxTexRGBA8), 2u * 2 * 64);
    EXPECT_EQ(GxTextureBaseSize(9, 9, kGxTexCMPR), 2u * 2 * 32);
    EXPECT_EQ(GxTextureDataSize(4, 4, kGxTexRGBA8, false), 64u);
    // 4x4, 2x2, 1x1 at 16 bits.
    EXPECT_EQ(GxTextureDataSize(4, 4, kGxTexRGB565, true), 32u + 8 + 2);
    // 4x1, 2x1, 1x1 at 4 bits: 2 + 1 + 1 (rounded up per level).
    EXPECT_EQ(GxTextureDataSize(4, 1, kGxTexI4, true), 4u);
    // A format without a base size has no data size either, with or without a chain.
    EXPECT_EQ(GxTextureDataSize(16, 16, 9, true), 0u);
}
