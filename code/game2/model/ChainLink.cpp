/*
 * Simulates one link of a bone chain as a tip point held at a set length from the pivot, then
 * turns the pivot's node to face it. Accumulate and CollectFromAttached gather the velocities
 * other links recorded, and must run before the Solve that uses them. Solve lets up to five
 * velocity terms move the same tip in turn, holds it in a cone, aims the node and records this
 * link's own velocities for its neighbours. ResetFromPose makes the current pose the starting
 * state.
 */
#include "game2/model/ChainLink.h"

#include <cmath>

#include "game2/model/AxisFrame.h"
#include "game2/model/BoneChain.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"

namespace {

constexpr float kRestingSpeed = 0.00034f;

Vec4 Add(const Vec4& a, const Vec4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

Vec4 Sub(const Vec4& a, const Vec4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

Vec4 Mul(const Vec4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}

bool IsZero(const Vec4& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f;
}

// v -= damping x dt x v.
void Damp(Vec4& v, float damping, float dt)
{
    // Damping 2 with a dt of 0.05 keeps 90 percent of v.
    v = Sub(v, Mul(v, damping * dt));
}

Vec4 Translation(const Matrix44& m)
{
    return m.Row(3);
}

// A speed limit on x, y and z, with w scaled alike.
void Limit(Vec4& v, float maxSpeed)
{
    // A limit of 0 or less means no limit. Speed 5 against a limit of 2 scales v by 0.4.
    const float speed = Vec3Length(v);
    if (maxSpeed > 0.0f && speed > maxSpeed)
        v = Mul(v, maxSpeed / speed);
}

} // namespace

void ChainStepContext::Begin(BoneChain& chain, int32_t snap, int32_t chainUpAxisMode)
{
    snapOnFirstStep = snap;
    direction = chain.direction;
    const float w = chain.weight;
    // Eases the weight in and out: 0.25 becomes 0.146 and 0.5 stays 0.5. Weights at or outside 0
    // and 1 pass unchanged, and the curve meets them at both ends.
    blend = w > 0.0f && w < 1.0f ? 0.5f - 0.5f * std::cos(w * kPi) : w;
    resetFlag = chain.reset != 0;
    upAxisMode = chainUpAxisMode;
}

// These two differ from link to link, so this has to be called before each link's Solve; Begin
// covers what the chain's links share.
void ChainStepContext::ForLink(ModelNode* tipwardEnd, const ChainLink* rootward)
{
    tipwardEndNode = tipwardEnd;
    rootwardLink = rootward;
}

void ChainLink::Bind(ModelBase& model, const ChainLinkParam* linkParam, ModelNode* end, ModelNode* pivot)
{
    // The pointer is kept, not a copy, so the parameters must outlive the link. Solve reads them
    // without a null check.
    param = linkParam;
    // A gain of 0 still counts as active, and gain0 and gain4 have no say. Only Accumulate and
    // CollectFromAttached look at the flag.
    active = linkParam != nullptr && (linkParam->gain1 >= 0.0f || linkParam->gain2 >= 0.0f || linkParam->gain3 >= 0.0f);
    endNode = end;
    pivotNode = pivot;
    const char* name = model.GetNodeName(end);
    endName = name != nullptr ? name : "";
    name = model.GetNodeName(pivot);
    pivotName = name != nullptr ? name : "";
}

Matrix44 ChainLink::GetNodeFrame(ModelBase& model, ModelNode* node, bool world) const
{
    Matrix44 m;
    model.GetNodeMatrix44(m, node, world);
    Matrix44 out;
    Matrix44::RebuildRotation(out, m, Code(), false, Code());
    if (!world) {
        Vec4 t;
        Matrix44::GetTranslationRemapped(t, m, Code());
        out.SetRow(3, t);
    }
    return out;
}

void ChainLink::ClearMotion()
{
    for (Vec4& v : termVelocity)
        v = kVec4Zero;
    externalVelocity = kVec4Zero;
    for (int k = 0; k < 3; ++k)
        recorded[k] = accumulated[k] = received[k] = kVec4Zero;
}

// Afterwards the stored frames equal the pose, so a Solve on an unchanged pose finds no animation
// velocity. The length is measured between the nodes even when the tip starts elsewhere.
void ChainLink::ResetFromPose(ModelBase& model)
{
    const uint32_t c = Code();
    const Matrix44 e = RemappedNodeWorld(model, endNode, c);
    const Matrix44 p = RemappedNodeWorld(model, pivotNode, c);
    const Vec4 te = Translation(e);
    const Vec4 tp = Translation(p);
    tip = useStartTip ? startTip : te;
    length = Vec3Dist(te, tp);
    lastNodePosition = te;
    nodeVelocity = kVec4Zero;
    Matrix44 pose;
    model.GetNodeMatrix44(pose, endNode, false);
    Matrix44::RebuildRotation(lastLocalFrame, pose, c, false, c);
    Vec4 rest;
    lastLocalFrame.SetRow(3, Matrix44::GetTranslationRemapped(rest, lastLocalFrame, c));
    lastEndPosition = te;
    lastPivotFrame = p;
    ClearMotion();
}

void ChainLink::Accumulate(const ChainLink* previous)
{
    if (!active)
        return;
    // Each link reads the sum its predecessor has just formed, so links must be visited from the
    // first one on. With transfer 0.5 and recorded values 8 and 4, the second link gets 4 and the
    // third (4 + 4) x 0.5 = 4.
    for (int k = 0; k < 3; ++k)
        accumulated[k] = previous != nullptr ? Mul(Add(previous->accumulated[k], previous->recorded[k]), param->transfer)
                                             : kVec4Zero;
}

void ChainLink::CollectFromAttached(std::span<const ChainLink* const> sources)
{
    if (!active)
        return;
    for (Vec4& v : received)
        v = kVec4Zero;
    const float d = param->attachDecay;
    float factor = 1.0f;
    size_t next = 0;
    // Sources come two to a pass, and each pass is weaker: a decay of 0.5 weighs the first pair
    // 0.5 and the next 0.25. A null source still uses up its place, so the pairs stay aligned.
    for (int32_t pass = 0; pass < param->attachPasses; ++pass) {
        factor *= d;
        for (int n = 0; n < 2; ++n, ++next) {
            const ChainLink* source = next < sources.size() ? sources[next] : nullptr;
            if (source == nullptr)
                continue;
            for (int k = 0; k < 3; ++k)
                received[k] = Add(received[k], Mul(Add(source->accumulated[k], source->recorded[k]), factor));
        }
    }
}

// Moves x along its line from the pivot onto the sphere of radius length: with the pivot at the
// origin and length 2, (0, 3, 4) becomes (0, 1.2, 1.6). An x on the pivot has no direction, so the
// animated end is returned.
Vec4 ChainLink::Project(const Vec4& x, const Vec4& tp, const Vec4& te) const
{
    const Vec4 d = Sub(x, tp);
    const float lengthSq = Vec3LengthSq(d);
    if (!(lengthSq > 0.0f))
        return te;
    return Add(tp, Mul(d, length / std::sqrt(lengthSq)));
}

bool ChainLink::Collide(Vec4& point, const Vec4& from, std::span<ChainCollider* const> colliders, int32_t index)
{
    if (param->collide != 1)
        return false;
    bool moved = false;
    // Colliders act in order, each on the point the earlier ones left, and are told whether it has
    // already been moved.
    for (ChainCollider* collider : colliders) {
        Vec4 out;
        if (collider != nullptr && collider->Push(out, hit, from, point, index, moved)) {
            point = out;
            moved = true;
        }
    }
    return moved;
}

void ChainLink::IntegrateTerm(int k, const Vec4& tp, const Vec4& te, std::span<ChainCollider* const> colliders,
                              int32_t index, float dt)
{
    Vec4& v = termVelocity[k];
    Vec4 candidate = tip;
    const bool moving = std::fabs(v.x) > kRestingSpeed || std::fabs(v.y) > kRestingSpeed || std::fabs(v.z) > kRestingSpeed;
    if (moving)
        candidate = Add(tip, Mul(v, dt));
    // Collide comes first in the test so that a tip at rest can still be pushed by a collider.
    if (!Collide(candidate, tip, colliders, index) && !moving) {
        v = kVec4Zero;
        return;
    }
    const Vec4 p = Project(candidate, tp, te);
    // The velocity is taken back from the distance actually covered, so motion lost to the length
    // or a collider does not build up. dt must be above 0 here, which Solve ensures by returning
    // early.
    v = Mul(Sub(p, tip), 1.0f / dt);
    tip = p;
}

void ChainLink::Solve(ModelBase& model, int32_t index, std::span<ChainCollider* const> colliders,
                      const ChainStepContext& context, float dt)
{
    const ChainLinkParam& prm = *param;
    const uint32_t c = Code();
    const Matrix44 e = RemappedNodeWorld(model, endNode, c);
    const Matrix44 p = RemappedNodeWorld(model, pivotNode, c);
    const Vec4 te = Translation(e);
    const Vec4 tp = Translation(p);
    Matrix44 pose;
    model.GetNodeMatrix44(pose, endNode, false);
    Matrix44 l;
    Matrix44::RebuildRotation(l, pose, c, false, c);
    Vec4 rest;
    Matrix44::GetTranslationRemapped(rest, l, c);
    if (!(dt > 0.0f)) {
        Aim(model, l, p, te, tp, context);
        return;
    }
    const Vec4 axisX = p.Row(0);
    const Vec4 axisY = p.Row(1);
    const Vec4 axisZ = p.Row(2);

    Matrix44 unmoved;
    // Last step's local pose carried by today's pivot shows where the end would be had only the
    // pivot moved. What is left up to te is the animation's own motion.
    lastLocalFrame.MultiplyTo(unmoved, p);
    const Vec4 animVelocity = Mul(Sub(te, Translation(unmoved)), 1.0f / dt);
    hit = 0;
    if (prm.fixedLength == 0)
        length = Vec3Dist(te, tp);
    // Carries the tip rigidly along with the pivot's move since the last step, so that move does
    // not show up as swing.
    if (context.resetFlag) {
        Matrix44 inverse;
        lastPivotFrame.GetInverse(inverse);
        Matrix44 carry;
        inverse.MultiplyTo(carry, p);
        Vec4 carried;
        carry.TransformPoint(carried, tip);
        tip = carried;
        tip.w = 1.0f;
    }

    if (prm.followMode == 0) {
        tip = Project(Add(tip, model.sway), tp, te);
    } else if (prm.followMode == 1 || prm.followMode == 7) {
        const Vec4 move = trackNode ? nodeVelocity : Sub(te, lastEndPosition);
        Vec4 candidate = tip;
        // Mode 1 follows the whole move. Mode 7 follows only a forward part along the pivot's Z:
        // 0.3 shifts the tip by 0.3, -0.3 not at all.
        if (prm.followMode == 1) {
            candidate = Add(tip, move);
        } else if (const float s = Vec3Dot(move, axisZ); s > 0.0f) {
            candidate = Add(tip, Mul(axisZ, s));
        }
        Collide(candidate, tip, colliders, index);
        tip = Project(candidate, tp, te);
    }

    // A term whose gain is 0 or less is skipped whole, its damping included. The others run one
    // after another, each starting from the tip the last one left.
    if (prm.gain0 > 0.0f) {
        Damp(termVelocity[0], prm.damping0, dt);
        // The two parts add up to (te - lastEndPosition) / dt, the end's full velocity.
        const Vec4 endVelocity = Add(Mul(Sub(Translation(unmoved), lastEndPosition), 1.0f / dt), animVelocity);
        termVelocity[0] = Add(termVelocity[0], Mul(endVelocity, prm.gain0));
        IntegrateTerm(0, tp, te, colliders, index, dt);
    }
    if (prm.gain1 > 0.0f) {
        Damp(termVelocity[1], prm.damping1, dt);
        termVelocity[1] = Add(termVelocity[1], Mul(Add(accumulated[0], received[0]), prm.gain1 * context.weightA));
        IntegrateTerm(1, tp, te, colliders, index, dt);
    }
    if (prm.gain2 > 0.0f) {
        Damp(termVelocity[2], prm.damping2, dt);
        const Vec4 push = Add(Add(context.drive, accumulated[1]), received[1]);
        termVelocity[2] = Add(termVelocity[2], Mul(push, prm.gain2 * context.weightA * DynamicsSteps.stepFactor));
        IntegrateTerm(2, tp, te, colliders, index, dt);
    }
    if (prm.gain3 > 0.0f) {
        Damp(termVelocity[3], prm.damping3, dt);
        const Vec4 v = Add(Add(externalVelocity, accumulated[2]), received[2]);
        if (!IsZero(v)) {
            // The push is split along the pivot's axes so each can be weighted: an axisGain of 1,
            // 0, 1 lets nothing through along Y.
            const Vec4 along = Add(Add(Mul(axisX, Vec3Dot(v, axisX) * prm.axisGain[0]), Mul(axisY, Vec3Dot(v, axisY) * prm.axisGain[1])),
                                   Mul(axisZ, Vec3Dot(v, axisZ) * prm.axisGain[2]));
            termVelocity[3] = Add(termVelocity[3], Mul(along, prm.gain3 * context.weightA));
        }
        Limit(termVelocity[3], prm.maxImpulseSpeed);
        IntegrateTerm(3, tp, te, colliders, index, dt);
    }
    if (prm.gain4 > 0.0f) {
        Damp(termVelocity[4], prm.damping4, dt);
        const ChainLink* rootward = context.rootwardLink;
        auto hanging = [&] { return Add(tp, Mul(context.direction, length)); };
        auto posed = [&] {
            Vec4 turned;
            context.parentFrame.TransformVector(turned, rest);
            return Add(tp, {turned.x, turned.y, turned.z, 0.0f});
        };
        Vec4 target = te;
        // Modes 1 and 4 read the rootward link's hit, which belongs to this step only if that link
        // was solved first. A link with no rootward neighbour hangs in modes 3 and 4.
        switch (prm.targetMode) {
        case 1: target = rootward != nullptr && rootward->hit != 0 ? posed() : te; break;
        case 2: target = posed(); break;
        case 3: target = rootward != nullptr ? te : hanging(); break;
        case 4: target = rootward != nullptr && rootward->hit == 0 ? te : hanging(); break;
        case 5: target = hanging(); break;
        default: break;
        }
        // On the first step the tip may jump straight to its target, which avoids a visible swing
        // into place and builds no velocity.
        if (firstStep && context.snapOnFirstStep == 1) {
            Collide(target, tip, colliders, index);
            tip = Project(target, tp, te);
        } else {
            termVelocity[4] = Add(termVelocity[4], Mul(Sub(target, tip), prm.gain4 * DynamicsSteps.stepFactor30));
            Limit(termVelocity[4], prm.maxTargetSpeed);
            IntegrateTerm(4, tp, te, colliders, index, dt);
        }
    }

    if (prm.coneFactor > 0.0f) {
        // h is the least distance the tip must keep along the pivot's Z: length 2, factor 0.5 and
        // weight 1 give 1, a cone of 60 degrees about the axis.
        const float h = context.weightB * prm.coneFactor * length;
        const Vec4 offset = Sub(tip, tp);
        const float s = Vec3Dot(offset, axisZ);
        if (h > s) {
            const Vec4 before = tip;
            const float a = Vec3Dot(offset, axisX);
            const float b = Vec3Dot(offset, axisY);
            const float across = a * a + b * b;
            // A cone that closes past the bone's length, or a tip on its axis with no way to the rim, puts
            // the tip on the axis: the rim formula would divide by zero or take a negative root there.
            if (length <= std::fabs(s) + 0.01f || h >= length || !(across > 0.0f)) {
                tip = Add(tp, Mul(axisZ, length));
                tip.w = tp.w;
                termVelocity[4] = kVec4Zero;
            } else {
                if (s < 0.0f)
                    termVelocity[4] = Mul(termVelocity[4], 1.0f - std::fabs(s) / length);
                // k stretches the sideways part to the rim and keeps the length: with length 2, h
                // = 1, a = 2 and b = 0 it is 0.866, which puts the tip at 1.732 along X and 1
                // along Z.
                const float k = std::sqrt((length * length - h * h) / across);
                tip = Add(Add(Add(tp, Mul(axisX, k * a)), Mul(axisY, k * b)), Mul(axisZ, h));
                if (prm.collideAfterCone == 1) {
                    Vec4 moved = tip;
                    if (Collide(moved, before, colliders, index))
                        tip = Project(moved, tp, te);
                }
            }
        }
    }

    // Aim writes the pivot's node, so solvedPivotFrame below has to be read after it, while
    // lastPivotFrame keeps the pose from before.
    Aim(model, l, p, te, tp, context);

    lastLocalFrame = l;
    lastLocalFrame.SetRow(3, rest);
    lastEndPosition = te;
    lastPivotFrame = p;
    solvedPivotFrame = RemappedNodeWorld(model, pivotNode, c);
    recorded[0] = animVelocity;
    recorded[1] = context.drive;
    // Copied before externalVelocity is cleared below; an outside push acts for one step and
    // reaches other links through this record.
    recorded[2] = externalVelocity;
    firstStep = false;
    externalVelocity = kVec4Zero;
}

void ChainLink::Aim(ModelBase& model, const Matrix44& pose, const Matrix44& pivot, const Vec4& te, const Vec4& tp,
                    const ChainStepContext& context)
{
    Vec4 target = tip;
    // Only the aim is blended, not the tip, so the simulation runs on at full strength. A blend of
    // 0 aims at the animated end.
    if (context.blend < 1.0f)
        target = Project(Add(te, Mul(Sub(tip, te), context.blend)), tp, te);
    const Matrix44 q = GetNodeFrame(model, pivotNode, false);
    Vec4 t;
    Matrix44::InverseTransformPoint(t, target, pivot);
    const Vec4 lt = pose.Row(3);
    Vec4 dir;
    // Only x and y of the pose's offset are taken out, so a target that matches them aims straight
    // along Z.
    Vec3NormalizeSafe({t.x - lt.x, t.y - lt.y, t.z, 0.0f}, dir);
    const int32_t upMode = context.upAxisMode != 0 ? context.upAxisMode : param->upAxisMode;
    Vec4 side;
    Vec4 up;
    // Mode 2 builds the frame from X and the others from Y. The cross product vanishes when dir
    // lies along the chosen axis, so the mode should suit the way the bone points.
    if (upMode == 2) {
        Vec3NormalizeSafe(Vec3Cross(dir, kVec4UnitX), side);
        up = Vec3Cross(side, dir);
    } else {
        Vec3NormalizeSafe(Vec3Cross(kVec4UnitY, dir), side);
        up = Vec3Cross(dir, side);
    }
    Matrix44 axes;
    axes.SetRows(side, up, dir, kVec4Origin);
    Matrix44 frame;
    axes.MultiplyTo(frame, q);
    frame.SetRow(3, q.Row(3));
    WriteNodeFrame(model, pivotNode, frame, context.tipwardEndNode);
}

void ChainLink::WriteNodeFrame(ModelBase& model, ModelNode* node, const Matrix44& frame, ModelNode* relativeNode) const
{
    const uint32_t c = Code();
    Matrix44 undone;
    // The frame is in the link's remapped axes; rotation and translation both have to be mapped
    // back before the model takes them.
    Matrix44::RemapAxesInverse(undone, frame, c);
    Vec4 x;
    Vec4 y;
    Vec4 z;
    Matrix44 codeFrame;
    codeFrame.SetRows(AxisFrameX(x, c), AxisFrameY(y, c), AxisFrameZ(z, c), kVec4Origin);
    Matrix44 out;
    undone.Multiply3x3To(out, codeFrame);
    Vec4 t;
    Matrix44::GetTranslationInverseRemapped(frame, t, c);
    out.SetRow(3, {t.x, t.y, t.z, 1.0f});
    if (relativeNode != nullptr)
        model.SetNodeMatrix44Relative(node, out, relativeNode);
    else
        model.SetNodeMatrix44(node, out);
}
