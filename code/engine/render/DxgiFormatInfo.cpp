#include "engine/render/DxgiFormatInfo.h"

namespace {

bool Within(uint32_t value, uint32_t first, uint32_t last)
{
    return value >= first && value <= last;
}

// Two-pixel packed formats: four bytes per pair, or eight for the 10- and 16-bit forms.
uint32_t PackedPairBytes(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R8G8_B8G8_UNORM:
    case DXGI_FORMAT_G8R8_G8B8_UNORM:
    case DXGI_FORMAT_YUY2:
        return 4;
    case DXGI_FORMAT_Y210:
    case DXGI_FORMAT_Y216:
        return 8;
    default:
        return 0;
    }
}

// Planar formats with a half-height chroma plane after the luma rows: bytes per pair of pixels in a row.
uint32_t PlanarPairBytes(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_NV12:
    case DXGI_FORMAT_420_OPAQUE:
        return 2;
    case DXGI_FORMAT_P010:
    case DXGI_FORMAT_P016:
        return 4;
    default:
        return 0;
    }
}

bool Fits(uint64_t value)
{
    return value <= 0xFFFFFFFFull;
}

} // namespace

uint32_t DxgiBitsPerPixel(DXGI_FORMAT format)
{
    const uint32_t f = format;
    if (Within(f, 1, 4) || Within(f, 73, 78) || Within(f, 82, 84) || Within(f, 94, 99))
        return 128;
    if (Within(f, 5, 8))
        return 96;
    if (Within(f, 9, 22) || Within(f, 70, 72) || Within(f, 79, 81) || f == 102 || f == 108 || f == 109)
        return 64;
    if (f == 267)
        return 48;
    if (Within(f, 23, 47) || Within(f, 67, 69) || Within(f, 87, 93) || f == 100 || f == 101 || f == 107)
        return 32;
    if (f == 104 || f == 105 || Within(f, 264, 266))
        return 24;
    if (Within(f, 48, 59) || f == 85 || f == 86 || f == 114 || f == 115)
        return 16;
    if (f == 103 || f == 106 || f == 110)
        return 12;
    if (Within(f, 60, 65) || Within(f, 111, 113))
        return 8;
    if (f == 66)
        return 1;
    return 0;
}

uint32_t DxgiBlockBytes(DXGI_FORMAT format)
{
    const uint32_t f = format;
    if (Within(f, 70, 72) || Within(f, 79, 81))
        return 8;
    if (Within(f, 73, 78) || Within(f, 82, 84) || Within(f, 94, 99))
        return 16;
    return 0;
}

HRESULT DxgiComputePitch(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t* rowPitch,
                         uint32_t* slicePitch, uint32_t flags)
{
    uint64_t row = 0;
    uint64_t slice = 0;
    if (uint32_t blockBytes = DxgiBlockBytes(format)) {
        if (flags & kPitchBadBlockTails) {
            row = uint64_t(width / 4) * blockBytes;
            slice = row * (height / 4);
            if (row < 1)
                row = 1;
            if (slice < 1)
                slice = 1;
        } else {
            const uint64_t across = width ? (uint64_t(width) + 3) / 4 : 1;
            const uint64_t down = height ? (uint64_t(height) + 3) / 4 : 1;
            row = across * blockBytes;
            slice = row * down;
        }
    } else if (uint32_t pairBytes = PlanarPairBytes(format)) {
        row = ((uint64_t(width) + 1) / 2) * pairBytes;
        slice = row * (uint64_t(height) + (uint64_t(height) + 1) / 2);
    } else if (uint32_t packedBytes = PackedPairBytes(format)) {
        row = ((uint64_t(width) + 1) / 2) * packedBytes;
        slice = row * height;
    } else if (format == DXGI_FORMAT_NV11) {
        row = ((uint64_t(width) + 3) / 4) * 4;
        slice = row * height * 2;
    } else {
        uint32_t bpp;
        if (flags & kPitch24Bpp)
            bpp = 24;
        else if (flags & kPitch16Bpp)
            bpp = 16;
        else if (flags & kPitch8Bpp)
            bpp = 8;
        else
            bpp = DxgiBitsPerPixel(format);
        if (bpp == 0)
            return E_INVALIDARG;
        const uint64_t bits = uint64_t(width) * bpp;
        uint64_t alignment = 1;
        if (flags & kPitchAlignPage)
            alignment = 4096;
        else if (flags & kPitchAlignZmm)
            alignment = 64;
        else if (flags & kPitchAlignYmm)
            alignment = 32;
        else if (flags & kPitchAlignParagraph)
            alignment = 16;
        else if (flags & kPitchAlignDword)
            alignment = 4;
        const uint64_t alignBits = alignment * 8;
        row = ((bits + alignBits - 1) / alignBits) * alignment;
        slice = row * height;
    }
    if (!Fits(row) || !Fits(slice)) {
        *rowPitch = 0;
        *slicePitch = 0;
        return kResultArithmeticOverflow;
    }
    *rowPitch = uint32_t(row);
    *slicePitch = uint32_t(slice);
    return S_OK;
}

uint32_t DxgiComputeScanlines(DXGI_FORMAT format, uint32_t height)
{
    if (DxgiBlockBytes(format) != 0) {
        const uint32_t rows = uint32_t((uint64_t(height) + 3) / 4);
        return rows > 1 ? rows : 1;
    }
    if (PlanarPairBytes(format) != 0)
        return height + (height + 1) / 2;
    if (format == DXGI_FORMAT_NV11)
        return height * 2;
    return height;
}

DXGI_FORMAT DxgiMakeSrgb(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
        return DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    case DXGI_FORMAT_BC1_UNORM:
        return DXGI_FORMAT_BC1_UNORM_SRGB;
    case DXGI_FORMAT_BC2_UNORM:
        return DXGI_FORMAT_BC2_UNORM_SRGB;
    case DXGI_FORMAT_BC3_UNORM:
        return DXGI_FORMAT_BC3_UNORM_SRGB;
    case DXGI_FORMAT_B8G8R8A8_UNORM:
        return DXGI_FORMAT_B8G8R8A8_UNORM_SRGB;
    case DXGI_FORMAT_B8G8R8X8_UNORM:
        return DXGI_FORMAT_B8G8R8X8_UNORM_SRGB;
    case DXGI_FORMAT_BC7_UNORM:
        return DXGI_FORMAT_BC7_UNORM_SRGB;
    default:
        return format;
    }
}

DXGI_FORMAT DxgiMakeTypelessUnorm(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R16G16B16A16_TYPELESS:
        return DXGI_FORMAT_R16G16B16A16_UNORM;
    case DXGI_FORMAT_R10G10B10A2_TYPELESS:
        return DXGI_FORMAT_R10G10B10A2_UNORM;
    case DXGI_FORMAT_R8G8B8A8_TYPELESS:
        return DXGI_FORMAT_R8G8B8A8_UNORM;
    case DXGI_FORMAT_R16G16_TYPELESS:
        return DXGI_FORMAT_R16G16_UNORM;
    case DXGI_FORMAT_R8G8_TYPELESS:
        return DXGI_FORMAT_R8G8_UNORM;
    case DXGI_FORMAT_R16_TYPELESS:
        return DXGI_FORMAT_R16_UNORM;
    case DXGI_FORMAT_R8_TYPELESS:
        return DXGI_FORMAT_R8_UNORM;
    case DXGI_FORMAT_BC1_TYPELESS:
        return DXGI_FORMAT_BC1_UNORM;
    case DXGI_FORMAT_BC2_TYPELESS:
        return DXGI_FORMAT_BC2_UNORM;
    case DXGI_FORMAT_BC3_TYPELESS:
        return DXGI_FORMAT_BC3_UNORM;
    case DXGI_FORMAT_BC4_TYPELESS:
        return DXGI_FORMAT_BC4_UNORM;
    case DXGI_FORMAT_BC5_TYPELESS:
        return DXGI_FORMAT_BC5_UNORM;
    case DXGI_FORMAT_BC7_TYPELESS:
        return DXGI_FORMAT_BC7_UNORM;
    case DXGI_FORMAT_B8G8R8A8_TYPELESS:
        return DXGI_FORMAT_B8G8R8A8_UNORM;
    case DXGI_FORMAT_B8G8R8X8_TYPELESS:
        return DXGI_FORMAT_B8G8R8X8_UNORM;
    default:
        return format;
    }
}

DXGI_FORMAT DxgiMakeTypelessFloat(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R32G32B32A32_TYPELESS:
        return DXGI_FORMAT_R32G32B32A32_FLOAT;
    case DXGI_FORMAT_R32G32B32_TYPELESS:
        return DXGI_FORMAT_R32G32B32_FLOAT;
    case DXGI_FORMAT_R16G16B16A16_TYPELESS:
        return DXGI_FORMAT_R16G16B16A16_FLOAT;
    case DXGI_FORMAT_R32G32_TYPELESS:
        return DXGI_FORMAT_R32G32_FLOAT;
    case DXGI_FORMAT_R16G16_TYPELESS:
        return DXGI_FORMAT_R16G16_FLOAT;
    case DXGI_FORMAT_R32_TYPELESS:
        return DXGI_FORMAT_R32_FLOAT;
    case DXGI_FORMAT_R16_TYPELESS:
        return DXGI_FORMAT_R16_FLOAT;
    default:
        return format;
    }
}
