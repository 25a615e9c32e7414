// The node matrix update: each node's local matrix from its rest pose or from the motion slots' pose
// records, mixed by the slots' layer weights and each slot's cross-fade, then its world matrix from its
// parent's, its shapes, its children and the model attached to it.
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "console/os/OsReport.h"
#include "game2/model/Model.h"
#include "game2/model/NodeMatrixBlend.h"
#include "game2/system/util/GameMatrix.h"

namespace {

// The rest transform as a local matrix: a pure translation (depth 1) when it neither turns nor scales.
void RestPose(ModelNode& node)
{
    const float* r = node.rotation;
    const float* s = node.scale;
    if (r[0] == 0.0f && r[1] == 0.0f && r[2] == 0.0f && s[0] == 1.0f && s[1] == 1.0f && s[2] == 1.0f) {
        Mtx34MakeTranslation(&node.local, node.translation[0], node.translation[1], node.translation[2]);
        node.translationDepth = 1;
        return;
    }
    const Vec4 angles = {r[0], r[1], r[2], 0.0f};
    const Vec4 scale = {s[0], s[1], s[2], 0.0f};
    const Vec4 translation = {node.translation[0], node.translation[1], node.translation[2], 1.0f};
    Matrix34::FromEulerXYZ(node.local, angles, scale, translation);
    node.translationDepth = 0;
}

// World from the local matrix and the parent's translation-only depth.
void ComposeWorld(ModelNode& node, uint32_t parentDepth, const Mtx34& parentWorld)
{
    if (parentDepth == 0 || (parentDepth == 1 && node.translationDepth == 0)) {
        Mtx34Concat(&parentWorld, &node.local, &node.world);
        if (parentDepth == 0)
            node.translationDepth = 0;
    } else if (parentDepth == 1 && node.translationDepth == 1) {
        node.world = node.local;
        for (int row = 0; row < 3; ++row)
            node.world.m[row][3] += parentWorld.m[row][3];
    } else {
        node.world = node.local;
    }
}

// The pose matrix of a pose record (a zero angle takes sine 0 and cosine 1 without a call).
void PoseMatrix(const NodeMotionPose& pose, Mtx34& out)
{
    const Vec4 angles = {pose.rotation[0], pose.rotation[1], pose.rotation[2], 0.0f};
    const Vec4 scale = {pose.scale[0], pose.scale[1], pose.scale[2], 0.0f};
    const Vec4 translation = {pose.translation[0], pose.translation[1], pose.translation[2], 1.0f};
    Matrix34::FromEulerXYZ(out, angles, scale, translation);
}

void RestMatrix(const ModelNode& node, Mtx34& out)
{
    NodeMotionPose rest{};
    memcpy(rest.translation, node.translation, sizeof(rest.translation));
    memcpy(rest.rotation, node.rotation, sizeof(rest.rotation));
    memcpy(rest.scale, node.scale, sizeof(rest.scale));
    PoseMatrix(rest, out);
}

// t is the weight of a.
Mtx34 Blend(const Mtx34& a, const Mtx34& b, float t)
{
    Mtx34 out;
    Mtx34Blend(a, b, t, out, 1.0f);
    return out;
}

Mtx34 Scaled(const Mtx34& m, float s)
{
    Mtx34 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m.m[r][c] * s;
    return out;
}

const char kWeightTotalMessage[] = "ブレンド率のトータルが1.0ではありません\n";
const char kWeightKeysMessage[] =
    "ブレンドしているモーションのキーが付いていたり付いていなかったりする可能性があります\n";

class SlotPoses {
public:
    explicit SlotPoses(ModelNode& node) : node(node), model(*node.model) {}

    bool Active(int32_t k) const
    {
        const NodeSlotBlock& block = node.slots[k];
        return block.pose[0].active != 0 || block.pose[1].active != 0;
    }
    const NodeMotionPose& Current(int32_t k) const { return node.slots[k].pose[model.slots[k].currentSubSlot & 1]; }
    const NodeMotionPose& Previous(int32_t k) const
    {
        return node.slots[k].pose[(model.slots[k].currentSubSlot & 1) ^ 1];
    }
    // The current record's pose, blended with the other record by the slot's blend weight when that one is
    // active too.
    Mtx34 CrossFaded(int32_t k) const
    {
        Mtx34 current;
        PoseMatrix(Current(k), current);
        if (Previous(k).active == 0)
            return current;
        Mtx34 previous;
        PoseMatrix(Previous(k), previous);
        return Blend(current, previous, model.slots[k].blendWeight);
    }
    // A layer's pose: its current record, or the rest pose when the layer is not active on the node.
    Mtx34 Layer(int32_t k) const
    {
        Mtx34 m;
        if (Active(k))
            PoseMatrix(Current(k), m);
        else
            RestMatrix(node, m);
        return m;
    }

    ModelNode& node;
    Model& model;
};

// One pose per slot mixed by the weights (two, three or four slots).
Mtx34 Combine(const Mtx34* m, const float* w, int32_t n)
{
    if (n <= 1)
        return m[0];
    if (n == 2)
        return Blend(m[0], m[1], w[0]);
    if (n == 3) {
        const float a = w[0] + w[1];
        if (a <= 1e-7f)
            return Scaled(m[2], w[2]);
        return Blend(m[2], Blend(m[0], m[1], w[0] / a), w[2]);
    }
    const float a = w[0] + w[1];
    const float b = w[2] + w[3];
    if (b < 1e-7f)
        return Blend(m[0], m[1], w[0]);
    if (a < 1e-7f)
        return Blend(m[2], m[3], w[2]);
    return Blend(Blend(m[0], m[1], w[0] / a), Blend(m[2], m[3], w[2] / b), a);
}

void MixSlots(ModelNode& node)
{
    Model& model = *node.model;
    const SlotPoses poses(node);
    float w[kModelMaxSlots] = {};
    float total = 0.0f;
    for (int32_t k = 0; k < model.slotCount; ++k) {
        w[k] = poses.Active(k) ? model.slots[k].layerWeight : 0.0f;
        total += w[k];
    }
    if (total != 1.0f || model.slotCount == 0) {
        OsLogFormat("%s", kWeightTotalMessage);
        OsLogFormat("%s", kWeightKeysMessage);
        if (model.normaliseWeights != 0) {
            const float divisor = total < 0.0001f ? 1.0f : total;
            for (float& weight : w)
                weight /= divisor;
        }
    }
    const MotionSlot& first = model.slots[0];
    if (model.layeredMotion != 0 && first.blending != 0) {
        const int32_t n = node.activeSlotCount > kModelMaxSlots ? kModelMaxSlots : node.activeSlotCount;
        bool allFading = true, anyHolding = false;
        for (int32_t k = 1; k < n; ++k) {
            if (!poses.Active(k))
                continue;
            allFading = allFading && model.slots[k].layerState == 4;
            anyHolding = anyHolding || model.slots[k].layerState == 3;
        }
        Mtx34 m[kModelMaxSlots];
        if (allFading) {
            for (int32_t k = 0; k < n; ++k)
                m[k] = poses.CrossFaded(k);
            node.local = Combine(m, w, n);
            return;
        }
        Mtx34 current, previous;
        PoseMatrix(poses.Current(0), current);
        PoseMatrix(poses.Previous(0), previous);
        for (int32_t k = 1; k < n; ++k)
            m[k] = poses.Layer(k);
        if (!anyHolding) {
            m[0] = current;
            node.local = Blend(Combine(m, w, n), previous, first.blendWeight);
        } else {
            m[0] = previous;
            node.local = Blend(current, Combine(m, w, n), first.blendWeight);
        }
        return;
    }
    // The weighted sum of the slots' cross-faded poses; two that share the whole weight blend spherically.
    Mtx34 sum{};
    Mtx34 contributed[2];
    float contributedWeight[2] = {};
    int32_t contributions = 0;
    float sumWeights = 0.0f;
    for (int32_t k = 0; k < model.slotCount; ++k) {
        if (w[k] == 0.0f)
            continue;
        const Mtx34 pose = poses.CrossFaded(k);
        Mtx34Add(sum, Scaled(pose, w[k]), sum);
        if (contributions < 2) {
            contributed[contributions] = pose;
            contributedWeight[contributions] = w[k];
        }
        ++contributions;
        sumWeights += w[k];
    }
    node.local = sum;
    if (contributions == 2 && sumWeights >= 0.99999f && sumWeights <= 1.000001f)
        node.local = Blend(contributed[0], contributed[1], contributedWeight[0]);
    if (sumWeights != 1.0f)
        OsLogFormat("%s", kWeightTotalMessage);
}

// The local matrix from the node's rest pose (no active slot record), slot 0 alone, or the slots mixed.
void LocalPose(ModelNode& node)
{
    Model& model = *node.model;
    if (node.activeSlotCount == 0 || node.slots == nullptr) {
        RestPose(node);
        return;
    }
    // A posed matrix is a general one: its children compose with it in full.
    node.translationDepth = 0;
    const SlotPoses poses(node);
    if (node.activeSlotCount == 1 && poses.Active(0)) {
        PoseMatrix(poses.Current(0), node.local);
        if (model.slots[0].blending != 0) {
            Mtx34 previous;
            PoseMatrix(poses.Previous(0), previous);
            node.local = Blend(node.local, previous, model.slots[0].blendWeight);
        }
        return;
    }
    MixSlots(node);
}

} // namespace

void ModelNode::UpdatePose(ModelNode* node, uint8_t* attachedSeen, uint32_t parentDepth, const Mtx34& parentWorld,
                           BoneEffectManager* boneEffects, bool force)
{
    Model& model = *node->model;
    if (!force && ((node->record->drawOptions[0] & ModelDrawOption::kSkipUpdate) != 0 ||
                   (node->visible == 0 && node->updateWhenHidden == 0)))
        return;
    bool rebuilt = false;
    if (model.isChild != 0) {
        if (node->meshCount != 0 && node->boundNode != nullptr)
            node->world = node->boundNode->world;
    } else if (node->matrixCurrent == 0) {
        LocalPose(*node);
        ComposeWorld(*node, parentDepth, parentWorld);
        node->matrixCurrent = 1;
        rebuilt = true;
    }
    if (node->morph != nullptr)
        BlendMorph(node);
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling) {
        if (rebuilt)
            child->matrixCurrent = 0;
        UpdatePose(child, attachedSeen, node->translationDepth, node->world, boneEffects, force);
    }
    if (node->attachedModel != nullptr) {
        *attachedSeen = 1;
        if (rebuilt)
            node->attachedModel->rootValid = 0;
        if (boneEffects == nullptr)
            node->attachedModel->UpdateMatrices(node, false);
    }
}

