#pragma once
// Node operators of the controller bodies: each rebuilds a shape from the model's bones once a frame and
// pushes a body's free points out of it. A body owns its operators in a DynColliderList, built from one
// operator group description by DynColliderBuilder (DynColliderBuilder.h); the strand solver of the model
// runs the list's operators in order on every point it moves (ChainCollider is that solver's view of an
// operator). Shapes are rebuilt in Update before any Constrain of the same frame. Operators are made at
// set-up; the per-frame operations allocate nothing. Main thread only.
#include <cstdint>

#include "game2/model/BoneChain.h"
#include "game2/model/ChainLink.h"
#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

class ModelBase;
struct ModelNode;

// What the operators read of the controller body that owns them: its nodes in rows of equal length
// (node (r, c) has index r x Columns() + c), each with its model node, the axis code of its description
// and its solved point.
class DynOperatorBody {
public:
    virtual int32_t Rows() = 0;
    virtual int32_t Columns() = 0;
    // The solved point of node i, in the space of the model's world node matrices.
    virtual Vec4 Point(int32_t i) = 0;
    // Node i's model node (null when its description named none) and that node's parent.
    virtual ModelNode* Node(int32_t i) = 0;
    virtual ModelNode* ParentNode(int32_t i) = 0;
    // The axis code of node i's description (the frame its node is read in).
    virtual uint32_t AxisCode(int32_t i) = 0;
    // The length of node i's segment (from its parent node to its point).
    virtual float SegmentLength(int32_t i) = 0;
    // The normal of the sheet's patch at node i.
    virtual Vec4 PatchNormal(int32_t i) = 0;
    // The distance between the first points of the first two rows (0 with one row).
    virtual float RowSpacing() = 0;
    // The model node the body hangs from, and the node whose frame orients the body.
    virtual ModelNode* RootNode() = 0;
    virtual ModelNode* ReferenceNode() = 0;
    // The solver mode that the strand solver's context takes from the body.
    virtual void SetSolverMode(int32_t mode) = 0;

    int32_t NodeCount() { return Rows() * Columns(); }

protected:
    ~DynOperatorBody() = default;
};

class DynCollider : public ChainCollider {
public:
    DynCollider() = default;
    virtual ~DynCollider() = default;
    DynCollider(const DynCollider&) = delete;
    DynCollider& operator=(const DynCollider&) = delete;

    // The operator kind (1 to 21; 3, 7, 15 and 16 are not used).
    virtual int32_t GetKind() const { return 0; }
    // Once a frame before the points are constrained: the shape from the bones.
    virtual void Update(ModelBase& model, DynOperatorBody& body) {}
    // Once a frame after the solve.
    virtual void PostUpdate(ModelBase& model, DynOperatorBody& body) {}
    virtual void DebugDraw() {}
    // The operator as the member of its body that the character set-up tunes (kinds 4, 5, 14, 17 and
    // 18), or null.
    virtual ChainMember* AsChainMember() { return nullptr; }
    // True when point was moved out of the shape, the moved point in out. outFlag is the caller's byte,
    // set by the operators that say so; reference is the solver's reference point; moved tells whether an
    // earlier operator of the list moved the point this time.
    virtual bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                           bool moved) = 0;

    bool Push(Vec4& out, uint8_t& hit, const Vec4& oldPoint, const Vec4& candidate, int32_t linkIndex,
              bool alreadyHit) final
    {
        return Constrain(out, hit, oldPoint, candidate, linkIndex, alreadyHit);
    }

    // With firstNode 0 or more, the operators that honour a range (kinds 2 and 14) leave nodes outside
    // [firstNode, lastNode] alone.
    int32_t firstNode = -1;
    int32_t lastNode = -1;
    uint8_t active = 1;

protected:
    bool InNodeRange(int32_t node) const { return firstNode < 0 || (node >= firstNode && node <= lastNode); }
};

// An owning list {capacity, count, items} of operators in the order they act; destroying it deletes them.
class DynColliderList {
public:
    DynColliderList() = default;
    ~DynColliderList() { Clear(); }
    DynColliderList(const DynColliderList&) = delete;
    DynColliderList& operator=(const DynColliderList&) = delete;

    // Room for capacity operators in all; those already listed stay (a capacity below the count keeps
    // room for them). False, with the list unchanged, when memory runs out.
    bool Resize(int32_t capacity);
    // Appends op, taking it over; false (op deleted) when the list is full or op is null.
    bool Append(DynCollider* op);
    void Clear();
    // The first operator of kind, in list order, or null.
    DynCollider* FindByKind(int32_t kind) const;

    // Every operator in order on point, each seeing the previous ones' result and whether any moved it;
    // true, with the result in out, when one did.
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node);
    void Update(ModelBase& model, DynOperatorBody& body);
    void PostUpdate(ModelBase& model, DynOperatorBody& body);
    void DebugDraw();

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    DynCollider* At(int32_t i) const { return i >= 0 && i < count_ ? static_cast<DynCollider*>(items_[i]) : nullptr; }
    // The operators as the strand solver takes them.
    std::span<ChainCollider* const> Colliders() const { return {items_, size_t(count_)}; }

private:
    int32_t capacity_ = 0;
    int32_t count_ = 0;
    ChainCollider** items_ = nullptr;
};

namespace dynop {

inline constexpr float kFloatMax = 3.4028235e38f;

inline float Dot3(const Vec4& a, const Vec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// (a - b) . n
inline float DistanceAlong(const Vec4& a, const Vec4& b, const Vec4& n)
{
    return (a.x - b.x) * n.x + (a.y - b.y) * n.y + (a.z - b.z) * n.z;
}
// p - n s, all four components.
inline Vec4 MoveAgainst(const Vec4& p, const Vec4& n, float s)
{
    return {p.x - n.x * s, p.y - n.y * s, p.z - n.z * s, p.w - n.w * s};
}
// a + (b - a) t, all four components.
inline Vec4 Lerp4(const Vec4& a, const Vec4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
inline Vec4 Negated(const Vec4& v)
{
    return {-v.x, -v.y, -v.z, -v.w};
}

// A plane through point with a unit normal and a distance.
struct Plane {
    Vec4 point = kVec4Origin;
    Vec4 normal = {0.0f, 1.0f, 0.0f, 0.0f};
    float distance = 0.0f;

    // When p lies more than distance in front of the plane, p is put at that distance (true).
    bool ClampFront(Vec4& p) const
    {
        const float d = DistanceAlong(p, point, normal);
        if (!(d > distance))
            return false;
        p = MoveAgainst(p, normal, d - distance);
        return true;
    }
};

// The node's world position (w 1).
Vec4 NodePosition(ModelBase& model, ModelNode* node);
// The model's node of that name; null, reported once per name and operator kind, when the model has none.
ModelNode* FindBone(ModelBase& model, const char* name, int32_t kind);

} // namespace dynop
