#pragma once
// The per-mesh words of a model image that stage fix-ups rewrite once the stage model has loaded. A mesh
// reads them from its image record, which every instance built from the image shares: a change shows on all
// of them. Main thread only, outside the draw.
#include <cstdint>

struct ModelMesh;

// The record's depth code: 0xFFFE draws the mesh a little in front of what lies in its plane, 0xFFFF a
// little behind. Other values are the image's own and are not read by the drawing; fix-ups pick meshes by
// them.
uint16_t MeshDepthCode(const ModelMesh& mesh);
void SetMeshDepthCode(ModelMesh& mesh, uint16_t code);
// The record's translucent word (bit 0 sends the mesh to the deferred lists).
uint16_t MeshTranslucentWord(const ModelMesh& mesh);
void SetMeshTranslucentWord(ModelMesh& mesh, uint16_t word);
// The name of the mesh's material record, up to 8 characters and terminated (empty without a material).
void GetMeshMaterialName(const ModelMesh& mesh, char out[9]);
