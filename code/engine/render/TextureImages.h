#pragma once
// A texture held in CPU memory: its description (TextureMetadata) and one sub-image per mip level and
// array item (1D, 2D, cube) or per mip level and depth slice (3D), all of whose pixels live one after
// another in a single 16-byte aligned block, in the order a DDS file stores them:
// - 1D and 2D: item by item (a cube's six faces +X, -X, +Y, -Y, +Z, -Z per cube), each item's levels from
//   the largest down; the sub-image of (mip, item) is number mip + item x mipLevels.
// - 3D: level by level, each level's depth slices (the depth halves per level, never below 1); the
//   sub-image of (mip, slice) is the sum of the depths of all larger levels, plus the slice.
// Every sub-image is stored at the tight pitch of DxgiComputePitch with flags 0.
#include <cstdint>

#include "engine/render/DxgiFormatInfo.h"
#include "platform/d3d11/D3D11.h"

enum TextureDimension : uint32_t {
    kTextureDimension1D = 2,
    kTextureDimension2D = 3,
    kTextureDimension3D = 4,
};

constexpr uint32_t kTextureMiscCube = 0x4;        // miscFlags: the 2D array holds cubes
constexpr uint32_t kTextureAlphaModeMask = 0x7;   // miscFlags2
constexpr uint32_t kTextureAlphaPremultiplied = 2;

struct TextureMetadata {
    uint32_t width;
    uint32_t height;    // 1 for 1D
    uint32_t depth;     // 1 unless 3D
    uint32_t arraySize; // 6 per cube for cube maps; 1 for 3D
    uint32_t mipLevels;
    uint32_t miscFlags;
    uint32_t miscFlags2;
    uint32_t format; // DXGI_FORMAT
    uint32_t dimension;
};

struct TextureSubImage {
    uint32_t width;
    uint32_t height;
    DXGI_FORMAT format;
    uint32_t rowPitch;
    uint32_t slicePitch;
    uint8_t* pixels;
};

// A texture dimension of the next mip level: halved, never below 1.
inline uint32_t HalfMipSize(uint32_t size)
{
    return size > 1 ? size / 2 : 1;
}

// The full mip chain is 1 plus the number of halvings until every size is 1. A request of 0 becomes the
// full chain; a larger request stands only when it does not exceed the chain (false otherwise).
bool CountMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels);
bool CountMipLevels3D(uint32_t width, uint32_t height, uint32_t depth, uint32_t& mipLevels);

class TextureImages {
public:
    TextureImages() = default;
    ~TextureImages() { Release(); }
    TextureImages(const TextureImages&) = delete;
    TextureImages& operator=(const TextureImages&) = delete;

    // Checks the description, then allocates and lays out every sub-image (pixels zeroed). A refused
    // description leaves the set as it was: E_INVALIDARG for bad sizes or counts, kResultNotSupported
    // for the formats 111 to 114 and unknown dimensions. Past the checks a failure leaves the set empty:
    // kResultArithmeticOverflow when the pixels do not fit 32 bits or a pitch cannot be computed,
    // E_OUTOFMEMORY.
    HRESULT Initialize(const TextureMetadata& metadata);
    HRESULT Initialize1D(DXGI_FORMAT format, uint32_t length, uint32_t arraySize, uint32_t mipLevels);
    HRESULT Initialize2D(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t arraySize,
                         uint32_t mipLevels);
    HRESULT Initialize3D(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t depth, uint32_t mipLevels);
    HRESULT InitializeCube(DXGI_FORMAT format, uint32_t width, uint32_t height, uint32_t cubes,
                           uint32_t mipLevels);

    // One-level sets copied from images that all share the first one's format and size (E_FAIL
    // otherwise) and all have pixels (E_POINTER). A single image of height below 2 makes a 1D set when
    // allow1D is set.
    HRESULT InitializeFromImage(const TextureSubImage& image, bool allow1D);
    HRESULT InitializeArrayFromImages(const TextureSubImage* images, uint32_t count);
    // count must be a multiple of 6.
    HRESULT InitializeCubeFromImages(const TextureSubImage* images, uint32_t count);
    HRESULT Initialize3DFromImages(const TextureSubImage* images, uint32_t depth);

    // 1D and 2D: slice must be 0 and item below the array size; 3D: item must be 0 and slice below the
    // level's depth. Null otherwise, or when the mip is not below the level count.
    const TextureSubImage* GetImage(uint32_t mip, uint32_t item, uint32_t slice) const;
    // Relabels every sub-image and the metadata; false on an empty set and for the formats 103 to 106
    // and 110 to 114.
    bool OverrideFormat(DXGI_FORMAT format);

    // Frees everything; the set is empty (every field zero) afterwards.
    void Release();
    // Takes over the other set's arrays and metadata, leaving the other set empty.
    void MoveFrom(TextureImages& other);

    uint32_t ImageCount() const { return imageCount; }
    uint32_t PixelBytes() const { return pixelBytes; }
    const TextureMetadata& Metadata() const { return metadata; }
    const TextureSubImage* Images() const { return images; }
    uint8_t* Pixels() const { return memory; }

private:
    // Stores the metadata (mip count already checked) and builds the layout.
    HRESULT Allocate(const TextureMetadata& checked);
    HRESULT CopyFromImages(const TextureSubImage* sources, uint32_t count);

    uint32_t imageCount = 0;
    uint32_t pixelBytes = 0;
    TextureMetadata metadata = {};
    TextureSubImage* images = nullptr;
    uint8_t* memory = nullptr;
};
