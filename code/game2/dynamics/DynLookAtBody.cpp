/*
 * Turns a chain of nodes so that its head looks at a point, with smoothed angles. Step refreshes
 * the frames, Aim converts the point into heading and elevation within HeadFrame's reference and
 * runs them through the followers, and the resulting frame goes to StepChain. The tracking flag
 * links the steps: until it is set the followers jump to the first aim, afterwards they glide.
 * When no frame results, Reset clears this state and the chain is stepped without a goal.
 */
#include "game2/dynamics/DynLookAtBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

using namespace dynops;

namespace {

constexpr float kNoDirectionSq = 0.0000009999999f;
constexpr float kFadeStart = 0.8726646f; // 50 degrees
constexpr float kFadeEnd = 1.48353f;     // 85 degrees
constexpr float kFadeWidth = 0.6108652f;
// Cosines of about 170 and 10 degrees; between them the angle to forward is far enough from both
// ends to give a usable turning axis.
constexpr float kGuardLow = -0.984778f;
constexpr float kGuardHigh = 0.984779f;
constexpr float kMostAway = 2.96706f;    // 170 degrees
constexpr float kGuardMargin = 0.3490659f; // 20 degrees

float Acos(float c)
{
    return std::acos(std::clamp(c, -1.0f, 1.0f));
}

// value held within +-limit, its sign kept.
float HoldMagnitude(float value, float limit)
{
    return std::fabs(value) > limit ? std::copysign(limit, value) : value;
}

// Rows (-X, Z, Y) of m: the swap between a node frame and the head reference frame (its own inverse).
Matrix44 SwapHeadRows(const Matrix44& m)
{
    const Vec4 x = m.Row(0);
    Matrix44 out;
    out.SetRows({-x.x, -x.y, -x.z, -x.w}, m.Row(2), m.Row(1), kVec4Origin);
    return out;
}

} // namespace

DynLookAtParams DynLookAtParams::Read(const uint8_t* record)
{
    DynLookAtParams p;
    static_assert(sizeof(DynLookAtParams) == 24);
    memcpy(static_cast<void*>(&p), record, sizeof p);
    return p;
}

DynLookAtBody::DynLookAtBody()
{
    followers.Init(0.0f);
    followers.SetGains(kFirstGain, -1.0f, kSecondGain, -1.0f);
    followFrame = 1;
    frameNode = kLastNode;
}

void DynLookAtBody::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    ready = 0;
    const uint8_t* record = DynParameterRecord(paramRef, DynLookAtParams::kBytes, "look-at body (kind 2)");
    if (record != nullptr) {
        params = DynLookAtParams::Read(record);
        ready = SetupChain(model, paramRef, record + DynLookAtParams::kJointTableOffset,
                           record + DynLookAtParams::kStartNodeOffset)
                    ? 1
                    : 0;
    }
    // Taken even when the set-up failed; Step relies on ready, not on this count.
    nodeCount = points.NodeCount();
    Reset(0);
}

// Clears the target point along with the aim, so it has to be set again afterwards. With tracking
// at 0, the next valid aim is taken over at once.
void DynLookAtBody::Reset(int32_t on)
{
    enabled = on;
    driveDirection = kVec4Origin;
    tracking = 0;
    aim = kVec4Zero;
    followers.SetValue(kVec4Zero);
}

Vec4 DynLookAtBody::EyePoint() const
{
    // Uses the stored world frame of node 0, so RefreshFrames must have run in the same step.
    const DynChainNode& head = points.Node(0);
    return Point(AddScaled(head.worldPosition, head.worldFirst, params.eyeOffset));
}

int32_t DynLookAtBody::HeadIndex() const
{
    const int32_t n = points.NodeCount();
    const int32_t limit = frameNode;
    const int32_t h = params.headNode;
    int32_t index;
    // In a chain of 4 with frameNode 2, a head node of 3 is past the limit and index 1 is used;
    // with frameNode at 4 or more it stays 3.
    if (limit >= n)
        index = h >= 0 ? h : n - 1;
    else
        index = h >= 0 && h < limit ? h : limit - 1;
    // A head node past the chain (from the table) or a limit of 0 or less would index outside it.
    return std::clamp(index, 0, n - 1);
}

Matrix44 DynLookAtBody::HeadFrame(bool guard, const Vec4& dir, ModelBase& model) const
{
    if (followFrame != 1) {
        Matrix44 out;
        model.GetMatrix44(out);
        return out;
    }
    Matrix44 W;
    points.Node(HeadIndex()).GetWorldAxes(W, model);
    Matrix44 H = SwapHeadRows(W);
    if (!guard)
        return H;
    const Vec4 w = H.Row(1);
    const float c = Vec3Dot(forward, w);
    if (c <= kGuardLow || c >= kGuardHigh)
        return H;
    const float F = Acos(c);
    const float g = Vec3Dot(forward, dir);
    float turn;
    if (g <= kGuardLow) {
        turn = kMostAway - F;
    } else {
        // The reference axis must lie at least 20 degrees farther from forward than the target
        // does. With the axis at 90 degrees and the target at 80, d is 10 and the axis turns by 10
        // to 100; the total is capped at 170.
        const float d = F - Acos(g);
        if (d >= kGuardMargin)
            return H;
        turn = kGuardMargin - d;
        if (F + turn > kMostAway)
            turn -= F + turn - kMostAway;
    }
    // Written as a negated test so that a turn that is not a number also leaves the frame as it
    // is.
    if (!(turn > 0.0f))
        return H;
    const Vec4 axis = NormalizedOr(Vec3Cross(forward, w), kVec4Zero);
    if (Vec3LengthSq(axis) == 0.0f)
        return H;
    const Vec4 second = TransformVector(AxisAngle(axis, turn), w);
    // Rebuilds the other two axes around the turned one, so the frame stays orthonormal.
    const Vec4 third = NormalizedOr(Vec3Cross(H.Row(0), second), Direction(H.Row(2)));
    H.SetRows(Direction(Vec3Cross(second, third)), second, third, kVec4Origin);
    return H;
}

bool DynLookAtBody::Aim(Matrix44& out, ModelBase& model)
{
    // Despite its name, driveDirection is used as a point in the world; the direction is taken
    // from the eye to it.
    const Vec4 v = Sub(driveDirection, EyePoint());
    const float q = Vec3LengthSq(v);
    const bool valid = q >= kNoDirectionSq && std::isfinite(q);
    const Vec4 dir = !valid ? kVec4Zero : (q == 1.0f ? v : Scale(v, 1.0f / std::sqrt(q)));
    const Matrix44 H = HeadFrame(valid, dir, model);
    bool acquired = false;
    if (valid) {
        const Vec4 local = {Vec3Dot(dir, H.Row(0)), Vec3Dot(dir, H.Row(1)), Vec3Dot(dir, H.Row(2)), 0.0f};
        Vec4 angles;
        if (DirectionToEuler(angles, local) && Finite(angles)) {
            float heading = angles.x;
            const float e1 = angles.y + elevationOffset;
            // Keeps the head on its side when the target passes behind it: with a threshold of 150
            // degrees and a last heading of 60, a new heading of -170 becomes 170 instead of
            // swinging the head round.
            if (tracking != 0 && std::fabs(heading) > params.flipThreshold && aim.x * heading < 0.0f)
                heading = -heading;
            const float e = std::fabs(e1);
            // Heading loses its meaning as the target nears the vertical, so it fades out: at an
            // elevation of 67.5 degrees half of it is left, from 85 on none.
            const float fade = e <= kFadeStart ? 0.0f : (e >= kFadeEnd ? 1.0f : (e - kFadeStart) / kFadeWidth);
            // headingRange spans both sides, so a range of 120 degrees holds the heading within 60
            // either way.
            const float h = HoldMagnitude((1.0f - fade) * heading, params.headingRange * 0.5f);
            const float el = e1 > params.elevationMax ? params.elevationMax : std::max(params.elevationMin, e1);
            aim = {h, el, 0.0f, 0.0f};
            acquired = true;
        }
    }
    // Without a new aim the followers go on towards the last one, so a target too close to the eye
    // does not end the tracking.
    if (tracking != 0) {
        followers.Step(aim, DynamicsSteps.dynamicsStep);
    } else if (acquired) {
        followers.SetValue(aim);
        tracking = 1;
    }
    if (tracking == 0)
        return false;
    Matrix44 R;
    // Uses the second follower's value, the output of the smoothing, and swaps the rows back into
    // node axes afterwards.
    Matrix44::RotateXYZ(R, followers.second.value, kMatrix44Identity);
    const Matrix44 T = SwapHeadRows(Product(R, H));
    if (!Finite(T))
        return false;
    out = T;
    return true;
}

void DynLookAtBody::Step(ModelBase& model)
{
    if (ready == 0 || (enabled == 0 && points.moving == 0))
        return;
    nodeLimit = frameNode;
    points.RefreshFrames(model);
    Matrix44 M = kMatrix44Identity;
    const bool ok = enabled != 0 && Aim(M, model);
    if (!ok) {
        // Passing enabled back in leaves the switch as it was and clears the rest.
        Reset(enabled);
        M = kMatrix44Identity;
    }
    StepChain(model, ok, M, 1);
}

void DynLookAtBody::DrawDebug(ModelBase&)
{
    if (ready != 0 && enabled != 0)
        DynDrawCross(EyePoint(), 5.0f, {0.0f, 0.6f, 1.0f, 1.0f});
}
