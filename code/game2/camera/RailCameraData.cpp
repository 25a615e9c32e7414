/*
 * Turns a big-endian rail-camera image into native order in place, checks it, and reads records
 * out of it. Convert and IsValid share one consistency walk, run in the stored byte order before
 * any swap and in native order afterwards. Take accepts only an image that passes IsValid, and
 * this lets the readers below it load words without range checks. Offsets are added to the image
 * pointer at each read, so no address is ever stored in the image.
 */
#include "game2/camera/RailCameraData.h"

#include <cstring>

#include "libsrc2/ravav/data/GcDataOrder.h"

namespace {

constexpr uint32_t kForeignMagic = 0x00444352; // "RCD\0" read little-endian before conversion

uint32_t Load(const uint8_t* image, uint32_t offset, bool bigEndian)
{
    uint32_t v;
    // Copied bytewise because offsets are checked for range but not for alignment.
    memcpy(&v, image + offset, 4);
    return bigEndian ? __builtin_bswap32(v) : v;
}

// count records of stride bytes from offset lie inside size; counted in 64 bits so nothing wraps.
bool Inside(uint32_t offset, uint32_t count, uint32_t stride, uint32_t size)
{
    // Offset 0xFFFFFFF0 with 2 records of 64 bytes sums to 4294967408 here and is refused; in 32
    // bits it would wrap to 112 and pass.
    return uint64_t(offset) + uint64_t(count) * stride <= size;
}

// Swaps the words in place. Regions of a hostile image may overlap, so a count read after an earlier swap
// can differ from the one checked: a range outside the image is skipped, and the converted image is checked
// again before use.
void Swap(uint8_t* image, uint32_t size, uint32_t offset, uint32_t words)
{
    if (!Inside(offset, words, 4, size))
        return;
    for (uint32_t i = 0; i < words; ++i) {
        uint32_t v;
        memcpy(&v, image + offset + 4 * i, 4);
        v = __builtin_bswap32(v);
        memcpy(image + offset + 4 * i, &v, 4);
    }
}

// count floats from offset (inside the image) are numbers: the eye and target are built from them.
bool Finite(const uint8_t* image, uint32_t offset, uint32_t count, bool bigEndian)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (!GcFiniteFloatBits(Load(image, offset + 4 * i, bigEndian)))
            return false;
    }
    return true;
}

// Every count, offset and path index in the image's own byte order checked against its size, and every
// point, path parameter and triangle corner finite.
bool Consistent(const uint8_t* image, uint32_t size, bool bigEndian)
{
    // The counts and table offsets loaded next lie in the header, so its size comes first.
    if (size < kRailCameraHeaderSize)
        return false;
    const uint32_t pathCount = Load(image, 8, bigEndian), zoneCount = Load(image, 12, bigEndian);
    const uint32_t pathTable = Load(image, 16, bigEndian), zoneTable = Load(image, 20, bigEndian);
    if (!Inside(pathTable, pathCount, kRailCameraPathSize, size) ||
        !Inside(zoneTable, zoneCount, kRailCameraZoneSize, size))
        return false;
    for (uint32_t i = 0; i < pathCount; ++i) {
        const uint32_t path = pathTable + i * kRailCameraPathSize;
        const uint32_t points = Load(image, path + 12, bigEndian), pointCount = Load(image, path + 8, bigEndian);
        // Inside has to run before Finite, which reads without a range check. It also keeps 3 *
        // pointCount from wrapping, since 12 * pointCount is by then no more than size. The eight
        // floats at path + 16 are the tuning values, shift to blendSpeed.
        if (!Inside(points, pointCount, 12, size) || !Finite(image, points, 3 * pointCount, bigEndian) ||
            !Finite(image, path + 16, 8, bigEndian))
            return false;
    }
    for (uint32_t i = 0; i < zoneCount; ++i) {
        const uint32_t zone = zoneTable + i * kRailCameraZoneSize;
        const uint32_t indexCount = Load(image, zone + 12, bigEndian), indices = Load(image, zone + 16, bigEndian);
        const uint32_t triangles = Load(image, zone + 24, bigEndian), triangleCount = Load(image, zone + 20, bigEndian);
        // A triangle is 36 bytes, three corners of three floats, hence nine floats each for the
        // finite check.
        if (!Inside(indices, indexCount, 4, size) || !Inside(triangles, triangleCount, 36, size) ||
            !Finite(image, triangles, 9 * triangleCount, bigEndian))
            return false;
        // Readers pass these indices to Path unchecked, so an index equal to pathCount is already
        // refused. A zone with no indices passes.
        for (uint32_t k = 0; k < indexCount; ++k)
            if (Load(image, indices + 4 * k, bigEndian) >= pathCount)
                return false;
    }
    return true;
}

} // namespace

bool RailCameraData::Convert(uint8_t* image, uint32_t size)
{
    // The order matters: null and size are settled before the magic is loaded. A second call on a
    // converted image stops at the magic, which then reads 0x52434400, so nothing is swapped back.
    if (image == nullptr || size < kRailCameraHeaderSize || Load(image, 0, false) != kForeignMagic ||
        !Consistent(image, size, true))
        return false;
    const uint32_t magic = kRailCameraMagic;
    memcpy(image, &magic, 4);
    // Six words from offset 4 cover the rest of the 28-byte header; the magic was written whole
    // above. The counts and tables below are loaded in native order and so need this swap first.
    Swap(image, size, 4, 6);
    const uint32_t pathCount = Load(image, 8, false), zoneCount = Load(image, 12, false);
    const uint32_t pathTable = Load(image, 16, false), zoneTable = Load(image, 20, false);
    for (uint32_t i = 0; i < pathCount; ++i) {
        const uint32_t path = pathTable + i * kRailCameraPathSize;
        // pointCount and points must be native before the next line uses them to find the point
        // list. The 8 reserved bytes before them keep their stored order.
        Swap(image, size, path + 8, 2);
        Swap(image, size, Load(image, path + 12, false), 3 * Load(image, path + 8, false));
        Swap(image, size, path + 16, 8);
        Swap(image, size, path + 48, 4);
    }
    for (uint32_t i = 0; i < zoneCount; ++i) {
        const uint32_t zone = zoneTable + i * kRailCameraZoneSize;
        Swap(image, size, zone + 8, 3);
        // Uses the index count and offset that the line above has just swapped; the triangle pair
        // below follows the same pattern.
        Swap(image, size, Load(image, zone + 16, false), Load(image, zone + 12, false));
        Swap(image, size, zone + 20, 2);
        Swap(image, size, Load(image, zone + 24, false), 9 * Load(image, zone + 20, false));
        Swap(image, size, zone + 28, 5);
    }
    return true;
}

bool RailCameraData::IsValid(const uint8_t* image, uint32_t size)
{
    // Version 1 is required here, while Convert swaps the version without testing it.
    return image != nullptr && size >= kRailCameraHeaderSize && Load(image, 0, false) == kRailCameraMagic &&
           Load(image, 4, false) == 1 && Consistent(image, size, false);
}

bool RailCameraImage::Take(const uint8_t* data, uint32_t bytes)
{
    // Emptying first means a refused image also drops the one held before.
    Reset();
    if (!RailCameraData::IsValid(data, bytes))
        return false;
    // Only the pointer is kept, so the caller's bytes must outlive this object and stay unchanged
    // after the check.
    image = data;
    size = bytes;
    return true;
}

uint32_t RailCameraImage::Word(uint32_t offset) const
{
    // Needs a taken image and an offset within it; nothing is tested here, so callers look at
    // Empty first.
    return Load(image, offset, false);
}

float RailCameraImage::Float(uint32_t offset) const
{
    float v;
    memcpy(&v, image + offset, 4);
    return v;
}

Vec3 RailCameraImage::Point3(uint32_t offset) const
{
    return {Float(offset), Float(offset + 4), Float(offset + 8)};
}

RailCameraPath RailCameraImage::Path(uint32_t i) const
{
    // i must be below PathCount. With the table at offset 28, path 2 starts at 28 + 2 * 64 = 156
    // and its point count is at 164.
    const uint32_t p = Word(16) + i * kRailCameraPathSize;
    return {Word(p + 8),      Word(p + 12),     Float(p + 16), Float(p + 20), Float(p + 24),
            Float(p + 28),    Float(p + 32),    Float(p + 36), Float(p + 40), Float(p + 44)};
}

Vec3 RailCameraImage::Point(const RailCameraPath& path, uint32_t j) const
{
    return Point3(path.points + 12 * j);
}

RailCameraZone RailCameraImage::Zone(uint32_t i) const
{
    const uint32_t z = Word(20) + i * kRailCameraZoneSize;
    return {Word(z + 8), Word(z + 12), Word(z + 16), Word(z + 20), Word(z + 24)};
}

Vec3 RailCameraImage::Corner(const RailCameraZone& zone, uint32_t t, uint32_t c) const
{
    // With triangles at 400, corner 2 of triangle 1 is read at 400 + 36 + 24 = 460.
    return Point3(zone.triangles + 36 * t + 12 * c);
}
