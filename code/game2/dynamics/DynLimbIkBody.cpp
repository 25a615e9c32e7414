/*
 * Works out each step where the foot should stand and lets the joint springs carry the leg there.
 * Step takes the contact from ProbeGround, turns it into a target in reach, asks SprungFootFrame
 * where the springs would put the foot now, and passes that frame to Apply, which solves, steps
 * the springs and writes the nodes. The spring state in points outlives the step, so a body that
 * loses contact or is switched off keeps running until points.moving clears.
 */
#include "game2/dynamics/DynLimbIkBody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynGroundProbe.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"
#include "game2/model/VectorGeometry.h"

using namespace dynops;

namespace {

constexpr int32_t kLegNodes = 3;
constexpr float kLiftShare = 0.95f;
constexpr float kFootFoldAngle = 2.094395f; // 120 degrees
// 30 degrees, the distance from a right angle to kFootFoldAngle; the two must change together, or
// the foot blend jumps at the end of its ramp.
constexpr float kFootFoldWidth = 0.5235988f;

// 0 at or below zero, 1 at or above width, linear between; a width of 0 or less is a step at 0.
float Ramp(float value, float width)
{
    if (value <= 0.0f)
        return 0.0f;
    // For a width of 0 or less, a positive value ends here, so the division below never meets a
    // zero width.
    if (value >= width)
        return 1.0f;
    return value / width;
}

float Finite0(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

Vec4 NodePosition(ModelBase& model, const DynChainNode& node)
{
    Vec4 p;
    model.GetNodePosition(p, node.node);
    return Point(p);
}

} // namespace

float DynFootWeight(float height, float ankleHeight, float fadeHeight)
{
    // With an ankle height of 10 and a fade height of 15 the top is 20, so a foot at 15 gets
    // weight 0.5. For a positive ankle height the doubling also keeps the divisor below above
    // zero.
    const float top = std::max(fadeHeight, 2.0f * ankleHeight);
    float fade;
    if (height <= ankleHeight)
        fade = 0.0f;
    else if (height >= top)
        fade = 1.0f;
    else
        fade = (height - ankleHeight) / (top - ankleHeight);
    return Finite0(1.0f - fade);
}

DynLimbIkBody::DynLimbIkBody() : probe(&StageGroundProbe())
{
    points.measureLengths = 1;
}

void DynLimbIkBody::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    // Cleared before anything can fail, so a second Setup that returns early leaves the body idle
    // instead of running on its former state.
    ready = 0;
    const uint8_t* record = DynParameterRecord(paramRef, DynLimbIkParams::kBytes, "limb body (kind 1)");
    if (record == nullptr)
        return;
    params = DynLimbIkParams::Read(record);
    id = params.id;
    if (!SetupChain(model, paramRef, record + DynLimbIkParams::kJointTableOffset,
                    record + DynLimbIkParams::kStartNodeOffset))
        return;
    if (points.NodeCount() != kLegNodes) {
        std::fprintf(stderr, "dynamics: a limb body's chain has %d nodes, not %d; the body stays still\n",
                     int(points.NodeCount()), int(kLegNodes));
        return;
    }
    ready = 1;
}

void DynLimbIkBody::ProbeGround(ModelBase& model)
{
    // Step clears this mark right after its own call, so a probe made earlier in the frame is used
    // by that Step and not repeated.
    if (probeDone != 0)
        return;
    const bool hitBefore = hit != 0;
    hit = 0;
    if (enabled != 0) {
        const Vec4 hip = NodePosition(model, points.Node(kLegNodes - 1));
        const Vec4 foot = NodePosition(model, points.Node(0));
        const Vec4 leg = Sub(foot, hip);
        const float q = Vec3LengthSq(leg);
        const float length = std::sqrt(q);
        // A leg of no length keeps the last direction.
        if (q == 1.0f)
            probeDir = leg;
        else if (q > kTinyLengthSq && std::isfinite(q))
            probeDir = Scale(leg, 1.0f / length);
        const Vec4 start = AddScaled(hip, probeDir, 0.01f * length);
        // Contact is held longer than it is gained: with an ankle height of 10, new ground is
        // found up to 15 past the foot, and ground already touched is kept up to 20. This stops
        // the contact from flickering at the limit.
        const float extension = params.ankleHeight * (hitBefore ? 2.0f : 1.5f);
        const Vec4 end = AddScaled(foot, probeDir, extension);
        Vec4 point, normal;
        if (probe != nullptr && probe->Probe(point, normal, start, end)) {
            // A contact without a usable normal gives no plane to stand on.
            const Vec4 n = NormalizedOr(normal, kVec4Zero);
            if (Vec3LengthSq(n) > 0.0f && Finite(point)) {
                hit = 1;
                hitPoint = Point(point);
                hitNormal = n;
            }
        }
    }
    probeDone = 1;
}

void DynLimbIkBody::Step(ModelBase& model)
{
    // A switched-off body still steps while a spring moves; ProbeGround then reports no hit, which
    // takes the release path below.
    if (ready == 0 || (enabled == 0 && points.moving == 0))
        return;
    ProbeGround(model);
    probeDone = 0;
    points.RefreshFrames(model);
    const int32_t last = kLegNodes - 1;
    weight = 0.0f;
    if (hit == 1) {
        contactNormal = hitNormal;
        planeValid = 1;
        const Vec4 hip = NodePosition(model, points.Node(last));
        // The lift is the ankle height, but at most 95% of the hip's height over the contact, so
        // the plane stays below the hip: with the hip 8 above and an ankle height of 10 it is 7.6.
        // A hip behind the contact plane gives 0.
        const float lift =
            std::min(std::max(kLiftShare * Vec3Dot(Sub(hip, hitPoint), contactNormal), 0.0f), params.ankleHeight);
        const Vec4 onPlane = AddScaled(hitPoint, contactNormal, lift);
        const Vec4 plane = {contactNormal.x, contactNormal.y, contactNormal.z, -Vec3Dot(contactNormal, onPlane)};
        Vec4 foot = points.Node(0).worldPosition;
        // A negative value means the animated foot is below the lifted plane. It then moves to
        // where the line from the hip to the contact crosses that plane, or to the contact itself
        // if no crossing is found.
        if (Vec3Dot(contactNormal, foot) + plane.w < 0.0f) {
            Vec4 crossing;
            foot = PlaneIntersectSegment(plane, crossing, hip, hitPoint) ? Point(crossing) : hitPoint;
            foot = DynClampReach(foot, points, params.minReach);
        }
        target = foot;
        targetIndex = last;
    } else {
        planeValid = 0;
        targetIndex = -1;
    }
    // This clamp also covers an animated foot above the plane, which has not been through the one
    // above.
    if (targetIndex >= 0)
        effectiveTarget = DynClampReach(target, points, params.minReach);
    else if (points.moving == 0)
        return;
    // Height is measured from the contact, not the lifted plane, so a foot resting on that plane
    // is at most one ankle height up and gets the full weight.
    if (targetIndex >= 0 && planeValid == 1)
        weight = DynFootWeight(Vec3Dot(Sub(effectiveTarget, hitPoint), contactNormal), params.ankleHeight,
                               params.fadeHeight);
    Apply(model, SprungFootFrame(model));
}

Matrix44 DynLimbIkBody::SprungLocal(int32_t n)
{
    const DynChainNode& node = points.Node(n);
    const Matrix44 local = Rotated(node.restLocal, points.Spring(n).Offset(), 3);
    if (Finite(local))
        return local;
    // A spring driven off the numbers by its table starts again from the animated pose.
    points.Spring(n).Reset();
    return node.restLocal;
}

Matrix44 DynLimbIkBody::SprungFootFrame(ModelBase& model)
{
    // Hip first, foot last, so that the foot frame read below contains the offsets of all three
    // springs.
    for (int32_t n = kLegNodes - 1; n >= 0; --n)
        points.Node(n).Write(model, SprungLocal(n), n - 1, points);
    Matrix44 foot;
    points.Node(0).GetWorldAxes(foot, model);
    // Puts the animated pose back before Apply runs the solver on the model.
    for (int32_t n = kLegNodes - 1; n >= 0; --n)
        points.Node(n).Write(model, points.Node(n).restLocal, n - 1, points);
    return foot;
}

void DynLimbIkBody::Apply(ModelBase& model, const Matrix44& base)
{
    const bool active = targetIndex >= 0 && planeValid == 1;
    legBlend = 0.0f;
    footBlend = 0.0f;
    if (active) {
        // How far the sprung foot lies past the target along the hip-to-foot direction. With a
        // pull scale of 0.5 and an ankle height of 10, a foot 2 past the target gives a leg blend
        // of 0.4.
        const float pull = Vec3Dot(Sub(base.Row(3), effectiveTarget), probeDir);
        legBlend = Ramp(pull, params.pullScale * params.ankleHeight);
        const Matrix44 Q = Product(base, AxisAngle(base.Row(0), -params.footPitch));
        if (Vec3Dot(Q.Row(1), contactNormal) <= 0.0f) {
            footBlend = 1.0f;
        } else {
            // Here the blend depends on the angle between the pitched foot's third axis and the
            // ground normal: 0 up to 90 degrees, 0.5 at 105, 1 from 120 on. The tests against 1
            // and -1 keep rounding from taking acos out of its domain.
            const float c = Vec3Dot(Q.Row(2), contactNormal);
            if (c >= 1.0f)
                footBlend = 0.0f;
            else if (c <= -1.0f)
                footBlend = 1.0f;
            else if (const float a = std::acos(c); a >= kFootFoldAngle)
                footBlend = 1.0f;
            else if (a > kHalfPi)
                footBlend = (a - kHalfPi) / kFootFoldWidth;
        }
    }
    legBlend = Finite0(legBlend);
    footBlend = Finite0(footBlend);
    const float dt = DynamicsSteps.dynamicsStep;
    // JointAngles is called below even without a target, so the state must not still show the
    // previous step's solution.
    solver.state = DynTwoBoneSolver::kNotSolved;
    if (targetIndex >= 0)
        solver.Solve(model, points, effectiveTarget);
    // Hip and knee are written before the aligner runs, so it meets the leg as already bent; the
    // foot follows on its own blend.
    for (int32_t n = kLegNodes - 1; n >= 1; --n) {
        const Vec4 angles = solver.JointAngles(model, points, n);
        const bool moving = points.StepSpringBlended(n, active, legBlend, dt, angles);
        points.Node(n).Write(model, moving ? SprungLocal(n) : points.Node(n).restLocal, n - 1, points);
    }
    aligner.AlignSmoothed(points, model, planeValid, weight, contactNormal, params, dt);
    const bool moving = points.StepSpringBlended(0, active, footBlend, dt, aligner.Released());
    points.Node(0).Write(model, moving ? SprungLocal(0) : points.Node(0).restLocal, -1, points);
    // Has to come after all three springs have stepped, because the next Step decides from
    // points.moving whether it may return early.
    points.UpdateMoving();
}

void DynLimbIkBody::DrawDebug(ModelBase&)
{
    if (ready == 0)
        return;
    if (targetIndex >= 0 || planeValid == 1) {
        const Vec4 centre = targetIndex >= 0 ? effectiveTarget : points.Node(0).worldPosition;
        const Vec4 z = planeValid == 1 ? contactNormal : kVec4UnitY;
        // A normal close to the Z axis takes X as reference, since the cross product with Z would
        // nearly vanish.
        const Vec4 ref = std::fabs(z.z) > 0.9f ? kVec4UnitX : kVec4UnitZ;
        const Vec4 x = NormalizedOr(Vec3Cross(ref, z), kVec4UnitX);
        Matrix44 square;
        square.SetRows(x, Direction(Vec3Cross(z, x)), Direction(z), Point(centre));
        DynDrawSquare(square, 5.0f, {0.0f, 0.0f, 1.0f, 1.0f});
    }
    if (hit == 1)
        DynDrawCross(hitPoint, 5.0f, {1.0f, 0.3f, 0.3f, 1.0f});
    solver.DebugDraw();
}
