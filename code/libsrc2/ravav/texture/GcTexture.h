#pragma once
// The "GCT0" texture image and the game library's texture handle. An image is a 64-byte header and texel
// data in one of the console's texture formats; on disc every header field is big-endian, and the header
// is converted in place once (GcTextureHeader::Swap). A handle is a plain record that game code keeps in
// arrays: it points at the image it was bound to and at the texture object of the graphics emulation.
#include <cstddef>
#include <cstdint>

class GxTexObject;

// The magic of a converted image read as a native word: "GCT0" read big-endian, and the double-resolution
// image's 01 00 00 00.
constexpr uint32_t kGcTextureMagic = 0x47435430;
constexpr uint32_t kGcTextureMagicDouble = 0x01000000;
constexpr uint32_t kGcTextureHeaderSize = 64;

struct GcTextureImage {
    uint32_t magic;
    uint32_t format; // the console texture format number
    uint16_t width;
    uint16_t height;
    uint32_t flags; // bit 0 mipmap levels present, bit 1 alpha source in use
    uint32_t dataOffset;
    uint32_t word20;
    float minLod;
    float maxLod;
    uint32_t alphaSource; // with flag bit 1: the texture counts as having alpha when not 0
    uint8_t unread36[28];
};
static_assert(sizeof(GcTextureImage) == kGcTextureHeaderSize && offsetof(GcTextureImage, alphaSource) == 32);

namespace GcTextureFlag {
constexpr uint32_t kMipmaps = 1u << 0;
constexpr uint32_t kAlphaSource = 1u << 1;
} // namespace GcTextureFlag

namespace GcTextureHeader {
// Converts the header when its first four bytes are the file form of a known magic ("GCT0" or 01 00 00 00)
// and answers true; any other first word (a converted or zero magic among them) changes nothing.
bool Swap(GcTextureImage* image);
// Whether the first word is a magic the texture code accepts: "GCT0" in either order, 0, 1 or 01 00 00 00
// in either order.
bool IsAcceptedMagic(uint32_t magic);
} // namespace GcTextureHeader

// The texture handle; all zero when constructed.
class GcTexture {
public:
    uint8_t kind;       // 0 bound to an image its caller owns, 1 holds its own copy
    uint8_t hasAlpha;
    uint8_t ownsImageMemory;
    uint8_t pad3;
    GcTextureImage* image;
    void* ownCopy;
    uint16_t width;
    uint16_t height;
    GxTexObject* textureObject;
    uint32_t wrapMode;
    uint32_t filter;
    uint32_t copyFormat;
    uint32_t dataSize;
    uint32_t noAspect;

    // Bytes of texel data by the image's format; 0 without an image or for a handle that holds a copy.
    uint32_t GetDataSize() const;
};
static_assert(sizeof(GcTexture) == 40, "the handle record that game arrays hold");
