/*
 * Places a limb's middle joint with the law of cosines, then expresses that placement as local
 * joint angles. Solve stores the root frame, middle position, target and state, and JointAngles
 * reads them back. Ask for the root joint (index 2) first and apply its angles to the model: index
 * 1 reads the middle joint's and its parent's current world axes, so stale matrices would aim the
 * lower bone from the old place.
 */
#include "game2/dynamics/DynTwoBoneSolver.h"

#include <algorithm>
#include <cmath>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynPointArrays.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/Model.h"

using namespace dynops;

namespace {

constexpr float kReachMargin = 0.010000001f;
constexpr float kGuardZ = -0.65f;
constexpr float kGuardLow = -2.617994f;
constexpr float kGuardHigh = 3.0543263f;
constexpr float kParallelSq = 0.0000009999999f;

bool IsLimb(const DynPointArrays& chain)
{
    return chain.NodeCount() == 3;
}

// Node k's parent in the chain: node k + 1, or the anchor after the last node.
const DynChainNode& Parent(const DynPointArrays& chain, int32_t k)
{
    return k + 1 < chain.NodeCount() ? chain.Node(k + 1) : chain.Anchor();
}

Vec4 Position(ModelBase& model, const DynChainNode& node)
{
    Vec4 p;
    model.GetNodePosition(p, node.node);
    return Point(p);
}

// A unit normal of u: the reference axis Z crossed with it, or X when u lies along Z.
Vec4 ReferenceNormal(const Vec4& u)
{
    // The test is on u.x alone. With almost no x part, X is nearly perpendicular to u and gives a
    // long product; otherwise Z x u is (-u.y, u.x, 0), which is longer than 0.001 and can be
    // normalised.
    const Vec4 ref = std::fabs(u.x) <= 0.001f ? kVec4UnitX : kVec4UnitZ;
    return NormalizedOr(Vec3Cross(ref, u), NormalizedOr(Vec3Cross(kVec4UnitY, u), kVec4UnitX));
}

} // namespace

Vec4 DynClampReach(const Vec4& target, const DynPointArrays& chain, float minReach)
{
    const int32_t n = chain.NodeCount();
    if (n == 0)
        return target;
    const float maxReach = chain.ChainLength() - kReachMargin;
    // Two bones of unequal length cannot fold closer than their difference. Lengths 40 and 30 with
    // minReach 0 give maxReach 69.99 and least 10.01.
    const float spread = n > 1 ? std::fabs(chain.Node(1).segmentLength - chain.Node(0).segmentLength) : 0.0f;
    const float least = std::max(0.01f * maxReach, std::max(minReach, spread)) + kReachMargin;
    const Vec4 root = chain.Node(n - 1).worldPosition;
    const Vec4 d = Sub(target, root);
    const float q = Vec3LengthSq(d);
    // Written as a negated comparison so that a NaN length also takes this branch.
    if (!(q > kTinyLengthSq)) {
        // No direction from the root to the target: push it out toward the end node.
        const Vec4 toEnd = NormalizedOr(Sub(chain.Node(0).worldPosition, root), kVec4Zero);
        const Vec4 out = Point(AddScaled(root, toEnd, least));
        return Vec3LengthSq(toEnd) > 0.0f && Finite(out) ? out : target;
    }
    const float length = std::sqrt(q);
    Vec4 out = target;
    // The inner limit is tested first, so it wins if a very short chain makes least exceed
    // maxReach.
    if (least * least > q)
        out = Point(AddScaled(root, d, least / length));
    else if (q > maxReach * maxReach)
        out = Point(AddScaled(root, d, std::max(maxReach, 0.0f) / length));
    // Reach limits that are not numbers leave the target to the solver, which refuses what it cannot use.
    return Finite(out) ? out : target;
}

bool DynGuardMiddleJoint(Matrix44& local)
{
    // This cheap matrix test runs first, so the angles are extracted only for a joint near the
    // guarded range.
    if (!(local.m[2][2] < kGuardZ))
        return false;
    Vec4 e = Angles(local, 3);
    // A second angle of -3.0 or 3.1 becomes 3.0543263, while 2.0 and -2.0 stay as they are.
    if (!(e.y < kGuardLow || e.y > kGuardHigh))
        return false;
    e.y = kGuardHigh;
    // The rebuild starts from the identity matrix, so the translation must be saved here and put
    // back afterwards.
    const Vec4 translation = local.Row(3);
    local = Rotated(kMatrix44Identity, e, 3);
    local.SetRow(3, translation);
    return true;
}

void DynTwoBoneSolver::Solve(ModelBase& model, const DynPointArrays& chain, const Vec4& P)
{
    if (!IsLimb(chain))
        return;
    const Vec4 end = Position(model, chain.Node(0));
    if (P.x == end.x && P.y == end.y && P.z == end.z) {
        state = kAtTarget;
        return;
    }
    Matrix44 root;
    chain.Node(2).GetWorldAxes(root, model);
    const Vec4 H = root.Row(3);
    const Vec4 toTarget = Sub(P, H);
    const float distSq = Vec3LengthSq(toTarget);
    // A refusal returns without touching state, so a kSolved from an earlier call still stands
    // together with its stored placement.
    if (!(distSq > kTinyLengthSq) || !std::isfinite(distSq))
        return;
    const float dist = std::sqrt(distSq);
    const Vec4 u = Scale(toTarget, 1.0f / dist);
    const float L1 = chain.Node(1).segmentLength;
    const float L0 = chain.Node(0).segmentLength;
    // a is how far along u the foot of the middle joint lies and h is its height off that line.
    // With L1 = 40, L0 = 30 and dist = 50, a = 3200 / 100 = 32 and h = sqrt(1600 - 1024) = 24.
    const float a = (L1 * L1 - L0 * L0 + distSq) / (2.0f * dist);
    const float hSq = L1 * L1 - a * a;
    // A negative square means that the circles around root and target do not meet: with the same
    // lengths and dist = 80, a is 44.375, longer than the upper bone.
    if (hSq < 0.0f)
        return;
    const float h = std::sqrt(hSq);
    // The knee bends away from the root's X axis; a target along that axis bends it about the reference
    // normal instead.
    const Vec4 b = NormalizedOr(Vec3Cross(u, root.Row(0)), ReferenceNormal(u));
    middle = Point(AddScaled(AddScaled(H, u, a), b, h));
    rootFrame = root;
    target = Point(P);
    state = kSolved;
    // The bases are computed once and kept. After a change of chain, call Prepare again or clear
    // prepared.
    if (prepared == 0)
        Prepare(model, chain);
}

void DynTwoBoneSolver::Prepare(ModelBase& model, const DynPointArrays& chain)
{
    if (!IsLimb(chain))
        return;
    // Only nodes 1 and 2 have a child bone to align, so jointBasis[0] stays the identity.
    for (int32_t k = 1; k < 3; ++k) {
        Matrix44 childLocal;
        model.GetNodeMatrix44(childLocal, chain.Node(k - 1).node, false);
        Vec4 v;
        Matrix44::GetTranslationRemapped(v, childLocal, uint32_t(chain.Node(k).axisCode));
        const Vec4 z = NormalizedOr(Direction(v), kVec4UnitZ);
        // A bone along Y has no side from Y: take it from Z instead.
        const Vec4 x = NormalizedOr(Vec3Cross(kVec4UnitY, z), NormalizedOr(Vec3Cross(kVec4UnitZ, z), kVec4UnitX));
        const Vec4 y = Direction(Vec3Cross(z, x));
        Matrix44 basis;
        basis.SetRows(x, y, z, kVec4Origin);
        // The rows are the bone's axes in node k's axes. The transpose turns node axes into bone
        // axes, where the bone is Z.
        basis.GetTransposedRotation(jointBasis[k]);
    }
    prepared = 1;
}

Vec4 DynTwoBoneSolver::JointAngles(ModelBase& model, const DynPointArrays& chain, int32_t index) const
{
    if (state != kSolved || !IsLimb(chain) || (index != 1 && index != 2))
        return kVec4Zero;
    Matrix44 base = rootFrame;
    Vec4 aim = middle;
    if (index == 1) {
        chain.Node(1).GetWorldAxes(base, model);
        aim = target;
    }
    const Vec4 xBase = base.Row(0);
    const Vec4 dir = NormalizedOr(Sub(aim, base.Row(3)), NormalizedOr(Vec3Cross(xBase, kVec4UnitY), kVec4UnitZ));
    const Vec4 sideFallback = NormalizedOr(Vec3Cross(dir, xBase), ReferenceNormal(dir));
    Vec4 n;
    if (index == 2) {
        n = Direction(Vec3Cross(Sub(target, middle), dir));
        const float q = Vec3LengthSq(n);
        // With the limb almost straight the two bones span no plane, so the normal comes from the
        // joint's own X axis instead.
        if (q < kParallelSq)
            n = sideFallback;
        else if (q != 1.0f)
            n = Scale(n, 1.0f / std::sqrt(q));
        // Both signs of n describe the same plane. Taking the one on the side of the joint's X
        // axis avoids a half turn about the bone.
        if (Vec3Dot(xBase, n) < 0.0f)
            n = Scale(n, -1.0f);
    } else {
        n = sideFallback;
    }
    Matrix44 A;
    A.SetRows(n, Direction(Vec3Cross(dir, n)), dir, kVec4Origin);
    // Row vectors pass through jointBasis into the bone frame, then through A into the world, so
    // the bone's Z lands on dir.
    const Matrix44 W = Product(jointBasis[index], A);
    Matrix44 P;
    Parent(chain, index).GetWorldAxes(P, model);
    // Multiplying by the parent's inverse rotation leaves the turn relative to the parent.
    Matrix44 local = Product(W, InverseRotation(P));
    if (index == 1)
        DynGuardMiddleJoint(local);
    const Vec4 e = Angles(local, 3);
    return Finite(e) ? e : kVec4Zero;
}

void DynTwoBoneSolver::DebugDraw() const
{
    if (state == kSolved)
        DynDrawCross(middle, 5.0f, {1.0f, 0.0f, 0.0f, 1.0f});
}
