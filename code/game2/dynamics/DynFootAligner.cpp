/*
 * Turns a ground normal into angles for a foot node and eases them out when the ground is lost.
 * Align works out the target from GroundFrame, brings it within the limits and stores it in angles
 * with state 1, or leaves zero angles and state 0. AlignSmoothed calls Align first, then either
 * sets both followers to that result or steps them towards zero, so Released lags just during the
 * release.
 */
#include "game2/dynamics/DynFootAligner.h"

#include <cmath>

#include "game2/dynamics/DynClamp.h"
#include "game2/dynamics/DynLimbIkParams.h"
#include "game2/dynamics/DynPointArrays.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"

using namespace dynops;

namespace {


bool NearZero(const Vec4& v, float bound)
{
    return Vec3LengthSq(v) <= bound * bound;
}

} // namespace

DynFootAligner::DynFootAligner()
{
    followers.Init(0.0f);
    followers.first.epsilon = kEpsilon;
    followers.second.epsilon = kEpsilon;
}

Matrix44 DynFootAligner::GroundFrame(const Vec4& g, const DynPointArrays& chain, ModelBase& model,
                                     const DynLimbIkParams& params) const
{
    Matrix44 F, K;
    chain.Node(0).GetWorldAxes(F, model);
    chain.Node(1).GetWorldAxes(K, model);
    const Vec4 yFoot = F.Row(1);
    Vec4 axis = kVec4UnitX;
    const float angle = AngleAndAxisBetween(&axis, g, yFoot);
    Vec4 up = Direction(g);
    if (std::fabs(angle) >= params.tiltLimit) {
        // Turns by the excess alone, so tiltLimit of the angle remains: with a limit of 0.3 and an
        // angle of 0.5, up moves 0.2 towards the foot's Y.
        const float turn = angle >= 0.0f ? angle - params.tiltLimit : angle + params.tiltLimit;
        up = TransformVector(AxisAngle(axis, turn), up);
    }
    // A foot X axis along the ground normal has no side from it: the foot's own Z row serves.
    const Vec4 side = NormalizedOr(Vec3Cross(F.Row(0), up), NormalizedOr(Direction(F.Row(2)), kVec4UnitZ));
    const Vec4 front = Direction(Vec3Cross(up, side));
    Matrix44 G;
    G.SetRows(front, up, side, kVec4Origin);
    G.Multiply(AxisAngle(front, params.footPitch));
    return Product(G, InverseRotation(Rotation(K)));
}

void DynFootAligner::Align(const DynPointArrays& chain, ModelBase& model, uint8_t planeValid, float weight,
                           const Vec4& g, const DynLimbIkParams& params)
{
    // Cleared first so that the early returns below leave no rotation from the frame before.
    state = 0;
    angles = kVec4Zero;
    if (planeValid != 1 || chain.NodeCount() < 2)
        return;
    Matrix44 R;
    Matrix44::RotateXYZ(R, {0.0f, 0.0f, params.footRoll, 0.0f}, kMatrix44Identity);
    Matrix44 Rt;
    R.GetTransposed(Rt);
    const Matrix44 T = GroundFrame(g, chain, model, params);
    const Matrix44& endLocal = chain.Node(0).restLocal;
    const Vec4 current = Angles(Product(endLocal, Rt), 3);
    Vec4 e = Angles(Product(T, Rt), 3);
    // This is e.y minus a full turn: with yawWrap 1, a yaw of 2 becomes about -4.283. The rotation
    // stays the same, but the limits below compare plain numbers and need the intended branch.
    if (params.yawWrap >= 0.0f && params.yawWrap < e.y)
        e.y = -kPi - (kPi - e.y);
    else if (params.yawWrap < 0.0f && params.yawWrap > e.y)
        e.y = e.y + 2.0f * kPi;
    const bool clamped = DynClampToRange(e, e, current, {params.upper0, params.upper1, params.upper2, 0.0f},
                                         {params.lower0, params.lower1, params.lower2, 0.0f});
    Vec4 result;
    if (params.angleMode == 1) {
        result = {e.x, e.y, e.z - params.footRoll, e.w};
    } else {
        // The angles in e were taken with the foot roll removed, so a clamped pose is rebuilt from
        // them and given R again. An unclamped one is still T.
        const Matrix44 M = clamped ? Product(Rotated(kMatrix44Identity, e, 3), R) : T;
        result = Angles(Product(M, InverseRotation(endLocal)), 3);
    }
    if (!Finite(result))
        return;
    angles = {result.x * weight, result.y * weight, result.z * weight, result.w * weight};
    state = 1;
}

void DynFootAligner::AlignSmoothed(const DynPointArrays& chain, ModelBase& model, uint8_t planeValid, float weight,
                                   const Vec4& g, const DynLimbIkParams& params, float dt)
{
    Align(chain, model, planeValid, weight, g, params);
    followers.SetGains(params.followGain, params.followMaxStep, params.followGain * 0.5f, -1.0f);
    active = 1;
    if (planeValid == 1) {
        followers.SetValue(angles);
        return;
    }
    followers.Step(kVec4Zero, dt);
    // Broken gains from the table must not carry non-finite angles into the foot.
    if (!Finite(followers.first.value) || !Finite(followers.second.value)) {
        followers.SetValue(kVec4Zero);
        return;
    }
    // With kEpsilon this is 0.000087. Both followers must be inside it before they snap to exact
    // zero, as a first follower still away from zero would go on feeding the second.
    const float bound = 3.0f * followers.second.epsilon;
    if (!NearZero(followers.second.value, bound))
        return;
    if (NearZero(followers.first.value, bound))
        followers.SetValue(kVec4Zero);
}
