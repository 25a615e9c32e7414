#pragma once
// A processor-side copy of one mesh: its first primitive block as an indexed triangle list with decoded
// vertex data, and an output array that updates refresh from the node's world matrix or the skin matrices.
// Game code builds caches to cast rays at models, to spread effects over their surface and to draw a
// surface again in plain white. A mesh keeps at most two caches, of two kinds (ModelMesh::cacheSlots);
// building a kind that exists adds a use, and the release that takes the last use frees it.
//
// The cache lives in two blocks: the record and one block holding the vertex records, the triangles and
// the output, in that order. Main thread only, like the drawing.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class GcTexture;
struct ModelNode;

// Kind bits of a cache: which data it keeps.
namespace VertexCacheKind {
// Updates recompute the output from the matrices; without it the output keeps the model-space data.
constexpr uint32_t kTransformed = 1u << 0;
constexpr uint32_t kNormals = 1u << 1;
constexpr uint32_t kColours = 1u << 2;
constexpr uint32_t kTexCoords = 1u << 3;
constexpr uint32_t kMask = 15;
} // namespace VertexCacheKind

// The matrices a cache can use: a skin of more bones keeps its first eight.
constexpr uint32_t kVertexCacheMatrices = 8;

struct VertexCache {
    ModelNode* node;
    // The first layer's texture (its override when one is set); null without a texture.
    GcTexture* textureEntry;
    uint32_t vertexCount;
    uint32_t triangleCount;
    // Vertex record: matrix number (i32), position x, y, z, then as kept normal x, y, z, colour (u32,
    // 0xRRGGBBAA) and s, t. Output record: position x, y, z, then normal x, y, z when kept.
    uint32_t vertexStride;
    uint32_t outputStride;
    uint8_t hasNormals, hasColours, hasTexCoords, transformed;
    // The matrices of the last update; zero until then.
    Mtx34 matrices[kVertexCacheMatrices];
    uint8_t* vertices;
    int32_t* triangles; // three vertex numbers per triangle, each below vertexCount
    float* output;

    // Field access by vertex number.
    int32_t MatrixNumber(uint32_t v) const;
    Vec3 BasePosition(uint32_t v) const;
    Vec3 BaseNormal(uint32_t v) const; // zero without normals
    uint32_t Colour(uint32_t v) const; // 0 without colours
    void TexCoord(uint32_t v, float& s, float& t) const; // 0, 0 without texture coordinates
    Vec3 OutputPosition(uint32_t v) const;
    Vec3 OutputNormal(uint32_t v) const; // zero without normals

    // The triangle queries (triangle number i below triangleCount).
    void GetTriangleCorners(uint32_t i, Vec3 out[3]) const;
    void GetTriangleCornerAddresses(uint32_t i, float* out[3]) const;
    // Output corner 0, corner 1 - corner 0 and corner 2 - corner 0.
    void GetTriangleEdges(uint32_t i, Vec3& corner, Vec3& edge1, Vec3& edge2) const;
    // The same over the model-space positions.
    void GetTriangleBaseEdges(uint32_t i, Vec3& corner, Vec3& edge1, Vec3& edge2) const;
    float GetTriangleArea(uint32_t i) const;
    // The colour word and s, t at the places a cache of colours and texture coordinates without normals
    // (kinds 12 and 13) keeps them: bytes 16 and 20 of the vertex record.
    void GetTriangleColors(uint32_t i, uint32_t out[3]) const;
    void GetTriangleTexCoords(uint32_t i, float out[3][2]) const;
};

// One of a mesh's two cache places.
struct VertexCacheSlot {
    VertexCache* cache; // null when free
    uint16_t kind;
    int16_t uses;
};

// The nearest hit of a ray test; a set mark keeps its hit until a nearer one comes.
struct VertexCacheHit {
    uint8_t hit;
    Vec3 point;
    Vec3 face; // the hit triangle's face vector, not normalised
    float distanceSquared;
    ModelNode* node;
};

// A null-terminated list from ModelNode::ListVertexCaches; the holder owns it.
struct VertexCacheList {
    VertexCache** caches = nullptr;

    // Frees the list and clears the holder.
    static void Free(VertexCacheList& holder);
    // The summed model-space area of every triangle of the listed caches; frees the list.
    static float TotalArea(VertexCacheList& holder);
};
