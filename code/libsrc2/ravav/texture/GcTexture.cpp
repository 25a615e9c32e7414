/*
 * Turns a texture header from file order to host order and sizes texel data from the result. Swap
 * must come first: GetDataSize compares the format as a native number, so a header still in file
 * order would miss its case.
 */
#include "libsrc2/ravav/texture/GcTexture.h"

#include <cstring>
#include <initializer_list>

#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

uint32_t FileWord(const uint8_t* bytes)
{
    uint32_t v;
    memcpy(&v, bytes, 4);
    return v;
}

} // namespace

bool GcTextureHeader::IsAcceptedMagic(uint32_t magic)
{
    return magic == kGcTextureMagic || magic == GcByteSwap32(kGcTextureMagic) || magic == 0 || magic == 1 ||
           magic == kGcTextureMagicDouble;
}

bool GcTextureHeader::Swap(GcTextureImage* image)
{
    const uint32_t stored = FileWord(reinterpret_cast<const uint8_t*>(image));
    // the file forms: the bytes "GCT0", and 01 00 00 00 (which reads 1 as a native word)
    if (stored != GcByteSwap32(kGcTextureMagic) && stored != 1)
        return false;
    // The magic is swapped along with the other words, so a second call finds neither file form
    // and returns false.
    for (uint32_t* word : {&image->magic, &image->format, &image->flags, &image->dataOffset, &image->word20,
                           &image->alphaSource})
        *word = GcByteSwap32(*word);
    for (float* value : {&image->minLod, &image->maxLod}) {
        uint32_t bits;
        memcpy(&bits, value, 4);
        bits = GcByteSwap32(bits);
        memcpy(value, &bits, 4);
    }
    image->width = GcByteSwap16(image->width);
    image->height = GcByteSwap16(image->height);
    return true;
}

uint32_t GcTexture::GetDataSize() const
{
    if (kind != 0 || image == nullptr)
        return 0;
    // Counts texels from the handle's own size: 64 x 32 is 2048 texels, so 1024 bytes for format
    // 14 and 8192 for format 6.
    const uint32_t n = uint32_t(width) * height;
    switch (image->format) {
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
