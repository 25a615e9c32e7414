#pragma once
// Facts about DXGI formats that texture files and texture memory need: bits per pixel, the row and slice
// pitch of an image, the number of rows it is stored in, and the sRGB and typeless relatives of a format.
#include <cstdint>

#include "platform/d3d11/D3D11.h"

// Win32 errors in their result-code form, as the texture file code reports them.
constexpr HRESULT kResultInvalidData = int32_t(0x8007000D);
constexpr HRESULT kResultNotSupported = int32_t(0x80070032);
constexpr HRESULT kResultEndOfFile = int32_t(0x80070026);
constexpr HRESULT kResultArithmeticOverflow = int32_t(0x80070216);

// Pitch flags of DxgiComputePitch.
enum DxgiPitchFlag : uint32_t {
    kPitchAlignDword = 0x1,         // rows rounded up to 4 bytes
    kPitchAlignParagraph = 0x2,     // 16 bytes
    kPitchAlignYmm = 0x4,           // 32 bytes
    kPitchAlignZmm = 0x8,           // 64 bytes
    kPitchAlignPage = 0x200,        // 4096 bytes
    kPitchBadBlockTails = 0x1000,   // block-compressed sizes rounded down, as broken writers stored them
    kPitch24Bpp = 0x10000,          // the pixel size is 24 bits whatever the format
    kPitch16Bpp = 0x20000,
    kPitch8Bpp = 0x40000,
};

// Bits per pixel; block-compressed formats count bits per 4 x 4 block divided by 16 pixels. 0 for
// formats without a fixed size.
uint32_t DxgiBitsPerPixel(DXGI_FORMAT format);
// The bytes in a block of a block-compressed format (8 or 16), 0 for any other format.
uint32_t DxgiBlockBytes(DXGI_FORMAT format);
// Row and slice pitch of a width x height image. E_INVALIDARG for a format of unknown size;
// kResultArithmeticOverflow, with both pitches 0, when a pitch does not fit in 32 bits.
HRESULT DxgiComputePitch(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t* rowPitch,
                         uint32_t* slicePitch, uint32_t flags);
// The number of rows of row pitch that an image of that height is stored in.
uint32_t DxgiComputeScanlines(DXGI_FORMAT format, uint32_t height);
// The sRGB form of the format, or the format itself.
DXGI_FORMAT DxgiMakeSrgb(DXGI_FORMAT format);
// The UNORM form of a typeless format, or the format itself.
DXGI_FORMAT DxgiMakeTypelessUnorm(DXGI_FORMAT format);
// The FLOAT form of a typeless format, or the format itself.
DXGI_FORMAT DxgiMakeTypelessFloat(DXGI_FORMAT format);
