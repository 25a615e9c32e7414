/*
 * Encodes a texture's description into a DDS header and streams the pixels after it. WriteDdsFile
 * builds the header in a local buffer with EncodeDdsHeader, writes the part that counts, then
 * passes the sub-images one by one through WriteNumbered and WriteSubImage, which strips row
 * padding. LegacyPixelFormat has a say in whether the short or the long header is used. The layout
 * is the one CreateTextureFromDds and DdsFillInitData read back, so a change on one side needs its
 * match on the other.
 */
#include "engine/render/DdsFileWriter.h"

#include <cstring>

namespace {

constexpr uint32_t kFourCcOnly = kDdsPixelFourCc;

// The legacy pixel format of a format, or false when only the extension can describe it. Codes that are
// numbers are the older interface's own format numbers.
bool LegacyPixelFormat(uint32_t format, uint32_t alphaMode, DdsPixelFormat& out)
{
    // Only BC2 and BC3 have separate codes for premultiplied alpha; for other formats the mode
    // does not affect the result.
    const bool premultiplied = alphaMode == kTextureAlphaPremultiplied;
    auto code = [&](uint32_t fourCc) {
        out = {kDdsPixelFormatBytes, kFourCcOnly, fourCc, 0, 0, 0, 0, 0};
        return true;
    };
    auto masks = [&](uint32_t flags, uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        out = {kDdsPixelFormatBytes, flags, 0, bits, r, g, b, a};
        return true;
    };
    switch (format) {
    case DXGI_FORMAT_R32G32B32A32_FLOAT:
        return code(116);
    case DXGI_FORMAT_R16G16B16A16_FLOAT:
        return code(113);
    case DXGI_FORMAT_R16G16B16A16_UNORM:
        return code(36);
    case DXGI_FORMAT_R16G16B16A16_SNORM:
        return code(110);
    case DXGI_FORMAT_R32G32_FLOAT:
        return code(115);
    case DXGI_FORMAT_R8G8B8A8_UNORM:
        // Masks apply to the pixel as a little-endian number, so red, the first byte in memory,
        // has the lowest mask. B8G8R8A8 below has blue there instead.
        return masks(kDdsPixelRgb | kDdsPixelAlphaPixels, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    case DXGI_FORMAT_R8G8B8A8_SNORM:
        return masks(kDdsPixelBumpDuDv, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    case DXGI_FORMAT_R16G16_FLOAT:
        return code(112);
    case DXGI_FORMAT_R16G16_UNORM:
        return masks(kDdsPixelRgb, 32, 0xFFFF, 0xFFFF0000, 0, 0);
    case DXGI_FORMAT_R16G16_SNORM:
        return masks(kDdsPixelBumpDuDv, 32, 0xFFFF, 0xFFFF0000, 0, 0);
    case DXGI_FORMAT_R32_FLOAT:
        return code(114);
    case DXGI_FORMAT_R8G8_UNORM:
        // Two channels travel as luminance and alpha: red in the low byte, green under the alpha
        // mask. DdsGetDxgiFormat turns the pair back into R8G8.
        return masks(kDdsPixelLuminance | kDdsPixelAlphaPixels, 16, 0xFF, 0, 0, 0xFF00);
    case DXGI_FORMAT_R8G8_SNORM:
        return masks(kDdsPixelBumpDuDv, 16, 0xFF, 0xFF00, 0, 0);
    case DXGI_FORMAT_R16_FLOAT:
        return code(111);
    case DXGI_FORMAT_R16_UNORM:
        return masks(kDdsPixelLuminance, 16, 0xFFFF, 0, 0, 0);
    case DXGI_FORMAT_R8_UNORM:
        return masks(kDdsPixelLuminance, 8, 0xFF, 0, 0, 0);
    case DXGI_FORMAT_A8_UNORM:
        return masks(kDdsPixelAlpha, 8, 0, 0, 0, 0xFF);
    case DXGI_FORMAT_R8G8_B8G8_UNORM:
        return code(DdsFourCc('R', 'G', 'B', 'G'));
    case DXGI_FORMAT_G8R8_G8B8_UNORM:
        return code(DdsFourCc('G', 'R', 'G', 'B'));
    case DXGI_FORMAT_BC1_UNORM:
        return code(DdsFourCc('D', 'X', 'T', '1'));
    case DXGI_FORMAT_BC2_UNORM:
        return code(premultiplied ? DdsFourCc('D', 'X', 'T', '2') : DdsFourCc('D', 'X', 'T', '3'));
    case DXGI_FORMAT_BC3_UNORM:
        return code(premultiplied ? DdsFourCc('D', 'X', 'T', '4') : DdsFourCc('D', 'X', 'T', '5'));
    case DXGI_FORMAT_BC4_UNORM:
        return code(DdsFourCc('B', 'C', '4', 'U'));
    case DXGI_FORMAT_BC4_SNORM:
        return code(DdsFourCc('B', 'C', '4', 'S'));
    case DXGI_FORMAT_BC5_UNORM:
        return code(DdsFourCc('B', 'C', '5', 'U'));
    case DXGI_FORMAT_BC5_SNORM:
        return code(DdsFourCc('B', 'C', '5', 'S'));
    case DXGI_FORMAT_B5G6R5_UNORM:
        return masks(kDdsPixelRgb, 16, 0xF800, 0x7E0, 0x1F, 0);
    case DXGI_FORMAT_B5G5R5A1_UNORM:
        return masks(kDdsPixelRgb | kDdsPixelAlphaPixels, 16, 0x7C00, 0x3E0, 0x1F, 0x8000);
    case DXGI_FORMAT_B8G8R8A8_UNORM:
        return masks(kDdsPixelRgb | kDdsPixelAlphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    case DXGI_FORMAT_B8G8R8X8_UNORM:
        return masks(kDdsPixelRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    case DXGI_FORMAT_YUY2:
        return code(DdsFourCc('Y', 'U', 'Y', '2'));
    case DXGI_FORMAT_B4G4R4A4_UNORM:
        return masks(kDdsPixelRgb | kDdsPixelAlphaPixels, 16, 0xF00, 0xF0, 0xF, 0xF000);
    // The sRGB formats end here, for example, since no legacy code or mask tells them from the
    // linear ones.
    default:
        return false;
    }
}

// Block-compressed formats store the linear size of the top level instead of a row pitch.
bool IsBlockCompressed(uint32_t format)
{
    // In DXGI's numbering 70 to 84 run from BC1 to BC5 and 94 to 99 cover BC6H and BC7, typeless
    // and sRGB forms included.
    return (format >= 70 && format <= 84) || (format >= 94 && format <= 99);
}

bool WriteAll(File& file, const void* bytes, uint32_t count)
{
    return file.Write(bytes, count) == count;
}

// One sub-image at the tight pitch of its size: in one write when it is stored tight, else row by row.
HRESULT WriteSubImage(File& file, const TextureSubImage& image, DXGI_FORMAT format)
{
    uint32_t rowPitch = 0;
    uint32_t slicePitch = 0;
    const HRESULT hr = DxgiComputePitch(format, image.width, image.height, &rowPitch, &slicePitch, 0);
    if (FAILED(hr))
        return hr;
    // Equal slice sizes are taken to mean rows without padding. A 100x100 R8G8B8A8 image has tight
    // rows of 400 bytes and a slice of 40000; stored with rows of 512 it has 51200 and goes out in
    // 100 writes.
    if (slicePitch == image.slicePitch)
        return WriteAll(file, image.pixels, slicePitch) ? S_OK : E_FAIL;
    if (image.rowPitch < rowPitch)
        return E_FAIL;
    // The last row needs no padding after it: with 100 rows of 400 bytes spaced 512 apart, 99 *
    // 512 + 400 = 51088 bytes must be there.
    const uint32_t rows = DxgiComputeScanlines(format, image.height);
    // The rows read must lie inside the sub-image's own slice.
    if (rows == 0 || uint64_t(rows - 1) * image.rowPitch + rowPitch > image.slicePitch)
        return E_FAIL;
    for (uint32_t row = 0; row < rows; ++row)
        if (!WriteAll(file, image.pixels + size_t(row) * image.rowPitch, rowPitch))
            return E_FAIL;
    return S_OK;
}

HRESULT WriteNumbered(File& file, const TextureImages& images, uint64_t index)
{
    // The index is checked in 64 bits before the array is touched, so metadata that promises more
    // sub-images than the set holds ends in an error.
    if (index >= images.ImageCount())
        return E_FAIL;
    const TextureSubImage& image = images.Images()[index];
    if (image.pixels == nullptr)
        return E_POINTER;
    return WriteSubImage(file, image, DXGI_FORMAT(images.Metadata().format));
}

} // namespace

HRESULT EncodeDdsHeader(const TextureMetadata& metadata, uint8_t* buffer, uint32_t* required)
{
    // DXGI's numbers for AI44, IA44, P8 and A8P8, which CreateTextureFromDds refuses to load as
    // well.
    if (metadata.format >= 111 && metadata.format <= 114)
        return kResultNotSupported;
    const bool cube = (metadata.miscFlags & kTextureMiscCube) != 0;
    if (cube && (metadata.arraySize == 0 || metadata.arraySize % 6 != 0))
        return E_INVALIDARG;

    // A legacy header has no array size. It can state one cube through its face flags, but two
    // cubes or a plain array need the extension.
    const bool oneCube = metadata.arraySize == 6 && metadata.dimension == kTextureDimension2D && cube;
    DdsPixelFormat legacy = {};
    const bool useLegacy = (metadata.arraySize <= 1 || oneCube)
                           && LegacyPixelFormat(metadata.format, metadata.miscFlags2 & kTextureAlphaModeMask, legacy);
    *required = useLegacy ? kDdsLegacyDataOffset : kDdsDx10DataOffset;

    // The required size is set before the remaining checks and the buffer only after them, so on a
    // failure required may hold a value while the buffer is unchanged.
    DdsHeader header = {};
    header.size = kDdsHeaderBytes;
    header.flags = kDdsHeaderCaps | kDdsHeaderHeight | kDdsHeaderWidth | kDdsHeaderPixelFormat;
    header.caps = kDdsCapsTexture;
    if (metadata.mipLevels != 0) {
        if (metadata.mipLevels > 0xFFFF)
            return E_INVALIDARG;
        header.flags |= kDdsHeaderMipCount;
        header.mipMapCount = metadata.mipLevels;
        if (metadata.mipLevels > 1)
            header.caps |= kDdsCapsComplex | kDdsCapsMipMap;
    }
    switch (metadata.dimension) {
    case kTextureDimension1D:
        header.width = metadata.width;
        header.height = 1;
        header.depth = 1;
        break;
    case kTextureDimension2D:
        header.height = metadata.height;
        header.width = metadata.width;
        header.depth = 1;
        if (cube) {
            // The loader takes a legacy cube only with all six faces flagged, so they are set
            // together.
            header.caps2 |= kDdsCaps2AllFaces;
            header.caps |= kDdsCapsComplex;
        }
        break;
    case kTextureDimension3D:
        header.caps2 |= kDdsCaps2Volume;
        header.flags |= kDdsHeaderVolume;
        header.height = metadata.height;
        header.width = metadata.width;
        header.depth = metadata.depth;
        break;
    default:
        return E_FAIL;
    }

    uint32_t rowPitch = 0;
    uint32_t slicePitch = 0;
    const HRESULT hr = DxgiComputePitch(DXGI_FORMAT(metadata.format), metadata.width, metadata.height, &rowPitch,
                                        &slicePitch, 0);
    if (FAILED(hr))
        return hr;
    // Only the top level counts: a 256x256 BC1 texture stores 64 * 64 blocks * 8 bytes = 32768, an
    // R8G8B8A8 one of that size its row of 1024 bytes.
    if (IsBlockCompressed(metadata.format)) {
        header.pitchOrLinearSize = slicePitch;
        header.flags |= kDdsHeaderLinearSize;
    } else {
        header.pitchOrLinearSize = rowPitch;
        header.flags |= kDdsHeaderPitch;
    }

    DdsHeaderDx10 extension = {};
    if (useLegacy) {
        header.pixelFormat = legacy;
    } else {
        header.pixelFormat = {kDdsPixelFormatBytes, kDdsPixelFourCc, kDdsFourCcDx10, 0, 0, 0, 0, 0};
        if (metadata.arraySize > 0xFFFF)
            return E_INVALIDARG;
        extension.dxgiFormat = metadata.format;
        extension.resourceDimension = metadata.dimension;
        extension.miscFlag = metadata.miscFlags;
        // The extension counts cubes, not faces, so 12 faces are stored as 2; the loader
        // multiplies by 6 again.
        extension.arraySize = cube ? metadata.arraySize / 6 : metadata.arraySize;
        // The alpha mode is carried by the legacy codes only.
        extension.miscFlags2 = 0;
    }

    // The whole buffer is cleared even for a short header, so the caller must supply
    // kDdsMaxHeaderBytes either way.
    memset(buffer, 0, kDdsMaxHeaderBytes);
    memcpy(buffer, &kDdsMagic, sizeof kDdsMagic);
    memcpy(buffer + 4, &header, sizeof header);
    if (!useLegacy)
        memcpy(buffer + kDdsLegacyDataOffset, &extension, sizeof extension);
    return S_OK;
}

HRESULT WriteDdsFile(const TextureImages& images, File* file)
{
    if (file == nullptr)
        return E_INVALIDARG;
    const TextureMetadata& metadata = images.Metadata();
    uint8_t header[kDdsMaxHeaderBytes];
    uint32_t required = 0;
    HRESULT hr = EncodeDdsHeader(metadata, header, &required);
    if (FAILED(hr))
        return hr;
    if (!WriteAll(*file, header, required))
        return E_FAIL;

    switch (metadata.dimension) {
    case kTextureDimension1D:
    case kTextureDimension2D:
        for (uint32_t item = 0; item < metadata.arraySize; ++item) {
            for (uint32_t mip = 0; mip < metadata.mipLevels; ++mip) {
                // All levels of one item come before the next item: with 3 levels, item 1 starts
                // at index 3.
                hr = WriteNumbered(*file, images, mip + uint64_t(item) * metadata.mipLevels);
                if (FAILED(hr))
                    return hr;
            }
        }
        return S_OK;
    case kTextureDimension3D: {
        if (metadata.arraySize != 1)
            return E_FAIL;
        uint64_t index = 0;
        uint32_t depth = metadata.depth;
        // A volume goes level by level with all slices of each: depth 4 with 3 levels gives 4 + 2
        // + 1 = 7 sub-images.
        for (uint32_t mip = 0; mip < metadata.mipLevels; ++mip) {
            for (uint32_t slice = 0; slice < depth; ++slice) {
                hr = WriteNumbered(*file, images, index++);
                if (FAILED(hr))
                    return hr;
            }
            depth = depth > 1 ? depth / 2 : 1;
        }
        return S_OK;
    }
    default:
        return E_FAIL;
    }
}
