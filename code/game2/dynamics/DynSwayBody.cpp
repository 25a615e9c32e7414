/*
 * Turns the summed sway of the live hit records into motion of one node chain and of four lists of
 * sub-chains. SetupSway must come first: it reads the record, builds the chains and fills the
 * reaction point that later scales the response. StepSway then limits the sum, hands the
 * sub-chains their inputs, steps the main chain, measures the resulting turn and lastly steps the
 * lists. PostStep refreshes a second, measured chain.
 */
#include "game2/dynamics/DynSwayBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynSubChain.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/DynBodyFields.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/util/GameRandom.h"

using namespace dynops;

namespace {

constexpr uint32_t kSwayOrder = 1;

// v held within +-|bound|.
float Hold(float v, float bound)
{
    const float b = std::fabs(bound);
    return v > b ? b : (v < -b ? -b : v);
}

// value / length held to [0, 1]; a length of 0 or less is a step at 0.
float Fraction(float value, float length)
{
    // Written as a negation so that a NaN length also lands here.
    if (!(length > 0.0f))
        return value > 0.0f ? 1.0f : 0.0f;
    return std::clamp(value / length, 0.0f, 1.0f);
}

// acos of v held to [-1, 1].
float Acos(float v)
{
    return v >= 1.0f ? 0.0f : (v <= -1.0f ? kPi : std::acos(v));
}

// F turned by angles (a triple of the Euler convention: x about Y, y about X, z about Z) about its own Z
// row, then its Y row, then its X row; position kept.
Matrix44 TurnZYX(const Matrix44& F, const Vec4& angles)
{
    Matrix44 R = Rotation(F);
    const float byRow[3] = {angles.y, angles.x, angles.z};
    for (int row = 2; row >= 0; --row) {
        const float a = byRow[row];
        if (a == 0.0f || !std::isfinite(a))
            continue;
        // The axis is read from R as turned so far, so the Y turn builds on the Z turn and the X
        // turn on both.
        R = Product(R, AxisAngle(R.Row(row), a));
    }
    R.SetRow(3, F.Row(3));
    return R;
}

} // namespace

DynSwayDesc DynSwayDesc::Read(const uint8_t* record)
{
    DynSwayDesc d;
    static_assert(sizeof(DynSwayDesc) == 16 * 4);
    memcpy(static_cast<void*>(&d), record, sizeof d);
    return d;
}

Matrix44 DynSwayInput(const Matrix44& G, const Matrix44& F, const Vec4& angles)
{
    // With zero angles the last two factors cancel and G's rotation is left.
    Matrix44 out = Product(Product(Rotation(G), InverseRotation(F)), Rotation(TurnZYX(F, angles)));
    out.SetRow(3, G.Row(3));
    return out;
}

bool DynSwayBody::Enabled() const
{
    return point != nullptr && point->enabled == 1;
}

bool DynSwayBody::SetupSway(ModelBase& model, const GameDataRef& table, int32_t index, DynReactionPoint& reactionPoint)
{
    paramRef = table;
    paramRef.recordIndex = index;
    point = &reactionPoint;
    const uint8_t* record = paramRef.GetRecord();
    // A return here leaves desc and the reaction point's fields as they were, though paramRef and
    // point are already set.
    if (record == nullptr || paramRef.slot->recordSize != DynSwayDesc::kBytes)
        return false;
    desc = DynSwayDesc::Read(record);
    SetupChain(model, paramRef, record + DynSwayDesc::kJointTableOffset, nullptr);
    for (int32_t k = 0; k < kLists; ++k) {
        // Lists 2 and 3 open the same table and differ in the name of their first node.
        const int32_t field = k == 0   ? DynSwayDesc::kList0TableOffset
                              : k == 1 ? DynSwayDesc::kList1TableOffset
                                       : DynSwayDesc::kList23TableOffset;
        GameDataRef list;
        if (record[field] != 0)
            list.Open(paramRef.table, kDynChainData, reinterpret_cast<const char*>(record + field));
        if (list.GetRecord() == nullptr)
            continue;
        const uint8_t* name = k == 2 ? record + DynSwayDesc::kList2NameOffset
                              : k == 3 ? record + DynSwayDesc::kList3NameOffset
                                       : nullptr;
        AddDynSubChain(lists[k], model, list, name);
    }
    measured.CopyFrom(model, points);
    reactionPoint.id = desc.id;
    reactionPoint.node = points.NodeCount() > 0 ? points.Node(0).node : nullptr;
    reactionPoint.radius = desc.halfSize;
    reactionPoint.enabled = 1;
    reactionPoint.flags = 1;
    reactionPoint.scale = 1.0f;
    return true;
}

void DynSwayBody::PostStep(ModelBase& model)
{
    measured.RefreshFrames(model);
}

void DynSwayBody::StepSway(ModelBase& model, const LiveSway* live, int32_t count)
{
    Vec4 s = kVec4Zero;
    bool matched = false;
    for (int32_t i = 0; i < count; ++i)
        if (live[i].target == desc.id) {
            // Records add up without averaging: two of 0.1 about one axis give 0.2, and the limits
            // apply to the sum.
            s = {s.x + live[i].sway.x, s.y + live[i].sway.y, s.z + live[i].sway.z, 0.0f};
            matched = true;
        }
    if (retrigger != 0) {
        freshTimer = desc.freshTime;
        settleTimer = desc.settleTime + desc.fadeTime;
        // One draw; of its two mirror images the one farther from the last scale, so hits vary.
        const float r = RandFraction();
        // The two candidates lie mirrored about 1 - randomAmplitude / 2. With amplitude 0.4, r
        // 0.25 and a last scale of 1, a is 0.9 and b is 0.7, so 0.7 is taken.
        const float a = 1.0f - desc.randomAmplitude * r;
        const float b = 1.0f - (1.0f - r) * desc.randomAmplitude;
        randomScale = std::fabs(a - randomScale) >= std::fabs(b - randomScale) ? a : b;
        retrigger = 0;
    }
    // Decided before the timer runs down, so the step that uses up the last of the time still
    // counts as fresh.
    const bool fresh = matched && freshTimer > 0.0f;
    const float dt = DynamicsSteps.dynamicsStep;
    if (freshTimer > 0.0f)
        freshTimer = std::max(0.0f, freshTimer - dt);
    if (settleTimer > 0.0f)
        settleTimer = std::max(0.0f, settleTimer - dt);

    // Stays zero when no record matches and the chain is at rest.
    currentSway = kVec4Zero;
    if ((matched || points.moving != 0) && points.NodeCount() > 0) {
        points.RefreshFrames(model);
        const float blend = fresh ? 1.0f : 0.0f;
        points.SetBlend(blend);
        for (DynObjectList& list : lists)
            for (int32_t i = 0; i < list.Count(); ++i)
                static_cast<DynSubChain*>(list.At(i))->points.SetBlend(blend);
        const DynChainNode& n0 = points.Node(0);
        Matrix44 F0;
        F0.SetRows(n0.worldThird, n0.worldSecond, n0.worldFirst, n0.worldPosition);
        Matrix44 input = kMatrix44Identity;
        if (matched) {
            const float m = (point != nullptr ? point->scale : 1.0f) * randomScale;
            // Uses the sum before it is held. With a z limit of 0.5, s.z 0.25 and limitStretch 2,
            // t is 0.5 and stretch 1.5, so an x limit of 0.2 becomes 0.3 before m.
            const float t = Fraction(std::fabs(s.z), desc.limit[2]);
            const float stretch = 1.0f + (desc.limitStretch - 1.0f) * t;
            s.x = Hold(s.x, desc.limit[0] * stretch * m);
            s.y = Hold(s.y, desc.limit[1] * stretch * m);
            s.z = Hold(s.z, desc.limit[2] * m);
            // The flags gate the lists alone; the main chain is driven either way.
            if (point != nullptr && point->flags != 0)
                DriveLists(model, s, F0, desc.limit[2] * m);
            Matrix44 G;
            n0.GetFrame(G, model, true);
            input = DynSwayInput(G, F0, s);
            // A non-finite input is treated as no match, so the chain steps without input instead
            // of taking in NaN.
            if (!Finite(input)) {
                matched = false;
                input = kMatrix44Identity;
            }
        }
        StepChain(model, matched, input, kSwayOrder);
        currentSway = MeasureSway(model);
    }
    // Runs on every call, so that sub-chains still moving can settle after the hit is over, and
    // after DriveLists, so that its inputs are used in this same step.
    for (DynObjectList& list : lists)
        list.StepAll(model);
}

void DynSwayListGains(float gains[4], const DynSwayDesc& desc, const Vec4& s, float zLimit, const bool filled[4])
{
    const float z = std::fabs(zLimit);
    // Places s.z in its range as 0 to 1: with z 0.5 and s.z 0.25, b is 0.75. For s.y >= 0 a filled
    // list 2 turns that to 0.25, and list 3 then uses 0.25 too.
    float b = (!filled[2] && !filled[3]) || !(z > 0.0f) ? 0.5f : (s.z + z) / (2.0f * z);
    gains[0] = desc.listGain[0];
    gains[1] = desc.listGain[1];
    if (filled[2] && s.y >= 0.0f)
        b = 1.0f - b;
    gains[2] = desc.zGainLow + (desc.zGainHigh - desc.zGainLow) * b;
    if (filled[3] && s.y < 0.0f)
        b = 1.0f - b;
    gains[3] = desc.zGainLow + (desc.zGainHigh - desc.zGainLow) * b;
}

void DynSwayBody::DriveLists(ModelBase& model, const Vec4& s, const Matrix44& F0, float zLimit)
{
    float gains[kLists];
    const bool filled[kLists] = {lists[0].Count() > 0, lists[1].Count() > 0, lists[2].Count() > 0,
                                 lists[3].Count() > 0};
    DynSwayListGains(gains, desc, s, zLimit, filled);
    for (int32_t k = 0; k < kLists; ++k) {
        const Vec4 angles = Scale(s, gains[k]);
        for (int32_t i = 0; i < lists[k].Count(); ++i) {
            auto* sub = static_cast<DynSubChain*>(lists[k].At(i));
            if (sub->points.NodeCount() == 0)
                continue;
            Matrix44 G;
            sub->points.Node(0).GetFrame(G, model, true);
            const Matrix44 input = DynSwayInput(G, F0, angles);
            if (!Finite(input))
                continue;
            sub->input = input;
            // Set only along with a finite input; a sub-chain passed over above gets no drive from
            // this call.
            sub->pending = 1;
        }
    }
}

Vec4 DynSwayBody::MeasureSway(ModelBase& model) const
{
    const DynChainNode& n0 = points.Node(0);
    Matrix44 current;
    n0.GetWorldAxes(current, model);
    Matrix44 captured;
    captured.SetRows(n0.worldThird, n0.worldSecond, n0.worldFirst, kVec4Origin);
    const Matrix44 turn = Product(Rotation(current), InverseRotation(captured));
    // Seen in the axes (-X, Z, Y).
    Matrix44 axes;
    axes.SetRows({-1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, kVec4Origin);
    const Matrix44 Q = Product(Product(axes, turn), InverseRotation(axes));
    const Vec4 d = NormalizedOr(Q.Row(2), kVec4UnitZ);
    const Vec4 u = NormalizedOr(Q.Row(0), kVec4UnitX);
    Vec4 e = kVec4Zero;
    e.y = d.y >= 1.0f ? -kPi * 0.5f : (d.y <= -1.0f ? kPi * 0.5f : -std::asin(d.y));
    Vec4 r = kVec4UnitX;
    // With d almost straight along Y its heading is undefined, so e.x stays 0 and r stays X, which
    // puts the rest of the turn into e.z.
    if (d.x * d.x + d.z * d.z >= 0.000001f) {
        const float h = std::sqrt(d.x * d.x + d.z * d.z);
        const float hx = d.x / h, hz = d.z / h;
        e.x = Acos(hz);
        if (d.x < 0.0f)
            e.x = -e.x;
        // This r is level and at right angles to d: where the X row would point with no turn about
        // d.
        r = {hz, 0.0f, -hx, 0.0f};
    }
    // The arc cosine gives the size only; the cross product against d supplies the sign.
    e.z = Acos(Vec3Dot(r, u));
    if (Vec3Dot(Vec3Cross(r, u), d) < 0.0f)
        e.z = -e.z;
    // Reorders the angles into a sway triple; an unturned node gives d = Z, u = X and zero sway.
    const Vec4 sway = {e.z, -e.y, e.x, 0.0f};
    return Finite(sway) ? sway : kVec4Zero;
}

void DynSwayBody::DrawDebug(ModelBase& model)
{
    for (int32_t k = 0; k < points.NodeCount(); ++k) {
        const DynChainNode& node = points.Node(k);
        if (node.node == nullptr)
            continue;
        Matrix44 W;
        node.GetWorldAxes(W, model);
        const Vec4 p = W.Row(3);
        // Reaches halfSize each way from the node, the same value SetupSway gives the reaction
        // point as its radius.
        DynDrawLine(AddScaled(p, W.Row(0), -desc.halfSize), AddScaled(p, W.Row(0), desc.halfSize), kDebugRed);
        DynDrawLine(AddScaled(p, W.Row(1), -desc.halfSize), AddScaled(p, W.Row(1), desc.halfSize), kDebugGreen);
    }
}
