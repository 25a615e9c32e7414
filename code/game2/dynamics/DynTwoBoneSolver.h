#pragma once
// The two-bone solver of a limb chain (node 0 the end, node 1 the middle joint, node 2 the root joint; node
// k + 1 is node k's parent): it places the middle joint so that the end reaches a target and turns that
// placement into local Euler angles (convention 3) for the two upper joints. DynClampReach keeps a target
// inside the shell the chain can reach. Frames are world matrices read in the nodes' own axes
// (DynChainNode::GetWorldAxes); a node's length is its measured segment to its parent.
//
// The solver needs a chain of exactly three nodes with measured lengths; with any other it solves nothing.
// No routine here writes a non-finite value: a degenerate direction takes a fallback axis, and a target
// at the root or out of the two-circle range is refused.
#include <cstdint>

#include "game2/model/Matrix44.h"

class DynPointArrays;
class ModelBase;

// The target pulled into the shell between the chain's least and greatest reach around its root node
// (the last node): greatest = the sum of the segment lengths of nodes 0 to count - 2 less 0.010000001,
// least = max(0.01 x greatest, minReach, |length 1 - length 0|) + 0.010000001. A target at the root itself
// is pushed out toward the end node. An empty chain returns the target.
Vec4 DynClampReach(const Vec4& target, const DynPointArrays& chain, float minReach);

// The middle joint's guard against folding through its straight pose: when the Z row of local points below
// -0.65 in Z and local's second Euler angle (convention 3) lies below -2.617994 or above 3.0543263, that
// angle becomes 3.0543263 and local's rotation is rebuilt from the angles (translation kept). True when it
// changed local.
bool DynGuardMiddleJoint(Matrix44& local);

class alignas(16) DynTwoBoneSolver {
public:
    static constexpr int32_t kNotSolved = 0;
    static constexpr int32_t kSolved = 1;
    static constexpr int32_t kAtTarget = 2;

    // Places the middle joint for target P: state 2 when P is the end's current position, 1 when solved;
    // unchanged when P lies at the root or out of range. Prepares the joint bases on the first solve.
    void Solve(ModelBase& model, const DynPointArrays& chain, const Vec4& target);
    // The local Euler angles (convention 3) of node index (2 the root joint, 1 the middle joint), read
    // against the model's current matrices; zero unless state is 1 or for another index.
    Vec4 JointAngles(ModelBase& model, const DynPointArrays& chain, int32_t index) const;
    // The joint bases alone: basis k maps node k's axes onto the direction of its child bone.
    void Prepare(ModelBase& model, const DynPointArrays& chain);
    // A red cross at the middle joint when solved.
    void DebugDraw() const;

    int32_t state = kNotSolved;
    Matrix44 rootFrame = kMatrix44Identity;
    Vec4 middle = kVec4Origin;
    Vec4 target = kVec4Origin;
    uint8_t prepared = 0;
    Matrix44 jointBasis[3] = {kMatrix44Identity, kMatrix44Identity, kMatrix44Identity};
};
