/*
 * Turns tiled console texels into row-major RGBA8 and answers size questions about the same
 * formats. ShapeOf decides which formats have a decoder, and the size query, the bounds check and
 * the tile walk all take their numbers from it, so they agree on how many bytes are read.
 * GxDecodeTexture checks the input, allocates one buffer for all levels, decodes tile after tile
 * into level 0, then builds each smaller level from the one before it. No state is kept between
 * calls.
 */
#include "console/gx/GxTextureDecode.h"

#include <cstring>
#include <new>

namespace {

// Texel size and byte size of the unit in which texels are stored. For CMPR it spans four 4 x 4
// blocks of 8 bytes, hence 8 x 8 and 32.
struct TileShape {
    uint32_t width;
    uint32_t height;
    uint32_t bytes;
};

// On false the shape is left untouched, so callers must test the result before dividing by its
// width or height.
bool ShapeOf(uint32_t format, TileShape& shape)
{
    switch (format) {
    case kGxTexI4:
    case kGxTexCMPR:
        shape = {8, 8, 32};
        return true;
    case kGxTexI8:
    case kGxTexIA4:
        shape = {8, 4, 32};
        return true;
    case kGxTexIA8:
    case kGxTexRGB565:
    case kGxTexRGB5A3:
        shape = {4, 4, 32};
        return true;
    case kGxTexRGBA8:
        shape = {4, 4, 64};
        return true;
    default:
        return false;
    }
}

// The high bits are repeated into the low ones so that 0 stays 0 and the largest code becomes 255:
// 7 gives 224 | 28 | 3 = 255, and 5 gives 160 | 20 | 2 = 182. Arguments must already be cut to
// their bit width.
inline uint8_t Expand3(uint32_t v) { return uint8_t((v << 5) | (v << 2) | (v >> 1)); }
inline uint8_t Expand4(uint32_t v) { return uint8_t(v * 17); }
inline uint8_t Expand5(uint32_t v) { return uint8_t((v << 3) | (v >> 2)); }
inline uint8_t Expand6(uint32_t v) { return uint8_t((v << 2) | (v >> 4)); }

inline uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

inline void Put(uint8_t* t, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    t[0] = r;
    t[1] = g;
    t[2] = b;
    t[3] = a;
}

// v must fit in 16 bits, because the red field is shifted down without a mask. 0xF800 gives red
// 31, expanded to 255, with green and blue 0.
inline void Rgb565(uint32_t v, uint8_t* t)
{
    Put(t, Expand5(v >> 11), Expand6((v >> 5) & 63), Expand5(v & 31), 255);
}

inline void Rgb5a3(uint32_t v, uint8_t* t)
{
    // The top bit selects the layout: set means opaque with 5 bits per colour, clear means 3 bits
    // of alpha and 4 per colour. 0x3F00 has it clear, so alpha 3 becomes 109, red 15 becomes 255,
    // and green and blue are 0.
    if (v & 0x8000)
        Put(t, Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31), 255);
    else
        Put(t, Expand4((v >> 8) & 15), Expand4((v >> 4) & 15), Expand4(v & 15), Expand3((v >> 12) & 7));
}

// One 4 x 4 block of CMPR at texel (x0, y0).
void DecodeCmprBlock(const uint8_t* block, uint8_t* out, uint32_t w, uint32_t h, uint32_t x0, uint32_t y0)
{
    uint8_t palette[4][4];
    const uint32_t c0 = Be16(block), c1 = Be16(block + 2);
    Rgb565(c0, palette[0]);
    Rgb565(c1, palette[1]);
    for (int c = 0; c < 3; ++c) {
        const uint32_t a = palette[0][c], b = palette[1][c];
        // The order of the two raw 16-bit endpoints is itself the mode flag. With c0 greater, two
        // colours are interpolated in thirds: 255 and 0 give 170 and 85. Otherwise entry 2 is the
        // midpoint, 127, and entry 3 is transparent black.
        if (c0 > c1) {
            palette[2][c] = uint8_t((2 * a + b) / 3);
            palette[3][c] = uint8_t((a + 2 * b) / 3);
        } else {
            palette[2][c] = uint8_t((a + b) / 2);
            palette[3][c] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = c0 > c1 ? 255 : 0;
    for (uint32_t row = 0; row < 4; ++row) {
        const uint32_t y = y0 + row;
        // Tiles are stored whole even when the image ends inside them, so texels past the bottom
        // or right edge are dropped here. Without the tests, a column past w would land in the
        // next row.
        if (y >= h)
            break;
        const uint32_t bits = block[4 + row];
        for (uint32_t col = 0; col < 4; ++col) {
            const uint32_t x = x0 + col;
            if (x >= w)
                break;
            // The top two bits belong to the leftmost texel: a row byte of 0x1B picks entries 0,
            // 1, 2, 3 from left to right.
            std::memcpy(out + (size_t(y) * w + x) * 4, palette[(bits >> (6 - 2 * col)) & 3], 4);
        }
    }
}

// Decodes the tile at tile origin (x0, y0) of the given shape.
void DecodeTile(uint32_t format, const uint8_t* tile, uint8_t* out, uint32_t w, uint32_t h, uint32_t x0,
                uint32_t y0, const TileShape& shape)
{
    // The four blocks are stored left to right, then top to bottom. A block that starts outside
    // the image writes nothing.
    if (format == kGxTexCMPR) {
        DecodeCmprBlock(tile, out, w, h, x0, y0);
        DecodeCmprBlock(tile + 8, out, w, h, x0 + 4, y0);
        DecodeCmprBlock(tile + 16, out, w, h, x0, y0 + 4);
        DecodeCmprBlock(tile + 24, out, w, h, x0 + 4, y0 + 4);
        return;
    }
    for (uint32_t ty = 0; ty < shape.height; ++ty) {
        const uint32_t y = y0 + ty;
        if (y >= h)
            return;
        uint8_t* row = out + size_t(y) * w * 4;
        for (uint32_t tx = 0; tx < shape.width; ++tx) {
            const uint32_t x = x0 + tx;
            if (x >= w)
                break;
            uint8_t* t = row + size_t(x) * 4;
            switch (format) {
            case kGxTexI4: {
                // Two texels share a byte, with the left one in the high half.
                const uint8_t byte = tile[ty * 4 + tx / 2];
                const uint8_t i = Expand4((tx & 1) ? (byte & 15) : (byte >> 4));
                // Intensity is copied into alpha as well, so a black texel is also fully
                // transparent.
                Put(t, i, i, i, i);
                break;
            }
            case kGxTexI8: {
                const uint8_t i = tile[ty * 8 + tx];
                Put(t, i, i, i, i);
                break;
            }
            case kGxTexIA4: {
                const uint8_t byte = tile[ty * 8 + tx];
                const uint8_t i = Expand4(byte & 15);
                // The high half is alpha and the low half intensity: 0x8F gives colour 255 and
                // alpha 136.
                Put(t, i, i, i, Expand4(byte >> 4));
                break;
            }
            case kGxTexIA8: {
                const uint8_t* p = tile + (ty * 4 + tx) * 2;
                Put(t, p[1], p[1], p[1], p[0]);
                break;
            }
            case kGxTexRGB565:
                Rgb565(Be16(tile + (ty * 4 + tx) * 2), t);
                break;
            case kGxTexRGB5A3:
                Rgb5a3(Be16(tile + (ty * 4 + tx) * 2), t);
                break;
            case kGxTexRGBA8: {
                // The 64 bytes are two halves: alpha and red pairs first, then green and blue
                // pairs. Texel (1, 2) has k = 18 and reads alpha at 18, red at 19, green at 50 and
                // blue at 51.
                const uint32_t k = (ty * 4 + tx) * 2;
                Put(t, tile[k + 1], tile[32 + k], tile[33 + k], tile[k]);
                break;
            }
            default:
                break;
            }
        }
    }
}

// Averages 2 x 2 blocks of the larger level, two channels at a time in one register.
void Downsample(const uint8_t* src, uint32_t srcWidth, uint8_t* dst, uint32_t w, uint32_t h)
{
    // The pitch comes from the source width, not from 2 * w, since an odd width loses its last
    // column: a 5-wide source gives w = 2 and reads columns 0 to 3.
    const uint32_t pitch = srcWidth * 4;
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* top = src + size_t(2 * y) * pitch;
        const uint8_t* bottom = top + pitch;
        uint8_t* out = dst + size_t(y) * w * 4;
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t a, b, c, d;
            std::memcpy(&a, top + 8 * x, 4);
            std::memcpy(&b, top + 8 * x + 4, 4);
            std::memcpy(&c, bottom + 8 * x, 4);
            std::memcpy(&d, bottom + 8 * x + 4, 4);
            // Masking leaves 8 spare bits above each channel, enough for the largest sum, 4 * 255
            // + 2 = 1022. The added 2 rounds to nearest.
            const uint32_t low = ((a & 0x00FF00FF) + (b & 0x00FF00FF) + (c & 0x00FF00FF) + (d & 0x00FF00FF)
                                  + 0x00020002) >> 2;
            const uint32_t high = (((a >> 8) & 0x00FF00FF) + ((b >> 8) & 0x00FF00FF) + ((c >> 8) & 0x00FF00FF)
                                   + ((d >> 8) & 0x00FF00FF) + 0x00020002) >> 2;
            // The shift by 2 pushes low bits of the upper channel into the gap above the lower
            // one, so both halves are masked before they are joined.
            const uint32_t texel = (low & 0x00FF00FF) | ((high & 0x00FF00FF) << 8);
            std::memcpy(out + 4 * x, &texel, 4);
        }
    }
}

bool GeneratesMipmaps(uint32_t format)
{
    return format == kGxTexRGB565 || format == kGxTexRGB5A3 || format == kGxTexRGBA8 || format == kGxTexCMPR;
}

} // namespace

bool GxTextureFormatDecoded(uint32_t format)
{
    TileShape shape = {};
    return ShapeOf(format, shape);
}

uint32_t GxTextureBaseSize(uint32_t width, uint32_t height, uint32_t format)
{
    TileShape shape = {};
    if (!ShapeOf(format, shape))
        return 0;
    // Partial tiles count as whole ones: RGB565 at 5 x 5 takes 2 x 2 tiles, 128 bytes. The 64-bit
    // product is clamped below so that a huge size does not wrap to a small one.
    const uint64_t tiles = uint64_t((width + shape.width - 1) / shape.width) * ((height + shape.height - 1) / shape.height);
    const uint64_t bytes = tiles * shape.bytes;
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes);
}

bool GxDecodeTexture(const uint8_t* data, uint32_t available, uint32_t width, uint32_t height, uint32_t format,
                     GxDecodedTexture& out, DXGI_FORMAT* d3dFormat)
{
    // The 16-bit limit also bounds the chain: a shorter side of 65535 halves 15 times, which fits
    // the levels array.
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF)
        return false;
    TileShape shape = {};
    const bool decoded = ShapeOf(format, shape);
    // Only formats with a decoder need data; the others go on, even with null, to the zero-filled
    // path.
    if (decoded && (data == nullptr || GxTextureBaseSize(width, height, format) > available))
        return false;

    // The shorter side sets the count, so the chain ends when that side reaches 1: 64 x 16
    // generates 32 x 8, 16 x 4, 8 x 2 and 4 x 1. Downsample therefore always has two rows and two
    // columns to read.
    uint32_t generated = 0;
    if (decoded && GeneratesMipmaps(format))
        for (uint32_t side = width < height ? width : height; side > 1; side >>= 1)
            ++generated;

    size_t total = size_t(width) * height * 4;
    for (uint32_t k = 1; k <= generated; ++k)
        total += size_t(width >> k) * (height >> k) * 4;
    // All levels share this allocation and the level entries point into it, so they are valid only
    // while out keeps the buffer.
    out.buffer.reset(new (std::nothrow) uint8_t[total]);
    if (!out.buffer)
        return false;
    uint8_t* base = out.buffer.get();
    if (!decoded)
        std::memset(base, 0, size_t(width) * height * 4);
    else {
        const uint32_t tilesAcross = (width + shape.width - 1) / shape.width;
        const uint32_t tilesDown = (height + shape.height - 1) / shape.height;
        const uint8_t* tile = data;
        for (uint32_t ty = 0; ty < tilesDown; ++ty)
            for (uint32_t tx = 0; tx < tilesAcross; ++tx, tile += shape.bytes)
                DecodeTile(format, tile, base, width, height, tx * shape.width, ty * shape.height, shape);
    }

    out.levels[0] = {base, width * 4, 0};
    out.levelCount = 1;
    out.mipmapsGenerated = false;
    uint8_t* previous = base;
    uint8_t* next = base + size_t(width) * height * 4;
    for (uint32_t k = 1; k <= generated; ++k) {
        const uint32_t w = width >> k, h = height >> k;
        Downsample(previous, width >> (k - 1), next, w, h);
        out.levels[k] = {next, w * 4, 0};
        previous = next;
        next += size_t(w) * h * 4;
    }
    if (generated > 0) {
        out.levelCount = generated + 1;
        out.mipmapsGenerated = true;
    }
    *d3dFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
    return true;
}

uint32_t GxTextureBitsPerTexel(uint32_t format)
{
    switch (format) {
    case kGxTexI4:
    case kGxTexCMPR:
        return 4;
    case kGxTexI8:
    case kGxTexIA4:
        return 8;
    case kGxTexIA8:
    case kGxTexRGB565:
    case kGxTexRGB5A3:
        return 16;
    case kGxTexRGBA8:
        return 32;
    default:
        return 0;
    }
}

uint32_t GxTextureDataSize(uint16_t width, uint16_t height, uint32_t format, bool mipmap)
{
    const uint32_t bits = GxTextureBitsPerTexel(format);
    uint32_t w = width, h = height;
    uint64_t total = (uint64_t(w) * h * bits + 7) / 8;
    // This chain runs until both sides are 1, unlike the one GxDecodeTexture generates. At 8 bits
    // per texel, 4 x 2 adds 8 + 2 + 1 = 11 bytes.
    while (mipmap && (w > 1 || h > 1)) {
        w = w >= 2 ? w / 2 : 1;
        h = h >= 2 ? h / 2 : 1;
        total += (uint64_t(w) * h * bits + 7) / 8;
    }
    return uint32_t(total);
}
