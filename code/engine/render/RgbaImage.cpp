/*
 * Keeps a zeroed RGBA pixel block and encodes it as a complete PNG file in memory. WritePng lays
 * out the filtered rows, compresses them straight into the file buffer where the data chunk's
 * bytes belong, and then frames the signature and chunks around them. The stream sees a single
 * write at the end, so a failure before that leaves it untouched.
 */
#include "engine/render/RgbaImage.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>

#include "engine/core/Memory.h"
#include "engine/render/PngFilter.h"
#include "engine/render/PngFormat.h"

RgbaImage::~RgbaImage()
{
    AlignedFree(pixels);
}

bool RgbaImage::Create(uint32_t newWidth, uint32_t newHeight)
{
    const uint64_t count = uint64_t(newWidth) * newHeight;
    if (count * 4 > UINT32_MAX) {
        AlignedFree(pixels);
        pixels = nullptr;
        pixelCount = width = height = 0;
        return false;
    }
    // A new shape with the same pixel count keeps the block, as when 64 x 32 becomes 32 x 64. A
    // count of zero ends with no block and still succeeds, and WritePng then refuses the image.
    if (count != pixelCount || pixels == nullptr) {
        AlignedFree(pixels);
        pixels = count != 0 ? static_cast<uint8_t*>(AlignedAlloc(size_t(count) * 4, 16)) : nullptr;
        if (pixels == nullptr && count != 0) {
            pixelCount = width = height = 0;
            return false;
        }
    }
    // Needed for a kept block too, which still holds the previous pixels.
    if (pixels != nullptr)
        memset(pixels, 0, size_t(count) * 4);
    pixelCount = uint32_t(count);
    width = newWidth;
    height = newHeight;
    return true;
}

namespace {

// Appends one chunk: length, type, data, and the CRC-32 over type and data.
void PutChunk(uint8_t*& out, uint32_t type, const uint8_t* data, uint32_t length)
{
    WriteBigEndian32(out, length);
    WriteBigEndian32(out + 4, type);
    if (length != 0)
        memcpy(out + 8, data, length);
    // The CRC starts at the type, so it covers length + 4 bytes and leaves out the length field.
    const uLong crc = crc32(crc32(0, nullptr, 0), out + 4, length + 4);
    WriteBigEndian32(out + 8 + length, uint32_t(crc));
    out += 12 + length;
}

} // namespace

bool RgbaImage::WritePng(File& stream, int32_t level, bool flip) const
{
    if (pixels == nullptr || width == 0 || height == 0)
        return false;
    // Each row is its filter byte (0, none) and the pixels.
    const uint64_t rowBytes = uint64_t(width) * 4 + 1;
    const uint64_t rawBytes = rowBytes * height;
    // The limit of 2^30 bytes keeps the sizes within zlib's uLong, which is 32 bits on Windows. A
    // 16384 x 16384 image needs 65537 x 16384 = 1073758208 bytes and is refused.
    if (rawBytes > 0x40000000)
        return false;
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[size_t(rawBytes)]);
    if (!raw)
        return false;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = raw.get() + size_t(y) * size_t(rowBytes);
        // With flip and a height of 3, output rows 0, 1, 2 take source rows 2, 1, 0.
        const uint32_t source = flip ? height - 1 - y : y;
        row[0] = kPngFilterNone;
        memcpy(row + 1, pixels + size_t(source) * width * 4, size_t(width) * 4);
    }

    // Holds the worst-case size first, as the buffer's capacity; compress2 then replaces it with
    // the size actually produced.
    uLongf packedBytes = compressBound(uLong(rawBytes));
    const uint64_t fileBytes = sizeof kPngSignature + (12 + kPngHeaderBytes) + (12 + uint64_t(packedBytes)) + 12;
    if (fileBytes > UINT32_MAX)
        return false;
    std::unique_ptr<uint8_t[]> file(new (std::nothrow) uint8_t[size_t(fileBytes)]);
    if (!file)
        return false;
    // Leaves room for the signature, the whole header chunk, and the data chunk's length and type.
    uint8_t* const packed = file.get() + sizeof kPngSignature + 12 + kPngHeaderBytes + 8;
    const int zlibLevel = level < 0 ? Z_DEFAULT_COMPRESSION : (level > 9 ? 9 : level);
    if (compress2(packed, &packedBytes, raw.get(), uLong(rawBytes), zlibLevel) != Z_OK)
        return false;

    uint8_t header[kPngHeaderBytes] = {};
    WriteBigEndian32(header, width);
    WriteBigEndian32(header + 4, height);
    header[8] = 8;              // bits per channel
    header[9] = kPngColourRgba; // colour type
    // Compression, filter and interlace methods 0.

    uint8_t* out = file.get();
    memcpy(out, kPngSignature, sizeof kPngSignature);
    out += sizeof kPngSignature;
    PutChunk(out, kPngChunkHeader, header, kPngHeaderBytes);
    // The data chunk is framed around the compressed bytes, which were made in place.
    WriteBigEndian32(out, uint32_t(packedBytes));
    WriteBigEndian32(out + 4, kPngChunkData);
    const uLong dataCrc = crc32(crc32(0, nullptr, 0), out + 4, uInt(packedBytes + 4));
    WriteBigEndian32(out + 8 + packedBytes, uint32_t(dataCrc));
    out += 12 + packedBytes;
    PutChunk(out, kPngChunkEnd, nullptr, 0);

    // Counts only the bytes used, since the buffer was sized for the worst case.
    const uint32_t total = uint32_t(out - file.get());
    return stream.Write(file.get(), total) == total;
}
