// Fuzz target of the "GCT0" texture images: any bytes as an image of known size. A refused image must leave
// an all-zero handle and the bytes as they were; an accepted one has its texel data inside the buffer, and
// binding the converted image again gives the same handle.
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "libsrc2/ravav/render/GcTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCopy copy(data, size);
    if (copy.bytes() == nullptr || size < sizeof(GcTextureImage))
        return 0;
    auto* image = reinterpret_cast<GcTextureImage*>(copy.bytes());
    GcTexture handle;
    GcTexture::InitFromImage(image, &handle, 1, 1, 0, false, copy.size());
    if (handle.image == nullptr) {
        if (handle.width != 0 || handle.dataSize != 0 || memcmp(copy.bytes(), data, size) != 0)
            __builtin_trap();
        return 0;
    }
    const uint32_t texels = image->magic == kGcTextureMagicDouble ? handle.dataSize * 4 : handle.dataSize;
    if (!copy.Inside(copy.bytes() + image->dataOffset, texels))
        __builtin_trap();
    GcTexture again;
    GcTexture::InitFromImage(image, &again, 1, 1, 0, false, copy.size());
    if (again.width != handle.width || again.height != handle.height || again.dataSize != handle.dataSize)
        __builtin_trap();
    return 0;
}
