#pragma once
// Operators against the outside colliders: spheres of the global collider list (ColliderList.h), above all
// the player's body, that other characters' hair and cloth must give way to. Each update an operator
// gathers the listed colliders near its body and picks, per node, the one that matters (the highest
// priority, then the nearest); its constrain pushes that node's point out. Kind 19 serves a chain of
// points, kind 21 rows of points (a sheet), and kind 20 a single swinging flap about its root. A collider's
// sphere is taken with its centre moved along its axis by the operator's lookahead. Colliders of priority
// 0 are off and never chosen. Main thread only.
#include "game2/dynamics/DynAlignedArray.h"
#include "game2/dynamics/DynCollider.h"
#include "game2/model/ColliderList.h"

// What the three kinds share: the body, the lookahead and the per-node choices and spheres.
class DynOutsideOperator : public DynCollider {
public:
    struct Sphere {
        Vec4 centre;
        float radius;
        float pad[3];
    };

    DynOutsideOperator(DynOperatorBody& body, float lookahead);

    // The collider chosen for node i at the last update, or null.
    const DynColliderDesc* Choice(int32_t i) const
    {
        return i >= 0 && i < choices.Count() ? choices[i] : nullptr;
    }
    // A collider's centre moved along its axis by the lookahead.
    Vec4 MovedCentre(const DynColliderDesc& collider) const;

    float lookahead;

protected:
    DynOperatorBody& body;
    ModelBase* model = nullptr;
    DynAlignedArray<const DynColliderDesc*> choices;
    DynAlignedArray<Sphere> spheres;
    // The colliders gathered at the last update (room for the whole global list).
    DynAlignedArray<const DynColliderDesc*> candidates;
    int32_t candidateCount = 0;

    // Choices of every node cleared; with candidates near the sphere around the whole body, each node's
    // choice picked for its own sphere.
    void ChooseBySpheres(const Sphere& bounds);

    friend struct DynOutsideColliders;
};

struct DynOutsideColliders {
    // Every listed collider of priority above 0 whose moved sphere overlaps the given sphere, in list
    // order, into out (room for the list's capacity); returns how many.
    static int32_t Gather(const DynOutsideOperator& op, const Vec4& centre, float radius,
                          DynAlignedArray<const DynColliderDesc*>& out);
    // Among the first count candidates that overlap the sphere, the one of the highest priority, the
    // nearest of equals; null when none overlaps.
    static const DynColliderDesc* Pick(const DynOutsideOperator& op, const Vec4& centre, float radius,
                                       const DynColliderDesc* const* candidates, int32_t count);
};

// Kind 19: each point of a chain is held out of its chosen collider by swinging its segment about the
// segment's anchor (its node's model position), keeping the segment's length.
class DynOutsideSphere final : public DynOutsideOperator {
public:
    static constexpr int32_t kKind = 19;
    using DynOutsideOperator::DynOutsideOperator;
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;
};

// Kind 21: each point of a sheet whose patch dips into its chosen collider is lifted along its patch normal
// to the collider's surface, and stopped at the stop plane (normal axis.xyz, offset axis.w) while reach
// is 0 or more.
class DynOutsideSheetSphere final : public DynOutsideOperator {
public:
    static constexpr int32_t kKind = 21;
    using DynOutsideOperator::DynOutsideOperator;
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    float reach = -1.0f;
    Vec4 axis = kVec4UnitY;
};

// Kind 20: the body's points swing in the plane through the root (the parent of the body's first node)
// across the first node's second axis N; the first listed collider, when near, turns them aside, and a
// point that swings behind the root (against F) with its reference point is thrown to 30 degrees below
// U on the reference's side. Every constrain reports a move.
class DynOutsidePlane final : public DynOutsideOperator {
public:
    static constexpr int32_t kKind = 20;
    using DynOutsideOperator::DynOutsideOperator;
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    Vec4 origin = kVec4Origin;
    Vec4 axisU = kVec4UnitX;
    Vec4 axisN = kVec4UnitY;
    Vec4 axisF = kVec4UnitZ;
    float radius = 0.0f;

private:
    bool placed = false;
};
