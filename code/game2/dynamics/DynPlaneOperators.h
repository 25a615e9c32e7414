#pragma once
// Node operators built from planes and slabs: per-node planes (kind 1), a bone plane (2), per-node slabs
// (4), the floor (5), the level (6) and the hip half-space (13). See DynCollider.h for the operator
// contract. Main thread only.
#include "game2/dynamics/DynAlignedArray.h"
#include "game2/dynamics/DynCollider.h"

// Kind 1: a plane at every node of the body, through the node's position with its negated second axis as
// normal; a point may lie at most the node's distance in front of it. Distances are fixed at creation:
// the value spread over the rows with tent weights (the middle row gets the whole value, the outer rows
// none). The names are kept for the character tuning, which reads them.
class DynNodePlanes final : public DynCollider {
public:
    static constexpr int32_t kKind = 1;
    DynNodePlanes(DynOperatorBody& body, float value, const char* nameA, const char* nameB, const char* nameC);
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    // Record i, or null past the body's nodes.
    const dynop::Plane* Record(int32_t i) const { return i >= 0 && i < planes.Count() ? &planes[i] : nullptr; }
    // A turn applied to every node frame before the planes are taken (none while it is the identity).
    Matrix44 rotation = kMatrix44Identity;
    char names[3][5] = {};

private:
    DynAlignedArray<dynop::Plane> planes;
};

// Kind 2: one plane on a bone (its frame in the axis code, turned about its Y by turnY), at distance
// ahead of which no point may lie; the normal is the frame's negated second row. A limit above -3.4e38
// holds the normal's y at least at it; a slab mode of 2 (first row) or 4 (third row) handles only points
// whose distance from the plane point along that row lies in [slabLow, slabHigh]. Honours the node range.
class DynBonePlane final : public DynCollider {
public:
    static constexpr int32_t kKind = 2;
    // node may be null: the operator then stays idle.
    DynBonePlane(ModelNode* node, uint32_t axisCode, float distance, float turnY);
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    ModelNode* bone;
    uint32_t axisCode;
    Vec4 angles;
    float limit = -dynop::kFloatMax;
    int32_t slabMode = 0;
    float slabHigh = dynop::kFloatMax;
    float slabLow = -dynop::kFloatMax;
    dynop::Plane plane;
    Vec4 slabDirection = kVec4UnitX;

private:
    bool ready = false;
};

// Kind 4: at every node, the point's distance along the node's second axis is held in [lowerA, upperA] and
// then along its third axis in [lowerB, upperB]. With growth above 0 the bounds of node i (all but the
// last) widen by (node count - i - 1) x growth + 1. The character set-up's value is the growth.
class DynNodeSlab final : public DynCollider, public ChainValueMember {
public:
    static constexpr int32_t kKind = 4;
    DynNodeSlab(float upperA, float lowerA, float upperB, float lowerB);
    int32_t GetKind() const override { return kKind; }
    ChainMember* AsChainMember() override { return this; }
    void SetValue(float value) override { growth = value; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    float upperA, lowerA, upperB, lowerB;
    float growth = -1.0f;

private:
    struct Frame {
        Vec4 position;
        Vec4 axisA;
        Vec4 axisB;
    };
    DynAlignedArray<Frame> frames;
};

// Kinds 5 and 6: a horizontal plane at height along the model's up axis above its position, taken at each
// update (both do nothing before their first). The floor (5) lifts points below it onto it; the level (6)
// puts every point at the plane point's height and always reports a move. The character set-up's value of
// a floor is its height.
class DynFloor final : public DynCollider, public ChainValueMember {
public:
    static constexpr int32_t kFloorKind = 5;
    static constexpr int32_t kLevelKind = 6;
    DynFloor(float height, bool level);
    int32_t GetKind() const override { return level ? kLevelKind : kFloorKind; }
    ChainMember* AsChainMember() override { return level ? nullptr : this; }
    void SetValue(float value) override { height = value; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    float height;
    dynop::Plane plane;

private:
    bool level;
};

// Kind 13: node 0 alone may not lie in front of the plane through the body's root node whose normal is the
// second axis of the body's reference node.
class DynHipHalfSpace final : public DynCollider {
public:
    static constexpr int32_t kKind = 13;
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

private:
    ModelBase* model = nullptr;
    DynOperatorBody* body = nullptr;
};
