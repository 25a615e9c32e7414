#pragma once
// Builds rail-camera images: big-endian as stored ("RCD\0"), or already converted (native order, the magic
// reversed). Layout: header, path table, zone table, then each path's points, each zone's path indices and
// each zone's floor triangles. The Layout tells where each record lies so tests can patch the result.
#include <cstdint>
#include <cstring>
#include <vector>

#include "ByteImage.h"

class RcdWriter {
public:
    struct Point {
        float x, y, z;
    };
    struct Path {
        std::vector<Point> points;
        float shift = 0, leadMin = 0, maxDistance = 0, gatherRadius = 200, spreadExtra = 0, followRadius = 10,
              lookRadius = 10, blendSpeed = 0.5f;
    };
    struct Zone {
        uint32_t blendOnEntry = 0;
        std::vector<uint32_t> paths;
        std::vector<std::vector<Point>> triangles; // three points each
    };
    struct Layout {
        uint32_t pathTable = 0, zoneTable = 0;
        std::vector<uint32_t> points, indices, triangles;
    };

    uint32_t version = 1;
    uint32_t flags = 0x80000000u;
    std::vector<Path> paths;
    std::vector<Zone> zones;

    Bytes Build(bool converted, Layout* layout = nullptr) const
    {
        const bool big = !converted;
        Layout at;
        at.pathTable = 28;
        at.zoneTable = at.pathTable + 64 * uint32_t(paths.size());
        uint32_t next = at.zoneTable + 48 * uint32_t(zones.size());
        for (const Path& p : paths) {
            at.points.push_back(next);
            next += 12 * uint32_t(p.points.size());
        }
        for (const Zone& z : zones) {
            at.indices.push_back(next);
            next += 4 * uint32_t(z.paths.size());
        }
        for (const Zone& z : zones) {
            at.triangles.push_back(next);
            next += 36 * uint32_t(z.triangles.size());
        }
        Bytes out(next, 0);
        const uint32_t magic = 0x52434400;
        if (converted)
            memcpy(out.data(), &magic, 4);
        else
            PutU32(out, 0, magic, true);
        const uint32_t header[6] = {version,     uint32_t(paths.size()), uint32_t(zones.size()),
                                    at.pathTable, at.zoneTable,          flags};
        for (int i = 0; i < 6; ++i)
            PutU32(out, 4 + 4 * size_t(i), header[i], big);
        for (size_t i = 0; i < paths.size(); ++i) {
            const Path& p = paths[i];
            const size_t r = at.pathTable + 64 * i;
            PutU32(out, r + 8, uint32_t(p.points.size()), big);
            PutU32(out, r + 12, at.points[i], big);
            const float tuning[8] = {p.shift,       p.leadMin,      p.maxDistance, p.gatherRadius,
                                     p.spreadExtra, p.followRadius, p.lookRadius,  p.blendSpeed};
            for (int k = 0; k < 8; ++k)
                PutF(out, r + 16 + 4 * size_t(k), tuning[k], big);
            for (size_t j = 0; j < p.points.size(); ++j)
                PutPoint(out, at.points[i] + 12 * j, p.points[j], big);
        }
        for (size_t i = 0; i < zones.size(); ++i) {
            const Zone& z = zones[i];
            const size_t r = at.zoneTable + 48 * i;
            PutU32(out, r + 8, z.blendOnEntry, big);
            PutU32(out, r + 12, uint32_t(z.paths.size()), big);
            PutU32(out, r + 16, at.indices[i], big);
            PutU32(out, r + 20, uint32_t(z.triangles.size()), big);
            PutU32(out, r + 24, at.triangles[i], big);
            for (size_t k = 0; k < z.paths.size(); ++k)
                PutU32(out, at.indices[i] + 4 * k, z.paths[k], big);
            for (size_t t = 0; t < z.triangles.size(); ++t)
                for (size_t c = 0; c < 3; ++c)
                    PutPoint(out, at.triangles[i] + 36 * t + 12 * c, z.triangles[t][c], big);
        }
        if (layout != nullptr)
            *layout = at;
        return out;
    }

private:
    static void PutF(Bytes& out, size_t at, float v, bool big)
    {
        uint32_t bits;
        memcpy(&bits, &v, 4);
        PutU32(out, at, bits, big);
    }
    static void PutPoint(Bytes& out, size_t at, const Point& p, bool big)
    {
        PutF(out, at, p.x, big);
        PutF(out, at + 4, p.y, big);
        PutF(out, at + 8, p.z, big);
    }
};
