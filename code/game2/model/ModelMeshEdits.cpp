#include "game2/model/ModelMeshEdits.h"

#include <cstring>

#include "game2/model/ModelNode.h"

namespace {

// The mesh keeps its record read-only for the drawing; the image itself lies in writable memory (it was
// converted in place), so the fix-ups may write it.
ModelMeshRecord& WritableMeshRecord(ModelMesh& mesh)
{
    return const_cast<ModelMeshRecord&>(*mesh.record);
}

} // namespace

uint16_t MeshDepthCode(const ModelMesh& mesh)
{
    return mesh.record->depthCode;
}

void SetMeshDepthCode(ModelMesh& mesh, uint16_t code)
{
    WritableMeshRecord(mesh).depthCode = code;
}

uint16_t MeshTranslucentWord(const ModelMesh& mesh)
{
    return mesh.record->translucent;
}

void SetMeshTranslucentWord(ModelMesh& mesh, uint16_t word)
{
    WritableMeshRecord(mesh).translucent = word;
}

void GetMeshMaterialName(const ModelMesh& mesh, char out[9])
{
    std::memset(out, 0, 9);
    if (mesh.record->material != nullptr)
        std::memcpy(out, mesh.record->material->name, 8);
}
