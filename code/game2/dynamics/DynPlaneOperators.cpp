/*
 * Confines points to planes or slabs tied to the model's nodes or to its matrix. Update must run
 * before Constrain: the node, bone, slab and floor operators work out their geometry there, while
 * the hip operator only stores pointers and builds its plane inside Constrain. A Constrain that
 * returns false has left out untouched. In the node frames used here row 3 is the position and row
 * 1 gives the plane normal or the first slab axis.
 */
#include "game2/dynamics/DynPlaneOperators.h"

#include <cstring>

#include "game2/model/AxisFrame.h"
#include "game2/model/Model.h"
#include "game2/model/WeightProfiles.h"

using namespace dynop;

DynNodePlanes::DynNodePlanes(DynOperatorBody& body, float value, const char* nameA, const char* nameB,
                             const char* nameC)
{
    const char* given[3] = {nameA, nameB, nameC};
    for (int k = 0; k < 3; ++k)
        if (given[k] != nullptr)
            strncpy(names[k], given[k], 4);
    const int32_t rows = body.Rows() > 0 ? body.Rows() : 0;
    const int32_t columns = body.Columns() > 0 ? body.Columns() : 0;
    if (!planes.Resize(rows * columns) || rows == 0)
        return;
    // All columns of a row share one distance. With 5 rows and a value of 2 the middle row gets 2
    // and the end rows 0; if the weights cannot be allocated, the distances keep their defaults.
    DynAlignedArray<float> rowWeights;
    if (!rowWeights.Resize(rows))
        return;
    FillTriangleWeights(rows, rowWeights.Items()); // 1 in the middle row, 0 at both ends
    // A single row has no spread: its one weight of 1 would push the whole value onto it.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            planes[r * columns + c].distance = rows > 1 ? value * rowWeights[r] : 0.0f;
}

void DynNodePlanes::Update(ModelBase& model, DynOperatorBody& body)
{
    const bool turned = !rotation.IsIdentity();
    for (int32_t i = 0; i < planes.Count() && i < body.NodeCount(); ++i) {
        ModelNode* node = body.Node(i);
        // A missing node keeps whatever plane it already had.
        if (node == nullptr)
            continue;
        Matrix44 frame = RemappedNodeWorld(model, node, body.AxisCode(i));
        if (turned) {
            // The product would carry row 3 round as well, so the position is saved and put back
            // and only the axes turn.
            const Vec4 position = frame.Row(3);
            Matrix44 turnedFrame;
            rotation.MultiplyTo(turnedFrame, frame);
            frame = turnedFrame;
            frame.SetRow(3, position);
        }
        planes[i].point = frame.Row(3);
        planes[i].normal = Negated(frame.Row(1));
    }
}

bool DynNodePlanes::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t node, bool)
{
    const Plane* plane = Record(node);
    Vec4 p = point;
    if (plane == nullptr || !plane->ClampFront(p))
        return false;
    out = p;
    return true;
}

DynBonePlane::DynBonePlane(ModelNode* node, uint32_t code, float distance, float turnY)
    : bone(node), axisCode(code), angles{0.0f, turnY, 0.0f, 0.0f}
{
    plane.distance = distance;
}

void DynBonePlane::Update(ModelBase& model, DynOperatorBody&)
{
    // Without a bone, ready is not set here, so Constrain does not act on a plane that was never
    // placed.
    if (bone == nullptr)
        return;
    Matrix44 m = RemappedNodeWorld(model, bone, axisCode);
    if (angles.x != 0.0f || angles.y != 0.0f || angles.z != 0.0f) {
        Matrix44 turned;
        Matrix44::RotateXYZ(turned, angles, m);
        turned.SetRow(3, m.Row(3));
        m = turned;
    }
    plane.point = m.Row(3);
    Vec4 n = Negated(m.Row(1));
    if (limit > n.y) {
        n.y = limit;
        const float side = n.x * n.x + n.z * n.z;
        if (side > 0.0f) {
            const float f = (1.0f - limit * limit) / side;
            n.x *= f;
            n.z *= f;
        }
    }
    plane.normal = n;
    slabDirection = slabMode == 2 ? m.Row(0) : m.Row(2);
    ready = true;
}

bool DynBonePlane::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t node, bool)
{
    if (!ready || !InNodeRange(node))
        return false;
    // A slab limits the plane to points whose distance along slabDirection lies from slabLow to
    // slabHigh, ends included; mode 0 drops that limit. The negated test also turns away NaN.
    if (slabMode != 0) {
        const float along = DistanceAlong(point, plane.point, slabDirection);
        if (!(along >= slabLow && along <= slabHigh))
            return false;
    }
    Vec4 p = point;
    if (!plane.ClampFront(p))
        return false;
    out = p;
    return true;
}

DynNodeSlab::DynNodeSlab(float upperA_, float lowerA_, float upperB_, float lowerB_)
    : upperA(upperA_), lowerA(lowerA_), upperB(upperB_), lowerB(lowerB_)
{
}

void DynNodeSlab::Update(ModelBase& model, DynOperatorBody& body)
{
    const int32_t count = body.NodeCount();
    if (frames.Count() != count && !frames.Resize(count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        ModelNode* node = body.Node(i);
        if (node == nullptr) {
            // Zero axes make each distance 0 and each shift nothing, so a point without a node
            // stays put.
            frames[i] = {kVec4Origin, kVec4Zero, kVec4Zero};
            continue;
        }
        const Matrix44 frame = RemappedNodeWorld(model, node, body.AxisCode(i));
        frames[i] = {frame.Row(3), frame.Row(1), frame.Row(2)};
    }
}

bool DynNodeSlab::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t node, bool)
{
    if (node < 0 || node >= frames.Count())
        return false;
    const Frame& f = frames[node];
    // Limits scale up toward node 0: with 5 nodes and growth 0.5, node 0 gets 4 * 0.5 + 1 = 3,
    // node 3 gets 1.5 and the last node 1.
    float scale = 1.0f;
    if (growth > 0.0f && node != frames.Count() - 1)
        scale = float(frames.Count() - node - 1) * growth + 1.0f;
    Vec4 p = point;
    bool moved = false;
    // Clamps p's distance along axis into [low, high] by moving it along that axis.
    auto clamp = [&](const Vec4& axis, float high, float low) {
        const float d = DistanceAlong(p, f.position, axis);
        const float held = d > high ? high : (d < low ? low : d);
        if (held != d) {
            p = MoveAgainst(p, axis, d - held);
            moved = true;
        }
    };
    clamp(f.axisA, upperA * scale, lowerA * scale);
    // Starts from the first clamp's result; with the frame's rows at right angles it does not undo
    // that one.
    clamp(f.axisB, upperB * scale, lowerB * scale);
    if (moved)
        out = p;
    return moved;
}

DynFloor::DynFloor(float h, bool isLevel) : height(h), level(isLevel)
{
    // Marks the plane as not yet placed; Constrain does nothing until Update sets this to 1.
    active = 0;
}

void DynFloor::Update(ModelBase& model, DynOperatorBody&)
{
    Matrix44 m;
    model.GetMatrix44(m);
    const Vec4 up = m.Row(1);
    const Vec4 origin = m.Row(3);
    plane.point = {origin.x + up.x * height, origin.y + up.y * height, origin.z + up.z * height, 1.0f};
    plane.normal = {up.x, up.y, up.z, 0.0f};
    active = 1;
}

bool DynFloor::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t, bool)
{
    if (active == 0)
        return false;
    // Level mode sets y from either side, lowering points as well as raising them, and reports a
    // move each time. The other mode only lifts points from below: a d of -2 moves the point 2
    // along the normal.
    if (level) {
        out = point;
        out.y = plane.point.y;
        return true;
    }
    const float d = DistanceAlong(point, plane.point, plane.normal);
    if (!(d < 0.0f))
        return false;
    out = MoveAgainst(point, plane.normal, d);
    return true;
}

void DynHipHalfSpace::Update(ModelBase& m, DynOperatorBody& b)
{
    model = &m;
    body = &b;
}

bool DynHipHalfSpace::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t node, bool)
{
    // Only the first node is held. The plane is built at each call from the nodes' present frames,
    // and its normal is row 1 as it stands, not negated as in the node and bone planes.
    if (node != 0 || model == nullptr)
        return false;
    ModelNode* root = body->RootNode();
    ModelNode* reference = body->ReferenceNode();
    if (root == nullptr || reference == nullptr)
        return false;
    Plane plane;
    plane.point = NodePosition(*model, root);
    plane.normal = RemappedNodeWorld(*model, reference, body->AxisCode(0)).Row(1);
    Vec4 p = point;
    if (!plane.ClampFront(p))
        return false;
    out = p;
    return true;
}
