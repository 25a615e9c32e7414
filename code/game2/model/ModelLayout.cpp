// The order and sizes of a model's block. The conversion stores the instance bytes in the image, and the
// build carves the same arrays in the same order, each rounded up to 16 bytes so that every record keeps
// the alignment of its matrices.
#include <cstddef>

#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/model/ModelLayout.h"

namespace {

uint64_t ArrayBytes(uint64_t count, size_t bytes)
{
    return ModelAlign16(count * bytes);
}

} // namespace

uint32_t ModelMorphStateBytes()
{
    return (sizeof(ModelMorphState) + 31) & ~31u;
}

uint64_t ModelInstanceBytes(const ModelData& header, const ModelImageCounts& counts)
{
    return ArrayBytes(header.textureCount, sizeof(ModelTexture)) + ArrayBytes(header.materialCount, sizeof(ModelMaterial)) +
           ArrayBytes(counts.layers, sizeof(MaterialLayer)) + ArrayBytes(header.nodeCount, sizeof(ModelNode)) +
           ArrayBytes(counts.meshes, sizeof(ModelMesh)) + ArrayBytes(counts.lightNodes, sizeof(LightEntry)) +
           ArrayBytes(counts.bindingRecords, sizeof(ModelBinding)) +
           ArrayBytes(counts.bindingGroups, sizeof(ModelBindingGroup)) +
           ArrayBytes(counts.bindingEntries, sizeof(ModelBoneBinding)) + counts.morphBytes;
}

uint64_t ModelBlockBytes(const ModelData& header, int32_t slotCount, bool drawableNodes)
{
    return ModelAlign16(sizeof(Model)) + header.instanceBytes +
           ArrayBytes(uint64_t(slotCount) * header.nodeCount, sizeof(NodeSlotBlock)) +
           (drawableNodes ? ArrayBytes(header.meshNodeCount, sizeof(ModelNode*)) : 0);
}

ModelBlockCarver::ModelBlockCarver(uint8_t* block, uint64_t bytes) : cursor(block), end(block + bytes) {}

void* ModelBlockCarver::Take(uint64_t count, size_t bytes)
{
    const uint64_t size = ArrayBytes(count, bytes);
    if (size > uint64_t(end - cursor))
        return nullptr;
    void* taken = cursor;
    cursor += size;
    return count != 0 ? taken : nullptr;
}
