/*
 * Pushes points out of shapes carried by bones: an ellipsoid, a round cylinder, the same cylinder
 * tested along a segment, and an elliptic cylinder. Update places a shape from its bone's current
 * world matrix; until that has worked once, Constrain returns false and leaves the output alone.
 * The ellipsoid and the elliptic cylinder keep a scaled matrix and its inverse, which turns the
 * test into one against a unit sphere or circle. The swept cylinder also needs PostUpdate, which
 * stores the node offsets that later Constrain calls use.
 */
#include "game2/dynamics/DynShapeOperators.h"

#include <cmath>
#include <cstring>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/AxisFrame.h"
#include "game2/model/Model.h"

using namespace dynop;

namespace {

void CopyName(char (&out)[16], const char* name)
{
    // At most 15 characters are copied and the last byte is left alone, so a longer name is
    // terminated only if the array was zeroed beforehand.
    if (name != nullptr)
        strncpy(out, name, sizeof(out) - 1);
}

// The bone of name, looked up on the first call only.
ModelNode* LookUpOnce(ModelBase& model, const char* name, int32_t kind, ModelNode*& bone, bool& looked)
{
    // A failed lookup is remembered too: the bone stays null and is not searched for again.
    if (!looked) {
        bone = FindBone(model, name, kind);
        looked = true;
    }
    return bone;
}

// p x m with the given w.
Vec4 Transformed(const Matrix44& m, const Vec4& p, float w)
{
    Vec4 out = dynops::TransformPoint(m, p);
    out.w = w;
    return out;
}

// frame's rows 0 to 2 scaled by sx, sy and sz, its position kept.
Matrix44 ScaledRows(const Matrix44& frame, float sx, float sy, float sz)
{
    Matrix44 out = frame;
    out.SetRow(0, dynops::Scale(frame.Row(0), sx));
    out.SetRow(1, dynops::Scale(frame.Row(1), sy));
    out.SetRow(2, dynops::Scale(frame.Row(2), sz));
    return out;
}

// The component of v across the unit axis (w 0).
Vec4 Across(const Vec4& v, const Vec4& axis)
{
    const float along = Dot3(v, axis);
    return {v.x - axis.x * along, v.y - axis.y * along, v.z - axis.z * along, 0.0f};
}

} // namespace

DynBoneEllipsoid::DynBoneEllipsoid(const char* bone_, const Vec4& radii_) : radii(radii_)
{
    CopyName(name, bone_);
}

void DynBoneEllipsoid::Update(ModelBase& model, DynOperatorBody&)
{
    if (LookUpOnce(model, name, kKind, bone, looked) == nullptr)
        return;
    Matrix44 world;
    model.GetNodeMatrix44(world, bone, true);
    // The offset turns with the bone but is not stretched by the radii, so it is taken from the
    // unscaled matrix.
    const Vec4 turnedOffset = dynops::TransformVector(world, offset);
    shape = ScaledRows(world, radii.x, radii.y, radii.z);
    shape.SetRow(3, dynops::AddScaled(world.Row(3), turnedOffset, 1.0f));
    inverse = shape;
    inverse.Invert();
    ready = true;
}

bool DynBoneEllipsoid::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t, bool)
{
    if (!ready)
        return false;
    const Vec4 local = Transformed(inverse, point, 1.0f);
    const float q = Dot3(local, local);
    if (q > 1.0f || !(q > 0.0f))
        return false;
    const float length = std::sqrt(q);
    // The point leaves along the ray from the centre, not by the shortest way, which is why the
    // centre itself was turned away above. With radii (2, 1, 1), no offset and an unturned bone at
    // the origin, (1, 0, 0) has local x 0.5, is stretched to 1 and comes out at (2, 0, 0).
    out = Transformed(shape, {local.x / length, local.y / length, local.z / length, 1.0f}, point.w);
    return true;
}

void DynBoneEllipsoid::DebugDraw()
{
    if (!ready)
        return;
    constexpr Vec4 kColour = {1.0f, 1.0f, 0.0f, 1.0f};
    constexpr float kPi = 3.14159265f;
    for (int k = 0; k < 7; ++k) {
        const Matrix44 ring = dynops::Product(dynops::AxisAngle(kVec4UnitY, float(k) * kPi / 7.0f), shape);
        DynDrawCircle(ring, 1.0f, kColour, 11);
    }
}

DynBoneCylinder::DynBoneCylinder(const char* bone_, uint32_t code, float r, float v)
    : axisCode(code), radius(r), value(v)
{
    CopyName(name, bone_);
}

void DynBoneCylinder::Update(ModelBase& model, DynOperatorBody&)
{
    // GetKind instead of kKind lets a derived class look the bone up under its own kind.
    if (LookUpOnce(model, name, GetKind(), bone, looked) == nullptr)
        return;
    const Matrix44 frame = RemappedNodeWorld(model, bone, axisCode);
    linePoint = frame.Row(3);
    lineDirection = frame.Row(1);
    ready = true;
}

bool DynBoneCylinder::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t, bool)
{
    if (!ready)
        return false;
    const float t = DistanceAlong(point, linePoint, lineDirection);
    const Vec4 foot = {linePoint.x + lineDirection.x * t, linePoint.y + lineDirection.y * t,
                       linePoint.z + lineDirection.z * t, linePoint.w + lineDirection.w * t};
    const Vec4 away = {point.x - foot.x, point.y - foot.y, point.z - foot.z, 0.0f};
    const float q = Dot3(away, away);
    if (!(q < radius * radius) || !(q > 0.0f))
        return false;
    // The factor is above 1 and carries the point outward past itself: radius 2 at distance 0.5
    // gives 4.
    out = Lerp4(foot, point, radius / std::sqrt(q));
    return true;
}

DynSweptCylinder::DynSweptCylinder(const char* bone_, uint32_t code, float r, float v, const char* second,
                                   ModelBase& model, DynOperatorBody& body)
    : DynBoneCylinder(bone_, code, r, v), secondBone(second != nullptr && second[0] != 0 ? FindBone(model, second, kKind) : nullptr)
{
    offsets.Resize(body.NodeCount() > 0 ? body.NodeCount() : 0);
}

void DynSweptCylinder::PostUpdate(ModelBase& model, DynOperatorBody& body)
{
    for (int32_t i = 0; i < offsets.Count() && i < body.NodeCount(); ++i) {
        ModelNode* node = body.Node(i);
        ModelNode* parent = body.ParentNode(i);
        if (node == nullptr || parent == nullptr) {
            // A zero offset sends Constrain to the plain cylinder test.
            offsets[i] = kVec4Zero;
            continue;
        }
        offsets[i] = dynops::Sub(NodePosition(model, node), NodePosition(model, parent));
    }
}

bool DynSweptCylinder::Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point,
                                 int32_t node, bool moved)
{
    if (!ready)
        return false;
    const Vec4 offset = node >= 0 && node < offsets.Count() ? offsets[node] : kVec4Zero;
    const Vec4& axis = lineDirection;
    // The work from here is flat, seen along the axis: s is the point and t the point moved by the
    // node's offset from its parent.
    const Vec4 s = Across(dynops::Sub(point, linePoint), axis);
    const Vec4 t = Across(dynops::Add(dynops::Sub(point, linePoint), offset), axis);
    const Vec4 way = dynops::Sub(t, s);
    const float wayLength = std::sqrt(Dot3(way, way));
    // A segment running along the axis has no usable direction across it.
    if (wayLength < 0.001f)
        return DynBoneCylinder::Constrain(out, outFlag, reference, point, node, moved);
    const Vec4 u = dynops::Scale(way, 1.0f / wayLength);
    // The line through s along u comes nearest to the axis at s - u (s . u).
    const float along = Dot3(s, u);
    const Vec4 nearest = dynops::AddScaled(s, u, -along);
    const float pass = std::sqrt(Dot3(nearest, nearest));
    if (pass >= radius)
        return false;
    const Vec4 n = pass > 1.0e-6f ? dynops::Scale(nearest, 1.0f / pass)
                                  : dynops::NormalizedOr(Vec3Cross(axis, u), kVec4UnitX);
    float target;
    // The nearest spot lies between the two ends, so the line itself has to move out to the
    // radius.
    if (-along >= 0.0f && -along <= wayLength) {
        target = radius;
    } else {
        const float sq = Dot3(s, s);
        const float tq = Dot3(t, t);
        const float r2 = radius * radius;
        const float su = Dot3(s, u);
        const float tu = Dot3(t, u);
        // The nearest spot lies beyond an end, so only an end inside the circle has to clear it.
        // With radius 5, u (1, 0), s (3, 1) and t (7, 1), chordS is sqrt(25 - 9) = 4, t is
        // outside, and the point moves by 4 - 1 = 3 to (3, 4), on the circle. The root stays real
        // because su squared can't exceed sq.
        const float chordS = sq < r2 ? std::sqrt(r2 - su * su) : -1.0f;
        const float chordT = tq < r2 ? std::sqrt(r2 - tu * tu) : -1.0f;
        if (chordS < 0.0f && chordT < 0.0f)
            return false;
        target = chordS > chordT ? chordS : chordT;
    }
    // The direction n lies across the axis, so the point keeps its place along it.
    out = dynops::AddScaled(point, n, target - Dot3(s, n));
    out.w = point.w;
    return true;
}

DynEllipticCylinder::DynEllipticCylinder(const char* bone_, uint32_t code, float a, float b, float v)
    : axisCode(code), semiA(a), semiB(b), value(v)
{
    CopyName(name, bone_);
}

void DynEllipticCylinder::Update(ModelBase& model, DynOperatorBody&)
{
    if (LookUpOnce(model, name, kKind, bone, looked) == nullptr)
        return;
    // The axis row is not scaled: Constrain leaves local y out of its test and hands it back
    // unchanged.
    shape = ScaledRows(RemappedNodeWorld(model, bone, axisCode), semiA, 1.0f, semiB);
    inverse = shape;
    inverse.Invert();
    ready = true;
}

bool DynEllipticCylinder::Constrain(Vec4& out, uint8_t&, const Vec4&, const Vec4& point, int32_t, bool)
{
    if (!ready)
        return false;
    const Vec4 local = Transformed(inverse, point, 1.0f);
    const float q = local.x * local.x + local.z * local.z;
    if (!(q < 1.0f) || !(q > 0.0f))
        return false;
    const float length = std::sqrt(q);
    // With semiA 2 and an unturned bone at the origin, (1, 5, 0) comes out at (2, 5, 0).
    out = Transformed(shape, {local.x / length, local.y, local.z / length, 1.0f}, point.w);
    return true;
}
