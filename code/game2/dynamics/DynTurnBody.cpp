/*
 * Aims a chain's first node at driveDirection and copies the resulting orientation to a follow
 * node. Each Step reads the follow node's position, has TurnInput build a limited target
 * orientation, runs the chain step on it and then calls Follow. That order matters: the position
 * is taken before the chain moves, the orientation after. Once switched off, the body keeps
 * stepping without input until its points stop moving.
 */
#include "game2/dynamics/DynTurnBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game2/dynamics/DynParameterRecord.h"
#include "game2/dynamics/DynStoredWords.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

using namespace dynops;

namespace {

// Keeps the sign: -0.9 with a limit of 0.5 becomes -0.5. NaN passes through, and TurnInput's last
// check rejects it.
float HoldMagnitude(float value, float limit)
{
    return std::fabs(value) > limit ? std::copysign(limit, value) : value;
}

} // namespace

DynTurnParams DynTurnParams::Read(const uint8_t* record)
{
    DynTurnParams p;
    p.headingGain = DynStoredFloat(record);
    p.headingRange = DynStoredFloat(record + 4);
    p.flipThreshold = DynStoredFloat(record + 8);
    p.elevationGain = DynStoredFloat(record + 12);
    p.elevationMax = DynStoredFloat(record + 16);
    p.elevationMin = DynStoredFloat(record + 20);
    return p;
}

void DynTurnBody::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    ready = 0;
    const uint8_t* record = DynParameterRecord(paramRef, DynTurnParams::kBytes, "turn body (kind 3)");
    if (record == nullptr)
        return;
    params = DynTurnParams::Read(record);
    memset(startName, 0, sizeof startName);
    memcpy(startName, record + DynTurnParams::kStartNodeOffset, DynTurnParams::kNodeNameBytes);
    // Without a chain the body stays not ready, so Step does not reach for node 0.
    if (!SetupChain(model, paramRef, record + DynTurnParams::kJointTableOffset, startName))
        return;
    char name[DynTurnParams::kNodeNameBytes + 1] = {};
    memcpy(name, startName, DynTurnParams::kNodeNameBytes);
    turnNode = model.FindNodeByName(name);
    // Only the first 8 bytes are overwritten, so the ninth still ends the string. A follow node
    // that is not found is allowed: Step then uses the origin as P and Follow does nothing.
    memcpy(name, record + DynTurnParams::kFollowNameOffset, DynTurnParams::kNodeNameBytes);
    followNode = model.FindNodeByName(name);
    ready = 1;
}

bool DynTurnBody::TurnInput(Matrix44& out, ModelBase& model, const Vec4& P) const
{
    Matrix44 N;
    points.Node(0).GetWorldAxes(N, model);
    Matrix44 F = N;
    const Vec4 position = N.Row(3);
    // Only the viewpoint moves to the midpoint; the axes stay node 0's. With the node at x 2 and P
    // at x 6, the target is seen from x 4.
    F.SetRow(3, {(position.x + P.x) * 0.5f, (position.y + P.y) * 0.5f, (position.z + P.z) * 0.5f, 1.0f});
    F.Invert();
    const Vec4 local = TransformPoint(F, driveDirection);
    const Vec4 dir = NormalizedOr(local, kVec4Zero);
    if (Vec3LengthSq(dir) == 0.0f)
        return false;
    // A target along the frame's Y axis has no heading: the elevation alone turns the node.
    Vec4 angles;
    DirectionToEuler(angles, dir);
    float heading = angles.x;
    // Near straight behind, a small move of the target can swap the heading's sign. Mirroring
    // keeps the turn on the side the spring already leans to: with a threshold of 2.5 and a spring
    // offset of -0.4, a heading of 2.8 becomes -2.8.
    if (std::fabs(heading) > params.flipThreshold && points.Spring(0).Offset().x * heading < 0.0f)
        heading = -heading;
    const float h = HoldMagnitude(params.headingGain * heading, params.headingRange * 0.5f);
    float el = params.elevationGain * angles.y;
    el = el > params.elevationMax ? params.elevationMax : (el < params.elevationMin ? params.elevationMin : el);
    // Built on N rather than F, so the turn starts from node 0's own frame.
    Matrix44::RotateXYZ(out, {h, el, 0.0f, 0.0f}, N);
    return Finite(out);
}

void DynTurnBody::Step(ModelBase& model)
{
    if (ready == 0 || (enabled == 0 && points.moving == 0))
        return;
    points.RefreshFrames(model);
    Vec4 P = kVec4Origin;
    if (followNode != nullptr)
        model.GetNodePosition(P, followNode);
    P = Point(P);
    Matrix44 M = kMatrix44Identity;
    bool input = false;
    if (enabled == 1)
        input = TurnInput(M, model, P);
    // TurnInput may have written a matrix that is not finite before refusing it.
    if (!input)
        M = kMatrix44Identity;
    StepChain(model, input, M, 0);
    Follow(model, P);
}

void DynTurnBody::Follow(ModelBase& model, const Vec4& P)
{
    if (turnNode == nullptr || followNode == nullptr)
        return;
    ModelNode* parent = model.GetParentNode(followNode);
    if (parent == nullptr)
        return;
    Matrix44 T;
    model.GetNodeMatrix44(T, turnNode, true);
    // Takes the turn node's orientation but keeps the follow node where it stood before the chain
    // step.
    T.SetRow(3, P);
    Matrix44 Q;
    model.GetNodeMatrix44(Q, parent, true);
    Q.Invert();
    // Multiplying by the parent's inverse expresses the wanted matrix relative to the parent, the
    // form SetNodeMatrix44 is given.
    const Matrix44 local = Product(T, Q);
    // A degenerate parent matrix has no inverse; the node keeps its animated matrix.
    if (Finite(local))
        model.SetNodeMatrix44(followNode, local);
}
