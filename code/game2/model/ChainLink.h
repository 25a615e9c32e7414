#pragma once
// One link of a bone chain: a bone from its pivot node to its end node, with a simulated tip where the
// end node should be. Each frame the chain solves its links from the root-most to the tip-most: five
// velocity terms move the tip, the bone's length holds it to the pivot, the chain's colliders push it, a
// cone limits it, and the pivot is turned so that the bone points at it. Other code pushes a link by
// adding to its external velocity, which the next solve uses and clears. Game thread only; a solve
// allocates nothing.
#include <cstdint>
#include <span>

#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

class BoneChain;
class ModelBase;
struct ModelNode;

// One 108-byte record of a chain's link parameters, in host order; linkCount consecutive links use it.
struct ChainLinkParam {
    int32_t linkCount;
    int32_t axisCode;        // the axis frame code of the bone
    int32_t fixedLength;     // 0: the bone is measured again every frame
    int32_t upAxisMode;      // 2: the aim's reference axis is world X, else world Y
    int32_t collide;         // 1: the chain's colliders move the tip
    float coneFactor;        // above 0: the cone limit
    int32_t collideAfterCone;
    int32_t followMode;      // 0 sway, 1 and 7 the end node's move
    float gain0, damping0;   // term 0: the end node's velocity
    float gain1, damping1;   // term 1: the tip-ward animation
    float gain2, damping2;   // term 2: the drive
    float gain3;             // term 3: impulses along the pivot's axes
    float axisGain[3];
    float damping3;
    float maxImpulseSpeed;
    float gain4, damping4;   // term 4: the pull toward a target
    float maxTargetSpeed;
    int32_t targetMode;      // 0 to 5
    float transfer;          // of the tip-ward neighbour's vectors
    int32_t attachPasses;
    float attachDecay;
};
static_assert(sizeof(ChainLinkParam) == 108);

// What moves a tip out of a collider's shape (the chain's colliders belong to the body dynamics).
class ChainCollider {
public:
    // True when it moved candidate out of its shape, with the moved point in out; hit is the link's hit
    // flag, which it may set.
    virtual bool Push(Vec4& out, uint8_t& hit, const Vec4& oldPoint, const Vec4& candidate, int32_t linkIndex,
                      bool alreadyHit) = 0;

protected:
    ~ChainCollider() = default;
};

struct ChainLink;

// What a chain passes to its links for one frame, updated per link.
struct ChainStepContext {
    int32_t snapOnFirstStep = 0; // 1: a link's first solve puts the tip straight on its target
    Vec4 direction{};
    float blend = 1.0f;          // the chain's weight, eased
    bool resetFlag = false;
    int32_t upAxisMode = 0;      // 0: the link's own mode
    float weightA = 1.0f;
    float weightB = 1.0f;
    Vec4 drive{};
    Matrix44 parentFrame = kMatrix44Identity;
    ModelNode* tipwardEndNode = nullptr;
    const ChainLink* rootwardLink = nullptr;

    // The chain-wide values: its direction, reset flag and weight w (0 < w < 1 eased to 0.5 - 0.5 cos(w pi)).
    void Begin(BoneChain& chain, int32_t snap, int32_t chainUpAxisMode);
    // The link's neighbours; the chain sets its per-link weights, drive and parent frame itself.
    void ForLink(ModelNode* tipwardEnd, const ChainLink* rootward);
};

struct ChainLink {
    const ChainLinkParam* param = nullptr;
    bool active = false; // one of gain1, gain2 and gain3 is 0 or more
    ModelNode* endNode = nullptr;
    ModelNode* pivotNode = nullptr;
    const char* endName = "";
    const char* pivotName = "";
    Vec4 tip{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 termVelocity[5]{};
    float length = 1.0f;
    Vec4 externalVelocity{};
    bool firstStep = true;
    uint8_t hit = 0;
    bool trackNode = false;
    Vec4 lastNodePosition{};
    Vec4 nodeVelocity{};
    Matrix44 lastLocalFrame = kMatrix44Identity;
    Vec4 lastEndPosition{};
    Matrix44 lastPivotFrame = kMatrix44Identity;
    Matrix44 solvedPivotFrame = kMatrix44Identity;
    Vec4 recorded[3]{};
    Vec4 accumulated[3]{};
    Vec4 received[3]{};
    bool useStartTip = false;
    Vec4 startTip{};

    // Back to the defaults above.
    void Init() { *this = ChainLink(); }
    void Bind(ModelBase& model, const ChainLinkParam* linkParam, ModelNode* end, ModelNode* pivot);
    // Starts the link from the current pose: the tip on the end node (or startTip), the length measured,
    // the frames taken, all motion cleared.
    void ResetFromPose(ModelBase& model);
    // Clears the term velocities, the external velocity and the recorded, accumulated and received vectors.
    void ClearMotion();
    // Takes the tip-ward neighbour's vectors, scaled by transfer; none clears them.
    void Accumulate(const ChainLink* previous);
    // Adds the vectors of attached chains' links, two a pass, each pass decayed once more.
    void CollectFromAttached(std::span<const ChainLink* const> sources);
    void Solve(ModelBase& model, int32_t index, std::span<ChainCollider* const> colliders,
               const ChainStepContext& context, float dt);
    // frame, in the link's axis code, back in the node's own axes, written to node (relative to
    // relativeNode when given).
    void WriteNodeFrame(ModelBase& model, ModelNode* node, const Matrix44& frame, ModelNode* relativeNode) const;
    // The node's matrix with its rotation rebuilt in the axis code; a pose matrix also gets the remapped
    // translation.
    Matrix44 GetNodeFrame(ModelBase& model, ModelNode* node, bool world) const;

private:
    uint32_t Code() const { return param != nullptr ? uint32_t(param->axisCode) : 0u; }
    // x held at the bone's length from the pivot Tp; Te when x sits on the pivot.
    Vec4 Project(const Vec4& x, const Vec4& tp, const Vec4& te) const;
    // The point after the chain's colliders had their say on the move from `from` to `to`; true when one
    // of them moved it.
    bool Collide(Vec4& point, const Vec4& from, std::span<ChainCollider* const> colliders, int32_t index);
    void IntegrateTerm(int k, const Vec4& tp, const Vec4& te, std::span<ChainCollider* const> colliders,
                       int32_t index, float dt);
    void Aim(ModelBase& model, const Matrix44& pose, const Matrix44& pivot, const Vec4& te, const Vec4& tp,
             const ChainStepContext& context);
};
