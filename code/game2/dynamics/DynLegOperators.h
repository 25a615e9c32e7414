#pragma once
// Node operators that keep skirts and coats around the legs and body of their wearer: the leg gates
// (kind 12), the leg planes (14), the plane pair (17) and the body sides (18). See DynCollider.h for the
// operator contract; the character tuning may overwrite the public distances and angles after creation.
// Main thread only.
#include "game2/dynamics/DynAlignedArray.h"
#include "game2/dynamics/DynCollider.h"
#include "game2/dynamics/DynOutsideColliders.h"

// Kind 12: one-sided gates across the first gateColumns columns of every row, with memory. A gate holds
// its slot's points on one side of the plane z = 0 (side 1: z >= 0, side 0: z <= 0) while it is closed.
// After the solve, a gate whose row has a point that an earlier operator pushed, with a collider chosen for
// it by the linked outside operator, follows where its node stands against that collider: when the node
// has crossed to the collider's other side of the gate, the gate's side flips; the gate stays open until
// the side has flipped back.
class DynLegGates final : public DynCollider {
public:
    static constexpr int32_t kKind = 12;
    // linked may be null: then no gate ever opens.
    DynLegGates(DynOperatorBody& body, int32_t gateColumns, const DynOutsideOperator* linked);
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    void PostUpdate(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    uint8_t Touched(int32_t node) const { return node >= 0 && node < touched.Count() ? touched[node] : 0; }
    uint8_t Side(int32_t slot) const { return slot >= 0 && slot < sides.Count() ? sides[slot] : 0; }
    uint8_t Open(int32_t slot) const { return slot >= 0 && slot < open.Count() ? open[slot] : 0; }

private:
    DynAlignedArray<uint8_t> touched;
    DynAlignedArray<uint8_t> sides;
    DynAlignedArray<uint8_t> open;
    int32_t rowLength;
    int32_t gateColumns;
    int32_t rows;
    const DynOutsideOperator* linked;
    dynop::Plane planeFront;
    dynop::Plane planeBack;
};

// Kind 14: planes around the wearer's legs for a skirt, built from the waist's axes as the side code (0 to
// 5) picks them and turned with the thighs (set 0) or the knees (set 1). A leg count of 1 takes one knee,
// any other count two. Nodes below kneeNodes - 0.1 use the knee set, the others the thigh set; the knee set
// is built only while node 0 uses it. With the flag set an extra plane through the parent of the body's
// last node follows the first thigh; for side codes 4 and 5 it holds every point on itself, and its moves
// never set the out flag. Honours the node range. Side codes outside 0 to 5 leave the operator idle.
// To the character set-up its mode is the side code, its two limit arrays the distances of the bone planes
// of the thigh set and of the knee set, and its further value the bound angle of the extra plane.
class DynLegPlanes final : public DynCollider, public ChainLimitMember {
public:
    static constexpr int32_t kKind = 14;
    DynLegPlanes(ModelBase& model, DynOperatorBody& body, bool flag, int32_t sideCode, int32_t legCount,
                 float kneeNodes, float distance);
    int32_t GetKind() const override { return kKind; }
    ChainMember* AsChainMember() override { return this; }
    int32_t GetMode() const override { return sideCode; }
    void SetLimits(float value) override;
    void SetSecondLimits(float value) override;
    void SetExtra(float value) override { boundAngle = value; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    int32_t BonePlaneCount() const { return bonePlanes; }
    int32_t UsedPlaneCount() const { return usedPlanes; }
    int32_t SetOf(int32_t node) const { return node >= 0 && node < sets.Count() ? sets[node] : 0; }

    // Planes [set][slot]: set 0 from the thighs, set 1 from the knees.
    dynop::Plane planes[2][4];
    uint8_t always[4] = {};
    float boundAngle = 0.6108652f;

private:
    uint8_t flag;
    int32_t sideCode;
    int32_t legs;
    int32_t bonePlanes;
    int32_t usedPlanes;
    bool known;
    ModelNode* waist = nullptr;
    ModelNode* knees[2] = {};
    ModelNode* thighs[2] = {};
    DynAlignedArray<int32_t> sets;
};

// Kind 17: two planes per node. Plane 1 lies at the node (its negated second axis as normal) and keeps a
// point at least distance1 in front; plane 2 comes from bone A's frame (read in its axis code and turned
// by its angles, then its second row, flipped with the flip flag) and keeps a point at least distance2 in
// front, nodes from the threshold on using the second bone's plane and the alternative distance. sideMask
// bit 0 switches plane 1 on for every node, bit 1 plane 2. Before both, each node's distance along plane
// 1's normal is held in its range, which SetRange narrows. A blend of -0.01 or more moves a point only
// that part of the way.
// To the character set-up the pair is the chain's pull: its gravity hangs the chain from bone A's plane
// alone (plane 1 off for every node) in the given axis code, turned by (0, angle, 0), at the strength as
// distance; the extra gravity does the same for the second bone's plane and the alternative distance; one
// side is the range SetRange(0, first) gives.
class DynPlanePair final : public DynCollider, public ChainGravityMember {
public:
    static constexpr int32_t kKind = 17;
    DynPlanePair(int32_t threshold, int32_t sideMask, bool flip, float distance1, float distance2,
                 const char* boneA, DynOperatorBody& body);
    int32_t GetKind() const override { return kKind; }
    ChainMember* AsChainMember() override { return this; }
    void SetGravity(int32_t mode, float strength, float angle) override;
    void SetExtraGravity(int32_t mode, float strength, float angle) override;
    void SetOneSided(bool first) override { SetRange(0.0f, first); }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;
    // For every node whose plane-1 side flag is 0: with (flip ? toward : !toward) the range becomes
    // [-value, 10000], else [-10000, value].
    void SetRange(float value, bool toward);

    struct NodeRecord {
        uint8_t side1;
        uint8_t side2;
        uint8_t pad[2];
        float upper;
        float lower;
        float pad2;
        Vec4 point;
        Vec4 normal;
    };
    const NodeRecord* Record(int32_t i) const { return i >= 0 && i < records.Count() ? &records[i] : nullptr; }

    char boneNames[2][16] = {};
    // The axis code each bone's frame is read in, and the (yaw, pitch, roll) it is then turned by.
    uint32_t boneAxisCodes[2] = {};
    Vec4 boneTurns[2] = {};
    float distance1, distance2;
    int32_t threshold;
    float alternativeDistance;
    float blend1 = -1.0f;
    float blend2 = -1.0f;

private:
    uint8_t flip;
    ModelNode* bones[2] = {};
    bool looked = false;
    dynop::Plane bonePlanes[2];
    bool boneReady[2] = {};
    DynAlignedArray<NodeRecord> records;
};

// Kind 18: planes from the spine and the thighs that keep a coat on the front or back side of the body:
// nodes below thresholdA use the thigh planes, nodes up to thresholdA + count use the lower spine plane,
// the rest the upper spine plane. The planes turn with the thighs and the lower spine. The character
// set-up's cloth pull is the lower spine plane's distance, the largest turn and the turn angle.
class DynBodySides final : public DynCollider, public ChainClothMember {
public:
    static constexpr int32_t kKind = 18;
    DynBodySides(const char* sideName, const char* legName, int32_t thresholdA, int32_t count, float upperDistance,
                 float lowerDistance, float kneeDistance, ModelBase& model);
    int32_t GetKind() const override { return kKind; }
    ChainMember* AsChainMember() override { return this; }
    void SetCloth(float strength, float angleA, float angleB) override
    {
        spineB.distance = strength;
        largestTurn = angleA;
        turnAngle = angleB;
    }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    uint8_t SideFlag() const { return side; }
    int32_t LegCode() const { return legCode; }
    int32_t ThighCount() const { return thighCount; }

    dynop::Plane spineA; // the upper spine plane
    dynop::Plane spineB; // the lower spine plane
    dynop::Plane thighPlanes[4];
    float turnAngle = 0.0f;
    float largestTurn = 6.2831855f;

private:
    uint8_t side;
    int32_t legCode;
    int32_t thresholdA;
    int32_t thresholdB;
    int32_t thighCount = 0;
    ModelNode* spineNodeB;
    ModelNode* spineNodeA;
    ModelNode* thighNodes[4] = {};
    bool ready = false;
};
