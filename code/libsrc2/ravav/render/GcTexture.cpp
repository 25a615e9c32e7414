#include "libsrc2/ravav/render/GcTexture.h"

#include <cstdlib>
#include <cstring>

#include "console/gx/GxCopy.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxTexObject.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// The first word as the file stores the magics, read as a host value.
constexpr uint32_t kFileMagic = 0x30544347;
constexpr uint32_t kFileMagicDouble = 0x00000001;

// Console wrap codes and filters.
constexpr uint32_t kClamp = 0, kRepeat = 1, kMirror = 2;
constexpr uint32_t kNearest = 0, kLinear = 1, kLinearMipLinear = 5;
constexpr uint32_t kAnisotropy1 = 0, kAnisotropy4 = 2;

bool IsPowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

// Bytes of texel data for a size in a texture format.
uint64_t TexelBytes(uint32_t format, uint64_t width, uint64_t height)
{
    const uint64_t n = width * height;
    switch (format) {
    case 0:
    case 14:
        return n / 2;
    case 3:
    case 4:
    case 5:
        return 2 * n;
    case 6:
        return 4 * n;
    default:
        return n;
    }
}

struct CopyFormat {
    uint32_t bits;
    uint32_t textureFormat;
};

// Bits per texel and the header's texture format of a copy format; bits 0 for formats without a target.
CopyFormat CopyFormatInfo(uint32_t f)
{
    switch (f) {
    case 0:
        return {4, 0};
    case 32:
    case 48:
        return {4, 0};
    case 1:
    case 2:
    case 17:
        return {8, f};
    case 34:
        return {8, 2};
    case 39:
    case 40:
    case 41:
    case 42:
    case 57:
    case 58:
        return {8, 1};
    case 3:
    case 4:
    case 5:
    case 19:
        return {16, f};
    case 35:
    case 43:
    case 44:
    case 60:
        return {16, 3};
    case 6:
    case 22:
        return {32, f};
    default:
        return {0, 0};
    }
}

// The game's screen: 640 x 480 units over the whole frame, whatever the frame's size in pixels.
constexpr int64_t kScreenWidth = 640;
constexpr int64_t kScreenHeight = 480;

// The frame's pixels [first, first + count) under a span of screen units along one direction of frameSize
// pixels: the first pixel is the one under the span's start (a start before the screen is the screen's
// edge, one past it the last pixel), the end is rounded to the nearest pixel edge and stays on the frame.
// A span of at least a unit covers at least a pixel; an empty one none.
struct FrameSpan {
    uint32_t first;
    uint32_t count;
};

FrameSpan ScreenToFrame(int32_t start, int32_t span, int64_t screenSize, uint32_t frameSize)
{
    if (frameSize == 0)
        return {0, span > 0 ? 1u : 0u};
    const int64_t from = start < 0 ? 0 : start;
    int64_t first = from * frameSize / screenSize;
    if (first > int64_t(frameSize) - 1)
        first = int64_t(frameSize) - 1;
    if (span <= 0)
        return {uint32_t(first), 0};
    int64_t end = ((from + span) * frameSize + screenSize / 2) / screenSize;
    if (end > frameSize)
        end = frameSize;
    return {uint32_t(first), uint32_t(end > first ? end - first : 1)};
}

} // namespace

bool GcTextureHeader::Swap(GcTextureImage* image)
{
    if (image->magic != kFileMagic && image->magic != kFileMagicDouble)
        return false;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(image);
    for (uint32_t offset : {0u, 4u, 12u, 16u, 20u, 24u, 28u, 32u})
        GcSwap32At(bytes + offset);
    image->width = GcByteSwap16(image->width);
    image->height = GcByteSwap16(image->height);
    return true;
}

bool GcTextureHeader::Fits(const GcTextureImage* image, uint32_t size)
{
    if (size < kGcTextureHeaderSize)
        return false;
    GcTextureImage header = *image;
    Swap(&header);
    const uint32_t magic = header.magic;
    if (magic != kGcTextureMagic && magic != kFileMagic && magic != 0 && magic != 1 && magic != kGcTextureMagicDouble)
        return false;
    const uint64_t scale = magic == kGcTextureMagicDouble ? 2 : 1;
    return header.dataOffset <= size
           && TexelBytes(header.format, header.width * scale, header.height * scale) <= size - header.dataOffset;
}

void GcTexture::InitFromImage(GcTextureImage* image, GcTexture* handle, uint32_t wrapMode, uint32_t filter,
                              uint32_t noAspect, bool dynamic, uint32_t imageSize)
{
    handle->wrapMode = wrapMode;
    handle->filter = filter;
    handle->noAspect = noAspect;
    handle->image = image;
    handle->hasAlpha = 0;
    handle->ownsImageMemory = 0;

    const uint32_t magic = image != nullptr ? image->magic : 0xFFFFFFFFu;
    const bool accepted = magic == kGcTextureMagic || magic == kFileMagic || magic == 0 || magic == 1
                          || magic == kGcTextureMagicDouble;
    if (!accepted) {
        *handle = GcTexture();
        return;
    }
    // The data offset and size come from the file: with the image's size known, the texel data must lie
    // inside it.
    if (imageSize != 0 && !GcTextureHeader::Fits(image, imageSize)) {
        *handle = GcTexture();
        return;
    }
    GcTextureHeader::Swap(image);
    const bool doubled = image->magic == kGcTextureMagicDouble;
    const uint32_t cacheWidth = doubled ? image->width * 2u : image->width;
    const uint32_t cacheHeight = doubled ? image->height * 2u : image->height;

    handle->kind = 0;
    handle->ownCopy = nullptr;
    handle->width = image->width;
    handle->height = image->height;
    handle->hasAlpha = image->format == 5 || image->format == 6 || (image->alphaSource != 0 && (image->flags & 2) != 0);

    const bool powerOfTwo = IsPowerOfTwo(image->width) && IsPowerOfTwo(image->height);
    uint32_t wrap = kClamp;
    if (wrapMode == 1 || wrapMode == 3)
        wrap = kRepeat;
    else if (wrapMode == 2 || wrapMode == 4)
        wrap = kMirror;
    if ((wrapMode == 1 || wrapMode == 2) && !powerOfTwo)
        wrap = kClamp;
    const bool mipmapped = image->minLod != image->maxLod && (image->flags & 1) != 0 && powerOfTwo;

    const uint8_t* texels = reinterpret_cast<const uint8_t*>(image) + image->dataOffset;
    // An object the handle held before is the cache's: forgotten, not released.
    handle->textureObject = nullptr;
    // An engine texture placed in the data slot; with the image's size known, only where one fits.
    const bool roomForObject = imageSize == 0 || imageSize - image->dataOffset >= sizeof(GxTexObject);
    if (roomForObject && GxIsTexObject(texels))
        handle->textureObject = reinterpret_cast<GxTexObject*>(const_cast<uint8_t*>(texels));
    else
        handle->textureObject = GxTextureCache::Lookup(texels, cacheWidth, cacheHeight, image->format, wrap, wrap,
                                                       mipmapped, dynamic);
    if (mipmapped)
        GxInitTexObjFilter(handle->textureObject, kLinearMipLinear, kLinear, 0, 0, 0, 1, kAnisotropy4);
    else
        GxInitTexObjFilter(handle->textureObject, filter != 0 ? kLinear : kNearest, filter != 0 ? kLinear : kNearest,
                           0, 0, 0, 0, kAnisotropy1);
    handle->dataSize = GetDataSize(handle);
}

uint32_t GcTexture::GetDataSize(const GcTexture* handle)
{
    if (handle->kind != 0 || handle->image == nullptr)
        return 0;
    return uint32_t(TexelBytes(handle->image->format, handle->width, handle->height));
}

bool GcTexture::CreateTarget(GcTexture* handle, int32_t width, int32_t height, uint32_t copyFormat)
{
    if (height <= 0 || copyFormat > 60)
        return false;
    const CopyFormat format = CopyFormatInfo(copyFormat);
    if (format.bits == 0 || width < 0 || width > 0xFFFF || height > 0xFFFF)
        return false;
    uint32_t size = uint32_t((uint64_t(width) * uint64_t(height) * format.bits / 8 + 64 + 31) & ~uint64_t(31));
    if (size == 0)
        size = 4;
    auto* memory = static_cast<uint8_t*>(std::calloc(size, 1));
    if (memory == nullptr)
        return false;
    std::memset(memory, 255, size);
    GxRegisterTextureMemory(memory, size);
    std::memset(memory, 0, size);

    auto* image = reinterpret_cast<GcTextureImage*>(memory);
    image->magic = kGcTextureMagic;
    image->format = format.textureFormat;
    image->width = uint16_t(width);
    image->height = uint16_t(height);
    image->dataOffset = kGcTextureHeaderSize;
    InitFromImage(image, handle, 0, 1, 1, true);
    handle->ownsImageMemory = 1;
    handle->copyFormat = copyFormat;
    return true;
}

bool GcTexture::CopyFromScreen(GcTexture* handle, int32_t left, int32_t top, bool clear, int32_t width,
                               int32_t height, int32_t filter)
{
    GxTexObject* object = handle->textureObject;
    const bool valid = object != nullptr && GxIsTexObject(object);
    if (width < 0)
        width = valid ? object->width : 0;
    if (height < 0)
        height = valid ? object->height : 0;
    const GxScreenMetrics& frame = GxGetScreenMetrics();
    const FrameSpan across = ScreenToFrame(left, width, kScreenWidth, frame.windowWidth);
    const FrameSpan down = ScreenToFrame(top, height, kScreenHeight, frame.windowHeight);
    // The presenter copies pixel for pixel into the target's top left and the target is drawn whole: a
    // render target takes the copy's size in pixels, so that the copy fills it.
    if (valid && object->IsLinked() && across.count > 0 && down.count > 0
        && (object->DeviceWidth() != across.count || object->DeviceHeight() != down.count))
        object->ResizeRenderTarget(across.count, down.count);
    GxSetTexCopySrc(across.first, down.first, across.count, down.count);
    GxSetTexCopyDst(handle->width, handle->height, handle->copyFormat, false);
    GxCopyTex(valid ? object : nullptr, clear, uint32_t(filter));
    handle->ownsImageMemory = 1;
    return true;
}

void GcTexture::Release(GcTexture* handle)
{
    if (handle->kind == 1 && handle->ownCopy != nullptr) {
        std::free(handle->ownCopy);
        handle->ownCopy = nullptr;
    }
    if (handle->ownsImageMemory == 1 && handle->image != nullptr) {
        RenderTargetRelease(handle->image);
        handle->image = nullptr;
    }
}

void ReleaseTextureAndFree(GcTexture* texture)
{
    if (texture == nullptr)
        return;
    GcTexture::Release(texture);
    delete texture;
}

void RenderTargetRelease(void* memory)
{
    if (memory == nullptr)
        return;
    GxUnregisterTextureMemory(memory);
    std::free(memory);
}

void GcBindTextureSlot(uint32_t slot, GcTexture* texture)
{
    GcRender.boundTextures[slot & (kGcTextureSlots - 1)] = texture;
    if (texture != nullptr)
        GxBindTexture(texture->textureObject, slot);
}
