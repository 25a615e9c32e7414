#pragma once
// The DDS texture file: the magic, the 124-byte header with its pixel format, and the optional 20-byte
// extension that follows when the pixel format's code is "DX10". All numbers are little-endian; the
// structures are read with memcpy from file bytes, which carry no alignment.
#include <cstdint>

constexpr uint32_t DdsFourCc(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

constexpr uint32_t kDdsMagic = DdsFourCc('D', 'D', 'S', ' ');
constexpr uint32_t kDdsFourCcDx10 = DdsFourCc('D', 'X', '1', '0');
constexpr uint32_t kDdsHeaderBytes = 124;
constexpr uint32_t kDdsPixelFormatBytes = 32;
// Magic and header; with the extension.
constexpr uint32_t kDdsLegacyDataOffset = 128;
constexpr uint32_t kDdsDx10DataOffset = 148;

// Header flags.
enum DdsHeaderFlag : uint32_t {
    kDdsHeaderCaps = 0x1,
    kDdsHeaderHeight = 0x2,
    kDdsHeaderWidth = 0x4,
    kDdsHeaderPitch = 0x8,
    kDdsHeaderPixelFormat = 0x1000,
    kDdsHeaderMipCount = 0x20000,
    kDdsHeaderLinearSize = 0x80000,
    kDdsHeaderVolume = 0x800000,
};

// Pixel-format flags.
enum DdsPixelFlag : uint32_t {
    kDdsPixelAlphaPixels = 0x1,
    kDdsPixelAlpha = 0x2,
    kDdsPixelFourCc = 0x4,
    kDdsPixelRgb = 0x40,
    kDdsPixelLuminance = 0x20000,
    kDdsPixelBumpDuDv = 0x80000,
};

enum DdsCapsFlag : uint32_t {
    kDdsCapsComplex = 0x8,
    kDdsCapsTexture = 0x1000,
    kDdsCapsMipMap = 0x400000,
};

enum DdsCaps2Flag : uint32_t {
    kDdsCaps2CubeMap = 0x200,
    kDdsCaps2AllFaces = 0xFE00, // the cube bit and the six faces +X, -X, +Y, -Y, +Z, -Z
    kDdsCaps2Volume = 0x200000,
};

// Resource dimensions of the extension.
enum DdsDimension : uint32_t {
    kDdsDimension1D = 2,
    kDdsDimension2D = 3,
    kDdsDimension3D = 4,
};

constexpr uint32_t kDdsMiscTextureCube = 0x4;
constexpr uint32_t kDdsAlphaModeMask = 0x7;

// Alpha modes (the low 3 bits of the extension's second misc word).
enum DdsAlphaMode : uint32_t {
    kDdsAlphaUnknown = 0,
    kDdsAlphaStraight = 1,
    kDdsAlphaPremultiplied = 2,
    kDdsAlphaOpaque = 3,
    kDdsAlphaCustom = 4,
};

struct DdsPixelFormat {
    uint32_t size;
    uint32_t flags;
    uint32_t fourCc;
    uint32_t rgbBitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
};

struct DdsHeader {
    uint32_t size;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    uint32_t pitchOrLinearSize;
    uint32_t depth;
    uint32_t mipMapCount;
    uint32_t reserved1[11];
    DdsPixelFormat pixelFormat;
    uint32_t caps;
    uint32_t caps2;
    uint32_t caps3;
    uint32_t caps4;
    uint32_t reserved2;
};

struct DdsHeaderDx10 {
    uint32_t dxgiFormat;
    uint32_t resourceDimension;
    uint32_t miscFlag;
    uint32_t arraySize;
    uint32_t miscFlags2;
};

static_assert(sizeof(DdsPixelFormat) == kDdsPixelFormatBytes && sizeof(DdsHeader) == kDdsHeaderBytes
                  && sizeof(DdsHeaderDx10) == 20,
              "the file's field layout");
