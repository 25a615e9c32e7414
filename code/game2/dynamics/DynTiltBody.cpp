/*
 * Tilts a chain's first node away from leg contacts with the stage and steps the chains hanging
 * from it. Setup decodes the record, builds the main chain and adds the sub-chains whose tables
 * can be opened. In Step, LegWeights reduces the contacts to two side weights, which become a
 * pitch and a roll on node 0's frame, and that frame is the input of the chain step. The
 * sub-chains are captured before the tilt and stepped after it, an order their held pose depends
 * on.
 */
#include "game2/dynamics/DynTiltBody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game2/dynamics/DynDebugShapes.h"
#include "game2/dynamics/DynGroundProbe.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "game2/dynamics/DynStoredWords.h"
#include "game2/dynamics/DynSubChain.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

using namespace dynops;

namespace {

// Rotated and StepChain are given the same order value, so the target frame and the chain step
// agree on it.
constexpr uint32_t kTiltOrder = 1;
constexpr Vec4 kHeightStartColour = {1.0f, 1.0f, 0.0f, 1.0f};
constexpr Vec4 kHeightEndColour = {0.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kSideColour = {1.0f, 0.0f, 1.0f, 1.0f};

// The lateral window: 0 up to start, rising to 1 at full, 1 up to fullEnd, falling to 0 at end. Each flank
// is only reached inside its open interval, so a flank of zero width never divides.
float SideWindow(const DynTiltParams& p, float s)
{
    // With bounds 2, 4, 8 and 10, an s of 3 gives 0.5, 6 gives 1 and 9 gives 0.5.
    if (s <= p.sideStart)
        return 0.0f;
    if (s < p.sideFull)
        return (s - p.sideStart) / (p.sideFull - p.sideStart);
    if (s <= p.sideFullEnd)
        return 1.0f;
    if (s < p.sideEnd)
        return 1.0f - (s - p.sideFullEnd) / (p.sideEnd - p.sideFullEnd);
    return 0.0f;
}

float HeightFade(const DynTiltParams& p, float h)
{
    if (h <= p.heightStart)
        return 0.0f;
    // When heightStart equals heightEnd, these two tests catch every ordinary height and the
    // division below is not reached. With 10 and 20, a height of 15 gives 0.5.
    if (h >= p.heightEnd)
        return 1.0f;
    return (h - p.heightStart) / (p.heightEnd - p.heightStart);
}

// A point of node 0's frame N at lateral x and height y.
Vec4 InFrame(const Matrix44& N, float x, float y)
{
    return Point(AddScaled(AddScaled(N.Row(3), N.Row(0), x), N.Row(1), y));
}

} // namespace

DynTiltParams DynTiltParams::Read(const uint8_t* record)
{
    DynTiltParams p;
    // Each name buffer has one byte more than is copied and starts zeroed, so a name that fills
    // all 8 characters is still terminated.
    memcpy(p.legNode[0], record + kLeg0NodeOffset, kNodeNameBytes);
    p.legUp[0] = DynStoredInt(record + 8);
    memcpy(p.legNode[1], record + kLeg1NodeOffset, kNodeNameBytes);
    p.legUp[1] = DynStoredInt(record + 20);
    p.sideStart = DynStoredFloat(record + 24);
    p.sideFull = DynStoredFloat(record + 28);
    p.sideFullEnd = DynStoredFloat(record + 32);
    p.sideEnd = DynStoredFloat(record + 36);
    p.heightStart = DynStoredFloat(record + 40);
    p.heightEnd = DynStoredFloat(record + 44);
    p.rollAxis = DynStoredInt(record + 48);
    p.rollScale = DynStoredFloat(record + 52);
    p.pitchScale = DynStoredFloat(record + 56);
    return p;
}

float DynTiltSideWeight(const DynTiltParams& params, float s, float h)
{
    // A contact in the full window (1) at a quarter of the fade (0.25) leaves 1 - 1 * 0.75 = 0.25.
    const float g = 1.0f - SideWindow(params, s) * (1.0f - HeightFade(params, h));
    return std::isfinite(g) ? g : 1.0f;
}

DynTiltBody::DynTiltBody() : probe(&StageSegmentProbe())
{
    subChains.Reserve(kSubChainCapacity);
}

void DynTiltBody::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    // Stays 0 when the record is missing, and Step and DrawDebug then do nothing.
    ready = 0;
    const uint8_t* record = DynParameterRecord(paramRef, DynTiltParams::kBytes, "tilt body (kind 4)");
    if (record == nullptr)
        return;
    params = DynTiltParams::Read(record);
    SetupChain(model, paramRef, record + DynTiltParams::kJointTableOffset, nullptr);
    memcpy(subStart[0], record + DynTiltParams::kSub1StartOffset, DynTiltParams::kNodeNameBytes);
    memcpy(subStart[1], record + DynTiltParams::kSub2StartOffset, DynTiltParams::kNodeNameBytes);
    for (int32_t i = 0; i < kSubChainCapacity; ++i) {
        // Sub-chain 0 has a table of its own and no start name; 1 and 2 share a second table and
        // differ by start name. An empty name or a table without a record skips that sub-chain, so
        // a position in the list need not equal i.
        const uint8_t* field = record + (i == 0 ? DynTiltParams::kSubTable0Offset : DynTiltParams::kSubTable12Offset);
        if (field[0] == 0)
            continue;
        GameDataRef table;
        table.Open(paramRef.table, kDynChainData, reinterpret_cast<const char*>(field));
        if (table.GetRecord() == nullptr)
            continue;
        AddDynSubChain(subChains, model, table, i == 0 ? nullptr : subStart[i - 1]);
    }
    ready = 1;
}

bool DynTiltBody::LegWeights(float weights[2], ModelBase& model)
{
    // Set before the first return, so the caller gets usable weights even when the answer is
    // false.
    weights[0] = weights[1] = 1.0f;
    if (points.NodeCount() == 0)
        return false;
    Matrix44 N;
    points.Node(0).GetWorldAxes(N, model);
    for (int32_t k = 0; k < 2; ++k) {
        ModelNode* lower = model.FindNodeByName(params.legNode[k]);
        ModelNode* upper = lower != nullptr ? model.GetNthParentNode(lower, params.legUp[k]) : nullptr;
        // A leg whose nodes are not found counts as touching nothing; the other one is still
        // tested.
        if (upper == nullptr)
            continue;
        Vec4 a, b;
        model.GetNodePosition(a, upper);
        model.GetNodePosition(b, lower);
        Vec4 hit, normal;
        if (!probe->Probe(hit, normal, Point(a), Point(b)))
            continue;
        // The contact is measured from node 0 along its own axes, so the windows turn with the
        // chain's root.
        const Vec4 p = Sub(hit, N.Row(3));
        const float lateral = Vec3Dot(p, N.Row(0));
        const float height = Vec3Dot(p, N.Row(1));
        // Each contact lowers whichever side its position falls on.
        for (int32_t i = 0; i < 2; ++i)
            weights[i] = std::min(weights[i], DynTiltSideWeight(params, i == 0 ? -lateral : lateral, height));
    }
    return weights[0] < 1.0f || weights[1] < 1.0f;
}

void DynTiltBody::CaptureSubChains(ModelBase& model)
{
    for (int32_t i = 0; i < subChains.Count(); ++i) {
        auto* chain = static_cast<DynSubChain*>(subChains.At(i));
        if (chain->points.NodeCount() == 0)
            continue;
        // The input and the pending flag are set together; a chain without nodes gets neither.
        chain->points.Node(0).GetFrame(chain->input, model, true);
        chain->pending = 1;
    }
}

void DynTiltBody::Step(ModelBase& model)
{
    if (ready == 0 || points.NodeCount() == 0)
        return;
    points.RefreshFrames(model);
    Matrix44 M = kMatrix44Identity;
    bool tilted = false;
    float w[2];
    if (LegWeights(w, model)) {
        // Before the tilt moves them: the sub-chains hold on to their pose of this frame.
        CaptureSubChains(model);
        // Pitch follows the mean lift and roll the difference. Weights 0.2 and 1 with pitchScale
        // 0.5 and rollScale 0.3 give a pitch of 0.4 * 0.5 = 0.2 and a roll of -0.8 * 0.3 = -0.24;
        // equal weights give no roll.
        const float pitch = (1.0f - (w[0] + w[1]) * 0.5f) * params.pitchScale;
        const float roll = (w[0] - w[1]) * params.rollScale;
        const Vec4 angles = params.rollAxis == 1 ? Vec4{-roll, pitch, 0.0f, 0.0f} : Vec4{0.0f, pitch, roll, 0.0f};
        Matrix44 F;
        points.Node(0).GetFrame(F, model, true);
        M = Rotated(F, angles, kTiltOrder);
        // A frame with a value that is not finite is dropped, and the chain steps as if there were
        // no contact.
        tilted = Finite(M);
        if (!tilted)
            M = kMatrix44Identity;
    }
    // Runs without a contact too, which is what lets an earlier tilt settle.
    StepChain(model, tilted, M, kTiltOrder);
    subChains.StepAll(model);
}

void DynTiltBody::DrawDebug(ModelBase& model)
{
    if (ready == 0)
        return;
    if (points.NodeCount() > 0) {
        Matrix44 N;
        points.Node(0).GetWorldAxes(N, model);
        const DynTiltParams& p = params;
        DynDrawLine(InFrame(N, -p.sideEnd, p.heightStart), InFrame(N, p.sideEnd, p.heightStart), kHeightStartColour);
        DynDrawLine(InFrame(N, -p.sideEnd, p.heightEnd), InFrame(N, p.sideEnd, p.heightEnd), kHeightEndColour);
        // The part of each side where the lateral window is 1, mirrored because LegWeights uses
        // the same window for both sides.
        DynDrawLine(InFrame(N, -p.sideFull, p.heightStart), InFrame(N, -p.sideFullEnd, p.heightStart), kSideColour);
        DynDrawLine(InFrame(N, p.sideFull, p.heightStart), InFrame(N, p.sideFullEnd, p.heightStart), kSideColour);
    }
    subChains.DrawAll(model);
}
