// The DXGI to GL format table, against the GL enumerant values of the registry.
#include "platform/d3d11/GlFormats.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlFormats, TextureFileFormatsMapToTheirGlInternalFormats)
{
    // Every format of the legacy DDS headers, and the block formats BC1 to BC5 and BC7.
    const struct {
        DXGI_FORMAT format;
        uint32_t internalFormat;
    } cases[] = {
        {DXGI_FORMAT_R32G32B32A32_FLOAT, 0x8814},   // RGBA32F
        {DXGI_FORMAT_R16G16B16A16_FLOAT, 0x881A},   // RGBA16F
        {DXGI_FORMAT_R16G16B16A16_UNORM, 0x805B},   // RGBA16
        {DXGI_FORMAT_R16G16B16A16_SNORM, 0x8F9B},   // RGBA16_SNORM
        {DXGI_FORMAT_R32G32_FLOAT, 0x8230},         // RG32F
        {DXGI_FORMAT_R8G8B8A8_UNORM, 0x8058},       // RGBA8
        {DXGI_FORMAT_R8G8B8A8_SNORM, 0x8F97},       // RGBA8_SNORM
        {DXGI_FORMAT_R16G16_FLOAT, 0x822F},         // RG16F
        {DXGI_FORMAT_R16G16_UNORM, 0x822C},         // RG16
        {DXGI_FORMAT_R16G16_SNORM, 0x8F99},         // RG16_SNORM
        {DXGI_FORMAT_R32_FLOAT, 0x822E},            // R32F
        {DXGI_FORMAT_R8G8_UNORM, 0x822B},           // RG8
        {DXGI_FORMAT_R8G8_SNORM, 0x8F95},           // RG8_SNORM
        {DXGI_FORMAT_R16_FLOAT, 0x822D},            // R16F
        {DXGI_FORMAT_R16_UNORM, 0x822A},            // R16
        {DXGI_FORMAT_R8_UNORM, 0x8229},             // R8
        {DXGI_FORMAT_A8_UNORM, 0x8229},             // R8, read through a swizzle
        {DXGI_FORMAT_R8G8_B8G8_UNORM, 0x8058},      // RGBA8, pairs expanded
        {DXGI_FORMAT_G8R8_G8B8_UNORM, 0x8058},      // RGBA8, pairs expanded
        {DXGI_FORMAT_BC1_UNORM, 0x83F1},            // COMPRESSED_RGBA_S3TC_DXT1
        {DXGI_FORMAT_BC1_UNORM_SRGB, 0x8C4D},       // COMPRESSED_SRGB_ALPHA_S3TC_DXT1
        {DXGI_FORMAT_BC2_UNORM, 0x83F2},            // COMPRESSED_RGBA_S3TC_DXT3
        {DXGI_FORMAT_BC2_UNORM_SRGB, 0x8C4E},       // COMPRESSED_SRGB_ALPHA_S3TC_DXT3
        {DXGI_FORMAT_BC3_UNORM, 0x83F3},            // COMPRESSED_RGBA_S3TC_DXT5
        {DXGI_FORMAT_BC3_UNORM_SRGB, 0x8C4F},       // COMPRESSED_SRGB_ALPHA_S3TC_DXT5
        {DXGI_FORMAT_BC4_UNORM, 0x8DBB},            // COMPRESSED_RED_RGTC1
        {DXGI_FORMAT_BC4_SNORM, 0x8DBC},            // COMPRESSED_SIGNED_RED_RGTC1
        {DXGI_FORMAT_BC5_UNORM, 0x8DBD},            // COMPRESSED_RG_RGTC2
        {DXGI_FORMAT_BC5_SNORM, 0x8DBE},            // COMPRESSED_SIGNED_RG_RGTC2
        {DXGI_FORMAT_B5G6R5_UNORM, 0x8D62},         // RGB565
        {DXGI_FORMAT_B5G5R5A1_UNORM, 0x8057},       // RGB5_A1
        {DXGI_FORMAT_B8G8R8A8_UNORM, 0x8058},       // RGBA8, moved as BGRA
        {DXGI_FORMAT_B8G8R8X8_UNORM, 0x8058},       // RGBA8, alpha read as 1
        {DXGI_FORMAT_YUY2, 0x8058},                 // RGBA8, one texel per pair
        {DXGI_FORMAT_B4G4R4A4_UNORM, 0x8056},       // RGBA4
        {DXGI_FORMAT_BC7_UNORM, 0x8E8C},            // COMPRESSED_RGBA_BPTC_UNORM
        {DXGI_FORMAT_BC7_UNORM_SRGB, 0x8E8D},       // COMPRESSED_SRGB_ALPHA_BPTC_UNORM
        {DXGI_FORMAT_D24_UNORM_S8_UINT, 0x88F0},    // DEPTH24_STENCIL8
        {DXGI_FORMAT_B8G8R8A8_UNORM_SRGB, 0x8C43},  // SRGB8_ALPHA8
    };
    for (const auto& c : cases) {
        const GlFormatInfo* info = FindGlFormat(c.format);
        ASSERT_NE(info, nullptr) << c.format;
        EXPECT_EQ(info->internalFormat, c.internalFormat) << c.format;
    }
    EXPECT_EQ(FindGlFormat(DXGI_FORMAT_UNKNOWN), nullptr);
    EXPECT_EQ(FindGlFormat(DXGI_FORMAT_R1_UNORM), nullptr);
    EXPECT_EQ(FindGlFormat(DXGI_FORMAT(116)), nullptr);
}

TEST(GlFormats, PackedPairsExpandAndPackBack)
{
    const GlFormatInfo& rgbg = *FindGlFormat(DXGI_FORMAT_R8G8_B8G8_UNORM);
    const GlFormatInfo& grgb = *FindGlFormat(DXGI_FORMAT_G8R8_G8B8_UNORM);
    const uint8_t rgbgPair[4] = {10, 20, 30, 40}; // R, G0, B, G1
    const uint8_t grgbPair[4] = {20, 10, 40, 30}; // G0, R, G1, B
    const uint8_t texels[8] = {10, 20, 30, 255, 10, 40, 30, 255};
    uint8_t out[8], back[4];
    ConvertTexels(rgbg, true, rgbgPair, out, 2, 1);
    EXPECT_EQ(0, memcmp(out, texels, 8));
    ConvertTexels(rgbg, false, out, back, 2, 1);
    EXPECT_EQ(0, memcmp(back, rgbgPair, 4));
    ConvertTexels(grgb, true, grgbPair, out, 2, 1);
    EXPECT_EQ(0, memcmp(out, texels, 8));
    ConvertTexels(grgb, false, out, back, 2, 1);
    EXPECT_EQ(0, memcmp(back, grgbPair, 4));

    // Depth sits in the low 24 bits of DXGI's word and the high 24 bits of GL's.
    const GlFormatInfo& d24 = *FindGlFormat(DXGI_FORMAT_D24_UNORM_S8_UINT);
    const uint32_t dxgi = 0xAB123456, gl = 0x123456AB;
    uint32_t converted;
    ConvertTexels(d24, true, reinterpret_cast<const uint8_t*>(&dxgi), reinterpret_cast<uint8_t*>(&converted), 1, 1);
    EXPECT_EQ(converted, gl);
    ConvertTexels(d24, false, reinterpret_cast<const uint8_t*>(&gl), reinterpret_cast<uint8_t*>(&converted), 1, 1);
    EXPECT_EQ(converted, dxgi);

    // Layouts count rows of blocks.
    DxgiLevelLayout bc1 = DxgiLayoutOf(*FindGlFormat(DXGI_FORMAT_BC1_UNORM), 5, 9);
    EXPECT_EQ(bc1.rowPitch, 16u);
    EXPECT_EQ(bc1.rows, 3u);
    EXPECT_EQ(DxgiLayoutOf(rgbg, 6, 2).rowPitch, 12u);
}
