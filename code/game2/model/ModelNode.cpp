/*
 * Builds and maintains the nodes of a model's tree: names are matched as 64-bit keys, meshes are
 * laid out over the nodes, and shapes are blended on the CPU. Most work recurses from a node into
 * its children, while storage such as the mesh array and the shadow radius belongs to the model
 * and is shared by the whole walk. LayoutMeshes resolves image records to live objects by
 * searching the model, so the nodes, their bindings and the materials must exist before it runs.
 * BlendMorph then works for one node at a time from the model's slot weights.
 */
#include "game2/model/ModelNode.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "game2/model/Model.h"
#include "game2/model/VertexAnim.h"
#include "game2/system/util/GameMatrix.h"
#include "game2/system/task/Task.h"
#include "game2/system/util/GameScalar.h"

namespace {

// Reads the high byte first whatever the host's order or alignment: 0xFF 0xFE gives -2.
int16_t LoadBigInt16(const uint8_t* at)
{
    return int16_t(uint16_t(at[0] << 8 | at[1]));
}

// Keeps the low 16 bits of the value, high byte first, to match LoadBigInt16.
void StoreBigInt16(uint8_t* at, int32_t value)
{
    at[0] = uint8_t(uint32_t(value) >> 8);
    at[1] = uint8_t(value);
}

} // namespace

// Puts the first character in the lowest byte, raises letters to capitals and leaves unused bytes
// zero: "ab" gives 0x4241. Characters past the eighth are ignored, so longer names with the same
// start share a key. Null gives 0.
uint64_t PackNodeName(const char* name)
{
    uint64_t key = 0;
    if (name == nullptr)
        return 0;
    for (int i = 0; i < 8 && name[i] != '\0'; ++i) {
        uint8_t c = uint8_t(name[i]);
        if (c >= 'a' && c <= 'z')
            c = uint8_t(c - 'a' + 'A');
        key |= uint64_t(c) << (8 * i);
    }
    return key;
}

// Takes the eight bytes as stored, without changing case. It agrees with PackNodeName on a
// little-endian host when the record's name is in capitals and padded with zeros.
uint64_t ModelNode::Key() const
{
    uint64_t key;
    memcpy(&key, record->name, 8);
    return key;
}

// Searches the node, then everything below it, then its siblings, and returns the first match;
// with duplicate names the earlier one in that order wins.
ModelNode* ModelNode::FindByKey(ModelNode* node, uint64_t key, bool walkSiblings)
{
    if (node == nullptr)
        return nullptr;
    if (node->Key() == key)
        return node;
    if (ModelNode* found = FindByKey(node->firstChild, key, true))
        return found;
    // Siblings are walked from the head of their list alone, and each is searched with
    // walkSiblings off; otherwise the rest of the list would be searched again from every sibling.
    if (walkSiblings && node->prevSibling == nullptr)
        for (ModelNode* sibling = node->nextSibling; sibling != nullptr; sibling = sibling->nextSibling)
            if (ModelNode* found = FindByKey(sibling, key, false))
                return found;
    return nullptr;
}

void ModelNode::SetVisible(ModelNode* node, bool visible, bool withChildren, bool withSiblings)
{
    WalkModelTree(node, withChildren, withSiblings, [&](ModelNode* n) { n->visible = visible ? 1 : 0; });
}

// Releases what the node and its descendants hold, not the nodes' own storage, which is why the
// loop can still read a child's nextSibling after destroying it.
void ModelNode::Destroy(ModelNode* node)
{
    // The attached model is let go, not destroyed; both links are cleared so that neither side
    // keeps a stale pointer.
    if (node->attachedModel != nullptr) {
        node->attachedModel->attachedTo = nullptr;
        node->attachedModel = nullptr;
    }
    // The task's kill clears the node's link to it.
    if (node->distortion != nullptr)
        node->distortion->Kill();
    node->distortion = nullptr;
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        Destroy(child);
    FreeBounds(node);
    VertexAnim::Release(*node);
    ReleaseVertexCache(node, 0, false, false, true);
}

// Raises the model's shadow radius to cover this node's box and those of its descendants. It never
// lowers the radius, so a fresh measurement needs it reset beforehand. Distances run from the
// origin of the space that the world matrix maps into.
void ModelNode::ComputeShadowRadius(ModelNode* node)
{
    Model& model = *node->model;
    const float* centre = node->record->boxCentre;
    const float* half = node->record->boxHalfExtents;
    float largest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks a side on one axis: corner 5 is binary 101, so +x, -y, +z.
        Vec3 c = {centre[0] + ((corner & 1) != 0 ? half[0] : -half[0]),
                  centre[1] + ((corner & 2) != 0 ? half[1] : -half[1]),
                  centre[2] + ((corner & 4) != 0 ? half[2] : -half[2])};
        Vec3 p;
        Mtx34MultVec(&node->world, &c, &p);
        const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
        if (squared > largest)
            largest = squared;
    }
    // Squares are compared so that a root is taken only when the radius really grows.
    if (largest > model.shadowRadius * model.shadowRadius)
        model.shadowRadius = sqrtf(largest);
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        ComputeShadowRadius(child);
}

namespace {

// Looks among the nodes built so far and gives null when none has the record; skinning skips such
// a bone.
ModelNode* NodeOfRecord(Model& model, const ModelNodeRecord* record)
{
    for (uint32_t i = 0; i < model.nodesBuilt; ++i)
        if (model.nodes[i].record == record)
            return &model.nodes[i];
    return nullptr;
}

// Searches the bindings of all bound nodes, since a mesh's skin record does not say which node
// holds the group.
ModelBindingGroup* GroupOfRecord(Model& model, const ModelBindingGroupRecord* record)
{
    for (ModelNode* bound = model.firstBoundNode; bound != nullptr; bound = bound->nextBound)
        for (uint32_t b = 0; b < bound->bindingCount; ++b) {
            ModelBinding& binding = bound->bindings[b];
            for (uint32_t g = 0; g < binding.groupCount; ++g)
                if (binding.groups[g].record == record)
                    return &binding.groups[g];
        }
    return nullptr;
}

// Whether a mesh may keep the draw state of the mesh before it: same lighting kind, first-layer blend,
// first-layer colours and texture alpha.
bool SameDrawState(const ModelMaterial* a, const ModelMaterial* b)
{
    constexpr uint16_t kLightingBits = ModelMaterialFlag::kToon | ModelMaterialFlag::kSecondChannel;
    // Without a first layer on both sides there is nothing to compare, so the state is set anew.
    if (a == nullptr || b == nullptr || a->layerCount == 0 || b->layerCount == 0)
        return false;
    if ((a->record->flags & kLightingBits) != (b->record->flags & kLightingBits))
        return false;
    const MaterialLayer& la = a->layers[0];
    const MaterialLayer& lb = b->layers[0];
    if ((la.record->flags & ModelLayerFlag::kBlendMask) != (lb.record->flags & ModelLayerFlag::kBlendMask))
        return false;
    if (memcmp(la.record->colours[0].rgba, lb.record->colours[0].rgba, 4) != 0 ||
        memcmp(la.record->colours[1].rgba, lb.record->colours[1].rgba, 4) != 0)
        return false;
    // A layer without a texture counts as having no alpha.
    const uint8_t alphaA = la.texture != nullptr ? la.texture->entry.hasAlpha : 0;
    const uint8_t alphaB = lb.texture != nullptr ? lb.texture->entry.hasAlpha : 0;
    return alphaA == alphaB;
}

} // namespace

// Gives each node a consecutive run of the model's mesh array, parents before children, and
// advances model.meshesUsed as it goes. It also links bones, skins and materials, and raises
// material use counts, so a second run would count them twice.
void ModelNode::LayoutMeshes(ModelNode* node)
{
    Model& model = *node->model;
    for (uint32_t b = 0; b < node->bindingCount; ++b) {
        ModelBinding& binding = node->bindings[b];
        for (uint32_t g = 0; g < binding.groupCount; ++g) {
            ModelBindingGroup& group = binding.groups[g];
            for (uint32_t e = 0; e < group.entryCount; ++e)
                group.entries[e].bone = NodeOfRecord(model, group.entries[e].record->bone);
        }
    }
    if (node->record->firstMesh != nullptr) {
        node->meshes = model.meshes + model.meshesUsed;
        ModelMesh* previous = nullptr;
        for (ModelMeshRecord* record = node->record->firstMesh; record != nullptr; record = record->next) {
            // The array is sized by the image's mesh count; records beyond it are dropped rather
            // than written past the end.
            if (model.meshesUsed == model.image->meshCount)
                break;
            ModelMesh& mesh = model.meshes[model.meshesUsed++];
            mesh.record = record;
            mesh.node = node;
            mesh.skin = record->skin != nullptr ? GroupOfRecord(model, record->skin) : nullptr;
            for (uint32_t m = 0; m < model.materialCount; ++m)
                if (model.materials[m].record == record->material) {
                    mesh.material = &model.materials[m];
                    ++mesh.material->useCount;
                    break;
                }
            // The mark goes on the earlier mesh of the pair. previous starts at null for each
            // node, so state is not carried from one node's meshes to the next, and a skinned mesh
            // on either side rules it out.
            if (previous != nullptr && mesh.skin == nullptr && previous->skin == nullptr &&
                SameDrawState(previous->material, mesh.material))
                previous->keepState = 1;
            previous = &mesh;
        }
    }
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        LayoutMeshes(child);
}

// Needs a node with a morph state. Starts from the base positions and adds each target's deltas,
// scaled by the slot's layer weight times the target's weight for that slot.
void ModelNode::BlendMorph(ModelNode* node)
{
    ModelMorphState& morph = *node->morph;
    const ModelMorphSetRecord& set = *morph.set;
    if (set.firstTarget == nullptr)
        return;
    // Writes the buffer that was not written last time, leaving the previous result intact. An
    // empty set has already returned, so its toggle does not move.
    morph.toggle ^= 1;
    uint8_t* out = morph.output[morph.toggle];
    const uint32_t values = 3u * set.firstTarget->vertexCount;
    const bool floats = node->record->positionFormat == kModelFloatPositions;
    memcpy(out, morph.basePositions, size_t(values) * (floats ? 4 : 2));
    const Model& model = *node->model;
    for (uint32_t t = 0; t < set.targetCount && t < kModelMaxMorphTargets; ++t) {
        const ModelMorphTarget& target = morph.targets[t];
        // The first target without a record ends the list.
        if (target.record == nullptr)
            break;
        const uint8_t* deltas = target.record->deltas;
        for (int32_t k = 0; k < model.slotCount; ++k) {
            const float s = model.slots[k].layerWeight;
            const float g = target.weights[k];
            if (floats) {
                const float w = s * g;
                if (w == 0.0f)
                    continue;
                for (uint32_t i = 0; i < values; ++i) {
                    float delta;
                    // Deltas are read in host order, while the positions being built stay
                    // big-endian.
                    memcpy(&delta, deltas + 4 * i, 4);
                    ModelStoreBigFloat(out + 4 * i, ModelLoadBigFloat(out + 4 * i) + w * delta);
                }
            } else {
                // The target weight becomes fixed point with 11 fraction bits: 0.5 is 1024, and a
                // delta of 300 gives 1024 x 300 >> 11 = 150, then 75 under a slot weight of 0.5.
                // Weights smaller than 1/2048 become 0 and are skipped.
                const int64_t d = TruncToInt32(g * 2048.0f);
                if (d == 0)
                    continue;
                for (uint32_t i = 0; i < values; ++i) {
                    int16_t delta;
                    memcpy(&delta, deltas + 2 * i, 2);
                    const int64_t step = (d * delta) >> 11;
                    // The sum is cut back to a whole number after each slot, so fractions are not
                    // carried over to the next one.
                    const float value = float(LoadBigInt16(out + 2 * i)) + float(step) * s;
                    StoreBigInt16(out + 2 * i, TruncToInt32(value));
                }
            }
        }
    }
}
