// The scan over a mesh's primitive blocks, and a model's counts and texture queries.
#include <cstdint>
#include <cstring>

#include "game2/model/Model.h"

// Bytes per vertex in the display lists: 9 for a plain rigid mesh, 11 with either skinning or
// colours, 13 with both. ScanPrimitiveBlock steps by this size, so a wrong value would make it
// read vertex data as commands.
uint32_t ModelMesh::GetVertexSize() const
{
    return 9u + (IsSkinned() ? 2u : 0u) + (HasVertexColors() ? 2u : 0u);
}

// The colours belong to the node's record, so all meshes of a node give the same answer.
bool ModelMesh::HasVertexColors() const
{
    return node->record->colours != nullptr;
}

// Returns the payload size and points head at the block's head. A null head means the index is out
// of range; size 0 with a head is an empty block.
uint32_t ModelMesh::GetPrimitiveBlock(uint32_t block, const uint8_t** head) const
{
    *head = nullptr;
    if (block >= record->blockCount)
        return 0;
    // Blocks vary in length, so a block is reached by stepping over those before it. The size's
    // flag bits must be masked off or the step would overshoot.
    const uint8_t* at = record->firstBlock;
    for (uint32_t i = 0; i < block; ++i)
        at += sizeof(ModelBlockHead) + (reinterpret_cast<const ModelBlockHead*>(at)->size & kModelBlockSizeMask);
    *head = at;
    return reinterpret_cast<const ModelBlockHead*>(at)->size & kModelBlockSizeMask;
}

// Counts primitives up to and including number limit, or up to a fixed cap when limit is negative.
// The outputs describe the last one counted, which is how GetPrimitive picks out a single
// primitive. On -1 they are left unwritten.
int32_t ModelMesh::ScanPrimitiveBlock(uint32_t block, int32_t limit, uint32_t* vertexCount, uint32_t* command,
                                      bool* singleTriangle) const
{
    const uint8_t* head;
    const uint32_t size = GetPrimitiveBlock(block, &head);
    if (head == nullptr)
        return -1;
    const uint8_t* payload = head + sizeof(ModelBlockHead);
    if (size == 0 || payload[1] == 0)
        return -1;
    // The sum is 64-bit so that the largest limit plus one does not overflow.
    const int64_t stop = limit < 0 ? 1000001 : int64_t(limit) + 1;
    const uint32_t vertexBytes = GetVertexSize();
    uint32_t lastCount = 0, lastCommand = 0;
    int32_t count = 0;
    for (uint32_t at = 0; size - at >= 4;) {
        // The vertex count is stored high byte first: 0x01 0x04 is 260. A plain rigid primitive of
        // 3 vertices takes 4 + 9 x 3 = 31 bytes.
        const uint32_t n = uint32_t(payload[at + 2]) << 8 | payload[at + 3];
        const uint64_t bytes = uint64_t(vertexBytes) * n + 4;
        // A primitive that would run past the payload ends the scan uncounted, which also keeps
        // size - at from wrapping below zero.
        if (payload[at] != 0 || bytes > size - at)
            break;
        lastCount = n;
        const uint32_t kind = payload[at + 1] & 0xF8u;
        // Other kinds still count, but leave the command of an earlier primitive, or 0, in place.
        if (kind == 0x80 || kind == 0x90 || kind == 0x98 || kind == 0xA0)
            lastCommand = kind;
        ++count;
        at += uint32_t(bytes);
        if (size - at < 4 || payload[at + 1] == 0 || count >= stop)
            break;
    }
    *vertexCount = lastCount;
    *command = lastCommand;
    *singleTriangle = lastCount == 3;
    return count;
}

int32_t ModelMesh::CountPrimitives() const
{
    int32_t total = 0;
    uint32_t n, command;
    bool single;
    for (uint32_t b = 0; b < record->blockCount; ++b) {
        const int32_t count = ScanPrimitiveBlock(b, -1, &n, &command, &single);
        // An empty block reports -1, which must not lower the total.
        total += count > 0 ? count : 0;
    }
    return total;
}

bool ModelMesh::GetPrimitive(int32_t p, uint32_t* vertexCount, uint32_t* command, bool* singleTriangle) const
{
    if (p < 0)
        return false;
    uint32_t n, c;
    bool single;
    for (uint32_t b = 0; b < record->blockCount; ++b) {
        const int32_t count = ScanPrimitiveBlock(b, -1, &n, &c, &single);
        if (count <= 0)
            continue;
        // p is now relative to this block. With blocks of 4 and 6 primitives, p = 5 becomes 1 in
        // the second, and the scan must return 2.
        if (p < count)
            return ScanPrimitiveBlock(b, p, vertexCount, command, singleTriangle) == p + 1;
        p -= count;
    }
    return false;
}

// A model without a root counts 0, and the node function is not entered; the four counts below do
// the same.
int32_t Model::CountNodes()
{
    return firstRoot != nullptr ? ModelNode::CountNodes(firstRoot, true) : 0;
}

int32_t Model::CountMeshes()
{
    return firstRoot != nullptr ? ModelNode::CountMeshes(firstRoot, true, true) : 0;
}

int32_t Model::CountPolygons()
{
    return firstRoot != nullptr ? ModelNode::CountPolygons(firstRoot, true) : 0;
}

int32_t Model::CountPrimitives()
{
    return firstRoot != nullptr ? ModelNode::CountPrimitives(firstRoot, true) : 0;
}

int32_t Model::CountSingleTriangles()
{
    return firstRoot != nullptr ? ModelNode::CountSingleTriangles(firstRoot, true) : 0;
}

// Eight characters go into twelve cleared bytes, so the name is terminated. An index past the end
// takes the last texture: 7 of 3 gives texture 2.
void Model::GetTextureName(uint32_t index, char out[12]) const
{
    memset(out, 0, 12);
    if (textureCount == 0)
        return;
    memcpy(out, textures[index < textureCount ? index : textureCount - 1].record->name, 8);
}

// Null only when the model has no textures; a high index is held to the last one as in
// GetTextureName.
GcTexture* Model::GetTextureEntry(uint32_t index)
{
    if (textureCount == 0)
        return nullptr;
    return &textures[index < textureCount ? index : textureCount - 1].entry;
}

// Estimates from width and height alone. At 64 x 64, format 0 adds 2048 bytes, format 4 adds 8192
// and format 6 adds 16384.
uint32_t Model::GetTextureBytes() const
{
    uint64_t total = 0;
    for (uint32_t i = 0; i < textureCount; ++i) {
        const GcTexture& entry = textures[i].entry;
        if (entry.kind != 0 || entry.image == nullptr)
            continue;
        const uint64_t texels = uint64_t(entry.image->width) * entry.image->height;
        switch (entry.image->format) {
        case 0:
        case 14: total += texels / 2; break;
        case 3:
        case 4:
        case 5: total += texels * 2; break;
        case 6: total += texels * 4; break;
        default: total += texels; break;
        }
    }
    // The 64-bit sum is held at the largest 32-bit value instead of wrapping to a small one.
    return total < UINT32_MAX ? uint32_t(total) : UINT32_MAX;
}
