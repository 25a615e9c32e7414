/*
 * Aims a chain of model nodes at a target point by working out where the aim line is now and
 * asking the chain's springs for the turn that brings it round. Setup fills desc, points and pose.
 * Each frame PreStep must capture pose before Step refreshes points, because the difference
 * between the two captures carries the aim line along with node 0. Step then lets ConeStep hand a
 * whole rotation to StepChain, or AxisStep a single angle to StepSingle. TrackLimb may rewrite the
 * line and frame in desc, which the next enabled step picks up.
 */
#include "game2/dynamics/DynAimBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/system/data/GdPack.h"

namespace aimops = dynops;

namespace {

// Below this squared length a direction is too short to aim along.
constexpr float kAimNoDirectionSq = 0.000001f;
// A desired direction this close to straight away from the arm has no side to
// fall to.
constexpr float kAimStraightAwayMargin = 0.001f;
constexpr float kAimTargetRadius = 3.0f;

Matrix44 AimInverse(const Matrix44& m)
{
    Matrix44 out;
    m.GetInverse(out);
    return out;
}

// A node's frame as its chain captured it: third, second and first axis, then
// the position.
Matrix44 AimCapturedFrame(const DynChainNode& node)
{
    Matrix44 m;
    m.SetRows(node.worldThird, node.worldSecond, node.worldFirst, node.worldPosition);
    return m;
}

Vec4 AimPointOf(const float p[3])
{
    return {p[0], p[1], p[2], 1.0f};
}

void AimStorePoint(float out[3], const Vec4& p)
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// v's coordinates along the rows of the frame A (whose rows are unit and at
// right angles).
Vec4 AimIntoRows(const Matrix44& A, const Vec4& v)
{
    return {Vec3Dot(v, A.Row(0)), Vec3Dot(v, A.Row(1)), Vec3Dot(v, A.Row(2)), 0.0f};
}

} // namespace

DynAimDesc DynAimDesc::Read(const uint8_t* record)
{
    DynAimDesc d;
    static_assert(sizeof(DynAimDesc) == DynAimDesc::kWordBytes);
    memcpy(static_cast<void*>(&d), record, sizeof d);
    return d;
}

// The twelve floats fill four rows of three. The fourth component is 0 for the axes and 1 for the
// origin, so that only the origin is moved by a translation.
Matrix44 DynAimDesc::Frame() const
{
    Matrix44 m;
    m.SetRows({frame[0], frame[1], frame[2], 0.0f}, {frame[3], frame[4], frame[5], 0.0f},
              {frame[6], frame[7], frame[8], 0.0f}, {frame[9], frame[10], frame[11], 1.0f});
    return m;
}

DynAimBody::DynAimBody()
{
    driveDirection = kVec4Origin;
}

void DynAimBody::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    // ready stays 0 until the record and the chain have both been set up, so after an early return
    // the step, tracking and drawing methods do nothing.
    ready = 0;
    enabled = 0;
    driveDirection = kVec4Origin;
    const uint8_t* record = DynParameterRecord(paramRef, DynAimDesc::kBytes, "aim body (kind 6)");
    if (record == nullptr)
        return;
    // The body keeps its own copy of the record: the aim line it captures each
    // frame is this model's alone.
    desc = DynAimDesc::Read(record);
    if (!SetupChain(model, paramRef, record + DynAimDesc::kJointTableOffset, nullptr))
        return;
    pose.CopyFrom(model, points);
    // first and second are stored under both of their meanings, and desc.mode decides which pair
    // is read. In mode 0, a first of 1 sets planar to 1 and also largestTurn to 1, but ConeStep
    // never looks at the latter.
    planar = desc.first >= 0.5f ? 1 : 0;
    coneLimit = desc.second;
    largestTurn = desc.first;
    smallestTurn = desc.second;
    nodeCount = points.NodeCount();
    ready = 1;
}

void DynAimBody::PreStep(ModelBase& model)
{
    // A switched-off body lets pose go stale, which does no harm because WorldGeometry is called
    // only while the body is enabled.
    if (ready != 0 && enabled != 0)
        pose.RefreshFrames(model);
}

void DynAimBody::Step(ModelBase& model)
{
    // A body that was switched off keeps stepping while its springs still move, so the chain eases
    // back to rest instead of stopping part way.
    if (ready == 0 || (enabled == 0 && points.moving == 0))
        return;
    points.RefreshFrames(model);
    if (desc.mode == 0)
        ConeStep(model, enabled != 0);
    else
        AxisStep(model, enabled != 0);
}

// The product reads left to right: model space to world, world into node 0 as animated, then out
// again through node 0 as it stands now. If nothing moved node 0 after PreStep, the last two
// factors cancel and G is just W. If it was shifted by 2 along world y, the whole aim line shifts
// by 2 as well.
DynAimBody::Geometry DynAimBody::WorldGeometry(ModelBase& model) const
{
    Matrix44 W;
    model.GetMatrix44(W);
    // The record holds the line relative to the animated pose; the body chain's
    // capture carries it along with whatever moved node 0 since.
    const Matrix44 G = aimops::Product(aimops::Product(W, AimInverse(AimCapturedFrame(pose.Node(0)))),
                                       AimCapturedFrame(points.Node(0)));
    return {aimops::TransformPoint(G, AimPointOf(desc.start)), aimops::TransformPoint(G, AimPointOf(desc.end)),
            aimops::Product(desc.Frame(), G)};
}

Vec4 DynAimBody::LimitInArmSpace(const Vec4& v, bool planar, float coneLimit)
{
    Vec4 d = aimops::Direction(v);
    // Folding moves the sideways part into the forward part and keeps the length: (0.6, 0, -0.8)
    // becomes (0, 0, 1).
    if (planar)
        d = {0.0f, d.y, std::sqrt(d.x * d.x + d.z * d.z), 0.0f};
    const float q = Vec3LengthSq(d);
    // Written as a negated comparison so that a NaN length also ends up here.
    if (!(q >= kAimNoDirectionSq) || !std::isfinite(q))
        return kVec4UnitZ;
    // At unit length, d.z is the cosine of the angle to the arm and can be compared with coneLimit
    // directly.
    d = aimops::Scale(d, 1.0f / std::sqrt(q));
    if (d.z < coneLimit) {
        if (std::fabs(d.z) + kAimStraightAwayMargin >= 1.0f)
            return kVec4UnitZ;
        // Onto the cone: the side part keeps its heading and takes the length the
        // limit leaves it.
        const float limit = std::clamp(coneLimit, -1.0f, 1.0f);
        // With a limit of 0.5, d = (1, 0, 0) gives side = sqrt(0.75) = 0.866 and the result
        // (0.866, 0, 0.5), again of unit length. The straight-away test above also keeps this
        // divisor from reaching zero.
        const float side = std::sqrt((1.0f - limit * limit) / (d.x * d.x + d.y * d.y));
        d = {d.x * side, d.y * side, limit, 0.0f};
    }
    return d;
}

// With limits -0.5 and 1.2, an angle of 2 is held to 1.2 and one of -0.9 to -0.5.
float DynAimBody::HoldTurn(float angle, float smallest, float largest)
{
    return angle > largest ? largest : std::max(angle, smallest);
}

// Works in the aim frame's space: the direction from the line's start to the target is expressed
// along the arm's axes, limited there, and turned back. The result becomes the third row of a
// rotation that is then taken to world space for StepChain.
void DynAimBody::ConeStep(ModelBase& model, bool on)
{
    const uint32_t order = uint32_t(desc.order);
    Matrix44 input = previousInput;
    if (on) {
        const Geometry g = WorldGeometry(model);
        const Matrix44 toFrame = AimInverse(g.frame);
        const Vec4 S = aimops::TransformPoint(toFrame, g.start);
        const Vec4 arm = aimops::Sub(aimops::TransformPoint(toFrame, g.end), S);
        // A degenerate arm or aim keeps the last input: the aim stays where it was.
        if (Vec3LengthSq(arm) >= kAimNoDirectionSq) {
            Matrix44 A;
            A.SetForward(arm);
            const Vec4 desired = aimops::Sub(aimops::TransformPoint(toFrame, aimops::Point(driveDirection)), S);
            const Vec4 d = aimops::TransformVector(A, LimitInArmSpace(AimIntoRows(A, desired), planar != 0, coneLimit));
            const Vec4 side = Vec3Cross(kVec4UnitY, d);
            // A direction straight along the frame's y axis has no cross product with it, so no
            // side axis can be built and the last input stays in force.
            if (Vec3LengthSq(side) >= kAimNoDirectionSq) {
                const Vec4 u = aimops::NormalizedOr(side, kVec4UnitX);
                Matrix44 aim;
                aim.SetRows(u, aimops::Direction(Vec3Cross(d, u)), d, kVec4Origin);
                const Matrix44 candidate = aimops::Product(aim, g.frame);
                if (aimops::Finite(candidate))
                    input = candidate;
            }
        }
    }
    StepChain(model, on, input, order);
}

void DynAimBody::AxisStep(ModelBase& model, bool on)
{
    float angle = 0.0f;
    if (on) {
        const Geometry g = WorldGeometry(model);
        const Matrix44 toFrame = AimInverse(g.frame);
        const Vec4 S = aimops::TransformPoint(toFrame, g.start);
        Vec4 arm = aimops::Sub(aimops::TransformPoint(toFrame, g.end), S);
        Vec4 target = aimops::TransformPoint(toFrame, aimops::Point(driveDirection));
        // Dropping z leaves only the part that a turn about the frame's third axis can change.
        arm = {arm.x, arm.y, 0.0f, 0.0f};
        target = {target.x, target.y, 0.0f, 0.0f};
        const float qa = Vec3LengthSq(arm);
        const float qt = Vec3LengthSq(target);
        if (qa >= kAimNoDirectionSq && qt >= kAimNoDirectionSq && std::isfinite(qa) && std::isfinite(qt))
            angle = SignedAngleBetween(aimops::Scale(arm, 1.0f / std::sqrt(qa)),
                                       aimops::Scale(target, 1.0f / std::sqrt(qt)), kVec4UnitZ);
        // The limits also apply when no direction could be measured: with a smallest turn of 0.2,
        // the angle of 0 becomes 0.2.
        angle = HoldTurn(angle, smallestTurn, largestTurn);
    }
    StepSingle(model, on, {0.0f, 0.0f, angle, 0.0f}, uint32_t(desc.order));
}

void DynAimBody::TrackLimb(const char* startNode, const char* endNode, ModelBase& model)
{
    if (ready == 0 || startNode == nullptr || endNode == nullptr)
        return;
    ModelNode* s = model.FindNodeByName(startNode);
    ModelNode* e = model.FindNodeByName(endNode);
    if (s == nullptr || e == nullptr)
        return;
    // Both nodes are found before anything is written, so a missing one leaves line and frame as a
    // matching pair.
    Matrix44 W;
    model.GetMatrix44(W);
    // Positions are stored in model space because WorldGeometry applies the model matrix again on
    // use.
    const Matrix44 toModel = AimInverse(W);
    Matrix44 m;
    model.GetNodeMatrix44(m, s, true);
    AimStorePoint(desc.start, aimops::TransformPoint(toModel, aimops::Point(m.Row(3))));
    model.GetNodeMatrix44(m, e, true);
    AimStorePoint(desc.end, aimops::TransformPoint(toModel, aimops::Point(m.Row(3))));
    Matrix44 N;
    points.Node(0).GetWorldAxes(N, model);
    const Matrix44 F = aimops::Product(N, toModel);
    // The row order has to match the one DynAimDesc::Frame reads back.
    for (int r = 0; r < 4; ++r)
        AimStorePoint(desc.frame + 3 * r, F.Row(r));
}

void DynAimBody::DrawDebug(ModelBase&)
{
    if (ready == 0 || enabled == 0)
        return;
    Matrix44 at = kMatrix44Identity;
    at.SetRow(3, aimops::Point(driveDirection));
    DynDrawRings(at, kAimTargetRadius, kDebugBlue);
}
