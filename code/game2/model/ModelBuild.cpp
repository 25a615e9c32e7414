/*
 * Turns a tree of node records into linked nodes, drawing nodes, bindings and morph states from
 * arrays and work space the model already holds. BuildModelNode works depth first and fills one
 * node completely before it calls itself for the children, because a child's pose starts from its
 * parent's world matrix. The used counts and the morph cursor live in Model and only move forward
 * during a build, so each node's share follows the one taken before it. The remaining functions
 * check an object name, unlink a model from others and pass matrix updates on to attached models.
 */
#include "game2/model/ModelBuild.h"

#include <cmath>
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "game2/model/ModelHooks.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/system/util/GameScalar.h"

namespace {

// Packs flag bits 12, 27, 28 and 29 into bits 0 to 3. Flags with bits 12 and 28 set give 1 | 4 =
// 5.
uint8_t AmbientBits(uint32_t flags)
{
    return uint8_t((flags >> 12 & 1) | (flags >> 27 & 1) << 1 | (flags >> 28 & 1) << 2 | (flags >> 29 & 1) << 3);
}

void SeedPose(NodeMotionPose& pose, const ModelNodeRecord& record)
{
    memcpy(pose.translation, record.translation, sizeof(pose.translation));
    memcpy(pose.rotation, record.rotation, sizeof(pose.rotation));
    memcpy(pose.scale, record.scale, sizeof(pose.scale));
}

// Appends the node to the model's list of bound nodes, then copies its three-level record lists
// into flat arrays as contiguous runs. This relies on one node being finished before the next
// begins. The image's counts are the capacities, and each count goes up only once its element is
// taken, so a run never claims an element it did not get.
void BuildBindings(Model& model, ModelNode& node)
{
    model.hasBoundNodes = 1;
    (model.lastBoundNode != nullptr ? model.lastBoundNode->nextBound : model.firstBoundNode) = &node;
    model.lastBoundNode = &node;
    node.bindings = model.bindings + model.bindingsUsed;
    for (ModelBindingRecord* record = node.record->firstBinding; record != nullptr; record = record->next) {
        if (model.bindingsUsed == model.image->bindingRecordCount)
            return;
        ModelBinding& binding = model.bindings[model.bindingsUsed++];
        ++node.bindingCount;
        binding.node = &node;
        binding.record = record;
        binding.groups = model.bindingGroups + model.bindingGroupsUsed;
        for (ModelBindingGroupRecord* group = record->firstGroup; group != nullptr; group = group->next) {
            if (model.bindingGroupsUsed == model.image->bindingGroupCount)
                return;
            ModelBindingGroup& run = model.bindingGroups[model.bindingGroupsUsed++];
            ++binding.groupCount;
            run.binding = &binding;
            run.record = group;
            run.entries = model.boneBindings + model.boneBindingsUsed;
            for (ModelBindingEntryRecord* entry = group->firstEntry; entry != nullptr; entry = entry->next) {
                if (model.boneBindingsUsed == model.image->bindingEntryCount)
                    return;
                model.boneBindings[model.boneBindingsUsed++].record = entry;
                ++run.entryCount;
            }
        }
    }
}

// One morph state and its two output buffers from the work space.
void BuildMorph(Model& model, ModelNode& node)
{
    const ModelMorphSetRecord* set = node.record->morphSet;
    // The sum is made in 64 bits so that doubling a large outputBytes cannot wrap and pass the
    // space test. If the space is too small, the cursor stays put and node.morph remains null.
    const uint64_t bytes = uint64_t(ModelMorphStateBytes()) + 2ull * set->outputBytes;
    if (bytes > uint64_t(model.morphEnd - model.morphCursor))
        return;
    auto* state = reinterpret_cast<ModelMorphState*>(model.morphCursor);
    model.morphCursor += bytes;
    memset(state, 0, ModelMorphStateBytes());
    // The block is laid out as state, first output, second output. With outputBytes of 256, the
    // second output starts 256 bytes after the first and the cursor has moved 512 bytes past the
    // state.
    state->output[0] = reinterpret_cast<uint8_t*>(state) + ModelMorphStateBytes();
    state->output[1] = state->output[0] + set->outputBytes;
    state->set = set;
    state->basePositions = node.record->positions;
    const ModelMorphTargetRecord* target = set->firstTarget;
    for (uint32_t i = 0; i < set->targetCount && i < kModelMaxMorphTargets && target != nullptr;
         ++i, target = target->next)
        state->targets[i].record = target;
    node.morph = state;
}

void RecordLight(Model& model, ModelNode& node)
{
    model.hasLightNodes = 1;
    const ModelLightName light = ParseModelLightName(node.record->name);
    if (light.kind == ModelLightKind::Default) {
        // The position in this table is the index into defaultLights, so CHR_LG fills entry 1. A
        // later node with the same name replaces an earlier one.
        static const char* const kDefaults[3] = {"LG", "CHR_LG", "AMB_LG"};
        for (int i = 0; i < 3; ++i)
            if (strncmp(node.record->name, kDefaults[i], 8) == 0)
                model.defaultLights[i] = &node;
    } else if (light.index >= 0 && light.index < kModelLightsPerTable) {
        model.lightTables[int(light.kind)][light.index] = &node;
    }
}

} // namespace

ModelNode* BuildModelNode(Model& model, ModelNodeRecord* record, ModelNode* parent, ModelNode* previous)
{
    if (model.nodesBuilt == model.image->nodeCount)
        return nullptr;
    // The index is taken before any child is built, so nodes are numbered parent first. The same
    // index selects the node's slot blocks below.
    const uint32_t index = model.nodesBuilt++;
    ModelNode& node = model.nodes[index];
    memset(&node, 0, sizeof(node));
    node.model = &model;
    node.record = record;
    node.parent = parent;
    node.prevSibling = previous;
    memcpy(node.translation, record->translation, sizeof(node.translation));
    memcpy(node.rotation, record->rotation, sizeof(node.rotation));
    memcpy(node.scale, record->scale, sizeof(node.scale));
    node.visible = node.enabled = (record->flags & ModelNodeFlag::kVisible) != 0 ? 1 : 0;
    node.flag3 = 1;
    // Only half extents 0 and 2 count, and exactly 100 is not large.
    node.large = record->boxHalfExtents[0] > 100.0f || record->boxHalfExtents[2] > 100.0f ? 1 : 0;
    node.ambientBits = AmbientBits(record->flags);
    node.drawBits = uint8_t((record->colours != nullptr ? ModelNodeDrawBit::kColours : 0) |
                            ((record->flags & ModelNodeFlag::kNoFog) != 0 ? ModelNodeDrawBit::kNoFog : 0) |
                            ((record->flags & ModelNodeFlag::kCull) != 0 ? ModelNodeDrawBit::kCull : 0));
    node.lightMask[0] = node.lightMask[1] = 0xFF;
    node.lightKind = -1;
    node.sortKey = TruncToInt32(record->sortKey);
    node.brightness = 256;
    node.alpha = 255;
    node.blendMode = 4;
    memset(node.colour, 0xFF, sizeof(node.colour));

    if (model.slotCount > 0) {
        // Each node owns slotCount consecutive blocks: with two slots, node 3 gets blocks 6 and 7.
        // Every pose in them starts at the record's rest values.
        node.slots = model.slotBlocks + uint64_t(index) * model.slotCount;
        for (int32_t slot = 0; slot < model.slotCount; ++slot)
            for (NodeMotionPose& pose : node.slots[slot].pose)
                SeedPose(pose, *record);
    }
    // Only the first child built sets firstChild; later ones are reached through nextSibling.
    if (parent != nullptr && parent->firstChild == nullptr)
        parent->firstChild = &node;
    if (previous != nullptr)
        previous->nextSibling = &node;

    uint8_t unusedAttached = 0;
    // The parent's world matrix must be final here. A root starts from the model's root matrix
    // instead.
    ModelNode::UpdatePose(&node, &unusedAttached, parent != nullptr ? parent->translationDepth : model.translationOnly,
                          parent != nullptr ? parent->world : model.rootMatrix, nullptr, true);

    if (record->firstBinding != nullptr) {
        BuildBindings(model, node);
        // A node with bindings keeps its build-time world matrix in second; any other node keeps
        // the inverse, or identity when the matrix has none.
        node.second = node.world;
    } else if (Mtx34Inverse(&node.world, &node.second) == 0) {
        Mtx34SetIdentity(&node.second);
    }

    for (ModelMeshRecord* mesh = record->firstMesh; mesh != nullptr; mesh = mesh->next)
        ++node.meshCount;
    if (node.meshCount != 0 && model.drawableNodes != nullptr && model.drawableCount < model.image->meshNodeCount)
        model.drawableNodes[model.drawableCount++] = &node;
    if (record->morphSet != nullptr)
        BuildMorph(model, node);
    if ((record->flags & ModelNodeFlag::kLight) != 0)
        RecordLight(model, node);

    ModelNode* child = nullptr;
    for (ModelNodeRecord* childRecord = record->firstChild; childRecord != nullptr; childRecord = childRecord->next) {
        // Each child becomes the previous sibling of the next. A null result ends the loop, but
        // this node is still returned with the children built so far.
        child = BuildModelNode(model, childRecord, &node, child);
        if (child == nullptr)
            break;
    }
    Mtx34SetIdentity(&node.override);
    node.value = -1;
    node.polygonCount = -1;
    return &node;
}

bool IsNumberedObjectName(const char name[8])
{
    if (strncmp(name, "OBJ", 3) != 0)
        return false;
    int32_t number = 0;
    // A short name fails at its terminator, which is not a digit, so nothing past it is read.
    for (int i = 3; i < 7; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        number = number * 10 + (name[i] - '0');
    }
    // Four digits are required, so OBJ0999 passes while OBJ1000 and OBJ999 do not.
    return number <= 999;
}

void DetachModelLinks(Model& model)
{
    if (model.owner != nullptr)
        model.owner->RemoveChildModel(&model);
    model.RemoveChildModel(nullptr);
    if (model.shadowOwner != nullptr)
        model.shadowOwner->RemoveShadowSharer(&model);
    model.RemoveShadowSharer(nullptr);
    ModelShadowPass::ForgetReceiver(&model);
}

namespace {

// Walks siblings in a loop and recurses only into children, so stack depth follows the depth of
// the tree. A node's attached model is updated before those below it.
void UpdateSubtreeAttached(ModelNode* node)
{
    for (; node != nullptr; node = node->nextSibling) {
        if (node->attachedModel != nullptr)
            node->attachedModel->UpdateMatrices(node, false);
        UpdateSubtreeAttached(node->firstChild);
    }
}

} // namespace

// Starting at firstChild keeps the root's own siblings out of the walk. The root must not be null.
void UpdateAttachedModels(ModelNode* root)
{
    UpdateSubtreeAttached(root->firstChild);
    if (root->attachedModel != nullptr)
        root->attachedModel->UpdateMatrices(root, false);
}
