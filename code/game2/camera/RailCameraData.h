#pragma once
// The rail-camera image (the stage resources' "RAILCAMERA" item): a header, path records of polylines with
// their tuning, and zone records that list paths and the floor triangles that select the zone. Stored
// big-endian with the magic "RCD\0"; converted in place once, after which the magic reads reversed. Every
// offset counts from the image's first byte and stays an offset: readers resolve it against the image at
// use, so converting or taking an image a second time never moves anything.
//
// Header: magic, version (1), pathCount, zoneCount, pathTable, zoneTable, flags (bit 31: "offsets not yet
// relocated", meaningless here since offsets are never turned into addresses).
// Path (64 bytes): 8 reserved, pointCount, points (x, y, z floats), shift, leadMin, maxDistance,
// gatherRadius, spreadExtra, followRadius, lookRadius, blendSpeed, 16 reserved.
// Zone (48 bytes): 8 reserved, blendOnEntry, pathIndexCount, pathIndices, triangleCount, triangles (three
// points each), 20 reserved.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

constexpr uint32_t kRailCameraMagic = 0x52434400; // as read in native order once converted
constexpr uint32_t kRailCameraHeaderSize = 28;
constexpr uint32_t kRailCameraPathSize = 64;
constexpr uint32_t kRailCameraZoneSize = 48;

struct RailCameraPath {
    uint32_t pointCount;
    uint32_t points;
    float shift, leadMin, maxDistance, gatherRadius, spreadExtra, followRadius, lookRadius, blendSpeed;
};

struct RailCameraZone {
    uint32_t blendOnEntry;
    uint32_t pathIndexCount;
    uint32_t pathIndices;
    uint32_t triangleCount;
    uint32_t triangles;
};

namespace RailCameraData {

// Converts a big-endian image in place: false, with nothing touched, unless the first word read
// little-endian is the bytes "RCD\0", every count, offset and path index of the image lies inside size
// bytes and every point, path parameter and triangle corner is a finite number. The magic is written back
// reversed to mark the image converted.
bool Convert(uint8_t* image, uint32_t size);
// A converted image is usable: converted magic, version 1, every table, point list, index list and
// triangle list inside size bytes, every zone path index below the path count, and every point, path
// parameter and triangle corner a finite number.
bool IsValid(const uint8_t* image, uint32_t size);

} // namespace RailCameraData

// A checked, converted image as the rail camera reads it. Empty (no image) means no rail data.
class RailCameraImage {
public:
    bool Empty() const { return image == nullptr; }
    void Reset() { image = nullptr, size = 0; }
    // Takes a valid converted image (see RailCameraData::IsValid); false and empty otherwise.
    bool Take(const uint8_t* data, uint32_t bytes);

    uint32_t PathCount() const { return Word(8); }
    uint32_t ZoneCount() const { return Word(12); }
    RailCameraPath Path(uint32_t i) const;
    Vec3 Point(const RailCameraPath& path, uint32_t j) const;
    RailCameraZone Zone(uint32_t i) const;
    uint32_t PathIndex(const RailCameraZone& zone, uint32_t k) const { return Word(zone.pathIndices + 4 * k); }
    // Corner c (0 to 2) of triangle t of the zone.
    Vec3 Corner(const RailCameraZone& zone, uint32_t t, uint32_t c) const;

    const uint8_t* Data() const { return image; }

private:
    uint32_t Word(uint32_t offset) const;
    float Float(uint32_t offset) const;
    Vec3 Point3(uint32_t offset) const;

    const uint8_t* image = nullptr;
    uint32_t size = 0;
};
