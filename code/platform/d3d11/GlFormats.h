#pragma once
// How each DXGI format is stored in OpenGL: the internal format of the storage and of views, the client
// format and type that move texels in and out in the DXGI byte layout, the block geometry, and what the
// device may do with it.
#include "platform/d3d11/DxgiFormat.h"

#include <cstddef>
#include <cstdint>

// How the bytes of the DXGI layout relate to GL's client layout.
enum class GlTexelPacking : uint8_t {
    Direct,        // the same bytes, moved with the upload format and type
    Compressed,    // 4x4 blocks, moved as they are
    PairsAsTexels, // each 2x1 block (32 bits) is stored as one RGBA8 texel: the GL width is the block count
    ExpandRGBG,    // {R, G0, B, G1} pairs, stored as two RGBA texels {R, G0, B, 1} and {R, G1, B, 1}
    ExpandGRGB,    // {G0, R, G1, B} pairs, stored likewise
    Depth24Stencil8, // DXGI keeps depth in the low 24 bits, GL's client layout in the high 24 bits
};

// What a view reads of a channel: the sampler swizzle that makes GL's storage look like the DXGI format.
enum class GlSwizzle : uint8_t {
    None,
    AlphaOnly,      // stored in red, read as (0, 0, 0, a)
    OpaqueAlpha,    // the fourth byte is padding, read as 1
    StencilInGreen, // stencil read as (0, s, 0, 1)
};

enum GlFormatFlags : uint16_t {
    GlFormatTypeless = 0x1,
    GlFormatDepth = 0x2,
    GlFormatStencil = 0x4,
    GlFormatUint = 0x8,
    GlFormatSint = 0x10,
    GlFormatNormalized = 0x20, // UNORM or SNORM components
    GlFormatRenderable = 0x40, // may be bound as a render target (and resolved when multisampled)
    GlFormatStencilView = 0x80, // a view of the stencil plane of a depth-stencil resource
};

struct GlFormatInfo {
    DXGI_FORMAT format;
    DXGI_FORMAT family;      // the typeless format of its group; views and copies stay within a family
    // GL enumerants, kept as plain numbers so that this table is readable without the GL headers.
    uint32_t internalFormat; // 0: the format cannot be stored
    uint32_t clientFormat;   // for texel transfers (0 for compressed formats)
    uint32_t clientType;
    uint8_t blockBytes;      // bytes of one block of the DXGI layout (one texel unless blocks are wider)
    uint8_t blockWidth;
    uint8_t blockHeight;
    GlTexelPacking packing;
    GlSwizzle swizzle;
    uint16_t flags;
    DXGI_FORMAT depthFormat; // for a family that can hold depth: the format its depth storage takes
};

// The entry of a format, or null when the layer cannot store it.
const GlFormatInfo* FindGlFormat(DXGI_FORMAT format);

// The vertex attribute layout of a format for the input assembler: components (or GL_BGRA), type and
// whether the components are integers or normalized. False when the format cannot feed a vertex input.
struct GlVertexFormat {
    int32_t size;
    uint32_t type;
    bool integer;
    bool normalized;
};
bool FindGlVertexFormat(DXGI_FORMAT format, GlVertexFormat& out);

// Byte size of one element of a vertex or index format, 0 when unknown.
uint32_t DxgiElementBytes(DXGI_FORMAT format);

// Tight layout of one level of a resource in the DXGI byte layout.
struct DxgiLevelLayout {
    uint32_t rowPitch;   // bytes of one row of blocks
    uint32_t rows;       // rows of blocks
    uint32_t depthPitch; // rowPitch * rows
};
DxgiLevelLayout DxgiLayoutOf(const GlFormatInfo& info, uint32_t width, uint32_t height);

// The size of a level of a GL texture, in its own texels, for a DXGI size.
uint32_t GlStorageWidth(const GlFormatInfo& info, uint32_t width);

// Converts rows of a tight DXGI layout into GL's client layout (toGl) or back. The GL side of
// ExpandRGBG/ExpandGRGB holds four bytes for every texel; the other packings keep their size, so the two
// buffers may then be the same memory.
void ConvertTexels(const GlFormatInfo& info, bool toGl, const uint8_t* src, uint8_t* dst, uint32_t width,
    uint32_t rows);

// Bytes that a tight GL client image of width x rows takes.
size_t GlClientImageBytes(const GlFormatInfo& info, uint32_t width, uint32_t rows);
