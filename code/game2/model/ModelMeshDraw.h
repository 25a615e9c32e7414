#pragma once
// The mesh draw's working record, shared by its parts: the main flow (ModelMeshDraw.cpp), the lighting
// channels (ModelMeshChannels.cpp), the texture-coordinate generators and combiner stages
// (ModelMeshStages.cpp), and the matrices and display lists (ModelMeshMatrices.cpp). Settled once per draw
// by the main flow before the parts run.
#include <cstdint>

#include "game2/model/ModelNode.h"

struct ModelDrawEntry;

struct MeshDraw {
    ModelMesh* mesh;
    ModelNode* node;
    ModelMaterial* material;
    const ModelDrawEntry* entry; // null for a draw from the node walk
    uint32_t nodeFlags;          // the node record's flags
    uint8_t drawOptions;         // the node record's draw-option byte
    uint16_t materialFlags;
    MaterialLayer* firstLayer;
    uint32_t texCoordSets; // the mesh's n

    // The node's, or the entry's copies.
    uint8_t alphaEnable;
    uint8_t alpha;
    uint8_t colour[4];
    bool shadowMesh;

    bool materialChanged;
    bool nodeChanged;
    bool vertexColours;
    bool toon;
    // At most one of the three features holds.
    bool secondChannel;
    bool pointLight;
    bool reflection;
    bool lightMap; // the first layer's texture has a light map
    bool lit;
    uint32_t mask[2];
    uint32_t secondChannelMask;
    uint32_t reflectionMask;

    // The node's depth offset or no-depth-write flag holds writes off for the whole draw.
    bool nodeDepthNoWrite;
    bool fogWasOn;
    bool fogSwitchedOff;
};

// Layers that feed the texture maps in order (no ramp or reflection layer).
inline bool IsCountedLayer(const MaterialLayer& layer)
{
    return (layer.record->flags &
            (ModelLayerFlag::kColourLayer | ModelLayerFlag::kReflection | ModelLayerFlag::kClampBoth)) == 0;
}
inline uint32_t LayerBlendKind(const MaterialLayer& layer)
{
    return layer.record->flags & ModelLayerFlag::kBlendMask;
}
// Fog off for the rest of the draw; the draw's end switches it on again when it was on.
void SwitchFogOff(MeshDraw& d);
// The layer's texture entry as drawn: the override while one is set.
GcTexture* DrawnTexture(ModelTexture& texture);

// Steps of the mesh draw, in the order the main flow runs them.
void SetChannelColours(MeshDraw& d);
void SetChannelControls(const MeshDraw& d);
void SetTexGensAndStages(const MeshDraw& d);
void DrawMatricesAndLists(const MeshDraw& d);
