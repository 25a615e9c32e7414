#pragma once
// Reads PNG files of 8 bits per channel, colour type 2 (RGB), 3 (palette) or 6 (RGBA), filter method 0,
// not interlaced, into RGBA images. RGB pixels get alpha 255; palette pixels take their entry of PLTE,
// with the alpha of tRNS for the entries it lists. Every chunk's CRC is checked; one or more IDAT
// chunks carry one zlib stream; other chunks are skipped. Anything else gives null.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"
#include "engine/render/RgbaImage.h"

// Reads one chunk: the big-endian length, then type, data and CRC (length + 8 bytes) into buffer, which
// grows as needed. True when every byte was there and the CRC over type and data matches.
bool ReadPngChunk(File& file, uint32_t& length, ByteBuffer& buffer);

// The image from the stream's position, or null. Image data that ends before the last row gives null,
// since the image would be partly blank; data past the last row is ignored.
RefPtr<RgbaImage> ReadPng(File& file);

// Opens the path for reading through the file system; null when it cannot be opened or is not a PNG
// file of the kind above.
RefPtr<RgbaImage> LoadPngFile(const String& path);
// The same operation under the name the renderer's code knows it by.
inline RefPtr<RgbaImage> LoadPngImage(const String& path)
{
    return LoadPngFile(path);
}
