/*
 * Builds and manages a set of sub-images that share one block of pixel memory. The shape-specific
 * initializers pack their arguments into a TextureMetadata; Initialize checks it, settles the mip
 * count and passes it to Allocate, which measures the levels, allocates and places the sub-images.
 * The initializers that take source images then fill the pixels through CopyFromImages. GetImage
 * computes indices from the order in which Allocate placed the sub-images, so the two must change
 * together. Release brings the set back to empty and is also the cleanup for failures in Allocate.
 */
#include "engine/render/TextureImages.h"

#include <cstring>
#include <new>

#include "engine/core/Memory.h"

namespace {

bool IsUnsupportedFormat(uint32_t format)
{
    return format >= 111 && format <= 114;
}

// Halves the three sizes together until each is 1, so the largest decides. 16 x 4 x 1 passes
// through 8 x 2, 4 x 1, 2 x 1 and 1 x 1: four halvings, five levels. Halves round down, so 5 x 3
// passes through 2 x 1 and 1 x 1 and has three.
uint32_t FullChain(uint32_t width, uint32_t height, uint32_t depth)
{
    uint32_t levels = 1;
    while (width > 1 || height > 1 || depth > 1) {
        width = HalfMipSize(width);
        height = HalfMipSize(height);
        depth = HalfMipSize(depth);
        ++levels;
    }
    return levels;
}

// mipLevels is both request and answer. With a full chain of 5, a 0 becomes 5, a 3 stands, and a 6
// returns false and stays 6.
bool CheckMipRequest(uint32_t fullChain, uint32_t& mipLevels)
{
    if (mipLevels == 0) {
        mipLevels = fullChain;
        return true;
    }
    return mipLevels <= fullChain;
}

} // namespace

bool CountMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels)
{
    return CheckMipRequest(FullChain(width, height, 1), mipLevels);
}

// Depth counts too: 4 x 4 x 16 has five levels, although 4 x 4 alone would have three.
bool CountMipLevels3D(uint32_t width, uint32_t height, uint32_t depth, uint32_t& mipLevels)
{
    return CheckMipRequest(FullChain(width, height, depth), mipLevels);
}

HRESULT TextureImages::Initialize(const TextureMetadata& description)
{
    if (IsUnsupportedFormat(description.format))
        return kResultNotSupported;
    // A copy, because a mip count of 0 is replaced in it. It also lets a caller pass this set's
    // own Metadata(), which Allocate clears before it stores the new one.
    TextureMetadata checked = description;
    switch (description.dimension) {
    case kTextureDimension1D:
        if (checked.width == 0 || checked.height != 1 || checked.depth != 1 || checked.arraySize == 0)
            return E_INVALIDARG;
        if (!CountMipLevels(checked.width, 1, checked.mipLevels))
            return E_INVALIDARG;
        break;
    case kTextureDimension2D:
        if (checked.width == 0 || checked.height == 0 || checked.depth != 1 || checked.arraySize == 0)
            return E_INVALIDARG;
        // Cubes take six items each: 12 items are two cubes, 8 are refused.
        if ((checked.miscFlags & kTextureMiscCube) != 0 && checked.arraySize % 6 != 0)
            return E_INVALIDARG;
        if (!CountMipLevels(checked.width, checked.height, checked.mipLevels))
            return E_INVALIDARG;
        break;
    case kTextureDimension3D:
        if (checked.width == 0 || checked.height == 0 || checked.depth == 0 || checked.arraySize != 1)
            return E_INVALIDARG;
        if (!CountMipLevels3D(checked.width, checked.height, checked.depth, checked.mipLevels))
            return E_INVALIDARG;
        break;
    default:
        return kResultNotSupported;
    }
    return Allocate(checked);
}

// Walks the mip chain twice, first to total the sizes, then to place the sub-images. Both walks
// must ask for the same pitches, or the places would not fit the totals. Each failure goes through
// Release, so no half-built set remains.
HRESULT TextureImages::Allocate(const TextureMetadata& checked)
{
    Release();
    metadata = checked;
    const auto format = DXGI_FORMAT(metadata.format);
    const bool volume = metadata.dimension == kTextureDimension3D;

    // Sizes first, in 64 bits, so that nothing is allocated for a set that cannot be held.
    uint64_t bytes = 0;
    uint64_t count = 0;
    uint32_t width = metadata.width;
    uint32_t height = metadata.height;
    uint32_t depth = metadata.depth;
    for (uint32_t level = 0; level < metadata.mipLevels; ++level) {
        uint32_t rowPitch = 0;
        uint32_t slicePitch = 0;
        if (FAILED(DxgiComputePitch(format, width, height, &rowPitch, &slicePitch, 0))) {
            Release();
            return kResultArithmeticOverflow;
        }
        // A volume's slices shrink in number with each level. 4 x 4 x 4 in R8G8B8A8 with three
        // levels takes 4 slices of 64 bytes, 2 of 16 and 1 of 4: 292 bytes in 7 sub-images.
        const uint32_t slices = volume ? depth : 1;
        bytes += uint64_t(slicePitch) * slices;
        count += slices;
        width = HalfMipSize(width);
        height = HalfMipSize(height);
        depth = HalfMipSize(depth);
    }
    // Array items are all alike, so the totals of one are multiplied. A volume has no items, and
    // its slices are already counted.
    if (!volume) {
        bytes *= metadata.arraySize;
        count *= metadata.arraySize;
    }
    // pixelBytes is 32 bits wide and would cut off a larger total.
    if (bytes > UINT32_MAX) {
        Release();
        return kResultArithmeticOverflow;
    }
    // Keeps the byte size of the sub-image array within 32 bits as well.
    if (count > UINT32_MAX / sizeof(TextureSubImage)) {
        Release();
        return E_OUTOFMEMORY;
    }

    images = new (std::nothrow) TextureSubImage[size_t(count)]();
    memory = static_cast<uint8_t*>(AlignedAlloc(size_t(bytes), 16));
    // Either allocation can fail alone; Release then frees the other.
    if (images == nullptr || memory == nullptr) {
        Release();
        return E_OUTOFMEMORY;
    }
    memset(memory, 0, size_t(bytes));
    imageCount = uint32_t(count);
    pixelBytes = uint32_t(bytes);

    // The places, in file order.
    uint32_t index = 0;
    uint64_t offset = 0;
    // Gives the next sub-image the next slicePitch bytes of the block. Index and offset are
    // checked against the allocated totals before anything is written.
    auto place = [&](uint32_t w, uint32_t h) {
        uint32_t rowPitch = 0;
        uint32_t slicePitch = 0;
        if (FAILED(DxgiComputePitch(format, w, h, &rowPitch, &slicePitch, 0)) || index >= imageCount
            || offset + slicePitch > pixelBytes)
            return false;
        images[index++] = {w, h, format, rowPitch, slicePitch, memory + offset};
        offset += slicePitch;
        return true;
    };
    const uint32_t items = volume ? 1 : metadata.arraySize;
    // Two items of 4 x 4 in R8G8B8A8 with three levels land at offsets 0, 64 and 80, then 84, 148
    // and 164; item 1 starts at index 3.
    for (uint32_t item = 0; item < items; ++item) {
        width = metadata.width;
        height = metadata.height;
        depth = metadata.depth;
        for (uint32_t level = 0; level < metadata.mipLevels; ++level) {
            const uint32_t slices = volume ? depth : 1;
            for (uint32_t slice = 0; slice < slices; ++slice) {
                if (!place(width, height)) {
                    Release();
                    return E_FAIL;
                }
            }
            width = HalfMipSize(width);
            height = HalfMipSize(height);
            depth = HalfMipSize(depth);
        }
    }
    return S_OK;
}

HRESULT TextureImages::Initialize1D(DXGI_FORMAT format, uint32_t length, uint32_t arraySize, uint32_t mipLevels)
{
    return Initialize({length, 1, 1, arraySize, mipLevels, 0, 0, uint32_t(format), kTextureDimension1D});
}

HRESULT TextureImages::Initialize2D(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t arraySize,
                                    uint32_t mipLevels)
{
    return Initialize({width, height, 1, arraySize, mipLevels, 0, 0, uint32_t(format), kTextureDimension2D});
}

HRESULT TextureImages::Initialize3D(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t depth,
                                    uint32_t mipLevels)
{
    return Initialize({width, height, depth, 1, mipLevels, 0, 0, uint32_t(format), kTextureDimension3D});
}

HRESULT TextureImages::InitializeCube(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t cubes,
                                      uint32_t mipLevels)
{
    // Stops cubes x 6 from wrapping: 715827883 cubes would come out as an array size of 2.
    if (cubes == 0 || cubes > UINT32_MAX / 6)
        return E_INVALIDARG;
    return Initialize(
        {width, height, 1, cubes * 6, mipLevels, kTextureMiscCube, 0, uint32_t(format), kTextureDimension2D});
}

namespace {

// Every image has pixels (E_POINTER) and the first one's format and size (E_FAIL).
HRESULT CheckSameImages(const TextureSubImage* images, uint32_t count)
{
    // Callers read sources[0] only after this check has passed, so an empty list must fail here.
    if (images == nullptr || count == 0)
        return E_INVALIDARG;
    for (uint32_t i = 0; i < count; ++i) {
        if (images[i].pixels == nullptr)
            return E_POINTER;
        if (images[i].format != images[0].format || images[i].width != images[0].width
            || images[i].height != images[0].height)
            return E_FAIL;
    }
    return S_OK;
}

} // namespace

// Expects a set just initialized with one level, where sub-image i is item i or slice i. Sources
// may have any row pitch, as each row copies the smaller of the two. They must not belong to this
// set, because Initialize has freed its old pixels by now.
HRESULT TextureImages::CopyFromImages(const TextureSubImage* sources, uint32_t count)
{
    if (count != imageCount) {
        Release();
        return E_FAIL;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const TextureSubImage& source = sources[i];
        const TextureSubImage& target = images[i];
        const uint32_t rows = DxgiComputeScanlines(target.format, target.height);
        const uint32_t rowBytes = source.rowPitch < target.rowPitch ? source.rowPitch : target.rowPitch;
        for (uint32_t row = 0; row < rows; ++row)
            memcpy(target.pixels + size_t(row) * target.rowPitch, source.pixels + size_t(row) * source.rowPitch,
                   rowBytes);
    }
    return S_OK;
}

HRESULT TextureImages::InitializeFromImage(const TextureSubImage& image, bool allow1D)
{
    if (image.pixels == nullptr)
        return E_POINTER;
    // With allow1D, a height of 0 also counts as 1D; without it, Initialize refuses that height.
    const HRESULT hr = allow1D && image.height < 2 ? Initialize1D(image.format, image.width, 1, 1)
                                                   : Initialize2D(image.format, image.width, image.height, 1, 1);
    return FAILED(hr) ? hr : CopyFromImages(&image, 1);
}

HRESULT TextureImages::InitializeArrayFromImages(const TextureSubImage* sources, uint32_t count)
{
    HRESULT hr = CheckSameImages(sources, count);
    if (SUCCEEDED(hr))
        hr = Initialize2D(sources[0].format, sources[0].width, sources[0].height, count, 1);
    return FAILED(hr) ? hr : CopyFromImages(sources, count);
}

HRESULT TextureImages::InitializeCubeFromImages(const TextureSubImage* sources, uint32_t count)
{
    // A count of 0 passes this test and is refused by CheckSameImages with the same code.
    if (count % 6 != 0)
        return E_INVALIDARG;
    HRESULT hr = CheckSameImages(sources, count);
    if (SUCCEEDED(hr))
        hr = InitializeCube(sources[0].format, sources[0].width, sources[0].height, count / 6, 1);
    return FAILED(hr) ? hr : CopyFromImages(sources, count);
}

// Each source becomes one depth slice, so depth is also the number of images to read.
HRESULT TextureImages::Initialize3DFromImages(const TextureSubImage* sources, uint32_t depth)
{
    HRESULT hr = CheckSameImages(sources, depth);
    if (SUCCEEDED(hr))
        hr = Initialize3D(sources[0].format, sources[0].width, sources[0].height, depth, 1);
    return FAILED(hr) ? hr : CopyFromImages(sources, depth);
}

// The result points into the set and holds until the set is released, initialized again or moved
// from. For a volume of depth 4, mip 1 and slice 1 skip the 4 slices of level 0 and give index 5.
const TextureSubImage* TextureImages::GetImage(uint32_t mip, uint32_t item, uint32_t slice) const
{
    if (images == nullptr || mip >= metadata.mipLevels)
        return nullptr;
    uint64_t index = 0;
    switch (metadata.dimension) {
    case kTextureDimension1D:
    case kTextureDimension2D:
        if (slice != 0 || item >= metadata.arraySize)
            return nullptr;
        index = mip + uint64_t(item) * metadata.mipLevels;
        break;
    case kTextureDimension3D: {
        if (item != 0)
            return nullptr;
        uint32_t depth = metadata.depth;
        for (uint32_t level = 0; level < mip; ++level) {
            index += depth;
            depth = HalfMipSize(depth);
        }
        // By now depth is that of the requested level, not of the largest one.
        if (slice >= depth)
            return nullptr;
        index += slice;
        break;
    }
    default:
        return nullptr;
    }
    return index < imageCount ? &images[index] : nullptr;
}

bool TextureImages::OverrideFormat(DXGI_FORMAT format)
{
    if (images == nullptr)
        return false;
    if ((format >= 103 && format <= 106) || (format >= 110 && format <= 114))
        return false;
    // Only the labels change. Pitches and pixels stay, so they describe the new format correctly
    // only if it lays out its rows in the same way.
    for (uint32_t i = 0; i < imageCount; ++i)
        images[i].format = format;
    metadata.format = format;
    return true;
}

void TextureImages::Release()
{
    delete[] images;
    AlignedFree(memory);
    // Null pointers keep a later call, such as the destructor's, from freeing the arrays twice.
    images = nullptr;
    memory = nullptr;
    imageCount = 0;
    pixelBytes = 0;
    metadata = {};
}

void TextureImages::MoveFrom(TextureImages& other)
{
    // Without this test, moving a set onto itself would release its own pixels.
    if (&other == this)
        return;
    Release();
    imageCount = other.imageCount;
    pixelBytes = other.pixelBytes;
    metadata = other.metadata;
    // Both arrays move together, since the sub-images point into the pixel block; the block stays
    // in place, so those pointers remain valid.
    images = other.images;
    memory = other.memory;
    // Cleared before the other set's Release, which would otherwise free the arrays just taken
    // over.
    other.images = nullptr;
    other.memory = nullptr;
    other.Release();
}
