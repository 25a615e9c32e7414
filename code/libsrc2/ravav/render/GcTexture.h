#pragma once
// Game textures: the "GCT0" image (a 64-byte header and texel data in the console's tiled layout of its
// format) and the GcTexture handle that binds one to a texture object of the graphics emulation's texture
// cache. A handle also serves as a render target filled from the screen. Images are converted in place from
// the file's big-endian form once; the layer never opens files. Main thread only; the texture-memory
// registry it changes is the cache's, under the cache's lock.
#include <cstdint>

class GxTexObject;

// The native values of the two magics once converted: "GCT0" read big-endian, and the double-resolution
// image, whose texel data is twice the header's width and twice its height.
constexpr uint32_t kGcTextureMagic = 0x47435430;
constexpr uint32_t kGcTextureMagicDouble = 0x01000000;
constexpr uint32_t kGcTextureHeaderSize = 64;

struct GcTextureImage {
    uint32_t magic;
    // The console texture format number (0 I4 ... 14 CMPR).
    uint32_t format;
    uint16_t width;
    uint16_t height;
    // Bit 0: mipmap levels present; bit 1: alphaSource says whether the texture has alpha.
    uint32_t flags;
    // From the start of the image.
    uint32_t dataOffset;
    uint32_t unused20;
    float minLod;
    float maxLod;
    uint32_t alphaSource;
    uint8_t reserved[28];
};
static_assert(sizeof(GcTextureImage) == kGcTextureHeaderSize);

namespace GcTextureHeader {
// Converts a header in the file's form ("GCT0" or 01 00 00 00 as bytes) to host order and returns true;
// anything else (already converted, zero, unknown) is left alone and gives false.
bool Swap(GcTextureImage* image);
// True when the image's magic is an accepted one and, read in whichever form the header is, its texel
// data lies inside size bytes from the image's start. Nothing is changed.
bool Fits(const GcTextureImage* image, uint32_t size);
}

// The texture handle: a plain record that game code keeps in arrays. All zero when constructed.
class GcTexture {
public:
    GcTexture() = default;

    // Binds handle to image. A null image, or a magic outside the accepted values, leaves an all-zero
    // handle. imageSize, when not 0, is the bytes the image has (its resource item's size): an image whose
    // texel data would end past it is refused the same way. dynamic marks content that changes (render
    // targets), which the cache never replaces by content.
    static void InitFromImage(GcTextureImage* image, GcTexture* handle, uint32_t wrapMode, uint32_t filter,
                              uint32_t noAspect, bool dynamic, uint32_t imageSize = 0);
    // Bytes of texel data of the header's size in the image's format; 0 unless bound to a caller's image.
    static uint32_t GetDataSize(const GcTexture* handle);
    // A blank image of w x h in the texture format of copy format f, owned by the handle and registered as
    // texture memory. False, with the handle unchanged, for h of 0 or less, a size that is not
    // representable, a copy format outside the table, or a failed allocation.
    static bool CreateTarget(GcTexture* handle, int32_t width, int32_t height, uint32_t copyFormat);
    // Copies the current frame's rectangle of width x height at (left, top) into the handle's texture
    // object (negative sizes: the object's; a negative corner: 0), with an optional clear of the frame
    // after; filter is handed to the frame presenter. The rectangle is in units of the game's 640 x 480
    // screen, which spans the whole frame: it is scaled to the frame's pixels here, and a render target
    // is resized to the copy's pixels so that the copy fills it. Copies nothing without a valid texture
    // object, and always gives true.
    static bool CopyFromScreen(GcTexture* handle, int32_t left, int32_t top, bool clear, int32_t width,
                               int32_t height, int32_t filter);
    // Frees the handle's own copy, and an image it allocated after unregistering it from the texture
    // cache. Flags and the texture object stay.
    static void Release(GcTexture* handle);

    // 0: bound to an image owned by the caller; 1: the handle owns ownCopy.
    uint8_t kind = 0;
    uint8_t hasAlpha = 0;
    // Set by CreateTarget and CopyFromScreen: Release unregisters and frees the image.
    uint8_t ownsImageMemory = 0;
    GcTextureImage* image = nullptr;
    void* ownCopy = nullptr;
    // The header's size: the drawing size.
    uint16_t width = 0;
    uint16_t height = 0;
    GxTexObject* textureObject = nullptr;
    // 0 clamp, 1 repeat, 2 mirror (1 and 2 clamp sizes that are not powers of two), 3 repeat, 4 mirror.
    uint32_t wrapMode = 0;
    // Nonzero: linear filtering.
    uint32_t filter = 0;
    uint32_t copyFormat = 0;
    uint32_t dataSize = 0;
    // 1: the 2D sprite draws leave this texture out of the aspect correction.
    uint32_t noAspect = 0;
};

// The release callback of render-target memory: unregisters the block from the texture cache (dropping
// everything cached from it), then frees it. Nothing for null.
void RenderTargetRelease(void* memory);

// GcTexture::Release, then deletes the texture record (one made with new). Nothing for null.
void ReleaseTextureAndFree(GcTexture* texture);

// Records texture in the render state's bound-texture slot and binds its texture object there (a null
// texture is only recorded).
void GcBindTextureSlot(uint32_t slot, GcTexture* texture);
