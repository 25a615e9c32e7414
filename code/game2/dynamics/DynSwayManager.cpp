/*
 * Turns a struck hit into sway angles and shares them out to the sway bodies. Step takes the
 * pending hit, lets Respond work out the angles from the addressed body's measured nodes and
 * Insert store the record, then hands each body the same list of live records and runs the times
 * down. The pool is the shared state: a record is live while timeLeft is above 0, and Respond also
 * reads the pool to average a new hit with earlier ones. Setup must have filled the body list
 * first, since a hit whose id matches no body is dropped.
 */
#include "game2/dynamics/DynSwayManager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/DynBodyFields.h"
#include "game2/model/GameUtility.h"
#include "game2/system/data/GdPack.h"

using namespace dynops;

namespace {

constexpr float kFrontalCos = 0.765987f;
// This is 1 minus kFrontalCos, so the frontal share climbs from 0 at about 40 degrees off the axis
// to 1 on it.
constexpr float kFrontalWidth = 0.23401302f;
constexpr float kNoDirectionSq = 0.000001f;
constexpr Vec4 kHitColour = {1.0f, 0.0f, 1.0f, 1.0f};
constexpr float kHitRadius = 3.0f;

// Rounding can push the dot product of two unit vectors just past 1 or -1, where std::acos gives
// NaN; the ends are answered directly with 0 and pi.
float SwayAcos(float v)
{
    return v >= 1.0f ? 0.0f : (v <= -1.0f ? 2.0f * kHalfPi : std::acos(v));
}

// |value| / size held to [0, 1]; a size of 0 or less saturates at once.
float Saturation(float value, float size)
{
    const float a = std::fabs(value);
    if (!(size > 0.0f))
        return a > 0.0f ? 1.0f : 0.0f;
    return std::min(a / size, 1.0f);
}

float Signed(bool positive, float magnitude)
{
    return positive ? magnitude : -magnitude;
}

} // namespace

// The sway stays at its zero default here; Respond fills it in.
DynNodeState DynNodeState::FromHit(const DynHitRecord& hit)
{
    DynNodeState R;
    R.target = hit.pointId;
    R.hitPoint = Point(hit.contact);
    R.direction = hit.direction;
    R.distance = hit.depth;
    R.origin = hit.secondPoint;
    R.hitCopy = hit.contactAgain;
    R.strength = hit.strength;
    R.timeLeft = hit.falloff;
    return R;
}

DynSwayManager::~DynSwayManager()
{
    // Each body was handed an element of reactionPoints in SetupSway, so the bodies go before the
    // array.
    bodies.Clear();
    delete[] reactionPoints;
}

void DynSwayManager::Setup(ModelBase& model, const GameDataRef& param)
{
    swayTable = param;
    const bool usable = DynParameterRecord(swayTable, DynSwayDesc::kBytes, "hit sway manager (kind 8)") != nullptr;
    const int32_t n = usable ? swayTable.GetRecordCount() : 0;
    if (n <= 0 || !bodies.Reserve(n))
        return;
    reactionPoints = new (std::nothrow) DynReactionPoint[size_t(n)];
    if (reactionPoints == nullptr)
        return;
    for (int32_t i = 0; i < n; ++i) {
        auto* body = new (std::nothrow) DynSwayBody();
        if (body == nullptr || !bodies.Append(body))
            return;
        body->SetupSway(model, swayTable, i, reactionPoints[i]);
        // Raised only after SetupSway, so an early return leaves a count that covers just the
        // points already set up.
        reactionPointCount = i + 1;
    }
}

DynSwayBody* DynSwayManager::FindBody(int32_t id) const
{
    for (int32_t i = 0; i < bodies.Count(); ++i)
        if (Body(i)->Id() == id)
            return Body(i);
    return nullptr;
}

int32_t DynSwayManager::LiveCount() const
{
    int32_t n = 0;
    for (const DynNodeState& R : pool)
        if (R.timeLeft > 0.0f)
            ++n;
    return n;
}

// Blends a frontal and a side response by the angle between the blow and the nearest node's first
// axis, then mixes in the body's present sway and the live hits on the same body. The pool is only
// read; storing R is left to the caller.
bool DynSwayManager::Respond(DynSwayBody& C, DynNodeState& R) const
{
    const DynSwayDesc& desc = C.Desc();
    const float lx = desc.limit[0], ly = desc.limit[1], lz = desc.limit[2];
    // The node nearest the hit gives the axes.
    DynChainNode nearest;
    const DynPointArrays& measured = C.Measured();
    float best = 0.0f;
    for (int32_t k = 0; k < measured.NodeCount(); ++k) {
        const float q = Vec3DistSq(measured.Node(k).worldPosition, R.hitPoint);
        if (k == 0 || q < best) {
            best = q;
            nearest = measured.Node(k);
        }
    }
    const Vec4 A1 = nearest.worldFirst, A2 = nearest.worldSecond, A3 = nearest.worldThird;
    const Vec4 P = nearest.worldPosition;

    Vec4 d = Sub(R.origin, R.hitCopy);
    const float dq = Vec3LengthSq(d);
    // Written as a negated test so that NaN fails it too; infinity needs the second check.
    if (!(dq >= kNoDirectionSq) || !std::isfinite(dq)) {
        R = DynNodeState();
        return false;
    }
    d = Scale(d, 1.0f / std::sqrt(dq));
    const float c = Vec3Dot(d, A1);
    // A cosine of 0.883 gives (0.883 - 0.766) / 0.234, about 0.5: half frontal, half side.
    const float f = c <= kFrontalCos ? 0.0f : (c >= 1.0f ? 1.0f : (c - kFrontalCos) / kFrontalWidth);
    const Vec4 offset = Sub(R.hitPoint, P);

    Vec4 frontal = kVec4Zero;
    if (f > 0.0f) {
        // A hit in the middle gives pure -ly, one at halfSize or beyond pure lx with the sign of
        // s. With halfSize 10 and s 5, e is 0.5 and each angle gets half its limit.
        const float s = Vec3Dot(offset, A3);
        const float e = Saturation(s, desc.halfSize);
        frontal = {Signed(s > 0.0f, lx) * e, -ly * (1.0f - e), 0.0f, 0.0f};
    }
    Vec4 side = kVec4Zero;
    if (f < 1.0f) {
        // The part of the blow square to A1. A blow straight against A1 leaves nothing here, and
        // side stays zero.
        const Vec4 g = NormalizedOr(AddScaled(d, A1, -c), kVec4Zero);
        if (Vec3LengthSq(g) >= kNoDirectionSq) {
            float phi = SwayAcos(Vec3Dot(g, A2));
            if (Vec3Dot(Vec3Cross(g, A2), A1) < 0.0f)
                phi = -phi;
            const float a = std::fabs(phi);
            // q is 0 along A2 in either direction and 1 a quarter turn from it. At 135 degrees a /
            // kHalfPi is 1.5 and q is 0.5, so x gets half of lx and y half of -ly.
            const float q = a <= kHalfPi ? a / kHalfPi : 2.0f - a / kHalfPi;
            const Vec4 n = Vec3Cross(g, A1);
            const float k = Vec3Dot(offset, n);
            float z = Signed(k >= 0.0f, lz) * Saturation(k, desc.halfSize);
            if (desc.sideMode == 1)
                z *= 1.0f - q;
            side = {Signed(phi >= 0.0f, lx) * q, Signed(a <= kHalfPi, ly) * (1.0f - q), z, 0.0f};
        }
    }
    Vec4 sway = Scale(AddScaled(side, Sub(frontal, side), f), R.strength);
    // What the body still swings with from earlier hits fades in as its settle timer runs out.
    float b;
    // With fadeTime 0.5 and settleTimer 0.2, b is 0.4 and the current sway enters at 0.6. A
    // fadeTime of 0 takes the other branch and avoids the division.
    if (desc.fadeTime > 0.0f)
        b = std::clamp(C.settleTimer / desc.fadeTime, 0.0f, 1.0f);
    else
        b = C.settleTimer > 0.0f ? 1.0f : 0.0f;
    sway = AddScaled(sway, C.currentSway, 1.0f - b);
    sway.x = std::clamp(sway.x, -std::fabs(lx), std::fabs(lx));
    sway.y = std::clamp(sway.y, -std::fabs(ly), std::fabs(ly));
    sway.z = std::clamp(sway.z, -std::fabs(lz), std::fabs(lz));
    Vec4 sum = kVec4Zero;
    int32_t same = 0;
    for (const DynNodeState& other : pool)
        if (other.timeLeft > 0.0f && other.target == R.target) {
            sum = AddScaled(sum, other.sway, 1.0f);
            ++same;
        }
    // R is not in the pool yet, so the mean covers earlier hits only. With sway.x 0.4, earlier
    // values 0.2 and 0, and averaging 0.5, the result is 0.4 + (0.1 - 0.4) * 0.5 = 0.25.
    if (same > 0)
        sway = AddScaled(sway, Sub(Scale(sum, 1.0f / float(same)), sway), desc.averaging);
    R.sway = Finite(sway) ? Direction(sway) : kVec4Zero;
    C.retrigger = 1;
    return true;
}

void DynSwayManager::Insert(const DynNodeState& R)
{
    int32_t slot = -1;
    for (int32_t i = 0; i < kPoolSize && slot < 0; ++i)
        if (!(pool[i].timeLeft > 0.0f))
            slot = i;
    if (slot < 0) {
        // No record is free, so the one closest to running out gives way.
        slot = 0;
        for (int32_t i = 1; i < kPoolSize; ++i)
            if (pool[i].timeLeft < pool[slot].timeLeft)
                slot = i;
    }
    pool[slot] = R;
}

void DynSwayManager::Step(ModelBase& model)
{
    if (hitPending != 0) {
        // Cleared before the hit is worked on, so it is consumed even when no body matches or
        // Respond refuses it.
        hitPending = 0;
        DynNodeState R = DynNodeState::FromHit(pendingHit);
        // A hit for a body that is gone is dropped; one without a direction would only take a pool place.
        if (DynSwayBody* body = FindBody(R.target))
            if (Respond(*body, R))
                Insert(R);
    }
    DynSwayBody::LiveSway live[kPoolSize];
    int32_t count = 0;
    // Gathered after the insert, so a new hit already acts in this step.
    for (const DynNodeState& R : pool)
        if (R.timeLeft > 0.0f)
            live[count++] = {R.target, R.sway};
    for (int32_t i = 0; i < bodies.Count(); ++i)
        Body(i)->StepSway(model, live, count);
    const float dt = DynamicsSteps.dynamicsStep;
    for (DynNodeState& R : pool)
        if (R.timeLeft > 0.0f) {
            // Times run down after the bodies have stepped, so a record acts at least once. With a
            // step of 0.02, a time of 0.05 lasts three steps.
            R.timeLeft -= dt;
            if (R.timeLeft <= 0.0f)
                R = DynNodeState();
        }
}

void DynSwayManager::PostStep(ModelBase& model)
{
    for (int32_t i = 0; i < bodies.Count(); ++i)
        Body(i)->PostStep(model);
}

void DynSwayManager::DrawDebug(ModelBase& model)
{
    for (const DynNodeState& R : pool) {
        if (!(R.timeLeft > 0.0f))
            continue;
        Matrix44 at = kMatrix44Identity;
        at.SetRow(3, Point(R.hitPoint));
        DynDrawRings(at, kHitRadius, kHitColour);
    }
    bodies.DrawAll(model);
}
