#pragma once
// The primitives of a mesh's display lists, as the processor-side code reads them: in each primitive block
// a sequence of primitives, each a 4-byte head (a zero byte, the command byte, the vertex count as a
// big-endian u16) and its vertices. The vertex size follows from the mesh: two matrix-index bytes when
// skinned, the position index, three normal bytes, a colour index when the node has a colour array, and s
// and t per texture-coordinate set. A walk stops at the first head that is no primitive or whose vertices
// would pass the block's payload.
#include <cstdint>

#include "game2/model/ModelNode.h"

// Primitive kinds (command bytes without the vertex format bits).
constexpr uint8_t kModelPrimQuads = 0x80, kModelPrimTriangles = 0x90, kModelPrimStrip = 0x98, kModelPrimFan = 0xA0;

struct ModelPrimitive {
    uint8_t kind;
    uint32_t vertexCount;
    const uint8_t* vertices; // big-endian vertex data
    uint32_t vertexBytes;    // per vertex
};

uint32_t ModelMeshVertexBytes(const ModelMesh& mesh);

// Calls visit for each primitive of each block of the mesh, in order.
template <typename Visit>
void ForEachModelPrimitive(const ModelMesh& mesh, Visit&& visit);

// Calls visit(payload, size word as stored) for each primitive block of the mesh, in order; the payload
// follows the block's 32-byte head and the size word may carry the flag bit 31.
template <typename Visit>
void ForEachModelBlock(const ModelMesh& mesh, Visit&& visit);

template <typename Visit>
void ForEachModelPrimitive(const ModelMesh& mesh, Visit&& visit)
{
    const uint32_t vertexBytes = ModelMeshVertexBytes(mesh);
    ForEachModelBlock(mesh, [&](const uint8_t* payload, uint32_t sizeWord) {
        const uint32_t size = sizeWord & kModelBlockSizeMask;
        for (uint32_t at = 0; size - at >= 4;) {
            const uint8_t command = payload[at + 1];
            const uint8_t kind = command & 0xF8;
            if (payload[at] != 0 || (kind != kModelPrimQuads && kind != kModelPrimTriangles &&
                                     kind != kModelPrimStrip && kind != kModelPrimFan))
                break;
            const uint32_t count = uint32_t(payload[at + 2]) << 8 | payload[at + 3];
            const uint64_t bytes = uint64_t(count) * vertexBytes;
            if (bytes > size - at - 4)
                break;
            visit(ModelPrimitive{kind, count, payload + at + 4, vertexBytes});
            at += 4 + uint32_t(bytes);
        }
    });
}

template <typename Visit>
void ForEachModelBlock(const ModelMesh& mesh, Visit&& visit)
{
    const uint8_t* block = mesh.record->firstBlock;
    for (uint32_t i = 0; i < mesh.record->blockCount; ++i) {
        const uint32_t size = reinterpret_cast<const ModelBlockHead*>(block)->size;
        visit(block + sizeof(ModelBlockHead), size);
        block += sizeof(ModelBlockHead) + (size & kModelBlockSizeMask);
    }
}
