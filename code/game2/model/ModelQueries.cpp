// The node and matrix queries of a model (its virtual slots), and lookups by packed name.
#include <cstring>

#include "console/mtx/Mtx34.h"
#include "game2/model/Model.h"
#include "game2/model/ModelHooks.h"

namespace {

// Row-vector form of a 3x4 matrix: rows X, Y, Z are its axis columns, the last row its translation, negated
// when negateTranslation (the game's frame is the console's mirrored through the origin).
void ToMatrix44(const Mtx34& m, Matrix44& out, bool negateTranslation)
{
    for (int axis = 0; axis < 3; ++axis) {
        for (int row = 0; row < 3; ++row)
            out.m[axis][row] = m.m[row][axis];
        out.m[axis][3] = 0.0f;
    }
    for (int row = 0; row < 3; ++row)
        out.m[3][row] = negateTranslation ? -m.m[row][3] : m.m[row][3];
    out.m[3][3] = 1.0f;
}

void FromMatrix44(const Matrix44& m, Mtx34& out)
{
    for (int axis = 0; axis < 3; ++axis)
        for (int row = 0; row < 3; ++row)
            out.m[row][axis] = m.m[axis][row];
    for (int row = 0; row < 3; ++row)
        out.m[row][3] = -m.m[3][row];
}

int32_t CountSubtree(const ModelNode* node)
{
    int32_t count = 0;
    for (; node != nullptr; node = node->nextSibling)
        count += 1 + CountSubtree(node->firstChild);
    return count;
}

// Recomputes the world matrices below a node from their local copies, not below stop.
void RecomposeChildren(ModelNode* node, const ModelNode* stop = nullptr)
{
    if (node == stop)
        return;
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling) {
        Mtx34Concat(&node->world, &child->local, &child->world);
        RecomposeChildren(child, stop);
    }
}

} // namespace

ModelNode* Model::FindNode(const char* name, uint64_t key)
{
    return ModelNode::FindByKey(firstRoot, name != nullptr ? PackNodeName(name) : key, true);
}

int32_t Model::GetNodeCount()
{
    return CountSubtree(firstRoot);
}

void Model::GetMatrix44(Matrix44& out)
{
    ToMatrix44(rootMatrix, out, true);
    for (int row = 1; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            out.m[row][c] = -out.m[row][c];
}

void Model::GetNegatedTranslation(Vec4& out)
{
    out = {-rootMatrix.m[0][3], -rootMatrix.m[1][3], -rootMatrix.m[2][3], 1.0f};
}

void Model::GetAxisZ(Vec4& out)
{
    Matrix44 m;
    GetMatrix44(m);
    out = {m.m[2][0], m.m[2][1], m.m[2][2], m.m[2][3]};
}

ModelNode* Model::FindNodeByName(const char* name)
{
    return ModelNode::FindByKey(firstRoot, PackNodeName(name), true);
}

const char* Model::GetNodeName(ModelNode* node)
{
    static char name[9];
    if (node == nullptr)
        return nullptr;
    memcpy(name, node->record->name, 8);
    name[8] = '\0';
    return name;
}

void Model::GetNodePosition(Vec4& out, ModelNode* node)
{
    Matrix44 m;
    GetNodeMatrix44(m, node, true);
    out = {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
}

bool Model::GetNodePositionByName(Vec4& out, const char* name)
{
    ModelNode* node = FindNodeByName(name);
    if (node == nullptr)
        return false;
    GetNodePosition(out, node);
    return true;
}

bool Model::GetNodeWorldPositionByName(Vec3& out, const char* name)
{
    ModelNode* node = FindNodeByName(name);
    if (node == nullptr)
        return false;
    const Mtx34& world = GetNodeMatrix(node, true);
    out = {world.m[0][3], world.m[1][3], world.m[2][3]};
    return true;
}

void Model::GetNodeMatrix44(Matrix44& out, ModelNode* node, bool world)
{
    ToMatrix44(GetNodeMatrix(node, world), out, true);
}

bool Model::GetNodeMatrix44ByName(Matrix44& out, const char* name, bool world)
{
    ModelNode* node = FindNodeByName(name);
    if (node == nullptr)
        return false;
    GetNodeMatrix44(out, node, world);
    return true;
}

const char* Model::GetParentNodeName(ModelNode* node)
{
    return GetNodeName(GetParentNode(node));
}

bool Model::GetParentNodeMatrix44(Matrix44& out, ModelNode* node, bool world)
{
    ModelNode* parent = GetParentNode(node);
    if (parent == nullptr)
        return false;
    GetNodeMatrix44(out, parent, world);
    return true;
}

bool Model::GetParentNodeMatrix44ByName(Matrix44& out, const char* name, bool world)
{
    ModelNode* node = FindNodeByName(name);
    return node != nullptr && GetParentNodeMatrix44(out, node, world);
}

ModelNode* Model::GetNthParentNode(ModelNode* node, int32_t n)
{
    for (int32_t i = 0; i < n && node != nullptr; ++i)
        node = GetParentNode(node);
    return node;
}

int32_t Model::CountChildren(ModelNode* node)
{
    int32_t count = 0;
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        ++count;
    return count;
}

void Model::SetNodeMatrix44(ModelNode* node, const Matrix44& m)
{
    Mtx34 converted;
    FromMatrix44(m, converted);
    SetNodeMatrix(node, converted);
}

void Model::SetNodeMatrix44Relative(ModelNode* node, const Matrix44& m, ModelNode* stop)
{
    Mtx34 converted;
    FromMatrix44(m, converted);
    SetNodeMatrixRelative(node, converted, stop);
}

bool Model::SetNodeMatrix44ByName(const char* name, const Matrix44& m)
{
    ModelNode* node = FindNodeByName(name);
    if (node == nullptr)
        return false;
    SetNodeMatrix44(node, m);
    return true;
}

void Model::GetNodeOffset(Vec4& out, ModelNode* node)
{
    const float* c = node->record->boxCentre;
    out = {-c[0], -c[1], -c[2], 1.0f};
}

void Model::GetNodeExtents(Vec4& out, ModelNode* node)
{
    const float* e = node->record->boxHalfExtents;
    out = {e[0], e[1], e[2], 0.0f};
}

void Model::MultiplyScale(float f)
{
    scaleFactor = scaleFactor >= 0.0f ? scaleFactor * f : f;
}

bool Model::GetNodeParam(ModelNode* node, int32_t index, float& out)
{
    if (node == nullptr || index < 0 || index > 7)
        return false;
    const float value = ModelBigEndianFloat(node->record->params[index]);
    if (value == kModelParamUnset)
        return false;
    out = value;
    return true;
}

bool Model::GetParam(int32_t index, float& out)
{
    return paramNode != nullptr && GetNodeParam(paramNode, index, out);
}

// The local copy, not the override: the override stays the identity until the node is first written, so
// reading it would hand out a rest pose that the node does not have.
const Mtx34& Model::GetNodeMatrix(ModelNode* node, bool world)
{
    return world ? node->world : node->local;
}

// The override is the node's pose matrix: its world matrix follows from its parent's (or the root's), and
// the nodes below it follow from theirs.
void Model::SetNodeMatrix(ModelNode* node, const Mtx34& m)
{
    SetNodeMatrixRelative(node, m, nullptr);
}

// The node stays in its parent's frame whatever the stop node: composing it with the stop node's world
// matrix would put an ancestor in its descendant's frame.
void Model::SetNodeMatrixRelative(ModelNode* node, const Mtx34& m, ModelNode* stop)
{
    node->override = m;
    node->local = m;
    Mtx34Concat(node->parent != nullptr ? &node->parent->world : &rootMatrix, &m, &node->world);
    RecomposeChildren(node, stop);
}

bool Model::HasSlotMotion()
{
    const MotionSlot& slot = slots[0];
    return slot.motion[slot.currentSubSlot & 1] != nullptr;
}

float Model::GetSlotFrame(int32_t slot)
{
    if (slot < 0 || slot >= kModelMaxSlots)
        return 0.0f;
    return slots[slot].frame / 100.0f;
}

float Model::GetSlotEndFrame(int32_t slot)
{
    return GetMotionEndFrame(slot) / 100.0f;
}

float Model::GetSlotSpeed(int32_t slot)
{
    if (firstRoot == nullptr || slot < 0 || slot >= kModelMaxSlots)
        return 1.0f;
    return slots[slot].speed;
}

float Model::GetFrameInfoFloat()
{
    return GetFrameInfoAngle(3);
}
