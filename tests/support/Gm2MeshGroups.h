#pragma once
// The display-list side of a GM2 mesh for tests: a strip group head with its vertices (the layout of a
// mesh with one texture-coordinate set), and a mesh whose first block carries such a payload.
#include <cstdint>
#include <vector>

#include "ByteImage.h"
#include "Gm2Writer.h"

struct CacheVertex {
    uint16_t position;
    int8_t normal[3] = {0, 0, 0};
    uint16_t colour = 0;
    uint16_t s = 0, t = 0;
    uint8_t matrixIndex = 0;
};

inline void PutBig16(Bytes& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// A group head and its vertices in the layout of a mesh with one texture-coordinate set.
inline void AddGroup(Bytes& out, const std::vector<CacheVertex>& vertices, bool skinned, bool colours,
                     uint16_t claimed = 0)
{
    out.push_back(0);
    out.push_back(0x98);
    PutBig16(out, claimed != 0 ? claimed : uint16_t(vertices.size()));
    for (const CacheVertex& v : vertices) {
        if (skinned) {
            out.push_back(v.matrixIndex);
            out.push_back(0);
        }
        PutBig16(out, v.position);
        for (int8_t n : v.normal)
            out.push_back(uint8_t(n));
        if (colours)
            PutBig16(out, v.colour);
        PutBig16(out, v.s);
        PutBig16(out, v.t);
    }
}

// A mesh whose first block holds payload and claims vertices and triangles.
inline Gm2Writer::Mesh CacheMesh(const Bytes& payload, uint16_t vertices, uint16_t triangles, uint16_t positions)
{
    Gm2Writer::Mesh mesh;
    mesh.payloads = {payload};
    mesh.blocks = {uint32_t(payload.size())};
    mesh.firstBlockVertices = vertices;
    mesh.firstBlockTriangles = triangles;
    mesh.positionCount = positions;
    return mesh;
}

