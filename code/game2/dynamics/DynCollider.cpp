/*
 * Keeps the operators of one body in a growable array and passes each frame's calls on to them in
 * list order. Room is made with Resize before Append, which does not grow the array by itself. The
 * constraint pass threads one point through the list, so the order of appending decides the
 * result. Two helpers look up model nodes for the operators.
 */
#include "game2/dynamics/DynCollider.h"

#include <new>

#include "console/os/OsReport.h"
#include "game2/model/Model.h"

bool DynColliderList::Resize(int32_t capacity)
{
    if (capacity < count_)
        capacity = count_;
    if (capacity == capacity_)
        return true;
    ChainCollider** grown = new (std::nothrow) ChainCollider*[size_t(capacity > 0 ? capacity : 1)];
    if (grown == nullptr)
        return false;
    // Only the pointers move to the new array; the operators stay where they are, so links between
    // them remain valid.
    for (int32_t i = 0; i < count_; ++i)
        grown[i] = items_[i];
    delete[] items_;
    items_ = grown;
    capacity_ = capacity;
    return true;
}

bool DynColliderList::Append(DynCollider* op)
{
    if (op == nullptr)
        return false;
    if (count_ >= capacity_) {
        // The caller has already given op up, so a full list has to delete it here.
        delete op;
        return false;
    }
    items_[count_++] = op;
    return true;
}

void DynColliderList::Clear()
{
    // The array holds ChainCollider pointers; the cast leads to DynCollider's virtual destructor.
    for (int32_t i = 0; i < count_; ++i)
        delete static_cast<DynCollider*>(items_[i]);
    delete[] items_;
    items_ = nullptr;
    capacity_ = count_ = 0;
}

DynCollider* DynColliderList::FindByKind(int32_t kind) const
{
    for (int32_t i = 0; i < count_; ++i)
        if (At(i)->GetKind() == kind)
            return At(i);
    return nullptr;
}

bool DynColliderList::Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node)
{
    Vec4 p = point;
    bool moved = false;
    for (int32_t i = 0; i < count_; ++i) {
        Vec4 result;
        // A result counts only when the operator returns true; otherwise the next one still sees
        // the last accepted point.
        if (At(i)->Constrain(result, outFlag, reference, p, node, moved)) {
            p = result;
            moved = true;
        }
    }
    // When nothing moved the point, out keeps whatever the caller had in it.
    if (moved)
        out = p;
    return moved;
}

void DynColliderList::Update(ModelBase& model, DynOperatorBody& body)
{
    for (int32_t i = 0; i < count_; ++i)
        At(i)->Update(model, body);
}

void DynColliderList::PostUpdate(ModelBase& model, DynOperatorBody& body)
{
    for (int32_t i = 0; i < count_; ++i)
        At(i)->PostUpdate(model, body);
}

void DynColliderList::DebugDraw()
{
    for (int32_t i = 0; i < count_; ++i)
        At(i)->DebugDraw();
}

namespace dynop {

Vec4 NodePosition(ModelBase& model, ModelNode* node)
{
    Vec4 p;
    model.GetNodePosition(p, node);
    p.w = 1.0f;
    return p;
}

ModelNode* FindBone(ModelBase& model, const char* name, int32_t kind)
{
    ModelNode* node = name != nullptr && name[0] != 0 ? model.FindNodeByName(name) : nullptr;
    if (node == nullptr)
        OsLogFormat("node operator %d: the model has no node \"%s\"; the operator stays idle\n", int(kind),
                    name != nullptr ? name : "");
    return node;
}

} // namespace dynop
