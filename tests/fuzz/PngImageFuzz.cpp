// Fuzz target of the PNG reader: any bytes as a PNG file. A returned image must be whole: its pixel count
// is its width times its height and its pixels exist.
#include <cstdint>

#include "engine/files/MemoryStream.h"
#include "engine/render/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryStream stream(const_cast<uint8_t*>(data), uint32_t(size), uint32_t(size), false);
    RefPtr<RgbaImage> image = ReadPng(stream);
    if (image && (image->Pixels() == nullptr || uint64_t(image->Width()) * image->Height() != image->PixelCount()))
        __builtin_trap();
    return 0;
}
