#include <cstring>

#include "console/gx/GxTexCache.h"
#include "console/gx/GxTexObject.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

bool PowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

// Header flags of a "GCT0" image.
constexpr uint32_t kImageMipmaps = 1u << 0, kImageAlphaSource = 1u << 1;
// Console filter codes and anisotropy codes (0: 1x, 2: 4x).
constexpr uint32_t kFilterNear = 0, kFilterLinear = 1, kFilterLinearMipLinear = 5;
constexpr uint32_t kAnisotropy1 = 0, kAnisotropy4 = 2;

} // namespace

// A texture object carried inside the image is never taken: the image comes from a data file, and its
// data slot holds texels, not an object of this process.
void ModelTexture::Init(GcTextureImage* image, GcTexture& entry, uint32_t wrapS, uint32_t wrapT, uint32_t filter)
{
    if (image == nullptr) {
        entry = GcTexture{};
        return;
    }
    uint32_t magic;
    memcpy(&magic, image, 4);
    if (magic != kGcTextureMagic && magic != GcByteSwap32(kGcTextureMagic)) {
        entry = GcTexture{};
        return;
    }
    GcTextureHeader::Swap(image);
    entry = GcTexture{};
    entry.image = image;
    entry.width = image->width;
    entry.height = image->height;
    entry.hasAlpha = image->format == 5 || image->format == 6 ||
                     ((image->flags & kImageAlphaSource) != 0 && image->alphaSource != 0);
    entry.wrapMode = wrapS;
    entry.filter = filter;
    const bool powerOfTwo = PowerOfTwo(image->width) && PowerOfTwo(image->height);
    const bool mipmapped = image->minLod != image->maxLod && (image->flags & kImageMipmaps) != 0 &&
                           powerOfTwo;
    if (!powerOfTwo)
        wrapS = wrapT = 0;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(image) + image->dataOffset;
    entry.textureObject = GxTextureCache::Lookup(data, image->width, image->height, image->format, wrapS, wrapT,
                                                 mipmapped, false);
    if (mipmapped)
        GxInitTexObjFilter(entry.textureObject, kFilterLinearMipLinear, kFilterLinear, 0.0f, 0.0f, 0.0f, 1,
                           kAnisotropy4);
    else
        GxInitTexObjFilter(entry.textureObject, filter != 0 ? kFilterLinear : kFilterNear,
                           filter != 0 ? kFilterLinear : kFilterNear, 0.0f, 0.0f, 0.0f, 0, kAnisotropy1);
    entry.dataSize = GcTexture::GetDataSize(&entry);
}
