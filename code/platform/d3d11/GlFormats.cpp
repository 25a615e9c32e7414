/*
 * Maps DXGI formats onto their GL storage, transfer formats and byte layouts, and converts texel
 * data where the two APIs lay out the same bits differently. A constant table holds one row per
 * supported format, and a slot array built on first use turns a format value into its row. Callers
 * look up a row with FindGlFormat and pass it to the sizing and conversion functions, which choose
 * their path by the row's packing. For an upload, GlClientImageBytes gives the size of the GL-side
 * buffer that ConvertTexels then fills; for a readback the same buffer is the source. Apart from
 * the slot array there is no shared state.
 */
#include "platform/d3d11/GlFormats.h"

#include "platform/d3d11/GlApi.h"

#include <array>
#include <cstring>

// The sRGB forms of the S3TC blocks (EXT_texture_sRGB), which the core-profile header does not carry.
#ifndef GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT 0x8C4D
// The guard tests the DXT1 name alone, so the three constants come as a set: all from the included
// header, or all from here.
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT 0x8C4E
#define GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT 0x8C4F
#endif

namespace {

// One-letter flag names keep a table row on one line. They combine freely: R8G8B8A8_TYPELESS is T
// | N | R because it is stored as the UNORM form, while R16G16_TYPELESS is T | U | R because it is
// stored as an integer form.
constexpr uint16_t T = GlFormatTypeless;
constexpr uint16_t U = GlFormatUint;
constexpr uint16_t S = GlFormatSint;
// Set for UNORM, SNORM and sRGB colour rows alike, and never together with U or S in the table, so
// a vertex format comes out as either integer or normalized, not both.
constexpr uint16_t N = GlFormatNormalized;
// Left off the three-channel 32-bit formats, shared exponent, the paired and block formats and the
// depth rows, as well as alpha-only.
constexpr uint16_t R = GlFormatRenderable;

using P = GlTexelPacking;
using W = GlSwizzle;

// Row for a colour format whose pixels have the same bytes in both APIs, so transfers are plain
// copies. The depth argument names the depth format of the same family, for typeless rows that are
// stored as colour: R32_TYPELESS gives D32_FLOAT and R16_TYPELESS gives D16_UNORM. The typeless
// rows with stencil don't need it, since they are stored as depth already.
constexpr GlFormatInfo Color(DXGI_FORMAT f, DXGI_FORMAT family, uint32_t internal, uint32_t client, uint32_t type,
    uint8_t bytes, uint16_t flags, DXGI_FORMAT depth = DXGI_FORMAT_UNKNOWN)
{
    return {f, family, internal, client, type, bytes, 1, 1, P::Direct, W::None, flags, depth};
}

// Row for a 4x4 block-compressed format; bytes is the size of one block, 8 or 16, not of a pixel.
// Client format and type are 0 because GL takes compressed images by internal format and byte
// count. With those zeros and the Compressed packing, FindGlVertexFormat refuses these rows.
constexpr GlFormatInfo Block(DXGI_FORMAT f, DXGI_FORMAT family, uint32_t internal, uint8_t bytes)
{
    return {f, family, internal, 0, 0, bytes, 4, 4, P::Compressed, W::None, 0, DXGI_FORMAT_UNKNOWN};
}

// Row for a format kept in a GL depth or depth-stencil texture. Packing stays Direct where the
// bits agree, as for D32_FLOAT or the 64-bit depth-stencil family; the 24-bit depth rows pass
// Depth24Stencil8 because their two fields sit in the opposite order in GL.
constexpr GlFormatInfo DepthFormat(DXGI_FORMAT f, DXGI_FORMAT family, uint32_t internal, uint32_t client, uint32_t type,
    uint8_t bytes, uint16_t flags, P packing = P::Direct, W swizzle = W::None)
{
    return {f, family, internal, client, type, bytes, 1, 1, packing, swizzle, flags, DXGI_FORMAT_UNKNOWN};
}

constexpr uint16_t D = GlFormatDepth;
constexpr uint16_t DS = GlFormatDepth | GlFormatStencil;
// For the two formats that view the stencil part of a depth-stencil texture. Their rows add U, as
// stencil reads as an unsigned integer, and the StencilInGreen swizzle, because Direct3D shaders
// read stencil from green while GL returns it in red.
constexpr uint16_t SV = GlFormatDepth | GlFormatStencil | GlFormatStencilView;

// Typeless formats store with a member of their family whose transfers move bits unchanged: an integer
// form where one exists, else the UNORM form.
const GlFormatInfo kFormats[] = {
    Color(DXGI_FORMAT_R32G32B32A32_TYPELESS, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 16, T | U | R),
    Color(DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, R),
    Color(DXGI_FORMAT_R32G32B32A32_UINT, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 16, U | R),
    Color(DXGI_FORMAT_R32G32B32A32_SINT, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, 16, S | R),
    Color(DXGI_FORMAT_R32G32B32_TYPELESS, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT, 12, T | U),
    Color(DXGI_FORMAT_R32G32B32_FLOAT, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32F, GL_RGB, GL_FLOAT, 12, 0),
    Color(DXGI_FORMAT_R32G32B32_UINT, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT, 12, U),
    Color(DXGI_FORMAT_R32G32B32_SINT, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32I, GL_RGB_INTEGER, GL_INT, 12, S),
    Color(DXGI_FORMAT_R16G16B16A16_TYPELESS, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, 8, T | U | R),
    Color(DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, R),
    Color(DXGI_FORMAT_R16G16B16A16_UNORM, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8, N | R),
    Color(DXGI_FORMAT_R16G16B16A16_UINT, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, 8, U | R),
    Color(DXGI_FORMAT_R16G16B16A16_SNORM, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16_SNORM, GL_RGBA, GL_SHORT, 8, N | R),
    Color(DXGI_FORMAT_R16G16B16A16_SINT, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT, 8, S | R),
    Color(DXGI_FORMAT_R32G32_TYPELESS, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, 8, T | U | R),
    Color(DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32F, GL_RG, GL_FLOAT, 8, R),
    Color(DXGI_FORMAT_R32G32_UINT, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, 8, U | R),
    Color(DXGI_FORMAT_R32G32_SINT, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32I, GL_RG_INTEGER, GL_INT, 8, S | R),
    DepthFormat(DXGI_FORMAT_R32G8X24_TYPELESS, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, T | DS),
    DepthFormat(DXGI_FORMAT_D32_FLOAT_S8X24_UINT, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, DS),
    DepthFormat(DXGI_FORMAT_R32_FLOAT_X8X24_TYPELESS, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, DS),
    DepthFormat(DXGI_FORMAT_X32_TYPELESS_G8X24_UINT, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, SV | U, P::Direct, W::StencilInGreen),
    Color(DXGI_FORMAT_R10G10B10A2_TYPELESS, DXGI_FORMAT_R10G10B10A2_TYPELESS, GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV, 4, T | U | R),
    Color(DXGI_FORMAT_R10G10B10A2_UNORM, DXGI_FORMAT_R10G10B10A2_TYPELESS, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4, N | R),
    Color(DXGI_FORMAT_R10G10B10A2_UINT, DXGI_FORMAT_R10G10B10A2_TYPELESS, GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV, 4, U | R),
    Color(DXGI_FORMAT_R11G11B10_FLOAT, DXGI_FORMAT_R11G11B10_FLOAT, GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, 4, R),
    Color(DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, T | N | R),
    Color(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, N | R),
    Color(DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, N | R),
    Color(DXGI_FORMAT_R8G8B8A8_UINT, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, 4, U | R),
    Color(DXGI_FORMAT_R8G8B8A8_SNORM, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8_SNORM, GL_RGBA, GL_BYTE, 4, N | R),
    Color(DXGI_FORMAT_R8G8B8A8_SINT, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE, 4, S | R),
    Color(DXGI_FORMAT_R16G16_TYPELESS, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT, 4, T | U | R),
    Color(DXGI_FORMAT_R16G16_FLOAT, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, R),
    Color(DXGI_FORMAT_R16G16_UNORM, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 4, N | R),
    Color(DXGI_FORMAT_R16G16_UINT, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT, 4, U | R),
    Color(DXGI_FORMAT_R16G16_SNORM, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16_SNORM, GL_RG, GL_SHORT, 4, N | R),
    Color(DXGI_FORMAT_R16G16_SINT, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16I, GL_RG_INTEGER, GL_SHORT, 4, S | R),
    Color(DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_R32_TYPELESS, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, 4, T | U | R, DXGI_FORMAT_D32_FLOAT),
    DepthFormat(DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_R32_TYPELESS, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, D),
    Color(DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R32_TYPELESS, GL_R32F, GL_RED, GL_FLOAT, 4, R),
    Color(DXGI_FORMAT_R32_UINT, DXGI_FORMAT_R32_TYPELESS, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, 4, U | R),
    Color(DXGI_FORMAT_R32_SINT, DXGI_FORMAT_R32_TYPELESS, GL_R32I, GL_RED_INTEGER, GL_INT, 4, S | R),
    DepthFormat(DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, T | DS, P::Depth24Stencil8),
    DepthFormat(DXGI_FORMAT_D24_UNORM_S8_UINT, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, DS, P::Depth24Stencil8),
    DepthFormat(DXGI_FORMAT_R24_UNORM_X8_TYPELESS, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, DS, P::Depth24Stencil8),
    DepthFormat(DXGI_FORMAT_X24_TYPELESS_G8_UINT, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, SV | U, P::Depth24Stencil8, W::StencilInGreen),
    Color(DXGI_FORMAT_R8G8_TYPELESS, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, T | N | R),
    Color(DXGI_FORMAT_R8G8_UNORM, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, N | R),
    Color(DXGI_FORMAT_R8G8_UINT, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE, 2, U | R),
    Color(DXGI_FORMAT_R8G8_SNORM, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8_SNORM, GL_RG, GL_BYTE, 2, N | R),
    Color(DXGI_FORMAT_R8G8_SINT, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8I, GL_RG_INTEGER, GL_BYTE, 2, S | R),
    Color(DXGI_FORMAT_R16_TYPELESS, DXGI_FORMAT_R16_TYPELESS, GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, 2, T | U | R, DXGI_FORMAT_D16_UNORM),
    Color(DXGI_FORMAT_R16_FLOAT, DXGI_FORMAT_R16_TYPELESS, GL_R16F, GL_RED, GL_HALF_FLOAT, 2, R),
    DepthFormat(DXGI_FORMAT_D16_UNORM, DXGI_FORMAT_R16_TYPELESS, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, D),
    Color(DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R16_TYPELESS, GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, N | R),
    Color(DXGI_FORMAT_R16_UINT, DXGI_FORMAT_R16_TYPELESS, GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, 2, U | R),
    Color(DXGI_FORMAT_R16_SNORM, DXGI_FORMAT_R16_TYPELESS, GL_R16_SNORM, GL_RED, GL_SHORT, 2, N | R),
    Color(DXGI_FORMAT_R16_SINT, DXGI_FORMAT_R16_TYPELESS, GL_R16I, GL_RED_INTEGER, GL_SHORT, 2, S | R),
    Color(DXGI_FORMAT_R8_TYPELESS, DXGI_FORMAT_R8_TYPELESS, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, T | N | R),
    Color(DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8_TYPELESS, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, N | R),
    Color(DXGI_FORMAT_R8_UINT, DXGI_FORMAT_R8_TYPELESS, GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE, 1, U | R),
    Color(DXGI_FORMAT_R8_SNORM, DXGI_FORMAT_R8_TYPELESS, GL_R8_SNORM, GL_RED, GL_BYTE, 1, N | R),
    Color(DXGI_FORMAT_R8_SINT, DXGI_FORMAT_R8_TYPELESS, GL_R8I, GL_RED_INTEGER, GL_BYTE, 1, S | R),
    // Alpha-only textures live in the red channel, so they are sampled through a swizzle and cannot be
    // render targets here.
    {DXGI_FORMAT_A8_UNORM, DXGI_FORMAT_A8_UNORM, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 1, 1, P::Direct, W::AlphaOnly, N, DXGI_FORMAT_UNKNOWN},
    Color(DXGI_FORMAT_R9G9B9E5_SHAREDEXP, DXGI_FORMAT_R9G9B9E5_SHAREDEXP, GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV, 4, 0),
    {DXGI_FORMAT_R8G8_B8G8_UNORM, DXGI_FORMAT_R8G8_B8G8_UNORM, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 2, 1, P::ExpandRGBG, W::None, N, DXGI_FORMAT_UNKNOWN},
    {DXGI_FORMAT_G8R8_G8B8_UNORM, DXGI_FORMAT_G8R8_G8B8_UNORM, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 2, 1, P::ExpandGRGB, W::None, N, DXGI_FORMAT_UNKNOWN},
    Block(DXGI_FORMAT_BC1_TYPELESS, DXGI_FORMAT_BC1_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8),
    Block(DXGI_FORMAT_BC1_UNORM, DXGI_FORMAT_BC1_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8),
    Block(DXGI_FORMAT_BC1_UNORM_SRGB, DXGI_FORMAT_BC1_TYPELESS, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, 8),
    Block(DXGI_FORMAT_BC2_TYPELESS, DXGI_FORMAT_BC2_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16),
    Block(DXGI_FORMAT_BC2_UNORM, DXGI_FORMAT_BC2_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16),
    Block(DXGI_FORMAT_BC2_UNORM_SRGB, DXGI_FORMAT_BC2_TYPELESS, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 16),
    Block(DXGI_FORMAT_BC3_TYPELESS, DXGI_FORMAT_BC3_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16),
    Block(DXGI_FORMAT_BC3_UNORM, DXGI_FORMAT_BC3_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16),
    Block(DXGI_FORMAT_BC3_UNORM_SRGB, DXGI_FORMAT_BC3_TYPELESS, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 16),
    Block(DXGI_FORMAT_BC4_TYPELESS, DXGI_FORMAT_BC4_TYPELESS, GL_COMPRESSED_RED_RGTC1, 8),
    Block(DXGI_FORMAT_BC4_UNORM, DXGI_FORMAT_BC4_TYPELESS, GL_COMPRESSED_RED_RGTC1, 8),
    Block(DXGI_FORMAT_BC4_SNORM, DXGI_FORMAT_BC4_TYPELESS, GL_COMPRESSED_SIGNED_RED_RGTC1, 8),
    Block(DXGI_FORMAT_BC5_TYPELESS, DXGI_FORMAT_BC5_TYPELESS, GL_COMPRESSED_RG_RGTC2, 16),
    Block(DXGI_FORMAT_BC5_UNORM, DXGI_FORMAT_BC5_TYPELESS, GL_COMPRESSED_RG_RGTC2, 16),
    Block(DXGI_FORMAT_BC5_SNORM, DXGI_FORMAT_BC5_TYPELESS, GL_COMPRESSED_SIGNED_RG_RGTC2, 16),
    Color(DXGI_FORMAT_B5G6R5_UNORM, DXGI_FORMAT_B5G6R5_UNORM, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, N | R),
    Color(DXGI_FORMAT_B5G5R5A1_UNORM, DXGI_FORMAT_B5G5R5A1_UNORM, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, N | R),
    Color(DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8A8_TYPELESS, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, N | R),
    {DXGI_FORMAT_B8G8R8X8_UNORM, DXGI_FORMAT_B8G8R8X8_TYPELESS, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, 1, 1, P::Direct, W::OpaqueAlpha, N | R, DXGI_FORMAT_UNKNOWN},
    Color(DXGI_FORMAT_B8G8R8A8_TYPELESS, DXGI_FORMAT_B8G8R8A8_TYPELESS, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, T | N | R),
    Color(DXGI_FORMAT_B8G8R8A8_UNORM_SRGB, DXGI_FORMAT_B8G8R8A8_TYPELESS, GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, N | R),
    {DXGI_FORMAT_B8G8R8X8_TYPELESS, DXGI_FORMAT_B8G8R8X8_TYPELESS, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, 1, 1, P::Direct, W::OpaqueAlpha, T | N | R, DXGI_FORMAT_UNKNOWN},
    {DXGI_FORMAT_B8G8R8X8_UNORM_SRGB, DXGI_FORMAT_B8G8R8X8_TYPELESS, GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, 1, 1, P::Direct, W::OpaqueAlpha, N | R, DXGI_FORMAT_UNKNOWN},
    Block(DXGI_FORMAT_BC6H_TYPELESS, DXGI_FORMAT_BC6H_TYPELESS, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, 16),
    Block(DXGI_FORMAT_BC6H_UF16, DXGI_FORMAT_BC6H_TYPELESS, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, 16),
    Block(DXGI_FORMAT_BC6H_SF16, DXGI_FORMAT_BC6H_TYPELESS, GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT, 16),
    Block(DXGI_FORMAT_BC7_TYPELESS, DXGI_FORMAT_BC7_TYPELESS, GL_COMPRESSED_RGBA_BPTC_UNORM, 16),
    Block(DXGI_FORMAT_BC7_UNORM, DXGI_FORMAT_BC7_TYPELESS, GL_COMPRESSED_RGBA_BPTC_UNORM, 16),
    Block(DXGI_FORMAT_BC7_UNORM_SRGB, DXGI_FORMAT_BC7_TYPELESS, GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, 16),
    // Packed 4:2:2 video: each pair of pixels is one RGBA8 texel, which is how views read it.
    {DXGI_FORMAT_YUY2, DXGI_FORMAT_YUY2, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 2, 1, P::PairsAsTexels, W::None, N, DXGI_FORMAT_UNKNOWN},
    Color(DXGI_FORMAT_B4G4R4A4_UNORM, DXGI_FORMAT_B4G4R4A4_UNORM, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, N | R),
};

// B4G4R4A4_UNORM has the highest value of the formats in the table, so the array has a slot for
// each of them. Adding a row with a higher value means raising this bound first, or filling the
// index would write past the array's end.
constexpr size_t kFormatSlots = DXGI_FORMAT_B4G4R4A4_UNORM + 1;

// Builds the lookup array on the first call; the language makes that initialization happen once
// even if several threads arrive together. The entries point into the table, which lives as long
// as the program, so the pointers can be kept.
const std::array<const GlFormatInfo*, kFormatSlots>& FormatIndex()
{
    static const std::array<const GlFormatInfo*, kFormatSlots> index = [] {
        // The braces null every slot, so a format value without a row, such as
        // DXGI_FORMAT_UNKNOWN, stays null and reads as unsupported.
        std::array<const GlFormatInfo*, kFormatSlots> slots{};
        // Rows are placed by their own format value, so table order doesn't matter. Two rows for
        // one format would leave the later one in effect.
        for (const GlFormatInfo& info : kFormats)
            slots[info.format] = &info;
        return slots;
    }();
    return index;
}

// Rounds up, so a partly filled block counts as a whole one: 5 pixels over 4 gives (5 + 3) / 4 =
// 2, and 0 stays 0. The divisor must not be zero, and value + divisor - 1 must fit in 32 bits.
uint32_t CeilDiv(uint32_t value, uint32_t divisor) { return (value + divisor - 1) / divisor; }

} // namespace

// Returns null for a format that is out of range or has no row, so callers must test the result
// before using it.
const GlFormatInfo* FindGlFormat(DXGI_FORMAT format)
{
    if (format >= kFormatSlots)
        return nullptr;
    return FormatIndex()[format];
}

// Derives a vertex attribute format from the texture table: the client format gives the component
// count and the client type the component type. For example, R16G16_FLOAT becomes size 2 with
// GL_HALF_FLOAT. The output is written only when the result is true.
bool FindGlVertexFormat(DXGI_FORMAT format, GlVertexFormat& out)
{
    const GlFormatInfo* info = FindGlFormat(format);
    // A vertex element needs one fixed-size item per vertex with a known interpretation. The
    // packing test drops block and paired formats, and the flags drop depth formats and typeless
    // ones, which don't say how to read their bits.
    if (!info || info->packing != GlTexelPacking::Direct || (info->flags & (GlFormatDepth | GlFormatTypeless)))
        return false;
    // Lets through only types that GL vertex attributes accept. The packed 16-bit colours (5:6:5,
    // 5:5:5:1, 4:4:4:4) and shared exponent are pixel transfer types only, and end in the default
    // case.
    switch (info->clientType) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
    case GL_HALF_FLOAT:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_10F_11F_11F_REV:
        break;
    default:
        return false;
    }
    switch (info->clientFormat) {
    case GL_RED:
    case GL_RED_INTEGER:
        out.size = 1;
        break;
    case GL_RG:
    case GL_RG_INTEGER:
        out.size = 2;
        break;
    case GL_RGB:
    case GL_RGB_INTEGER:
        out.size = 3;
        break;
    case GL_RGBA:
    case GL_RGBA_INTEGER:
        out.size = 4;
        break;
    case GL_BGRA:
        // GL takes the BGRA order for byte components, so any other type is refused here before
        // the output is touched.
        if (info->clientType != GL_UNSIGNED_BYTE)
            return false;
        // GL expects the GL_BGRA token itself in place of the count 4, which makes it swap red and
        // blue while fetching. Code that reads size must not treat it as a plain number of
        // components.
        out.size = GL_BGRA;
        break;
    default:
        return false;
    }
    out.type = info->clientType;
    // GL sets up integer attributes through a separate call that keeps the values as integers, so
    // this has to be told apart from normalized and plain float data.
    out.integer = (info->flags & (GlFormatUint | GlFormatSint)) != 0;
    out.normalized = (info->flags & GlFormatNormalized) != 0;
    return true;
}

// Bytes of one element, for formats where a single pixel stands alone: R32G32B32_FLOAT gives 12.
// Unknown formats, 4x4 blocks and the two-pixel formats give 0, since they have no size per pixel.
uint32_t DxgiElementBytes(DXGI_FORMAT format)
{
    const GlFormatInfo* info = FindGlFormat(format);
    if (!info || info->blockWidth != 1 || info->blockHeight != 1)
        return 0;
    return info->blockBytes;
}

// Sizes of one tightly packed level as Direct3D sees it, with rows counted in blocks. A 5x5 BC1
// level is 2 blocks by 2: row pitch 2 * 8 = 16, 2 rows, depth pitch 32. A 1x1 level still takes
// one full 8-byte block.
DxgiLevelLayout DxgiLayoutOf(const GlFormatInfo& info, uint32_t width, uint32_t height)
{
    DxgiLevelLayout layout;
    layout.rowPitch = CeilDiv(width, info.blockWidth) * info.blockBytes;
    layout.rows = CeilDiv(height, info.blockHeight);
    layout.depthPitch = layout.rowPitch * layout.rows;
    return layout;
}

// Width of the GL texture that holds a level this many pixels wide. Only pair-as-texel formats
// shrink, so 5 YUY2 pixels need 3 texels; the Expand formats keep the full width because
// ConvertTexels writes one texel per pixel.
uint32_t GlStorageWidth(const GlFormatInfo& info, uint32_t width)
{
    return info.packing == GlTexelPacking::PairsAsTexels ? CeilDiv(width, 2) : width;
}

// Size of the GL-side buffer for ConvertTexels. It differs from the Direct3D size only for the
// Expand formats, which become 4 bytes per pixel: 5x2 pixels take 40 bytes here against 3 pairs *
// 4 * 2 = 24 in Direct3D's layout. For block formats rows is a height in pixels, as it is divided
// by the block height.
size_t GlClientImageBytes(const GlFormatInfo& info, uint32_t width, uint32_t rows)
{
    switch (info.packing) {
    case GlTexelPacking::ExpandRGBG:
    case GlTexelPacking::ExpandGRGB:
        return size_t(width) * rows * 4;
    default: {
        DxgiLevelLayout layout = DxgiLayoutOf(info, width, rows);
        return size_t(layout.depthPitch);
    }
    }
}

// Converts a tightly packed image from Direct3D's layout to GL's, or back when toGl is false.
// Neither side may have row padding, because offsets come from the width alone. The Expand formats
// need separate buffers, as their two sides differ in size; the other packings also work with src
// equal to dst.
void ConvertTexels(const GlFormatInfo& info, bool toGl, const uint8_t* src, uint8_t* dst, uint32_t width,
    uint32_t rows)
{
    switch (info.packing) {
    case GlTexelPacking::Depth24Stencil8: {
        size_t count = size_t(width) * rows;
        for (size_t i = 0; i < count; ++i) {
            uint32_t v;
            // Copying through a local avoids any demand on the alignment of the byte pointers, and
            // reading the whole texel before writing it is what lets this case run in place.
            std::memcpy(&v, src + i * 4, 4);
            // Direct3D keeps depth in the low 24 bits and stencil in the top 8; GL's 24_8 type has
            // depth on top. Rotating by 8 bits swaps them: stencil 0x12 with depth 0xABCDEF is
            // 0x12ABCDEF in Direct3D and 0xABCDEF12 in GL, and the opposite rotation restores it.
            v = toGl ? (v << 8) | (v >> 24) : (v >> 8) | (v << 24);
            std::memcpy(dst + i * 4, &v, 4);
        }
        return;
    }
    case GlTexelPacking::ExpandRGBG:
    case GlTexelPacking::ExpandGRGB: {
        // Offsets of R, first G, B and second G inside a pair.
        const bool rgbg = info.packing == GlTexelPacking::ExpandRGBG;
        const int r = rgbg ? 0 : 1, g0 = rgbg ? 1 : 0, b = rgbg ? 2 : 3, g1 = rgbg ? 3 : 2;
        // An odd width still stores a full last pair, so 5 pixels make 3 pairs, or 12 bytes per
        // row on the Direct3D side.
        const uint32_t pairs = CeilDiv(width, 2);
        for (uint32_t y = 0; y < rows; ++y) {
            for (uint32_t p = 0; p < pairs; ++p) {
                // False only for the last pair of an odd width. Without this test the second texel
                // would land in the next row, or past the buffer's end on the last one.
                const bool second = p * 2 + 1 < width;
                if (toGl) {
                    const uint8_t* in = src + (size_t(y) * pairs + p) * 4;
                    uint8_t* out = dst + (size_t(y) * width + p * 2) * 4;
                    // Both pixels of a pair share R and B and have their own G. The RGBG bytes 10,
                    // 20, 30, 40 become (10, 20, 30, 255) and (10, 40, 30, 255); the same bytes as
                    // GRGB become (20, 10, 40, 255) and (20, 30, 40, 255).
                    out[0] = in[r], out[1] = in[g0], out[2] = in[b], out[3] = 255;
                    if (second)
                        out[4] = in[r], out[5] = in[g1], out[6] = in[b], out[7] = 255;
                } else {
                    const uint8_t* in = src + (size_t(y) * width + p * 2) * 4;
                    uint8_t* out = dst + (size_t(y) * pairs + p) * 4;
                    // R and B come from the first texel and those of the second are dropped, which
                    // loses nothing for data this function expanded, since both texels were given
                    // the same values.
                    out[r] = in[0], out[g0] = in[1], out[b] = in[2];
                    // With no second pixel, the first green is repeated so that the unused byte of
                    // the last pair is still defined.
                    out[g1] = second ? in[5] : in[1];
                }
            }
        }
        return;
    }
    default:
        // Direct, compressed and pair-as-texel data have the same bytes on both sides. An in-place
        // call has nothing to do, and skipping it also avoids memcpy on overlapping memory, which
        // is undefined.
        if (src != dst)
            std::memcpy(dst, src, GlClientImageBytes(info, width, rows));
        return;
    }
}
