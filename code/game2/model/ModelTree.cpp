// Small questions about a node's subtree and a model's lights, sounds and records.
#include <cstring>

#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/model/ModelHooks.h"
#include "game2/model/ModelPrimitives.h"
#include "game2/motion/Motion.h"

namespace {

// Adds up perMesh over each mesh of the walked nodes. A node may have a mesh count while its mesh
// array is still null; such a node adds nothing instead of being dereferenced.
template <typename PerMesh>
int32_t SumOverMeshes(ModelNode* node, bool withSiblings, PerMesh&& perMesh)
{
    int32_t sum = 0;
    WalkModelTree(node, true, withSiblings, [&](ModelNode* n) {
        for (uint32_t m = 0; m < n->meshCount && n->meshes != nullptr; ++m)
            sum += perMesh(n->meshes[m]);
    });
    return sum;
}

} // namespace

// Five bytes are fixed; a skin and vertex colours add two each, and each texture coordinate set
// four. A skinned mesh with colours and two sets gives 2 + 5 + 2 + 8 = 17. The mesh must already
// be linked to its node, whose record tells whether there are colours.
uint32_t ModelMeshVertexBytes(const ModelMesh& mesh)
{
    return (mesh.skin != nullptr ? 2u : 0u) + 2u + 3u + (mesh.node->record->colours != nullptr ? 2u : 0u) +
           4u * mesh.record->texCoordSets;
}

// Compares packed keys, not strings. The node itself is tested first and the search then starts at
// its first child, so the node's own siblings are left out.
ModelNode* ModelNode::FindByName(ModelNode* node, const char* name)
{
    const uint64_t key = PackNodeName(name);
    if (node == nullptr)
        return nullptr;
    if (node->Key() == key)
        return node;
    return FindByKey(node->firstChild, key, true);
}

// Gives the first match in walk order: the walk goes on after a hit, and the test of found keeps
// later matches from replacing it. A length of 0 matches the first node visited.
ModelNode* ModelNode::FindByPrefix(ModelNode* node, const char* text, uint32_t length, bool withSiblings)
{
    ModelNode* found = nullptr;
    if (node == nullptr || length > 8)
        return nullptr;
    WalkModelTree(node, true, withSiblings, [&](ModelNode* n) {
        if (found == nullptr && strncmp(n->record->name, text, length) == 0)
            found = n;
    });
    return found;
}

ModelNode* Model::FindNodeByPrefix(const char* text)
{
    // The cap is 9, not 8, so that a text too long for a node name arrives as 9 and is refused,
    // rather than matching on its first eight characters.
    return ModelNode::FindByPrefix(firstRoot, text, uint32_t(strnlen(text, 9)), true);
}

int32_t ModelNode::CountNodes(ModelNode* node, bool withSiblings)
{
    int32_t count = 0;
    WalkModelTree(node, true, withSiblings, [&](ModelNode*) { ++count; });
    return count;
}

int32_t ModelNode::CountMeshes(ModelNode* node, bool withChildren, bool withSiblings)
{
    int32_t count = 0;
    // Trusts meshCount alone, so nodes whose mesh array is null are counted here, unlike in
    // SumOverMeshes.
    WalkModelTree(node, withChildren, withSiblings, [&](ModelNode* n) { count += int32_t(n->meshCount); });
    return count;
}

int32_t ModelNode::CountPolygons(ModelNode* node, bool withSiblings)
{
    int32_t sum = 0;
    WalkModelTree(node, true, withSiblings, [&](ModelNode* n) {
        // A negative count means not counted yet. The result is kept in the node, so later calls
        // skip its primitives until something makes the count negative again.
        if (n->polygonCount < 0) {
            int32_t polygons = 0;
            for (uint32_t m = 0; m < n->meshCount && n->meshes != nullptr; ++m)
                ForEachModelPrimitive(n->meshes[m], [&](const ModelPrimitive& p) {
                    const int32_t v = int32_t(p.vertexCount);
                    // Eight vertices make 2 quads, 2 triangles (two left over), or 6 polygons for
                    // the other kinds, where each vertex after the second adds one. The test of v
                    // keeps 0 or 1 vertices from giving a negative count.
                    polygons += p.kind == kModelPrimQuads       ? v / 4
                                : p.kind == kModelPrimTriangles ? v / 3
                                : v >= 2                        ? v - 2
                                                                : 0;
                });
            n->polygonCount = polygons;
        }
        sum += n->polygonCount;
    });
    return sum;
}

// Goes by the vertex count whatever the kind: a triangle list of six vertices adds nothing.
int32_t ModelNode::CountSingleTriangles(ModelNode* node, bool withSiblings)
{
    return SumOverMeshes(node, withSiblings, [](const ModelMesh& mesh) {
        int32_t count = 0;
        ForEachModelPrimitive(mesh, [&](const ModelPrimitive& p) { count += p.vertexCount == 3 ? 1 : 0; });
        return count;
    });
}

int32_t ModelNode::CountPrimitives(ModelNode* node, bool withSiblings)
{
    return SumOverMeshes(node, withSiblings, [](const ModelMesh& mesh) {
        int32_t count = 0;
        ForEachModelPrimitive(mesh, [&](const ModelPrimitive&) { ++count; });
        return count;
    });
}

// The format is the number of fraction bits, so 8 gives 1/256. Float positions have no scale and
// return -1, which callers must test for before multiplying.
float ModelNode::GetPositionScale() const
{
    if (record->positionFormat == kModelFloatPositions)
        return -1.0f;
    return 1.0f / float(1u << (uint32_t(record->positionFormat) & 31));
}

// Copies eight raw bytes: a name that fills them has no terminator. GetNameKey's four extra zero
// bytes guarantee one.
void ModelNode::GetName(char out[8]) const
{
    memcpy(out, record->name, 8);
}

void ModelNode::GetNameKey(char out[12]) const
{
    memcpy(out, record->name, 8);
    memset(out + 8, 0, 4);
}

bool Model::HasCharacterLights() const
{
    for (const ModelNode* node : lightTables[int(ModelLightKind::Chr)])
        if (node != nullptr)
            return true;
    return false;
}

bool Model::HasLights() const
{
    for (const auto& table : lightTables)
        for (const ModelNode* node : table)
            if (node != nullptr)
                return true;
    return false;
}

// True means that the node exists. If it has no light, the colour is 0; the lowest byte of the
// result is 0 in every case.
bool Model::GetCharacterLightColor(int32_t index, uint32_t* out) const
{
    if (index < 0 || index >= kModelLightsPerTable)
        return false;
    const ModelNode* node = lightTables[int(ModelLightKind::Chr)][index];
    if (node == nullptr)
        return false;
    if (out != nullptr) {
        uint8_t lit[4] = {};
        if (const LightEntry* light = node->light)
            light->ComputeLitColour(lit);
        *out = uint32_t(lit[0]) << 24 | uint32_t(lit[1]) << 16 | uint32_t(lit[2]) << 8;
    }
    return true;
}

void Model::SetSoundOverride(int32_t index, uint16_t sound)
{
    if (index < 0 || index > 7)
        return;
    soundOverrides[index] = sound;
    // The mask bit makes the count one of distinct indices: setting an index again replaces its
    // sound only.
    if ((soundOverrideMask & (1u << index)) == 0) {
        soundOverrideMask = uint8_t(soundOverrideMask | 1u << index);
        ++soundOverrideCount;
    }
}

ModelBinding* Model::FindBindingEntry(const ModelBindingRecord* record)
{
    for (uint32_t i = 0; i < bindingsUsed; ++i)
        if (bindings[i].record == record)
            return &bindings[i];
    return nullptr;
}

ModelNode* Model::FindNodeByRecord(const ModelNodeRecord* record)
{
    for (uint32_t i = 0; i < nodesBuilt; ++i)
        if (nodes[i].record == record)
            return &nodes[i];
    return nullptr;
}

void Model::PrepareDraw()
{
    shadowRadius = 0.0f;
    for (ModelNode* root = firstRoot; root != nullptr; root = root->nextSibling)
        ModelNode::ComputeShadowRadius(root);
}

bool Model::IsMotionPlaying(int32_t slot)
{
    if (slot < 0 || slot >= kModelMaxSlots)
        return false;
    const MotionSlot& s = slots[slot];
    if (s.playing == 0)
        return false;
    // A looping slot counts as playing even without a motion. Otherwise the frame must be below
    // the length: with length 30, 29.5 still plays and 30 has ended.
    if (s.loop != 0)
        return true;
    const Motion* motion = s.motion[s.currentSubSlot & 1];
    return motion != nullptr && motion->image != nullptr && s.frame < float(motion->Data()->length);
}

// Each material takes the first record whose eight name bytes equal its own, padding included. A
// material without a match is no failure, but a failed bind stops at once and leaves the earlier
// materials bound.
bool Model::BindMaterialAnimations(const MaterialAnimationList& animations)
{
    if (firstNodeRecord == nullptr)
        return false;
    for (uint32_t m = 0; m < materialCount; ++m)
        for (uint32_t a = 0; a < animations.count; ++a) {
            const void* record = animations.records[a];
            if (record == nullptr || memcmp(record, materials[m].record->name, 8) != 0)
                continue;
            if (!materials[m].BindAnimation(static_cast<const MaterialAnimData*>(record)))
                return false;
            break;
        }
    return true;
}
