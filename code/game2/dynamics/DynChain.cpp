/*
 * Turns a chain of model nodes toward an input rotation through one spring per node. SetupChain
 * must fill points first. After that a body calls StepChain with a matrix for the whole chain, or
 * StepSingle with angles for node 0 alone, and both pass a target to StepNode, which advances the
 * spring and writes the node. Both finish by updating points.moving, which keeps a chain without
 * input stepping until its springs settle.
 */
#include "game2/dynamics/DynChain.h"

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

namespace {

constexpr float kDebugAxisLength = 5.0f;

// Lines of the three rows of m from its position, length 5, in red, green and blue.
void DrawFrameLines(const Matrix44& m)
{
    const Vec4 p = m.Row(3);
    const Vec4 colours[3] = {kDebugRed, kDebugGreen, kDebugBlue};
    for (int r = 0; r < 3; ++r) {
        const Vec4 axis = m.Row(r);
        DynDrawLine(p, {p.x + axis.x * kDebugAxisLength, p.y + axis.y * kDebugAxisLength,
                        p.z + axis.z * kDebugAxisLength, 1.0f},
                    colours[r]);
    }
}

void DrawNodeAxes(ModelBase& model, const DynChainNode& node)
{
    if (node.node == nullptr)
        return;
    Matrix44 frame;
    node.GetWorldAxes(frame, model);
    DrawFrameLines(frame);
}

// The rotation part of m, transposed, with no translation: for a rigid frame, its inverse rotation.
Matrix44 InverseRotation(const Matrix44& m)
{
    Matrix44 out;
    m.GetTransposedRotation(out);
    return out;
}

} // namespace

bool DynChain::SetupChain(ModelBase& model, const GameDataRef& param, const uint8_t* jointField,
                          const uint8_t* startName)
{
    GameDataRef table;
    // Without a joint name the table stays unopened, and points.Setup alone decides whether that
    // is a failure.
    if (jointField != nullptr && jointField[0] != 0)
        table.Open(param.table, kDynChainData, reinterpret_cast<const char*>(jointField));
    return points.Setup(model, table, startName);
}

void DynChain::DrawDebug(ModelBase& model)
{
    for (int32_t k = 0; k < points.NodeCount(); ++k)
        DrawNodeAxes(model, points.Node(k));
    if (points.NodeCount() > 0)
        DrawNodeAxes(model, points.Anchor());
}

void DynBody::DrawDebug(ModelBase&)
{
    if (points.NodeCount() == 0)
        return;
    // Shows the rotation last given to StepChain, placed at node 0.
    Matrix44 frame = previousInput;
    frame.SetRow(3, points.Node(0).worldPosition);
    DrawFrameLines(frame);
}

void DynBody::StepNode(ModelBase& model, int32_t i, const Vec4& target, uint32_t order)
{
    DynChainNode& node = points.Node(i);
    // Starting from the rest frame means the node is written back at rest when the spring's step
    // returns false.
    Matrix44 frame = node.restLocal;
    if (points.Spring(i).Step(DynamicsSteps.dynamicsStep, target))
        Matrix44::RotateByOrder(frame, node.restLocal, points.Spring(i).Offset(), order);
    node.Write(model, frame, i == 0 ? -1 : 0, points);
}

void DynBody::StepChain(ModelBase& model, bool hasInput, const Matrix44& input, uint32_t order)
{
    if (!hasInput && points.moving == 0)
        return;
    const int32_t n = points.NodeCount();
    // Going from the last node to node 0 means that no node before i has been written in this pass
    // when node i's frame and node 0's are read.
    for (int32_t i = n - 1; i >= 0; --i) {
        Vec4 target = kVec4Zero;
        const float weight = hasInput ? points.Record(i).inputWeight : 0.0f;
        // Nodes with no weight, or at or past nodeLimit, are still stepped, but with a zero
        // target, so their springs pull them back to rest.
        if (hasInput && weight > 0.0f && i < nodeLimit) {
            Matrix44 frame;
            points.Node(i).GetFrame(frame, model, true);
            const Matrix44 toNode = InverseRotation(frame);
            Matrix44 m;
            input.MultiplyTo(m, toNode);
            if (i > 0) {
                // Seen from node 0: the turn that takes node i's frame into node 0's, undone.
                Matrix44 first;
                points.Node(0).GetFrame(first, model, true);
                Matrix44 relative;
                first.MultiplyTo(relative, toNode);
                m.Multiply(InverseRotation(relative));
            }
            Matrix44::GetAnglesByOrder(target, m, order);
            // A weight of 1 or more takes the input whole.
            if (weight < 1.0f) {
                // The weight scales the angles, not the matrix: (0.4, 0, 0.2) at weight 0.5 asks
                // the spring for (0.2, 0, 0.1).
                target.x *= weight;
                target.y *= weight;
                target.z *= weight;
            }
        }
        StepNode(model, i, target, order);
    }
    points.UpdateMoving();
    // Steps without input leave this alone, so a body such as the aim body can fall back on the
    // last real input.
    if (hasInput)
        previousInput = input;
}

void DynBody::StepSingle(ModelBase& model, bool hasInput, const Vec4& input, uint32_t order)
{
    if (!hasInput && points.moving == 0)
        return;
    if (points.NodeCount() == 0)
        return;
    Vec4 target = kVec4Zero;
    if (hasInput) {
        const float weight = points.Record(0).inputWeight;
        // The weight is not capped here as it is in StepChain: 1.5 turns an angle of 0.4 into 0.6.
        target = {input.x * weight, input.y * weight, input.z * weight, 0.0f};
    }
    StepNode(model, 0, target, order);
    points.UpdateMoving();
}
