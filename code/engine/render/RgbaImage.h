#pragma once
// A 32-bit image in memory: bytes red, green, blue, alpha per pixel, rows top first at a pitch of
// width x 4, in one 16-byte aligned block. PNG files are read into it (PngReader.h) and written from it.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/files/File.h"

class RgbaImage : public RefCounted {
public:
    RgbaImage() = default;
    ~RgbaImage() override;

    // width x height pixels, all zero; the block is kept when the pixel count does not change. False,
    // with the image left empty, when the size does not fit 32 bits or the memory cannot be had.
    bool Create(uint32_t width, uint32_t height);

    // Writes the image as a PNG file of 8-bit RGBA (colour type 6) to the stream: rows bottom first
    // when flip is set, compressed at level (0 to 9; below 0 the default level, above 9 the highest).
    // True when the stream took every byte; false for an empty image.
    bool WritePng(File& stream, int32_t level, bool flip) const;

    uint8_t* Pixels() const { return pixels; }
    uint32_t PixelCount() const { return pixelCount; }
    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }

private:
    uint8_t* pixels = nullptr;
    uint32_t pixelCount = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};
