/*
 * Parses DDS bytes held in memory and creates a Direct3D 11 texture, a shader resource view or
 * both. CreateDdsTextureFromMemory checks the headers and finds the pixel data;
 * CreateTextureFromDds turns them into a format, dimension and item count and checks these against
 * limits. From there one path uploads a single level and lets the device generate the rest, while
 * the other describes the stored levels with DdsFillInitData and passes the records to
 * DdsCreateResources. Sizes come from DdsGetSurfaceInfo on both paths. The caller owns a reference
 * to each object it receives.
 */
#include "engine/render/DdsTextureLoader.h"

#include <cstring>
#include <new>

namespace {

constexpr UINT kAllMips = 0xFFFFFFFF; // a view's mip count that shows every level

template <typename T>
void ReleaseInto(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

bool IsMask(const DdsPixelFormat& pf, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return pf.redMask == r && pf.greenMask == g && pf.blueMask == b && pf.alphaMask == a;
}

UINT ViewMips(uint32_t mipCount)
{
    // A texture created with 0 levels gets a full chain, and its view then has to show every level
    // rather than none.
    return mipCount ? mipCount : kAllMips;
}

// Levels of a full chain: one more than the halvings until every size is 1.
uint32_t FullChainLevels(uint32_t width, uint32_t height, uint32_t depth)
{
    uint32_t largest = width > height ? width : height;
    largest = largest > depth ? largest : depth;
    uint32_t levels = 1;
    // For 256x64 the loop halves 256 eight times and gives 9 levels; halving rounds down, so a
    // largest size of 5 goes 5, 2, 1 and gives 3.
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

uint32_t HalfAtLeastOne(uint32_t size)
{
    // Short sides stop at 1 while longer ones go on: 8x2 continues as 4x1, 2x1 and 1x1. A size of
    // 0 gives 1.
    return size > 1 ? size >> 1 : 1;
}

// The mip levels of a created texture, whatever its dimension; a description of 0 levels means a full
// chain.
uint32_t CreatedMipLevels(ID3D11Resource* resource, uint32_t width, uint32_t height, uint32_t depth)
{
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    uint32_t levels = 0;
    if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
        D3D11_TEXTURE1D_DESC desc = {};
        static_cast<ID3D11Texture1D*>(resource)->GetDesc(&desc);
        levels = desc.MipLevels;
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
        D3D11_TEXTURE2D_DESC desc = {};
        static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
        levels = desc.MipLevels;
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        D3D11_TEXTURE3D_DESC desc = {};
        static_cast<ID3D11Texture3D*>(resource)->GetDesc(&desc);
        levels = desc.MipLevels;
    }
    return levels ? levels : FullChainLevels(width, height, depth);
}

// A one-level texture given a full chain: the top level of every item is uploaded and the rest generated.
HRESULT CreateWithGeneratedMips(ID3D11Device* device, ID3D11DeviceContext* context, uint32_t dimension,
                                uint32_t width, uint32_t height, uint32_t depth, uint32_t arraySize,
                                DXGI_FORMAT format, bool forceSrgb, bool isCubeMap, const uint8_t* data,
                                size_t size, ID3D11Resource** texture, ID3D11ShaderResourceView** view)
{
    ID3D11Resource* created = nullptr;
    // Level count 0 asks for a full chain. The generate-mips flag requires both the
    // shader-resource and the render-target binding, and the texture starts without data because
    // only the top level is at hand.
    HRESULT hr = DdsCreateResources(device, dimension, width, height, depth, 0, arraySize, format,
                                    D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0,
                                    D3D11_RESOURCE_MISC_GENERATE_MIPS, forceSrgb, isCubeMap, nullptr, &created, view);
    if (FAILED(hr))
        return hr;

    size_t numBytes = 0;
    size_t rowBytes = 0;
    hr = DdsGetSurfaceInfo(width, height, format, &numBytes, &rowBytes);
    // A volume is uploaded with all its slices at once: 64x64 R8G8B8A8 takes 16384 bytes a slice,
    // so 16 slices need 262144.
    const uint64_t itemBytes = uint64_t(numBytes) * (dimension == kDdsDimension3D ? depth : 1);
    if (SUCCEEDED(hr) && itemBytes > size)
        hr = kResultEndOfFile;

    D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
    if (SUCCEEDED(hr))
        (*view)->GetDesc(&desc);
    uint32_t items = 0;
    if (SUCCEEDED(hr)) {
        // The view's shape tells how many top levels to upload. arraySize already counts cube
        // faces, so one cube gives 6 uploads.
        switch (desc.ViewDimension) {
        case D3D11_SRV_DIMENSION_TEXTURE1D:
        case D3D11_SRV_DIMENSION_TEXTURE2D:
        case D3D11_SRV_DIMENSION_TEXTURE3D:
            items = 1;
            break;
        case D3D11_SRV_DIMENSION_TEXTURE1DARRAY:
        case D3D11_SRV_DIMENSION_TEXTURE2DARRAY:
        case D3D11_SRV_DIMENSION_TEXTURECUBE:
        case D3D11_SRV_DIMENSION_TEXTURECUBEARRAY:
            items = arraySize;
            break;
        default:
            hr = E_UNEXPECTED;
            break;
        }
    }
    if (SUCCEEDED(hr)) {
        const uint32_t levels = CreatedMipLevels(created, width, height, depth);
        uint64_t offset = 0;
        for (uint32_t item = 0; item < items; ++item) {
            if (offset + itemBytes > size) {
                hr = kResultEndOfFile;
                break;
            }
            // Subresources are numbered level first, so the top level of an item lies at item
            // times levels: face 2 of a 256x256 cube with 9 levels is 18.
            context->UpdateSubresource(created, items == 1 ? 0 : item * levels, nullptr, data + offset,
                                       UINT(rowBytes), UINT(numBytes));
            offset += itemBytes;
        }
    }
    // A failure at any step since the creation ends here and gives back both objects that
    // DdsCreateResources made, or they would leak.
    if (FAILED(hr)) {
        ReleaseInto(*view);
        ReleaseInto(created);
        return hr;
    }
    // Generation reads the top levels, so it has to follow the uploads.
    context->GenerateMips(*view);
    // The view holds its own reference, so the texture survives for a caller that asked for the
    // view alone.
    if (texture)
        *texture = created;
    else
        created->Release();
    return S_OK;
}

// Gives the size limit for the second try in CreateTextureFromDds when the first one failed. The
// cube flag matters only at levels 9_1 and 9_2; levels not named, 11_0 included, share the last
// case.
size_t FallbackMaxSize(D3D_FEATURE_LEVEL level, uint32_t dimension, bool isCubeMap)
{
    const bool volume = dimension == kDdsDimension3D;
    switch (level) {
    case D3D_FEATURE_LEVEL_9_1:
    case D3D_FEATURE_LEVEL_9_2:
        if (isCubeMap)
            return 512;
        return volume ? 256 : 2048;
    case D3D_FEATURE_LEVEL_9_3:
        return volume ? 256 : 4096;
    default:
        return volume ? 2048 : 8192;
    }
}

} // namespace

HRESULT CreateDdsTextureFromMemory(ID3D11Device* device, ID3D11DeviceContext* context, const uint8_t* data,
                                   size_t size, size_t maxSize, bool forceSrgb, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** view, uint32_t* alphaMode)
{
    // Outputs are cleared before the first check, so a caller can test them after a failure.
    if (texture)
        *texture = nullptr;
    if (view)
        *view = nullptr;
    if (alphaMode)
        *alphaMode = kDdsAlphaUnknown;
    if (device == nullptr || data == nullptr || (texture == nullptr && view == nullptr))
        return E_INVALIDARG;
    // 128 bytes cover the magic and the header, so both copies below stay inside the data.
    if (size < kDdsLegacyDataOffset)
        return E_FAIL;

    uint32_t magic = 0;
    memcpy(&magic, data, sizeof magic);
    DdsHeader header;
    memcpy(&header, data + sizeof magic, sizeof header);
    if (magic != kDdsMagic || header.size != kDdsHeaderBytes || header.pixelFormat.size != kDdsPixelFormatBytes)
        return E_FAIL;

    DdsHeaderDx10 extension;
    const DdsHeaderDx10* extensionPointer = nullptr;
    size_t offset = kDdsLegacyDataOffset;
    // The extension exists only when the flag and the code agree; its 20 bytes then need a size
    // check of their own, and the pixels start at 148 instead of 128.
    if ((header.pixelFormat.flags & kDdsPixelFourCc) && header.pixelFormat.fourCc == kDdsFourCcDx10) {
        if (size < kDdsDx10DataOffset)
            return E_FAIL;
        memcpy(&extension, data + kDdsLegacyDataOffset, sizeof extension);
        extensionPointer = &extension;
        offset = kDdsDx10DataOffset;
    }

    HRESULT hr = CreateTextureFromDds(device, context, header, extensionPointer, data + offset, size - offset,
                                      maxSize, forceSrgb, texture, view);
    if (SUCCEEDED(hr) && alphaMode)
        *alphaMode = DdsGetAlphaMode(header, extensionPointer);
    return hr;
}

HRESULT CreateDdsTextureFromMemory(ID3D11Device* device, const uint8_t* data, size_t size, size_t maxSize,
                                   bool forceSrgb, ID3D11Resource** texture, ID3D11ShaderResourceView** view,
                                   uint32_t* alphaMode)
{
    return CreateDdsTextureFromMemory(device, nullptr, data, size, maxSize, forceSrgb, texture, view, alphaMode);
}

HRESULT CreateDdsTextureFromMemory(ID3D11Device* device, const uint8_t* data, size_t size, bool forceSrgb,
                                   ID3D11Resource** texture)
{
    return CreateDdsTextureFromMemory(device, nullptr, data, size, 0, forceSrgb, texture, nullptr, nullptr);
}

HRESULT CreateTextureFromDds(ID3D11Device* device, ID3D11DeviceContext* context, const DdsHeader& header,
                             const DdsHeaderDx10* extension, const uint8_t* data, size_t size, size_t maxSize,
                             bool forceSrgb, ID3D11Resource** texture, ID3D11ShaderResourceView** view)
{
    uint32_t width = header.width;
    uint32_t height = header.height;
    uint32_t depth = header.depth;
    uint32_t dimension = 0;
    // Held in 64 bits because cubes multiply it by 6: a stored 715827883 would wrap to 2 in 32
    // bits and slip under the limit, while here it is refused.
    uint64_t arraySize = 1;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    bool isCubeMap = false;
    uint32_t mipCount = header.mipMapCount ? header.mipMapCount : 1;

    if (extension != nullptr) {
        arraySize = extension->arraySize;
        if (arraySize == 0)
            return kResultInvalidData;
        const uint32_t code = extension->dxgiFormat;
        if ((code >= DXGI_FORMAT_AI44 && code <= DXGI_FORMAT_A8P8) || DxgiBitsPerPixel(DXGI_FORMAT(code)) == 0)
            return kResultNotSupported;
        format = DXGI_FORMAT(code);
        switch (extension->resourceDimension) {
        case kDdsDimension1D:
            // Height is held against the file only when the header says it is present; 1D textures
            // then go on as 1 high and 1 deep.
            if ((header.flags & kDdsHeaderHeight) && height != 1)
                return kResultInvalidData;
            height = 1;
            depth = 1;
            break;
        case kDdsDimension2D:
            if (extension->miscFlag & kDdsMiscTextureCube) {
                arraySize *= 6;
                isCubeMap = true;
            }
            // Whatever depth the header carries is dropped, since DdsFillInitData multiplies by
            // it: a stored 0 would make each level advance by nothing.
            depth = 1;
            break;
        case kDdsDimension3D:
            if (!(header.flags & kDdsHeaderVolume))
                return kResultInvalidData;
            if (arraySize > 1)
                return kResultNotSupported;
            break;
        default:
            return kResultNotSupported;
        }
        dimension = extension->resourceDimension;
    } else {
        format = DdsGetDxgiFormat(header.pixelFormat);
        if (format == DXGI_FORMAT_UNKNOWN)
            return kResultNotSupported;
        // Legacy headers cannot name 1D: without the volume flag the texture is 2D, so a 1D one
        // stored this way loads with height 1.
        if (header.flags & kDdsHeaderVolume) {
            dimension = kDdsDimension3D;
        } else {
            if (header.caps2 & kDdsCaps2CubeMap) {
                if ((header.caps2 & kDdsCaps2AllFaces) != kDdsCaps2AllFaces)
                    return kResultNotSupported;
                arraySize = 6;
                isCubeMap = true;
            }
            depth = 1;
            dimension = kDdsDimension2D;
        }
    }

    // These limits bound the record array and the loops over it, and make the narrowing of
    // arraySize below lossless.
    if (mipCount > kTextureMaxMipLevels)
        return kResultNotSupported;
    switch (dimension) {
    case kDdsDimension1D:
        if (arraySize > kTextureMaxArraySize || width > kTexture1DMaxWidth)
            return kResultNotSupported;
        break;
    case kDdsDimension2D: {
        const uint32_t largest = isCubeMap ? kTextureCubeMaxSize : kTexture2DMaxSize;
        if (arraySize > kTextureMaxArraySize || width > largest || height > largest)
            return kResultNotSupported;
        break;
    }
    default: // 3D
        if (arraySize > 1 || width > kTexture3DMaxSize || height > kTexture3DMaxSize || depth > kTexture3DMaxSize)
            return kResultNotSupported;
        break;
    }
    const uint32_t items = uint32_t(arraySize);

    bool generateMips = false;
    // Generation needs the context to upload and the view to generate through, and applies only to
    // files with a single level. If the device cannot generate for the format, the load goes on
    // with that one level.
    if (mipCount == 1 && context != nullptr && view != nullptr) {
        UINT support = 0;
        if (SUCCEEDED(device->CheckFormatSupport(format, &support)) && (support & D3D11_FORMAT_SUPPORT_MIP_AUTOGEN))
            generateMips = dimension != kDdsDimension3D || device->GetFeatureLevel() >= D3D_FEATURE_LEVEL_10_0;
    }
    if (generateMips)
        return CreateWithGeneratedMips(device, context, dimension, width, height, depth, items, format, forceSrgb,
                                       isCubeMap, data, size, texture, view);

    auto* initData = new (std::nothrow) D3D11_SUBRESOURCE_DATA[size_t(mipCount) * items];
    if (initData == nullptr)
        return E_OUTOFMEMORY;

    uint32_t keptWidth = 0;
    uint32_t keptHeight = 0;
    uint32_t keptDepth = 0;
    uint32_t skipMip = 0;
    HRESULT hr = DdsFillInitData(width, height, depth, mipCount, items, format, maxSize, size, data, &keptWidth,
                                 &keptHeight, &keptDepth, &skipMip, initData);
    // The skipped levels are the largest ones, so the texture starts at the kept size and has that
    // many levels fewer.
    if (SUCCEEDED(hr))
        hr = DdsCreateResources(device, dimension, keptWidth, keptHeight, keptDepth, mipCount - skipMip, items,
                                format, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0, forceSrgb, isCubeMap,
                                initData, texture, view);
    // A second try makes sense only when the caller set no limit of its own and smaller levels
    // exist. At level 9_1 a 4096x4096 texture with 13 levels is retried from 2048x2048 with 12.
    if (FAILED(hr) && maxSize == 0 && mipCount > 1) {
        // The device may refuse the full size at its feature level: retry with the largest size it takes.
        maxSize = FallbackMaxSize(device->GetFeatureLevel(), dimension, isCubeMap);
        // DdsFillInitData resets its outputs and refills the records from the start, so the counts
        // of the first try do not add to these.
        hr = DdsFillInitData(width, height, depth, mipCount, items, format, maxSize, size, data, &keptWidth,
                             &keptHeight, &keptDepth, &skipMip, initData);
        if (SUCCEEDED(hr))
            hr = DdsCreateResources(device, dimension, keptWidth, keptHeight, keptDepth, mipCount - skipMip, items,
                                    format, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0, forceSrgb,
                                    isCubeMap, initData, texture, view);
    }
    delete[] initData;
    return hr;
}

HRESULT DdsFillInitData(uint32_t width, uint32_t height, uint32_t depth, uint32_t mipCount, uint32_t arraySize,
                        DXGI_FORMAT format, size_t maxSize, size_t bitSize, const uint8_t* bitData,
                        uint32_t* outWidth, uint32_t* outHeight, uint32_t* outDepth, uint32_t* skipMip,
                        D3D11_SUBRESOURCE_DATA* initData)
{
    if (bitData == nullptr || initData == nullptr)
        return E_POINTER;
    *skipMip = 0;
    *outWidth = 0;
    *outHeight = 0;
    *outDepth = 0;

    // offset follows the file through all levels, skipped ones too, while index counts kept
    // records only, so these stay packed in the item-then-level order Direct3D expects.
    uint64_t offset = 0;
    uint32_t index = 0;
    for (uint32_t item = 0; item < arraySize; ++item) {
        uint32_t w = width;
        uint32_t h = height;
        uint32_t d = depth;
        for (uint32_t level = 0; level < mipCount; ++level) {
            size_t numBytes = 0;
            size_t rowBytes = 0;
            HRESULT hr = DdsGetSurfaceInfo(w, h, format, &numBytes, &rowBytes);
            if (FAILED(hr))
                return hr;
            // A single level is kept whatever maxSize says, as there is nothing smaller to use
            // instead.
            if (mipCount <= 1 || maxSize == 0 || (w <= maxSize && h <= maxSize && d <= maxSize)) {
                if (*outWidth == 0) {
                    *outWidth = w;
                    *outHeight = h;
                    *outDepth = d;
                }
                initData[index].pSysMem = bitData + offset;
                initData[index].SysMemPitch = UINT(rowBytes);
                initData[index].SysMemSlicePitch = UINT(numBytes);
                ++index;
            } else if (item == 0) {
                // Each item skips the same levels, so the first one alone gives the count per
                // item.
                ++*skipMip;
            }
            // A level must fit whole, even one of a volume whose stored depth is 0 and so moves the data
            // pointer by nothing: its record still reaches numBytes into the data.
            const uint64_t levelBytes = uint64_t(numBytes) * d;
            const uint64_t reach = levelBytes > numBytes ? levelBytes : uint64_t(numBytes);
            // Skipped levels must be present as well, because the position of the later ones
            // depends on them: a 256x256 BC1 chain takes 32768, then 8192 bytes, so level 2 starts
            // at 40960.
            if (offset + reach > bitSize)
                return kResultEndOfFile;
            offset += levelBytes;
            w = HalfAtLeastOne(w);
            h = HalfAtLeastOne(h);
            d = HalfAtLeastOne(d);
        }
    }
    // With levels of 1024 and 512 and a maxSize of 256 every level is skipped and there is nothing
    // to create.
    return index > 0 ? S_OK : E_FAIL;
}

// Builds the texture description and the matching view description side by side, so both cover the
// same levels and items, then creates the texture and, if asked, the view. initData needs a record
// for each level of each item, in that order, or is null for a texture that starts without
// contents.
HRESULT DdsCreateResources(ID3D11Device* device, uint32_t resourceDimension, uint32_t width, uint32_t height,
                           uint32_t depth, uint32_t mipCount, uint32_t arraySize, DXGI_FORMAT format,
                           D3D11_USAGE usage, uint32_t bindFlags, uint32_t cpuAccessFlags, uint32_t miscFlags,
                           bool forceSrgb, bool isCubeMap, const D3D11_SUBRESOURCE_DATA* initData,
                           ID3D11Resource** texture, ID3D11ShaderResourceView** view)
{
    if (device == nullptr)
        return E_POINTER;
    // The change comes before either description is filled, so texture and view share the sRGB
    // format.
    if (forceSrgb)
        format = DxgiMakeSrgb(format);

    ID3D11Resource* created = nullptr;
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
    viewDesc.Format = format;
    HRESULT hr;
    switch (resourceDimension) {
    case kDdsDimension1D: {
        // A cube flag in miscFlags has no meaning here and is removed; in the 2D case isCubeMap
        // alone decides it.
        D3D11_TEXTURE1D_DESC desc = {width, mipCount, arraySize, format, usage, bindFlags, cpuAccessFlags,
                                     miscFlags & ~uint32_t(D3D11_RESOURCE_MISC_TEXTURECUBE)};
        ID3D11Texture1D* made = nullptr;
        hr = device->CreateTexture1D(&desc, initData, &made);
        created = made;
        if (arraySize > 1) {
            viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1DARRAY;
            viewDesc.Texture1DArray = {0, ViewMips(mipCount), 0, arraySize};
        } else {
            viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1D;
            viewDesc.Texture1D = {0, ViewMips(mipCount)};
        }
        break;
    }
    case kDdsDimension2D: {
        const uint32_t misc = isCubeMap ? miscFlags | D3D11_RESOURCE_MISC_TEXTURECUBE
                                        : miscFlags & ~uint32_t(D3D11_RESOURCE_MISC_TEXTURECUBE);
        D3D11_TEXTURE2D_DESC desc = {width, height, mipCount, arraySize, format, {1, 0}, usage, bindFlags,
                                     cpuAccessFlags, misc};
        ID3D11Texture2D* made = nullptr;
        hr = device->CreateTexture2D(&desc, initData, &made);
        created = made;
        if (isCubeMap) {
            // arraySize counts faces: 6 make a plain cube view, 12 a cube array of 2. Direct3D
            // wants the number of cubes there.
            if (arraySize > 6) {
                viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBEARRAY;
                viewDesc.TextureCubeArray = {0, ViewMips(mipCount), 0, arraySize / 6};
            } else {
                viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
                viewDesc.TextureCube = {0, ViewMips(mipCount)};
            }
        } else if (arraySize > 1) {
            viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
            viewDesc.Texture2DArray = {0, ViewMips(mipCount), 0, arraySize};
        } else {
            viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
            viewDesc.Texture2D = {0, ViewMips(mipCount)};
        }
        break;
    }
    case kDdsDimension3D: {
        D3D11_TEXTURE3D_DESC desc = {width, height, depth, mipCount, format, usage, bindFlags, cpuAccessFlags,
                                     miscFlags & ~uint32_t(D3D11_RESOURCE_MISC_TEXTURECUBE)};
        ID3D11Texture3D* made = nullptr;
        hr = device->CreateTexture3D(&desc, initData, &made);
        created = made;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE3D;
        viewDesc.Texture3D = {0, ViewMips(mipCount)};
        break;
    }
    default:
        return E_FAIL;
    }
    if (FAILED(hr) || created == nullptr) {
        ReleaseInto(created);
        return FAILED(hr) ? hr : E_FAIL;
    }
    if (view != nullptr) {
        hr = device->CreateShaderResourceView(created, &viewDesc, view);
        // Without its view the texture is given up too, and the caller's texture pointer is not
        // set.
        if (FAILED(hr)) {
            *view = nullptr;
            created->Release();
            return hr;
        }
    }
    if (texture != nullptr)
        *texture = created;
    else
        created->Release();
    return S_OK;
}

// Maps a legacy pixel format to DXGI, the reverse of LegacyPixelFormat. The kind flags are tried
// in a fixed order, and the first one set decides alone: a format flagged as RGB whose masks match
// nothing is unknown, even if it carries a code as well.
DXGI_FORMAT DdsGetDxgiFormat(const DdsPixelFormat& pf)
{
    if (pf.flags & kDdsPixelRgb) {
        if (pf.rgbBitCount == 32) {
            if (IsMask(pf, 0xFF, 0xFF00, 0xFF0000, 0xFF000000))
                return DXGI_FORMAT_R8G8B8A8_UNORM;
            if (IsMask(pf, 0xFFFF, 0xFFFF0000, 0, 0))
                return DXGI_FORMAT_R16G16_UNORM;
            if (IsMask(pf, 0xFF0000, 0xFF00, 0xFF, 0xFF000000))
                return DXGI_FORMAT_B8G8R8A8_UNORM;
            if (IsMask(pf, 0xFF0000, 0xFF00, 0xFF, 0))
                return DXGI_FORMAT_B8G8R8X8_UNORM;
            if (IsMask(pf, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000))
                return DXGI_FORMAT_R10G10B10A2_UNORM;
            if (IsMask(pf, 0xFFFFFFFF, 0, 0, 0))
                return DXGI_FORMAT_R32_FLOAT;
        } else if (pf.rgbBitCount == 16) {
            if (IsMask(pf, 0x7C00, 0x3E0, 0x1F, 0x8000))
                return DXGI_FORMAT_B5G5R5A1_UNORM;
            if (IsMask(pf, 0xF800, 0x7E0, 0x1F, 0))
                return DXGI_FORMAT_B5G6R5_UNORM;
            if (IsMask(pf, 0xF00, 0xF0, 0xF, 0xF000))
                return DXGI_FORMAT_B4G4R4A4_UNORM;
        }
        return DXGI_FORMAT_UNKNOWN;
    }
    if (pf.flags & kDdsPixelLuminance) {
        if (pf.rgbBitCount == 8) {
            if (IsMask(pf, 0xFF, 0, 0, 0))
                return DXGI_FORMAT_R8_UNORM;
            // Accepted with a bit count of 8 as well as 16; the masks span two bytes, so the
            // format is R8G8 in both cases.
            if (IsMask(pf, 0xFF, 0, 0, 0xFF00))
                return DXGI_FORMAT_R8G8_UNORM;
        } else if (pf.rgbBitCount == 16) {
            if (IsMask(pf, 0xFFFF, 0, 0, 0))
                return DXGI_FORMAT_R16_UNORM;
            if (IsMask(pf, 0xFF, 0, 0, 0xFF00))
                return DXGI_FORMAT_R8G8_UNORM;
        }
        return DXGI_FORMAT_UNKNOWN;
    }
    if (pf.flags & kDdsPixelAlpha)
        return pf.rgbBitCount == 8 ? DXGI_FORMAT_A8_UNORM : DXGI_FORMAT_UNKNOWN;
    if (pf.flags & kDdsPixelBumpDuDv) {
        if (pf.rgbBitCount == 16 && IsMask(pf, 0xFF, 0xFF00, 0, 0))
            return DXGI_FORMAT_R8G8_SNORM;
        if (pf.rgbBitCount == 32) {
            if (IsMask(pf, 0xFF, 0xFF00, 0xFF0000, 0xFF000000))
                return DXGI_FORMAT_R8G8B8A8_SNORM;
            if (IsMask(pf, 0xFFFF, 0xFFFF0000, 0, 0))
                return DXGI_FORMAT_R16G16_SNORM;
        }
        return DXGI_FORMAT_UNKNOWN;
    }
    if (pf.flags & kDdsPixelFourCc) {
        switch (pf.fourCc) {
        case DdsFourCc('D', 'X', 'T', '1'):
            return DXGI_FORMAT_BC1_UNORM;
        // The premultiplied codes share the format of their straight partners; DdsGetAlphaMode
        // recovers the difference.
        case DdsFourCc('D', 'X', 'T', '2'):
        case DdsFourCc('D', 'X', 'T', '3'):
            return DXGI_FORMAT_BC2_UNORM;
        case DdsFourCc('D', 'X', 'T', '4'):
        case DdsFourCc('D', 'X', 'T', '5'):
            return DXGI_FORMAT_BC3_UNORM;
        case DdsFourCc('A', 'T', 'I', '1'):
        case DdsFourCc('B', 'C', '4', 'U'):
            return DXGI_FORMAT_BC4_UNORM;
        case DdsFourCc('B', 'C', '4', 'S'):
            return DXGI_FORMAT_BC4_SNORM;
        case DdsFourCc('A', 'T', 'I', '2'):
        case DdsFourCc('B', 'C', '5', 'U'):
            return DXGI_FORMAT_BC5_UNORM;
        case DdsFourCc('B', 'C', '5', 'S'):
            return DXGI_FORMAT_BC5_SNORM;
        case DdsFourCc('R', 'G', 'B', 'G'):
            return DXGI_FORMAT_R8G8_B8G8_UNORM;
        case DdsFourCc('G', 'R', 'G', 'B'):
            return DXGI_FORMAT_G8R8_G8B8_UNORM;
        case DdsFourCc('Y', 'U', 'Y', '2'):
            return DXGI_FORMAT_YUY2;
        // Direct3D 9 format numbers stored as the code.
        case 36:
            return DXGI_FORMAT_R16G16B16A16_UNORM;
        case 110:
            return DXGI_FORMAT_R16G16B16A16_SNORM;
        case 111:
            return DXGI_FORMAT_R16_FLOAT;
        case 112:
            return DXGI_FORMAT_R16G16_FLOAT;
        case 113:
            return DXGI_FORMAT_R16G16B16A16_FLOAT;
        case 114:
            return DXGI_FORMAT_R32_FLOAT;
        case 115:
            return DXGI_FORMAT_R32G32_FLOAT;
        case 116:
            return DXGI_FORMAT_R32G32B32A32_FLOAT;
        default:
            return DXGI_FORMAT_UNKNOWN;
        }
    }
    return DXGI_FORMAT_UNKNOWN;
}

// Gives the tight bytes of one row and of one depth slice at the given size; volumes multiply by
// their depth afterwards. Either output may be null. For block formats a row is a row of blocks.
HRESULT DdsGetSurfaceInfo(uint32_t width, uint32_t height, DXGI_FORMAT format, size_t* outBytes,
                          size_t* outRowBytes)
{
    uint64_t rowBytes = 0;
    uint64_t numBytes = 0;
    if (uint32_t blockBytes = DxgiBlockBytes(format)) {
        const uint64_t across = (uint64_t(width) + 3) / 4; // 0 for width 0, 1 for widths 1 to 4
        const uint64_t down = (uint64_t(height) + 3) / 4;
        // A 10x10 BC1 surface has 3 blocks of 8 bytes across and 3 down: 24 bytes a row, 72 in
        // all.
        rowBytes = across * blockBytes;
        numBytes = rowBytes * down;
    } else if (format == DXGI_FORMAT_R8G8_B8G8_UNORM || format == DXGI_FORMAT_G8R8_G8B8_UNORM
               || format == DXGI_FORMAT_YUY2 || format == DXGI_FORMAT_Y210 || format == DXGI_FORMAT_Y216) {
        // Two neighbouring pixels share one unit, so odd widths round up: 5 pixels of YUY2 take 3
        // units of 4 bytes, 12 a row.
        const uint64_t pairBytes = (format == DXGI_FORMAT_Y210 || format == DXGI_FORMAT_Y216) ? 8 : 4;
        rowBytes = ((uint64_t(width) + 1) / 2) * pairBytes;
        numBytes = rowBytes * height;
    } else if (format == DXGI_FORMAT_NV11) {
        // Rows round up to 4 pixels and the second plane is counted as large as the first: 6x4
        // gives 8 bytes a row and 64 in all.
        rowBytes = ((uint64_t(width) + 3) / 4) * 4;
        numBytes = rowBytes * height * 2;
    } else if (format == DXGI_FORMAT_NV12 || format == DXGI_FORMAT_420_OPAQUE || format == DXGI_FORMAT_P010
               || format == DXGI_FORMAT_P016) {
        // The chroma plane adds half as many rows at the same pitch: 6x4 in NV12 has 6 * 4 = 24
        // bytes of luma and 12 of chroma.
        const uint64_t pairBytes = (format == DXGI_FORMAT_P010 || format == DXGI_FORMAT_P016) ? 4 : 2;
        rowBytes = ((uint64_t(width) + 1) / 2) * pairBytes;
        numBytes = rowBytes * height + (rowBytes * height + 1) / 2;
    } else {
        const uint32_t bpp = DxgiBitsPerPixel(format);
        if (bpp == 0)
            return E_INVALIDARG;
        rowBytes = (uint64_t(width) * bpp + 7) / 8;
        numBytes = rowBytes * height;
    }
    // Direct3D takes pitches as 32-bit numbers, so larger results are refused here instead of
    // being cut short by the casts in the callers.
    if (rowBytes > 0xFFFFFFFFull || numBytes > 0xFFFFFFFFull || numBytes > SIZE_MAX)
        return kResultArithmeticOverflow;
    if (outBytes)
        *outBytes = size_t(numBytes);
    if (outRowBytes)
        *outRowBytes = size_t(rowBytes);
    return S_OK;
}

uint32_t DdsGetAlphaMode(const DdsHeader& header, const DdsHeaderDx10* extension)
{
    if (!(header.pixelFormat.flags & kDdsPixelFourCc))
        return kDdsAlphaUnknown;
    if (header.pixelFormat.fourCc == kDdsFourCcDx10) {
        if (extension == nullptr)
            return kDdsAlphaUnknown;
        const uint32_t mode = extension->miscFlags2 & kDdsAlphaModeMask;
        // Values 5 to 7 fit the 3-bit mask but name no mode, so they count as unknown.
        return mode >= kDdsAlphaStraight && mode <= kDdsAlphaCustom ? mode : kDdsAlphaUnknown;
    }
    // Only these two legacy codes state an alpha mode; the straight ones, DXT3 and DXT5, are
    // reported as unknown, not as straight.
    if (header.pixelFormat.fourCc == DdsFourCc('D', 'X', 'T', '2')
        || header.pixelFormat.fourCc == DdsFourCc('D', 'X', 'T', '4'))
        return kDdsAlphaPremultiplied;
    return kDdsAlphaUnknown;
}
