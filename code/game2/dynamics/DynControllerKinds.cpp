/*
 * Sets up and steps two kinds of hanging-strand body from packed parameter records: a single
 * strand, or parallel strands stored row-major and coupled across rows. Setup decodes the record,
 * sizes the body, binds strand nodes from the tip, fills the solver weights and last hands over
 * wind and operators; a failed stage ends it, so the later ones can rely on the earlier. Step lets
 * the shared base prepare the frame, accumulates from tip to root, tracks the nodes, then solves
 * from root to tip with one shared context before Finish writes back. The sheet adds its coupling
 * pass between accumulating and solving.
 */
#include "game2/dynamics/DynControllerKinds.h"

#include <cstring>

#include "console/os/OsReport.h"
#include "game2/dynamics/DynColliderBuilder.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

// The record size 8 has to agree with kStrandNameBytes, since the sheet's Setup refuses a table
// whose recordSize differs.
const GameDataKind kDynStrandData = {nullptr, 8, 0, {}, true, 28};

namespace {

constexpr int32_t kStrandNameBytes = 8;
// Solver values beyond this say nothing an integer could.
constexpr float kLargestSolverValue = 1.0e6f;

// T must be a four-byte type. Copying the bytes instead of casting the pointer keeps the read
// valid at any alignment.
template <typename T>
T Word(const uint8_t* record, int offset)
{
    T value;
    memcpy(&value, record + offset, 4);
    return value;
}

// The destination's size sets the field's width: a char[13] takes 12 bytes of the record. The
// added zero ends a name that fills its whole field.
template <size_t N>
void Name(char (&out)[N], const uint8_t* record, int offset)
{
    memcpy(out, record + offset, N - 1);
    out[N - 1] = 0;
}

// The columns of a strand of nodeCount nodes (its root included); 0 for a count that makes no strand.
int32_t ColumnsOf(int32_t nodeCount)
{
    // The root node serves only as a pivot and gets no controller, so 5 nodes give 4 columns.
    return nodeCount > 1 ? nodeCount - 1 : 0;
}

// Weight i of count running from 1 at the first controller to end at the last.
float Ramp(int32_t i, int32_t count, float end)
{
    // With count 5 and end 0.2 the weights are 1, 0.8, 0.6, 0.4, 0.2. A single controller gets t =
    // 0, hence weight 1 whatever end says.
    const float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
    if (t <= 0.0f)
        return 1.0f;
    if (t >= 1.0f)
        return end;
    return (end - 1.0f) * t + 1.0f;
}

// 0 at the outer rows, 1 in the middle, linear between.
float Tent(int32_t i, int32_t n)
{
    // Five rows give h = 2 and 0, 0.5, 1, 0.5, 0. Four rows give h = 1.5, so the two middle rows
    // reach only 2/3. One row uses h = 1 to avoid dividing by zero and yields 0.
    const float h = n > 1 ? float(n - 1) * 0.5f : 1.0f;
    return float(i) < h ? float(i) / h : float(n - 1 - i) / h;
}

} // namespace

DynControllerChainParams DynControllerChainParams::Read(const uint8_t* record)
{
    DynControllerChainParams p;
    p.id = Word<int32_t>(record, 0);
    p.startsActive = Word<int32_t>(record, 4);
    p.solverValue = Word<float>(record, 8);
    Name(p.startNode, record, 12);
    p.nodeCount = Word<int32_t>(record, 24);
    p.weightAEnd = Word<float>(record, 28);
    p.weightBEnd = Word<float>(record, 32);
    p.tipBlend = Word<int32_t>(record, 36);
    // This and controllerTable point into the record instead of copying it, so they are good only
    // while the record's memory stays in place.
    p.windTable = record + 40;
    p.nameMode = Word<int32_t>(record, 68);
    p.operatorType = Word<int32_t>(record, 72);
    Name(p.operatorNameA, record, 76);
    Name(p.operatorNameB, record, 88);
    p.operatorC = Word<int32_t>(record, 96);
    p.operatorD = Word<int32_t>(record, 100);
    for (int k = 0; k < 4; ++k)
        p.operatorWords[k] = Word<uint32_t>(record, 104 + 4 * k);
    p.controllerTable = record + 120;
    return p;
}

DynControllerSheetParams DynControllerSheetParams::Read(const uint8_t* record)
{
    DynControllerSheetParams p;
    // The reference field sits at offset 0, so the record's own address is the field's address.
    p.strandTable = record;
    p.nodeCount = Word<int32_t>(record, 32);
    p.weightBase = Word<float>(record, 36);
    p.weightMix = Word<float>(record, 40);
    p.windTable = record + 44;
    p.nameMode = Word<int32_t>(record, 72);
    p.operatorType = Word<int32_t>(record, 76);
    Name(p.operatorNameA, record, 80);
    p.operatorC = Word<int32_t>(record, 88);
    p.operatorD = Word<int32_t>(record, 92);
    for (int k = 0; k < 4; ++k)
        p.operatorWords[k] = Word<uint32_t>(record, 96 + 4 * k);
    p.controllerTable = record + 112;
    return p;
}

float DynSheetWeight(int32_t r, int32_t rows, int32_t c, int32_t columns, float base, float mix)
{
    // For r = 2 of 5, c = 1 of 5, mix 0.5 and base 0.2: the row profile is 0, the column profile
    // 0.75, the mix 0.375, and the result 0.375 x 0.8 + 0.2 = 0.5. A single column counts as the
    // tip, profile 1.
    const float rowProfile = 1.0f - Tent(r, rows);
    const float columnProfile = columns > 1 ? 1.0f - float(c) / float(columns - 1) : 1.0f;
    return (rowProfile + (columnProfile - rowProfile) * mix) * (1.0f - base) + base;
}

void DynControllerChain::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    const uint8_t* record = DynParameterRecord(paramRef, DynControllerChainParams::kBytes, "controller chain (kind 100)");
    if (record == nullptr) {
        MakeEmpty();
        return;
    }
    params = DynControllerChainParams::Read(record);
    GameDataRef table;
    table.Open(paramRef.table, kDynControllerData, reinterpret_cast<const char*>(params.controllerTable));
    if (!Allocate(1, ColumnsOf(params.nodeCount), table))
        return;
    ModelNode* start = model.FindNodeByName(params.startNode);
    if (!BindStrand(model, 0, start))
        return;
    const int32_t count = ControllerCount();
    // A negative end value leaves the weights as Allocate set them. The loops must follow
    // Allocate, which sizes the arrays and gives the count.
    if (params.weightAEnd >= 0.0f)
        for (int32_t i = 0; i < count; ++i)
            weightA[i] = Ramp(i, count, params.weightAEnd);
    if (params.weightBEnd >= 0.0f)
        for (int32_t i = 0; i < count; ++i)
            weightB[i] = Ramp(i, count, params.weightBEnd);
    DynOperatorDesc desc;
    desc.type = params.operatorType;
    // The names point at arrays inside params, a member, so they outlast this local descriptor.
    desc.nameA = params.operatorNameA;
    desc.nameB = params.operatorNameB;
    desc.c = params.operatorC;
    desc.d = params.operatorD;
    memcpy(desc.words, params.operatorWords, sizeof desc.words);
    SetupExtras(model, paramRef.table, params.windTable, desc);
}

void DynControllerChain::Step(ModelBase& model)
{
    const float dt = DynamicsSteps.dynamicsStep;
    if (!PrepareStep(model, dt))
        return;
    const int32_t count = ControllerCount();
    // Controller 0 is the tip and has no tipward neighbour. Going up from it means the neighbour
    // passed to each later call has already accumulated this frame.
    Controller(0).Accumulate(nullptr);
    for (int32_t c = 1; c < count; ++c)
        Controller(c).Accumulate(&Controller(c - 1));
    TrackNodes(model);
    ChainStepContext context;
    const float value = params.solverValue;
    // Converting an out-of-range float to an integer is undefined, so such values become 0; NaN
    // fails both comparisons and ends there too. Values in range are cut toward zero, 2.9 to 2.
    const int32_t snap = value >= -kLargestSolverValue && value <= kLargestSolverValue ? int32_t(value) : 0;
    context.Begin(*this, snap, SolverMode());
    context.direction = TipDirection(model);
    // Solving runs from the root down, so the rootward link given to SetJoint is already solved
    // this frame. The context is shared, so SetJoint must renew its joint part before each Solve.
    for (int32_t c = count - 1; c >= 0; --c) {
        SetJoint(context, c > 0 ? Controller(c - 1).endNode : nullptr, c < count - 1 ? &Controller(c + 1) : nullptr,
                 c);
        Controller(c).Solve(model, c, Operators().Colliders(), context, dt);
    }
    // Cleared only after the last Solve, so the request covers the whole strand and does not carry
    // over into the next step.
    reset = 0;
    Finish(model);
}

void DynControllerSheet::Setup(ModelBase& model, const GameDataRef& param)
{
    paramRef = param;
    const uint8_t* record = DynParameterRecord(paramRef, DynControllerSheetParams::kBytes, "controller sheet (kind 101)");
    if (record == nullptr) {
        MakeEmpty();
        return;
    }
    params = DynControllerSheetParams::Read(record);
    strandTable.Open(paramRef.table, kDynStrandData, reinterpret_cast<const char*>(params.strandTable));
    const uint8_t* firstName = strandTable.GetRecord();
    // The null test comes first, so slot is read only once a record was found. The size must match
    // because the names below are reached by stepping 8 bytes at a time.
    if (firstName == nullptr || strandTable.slot->recordSize != kStrandNameBytes) {
        OsLogFormat("controller body %d: its strand table \"%s\" is missing; the body stays still", int(kKind),
                    strandTable.requestedName);
        MakeEmpty();
        return;
    }
    // A full 8-character name has no terminator in the table; the ninth byte of firstStrand stays
    // zero and ends it.
    memcpy(firstStrand, firstName, kStrandNameBytes);
    GameDataRef table;
    table.Open(paramRef.table, kDynControllerData, reinterpret_cast<const char*>(params.controllerTable));
    const int32_t strands = strandTable.GetRemainingCount();
    if (!Allocate(strands, ColumnsOf(params.nodeCount), table))
        return;
    // Row r takes the table's r-th name. One strand that cannot be bound ends the set-up of the
    // whole sheet.
    for (int32_t r = 0; r < strands; ++r) {
        char name[kStrandNameBytes + 1] = {};
        memcpy(name, firstName + r * kStrandNameBytes, kStrandNameBytes);
        if (!BindStrand(model, r, model.FindNodeByName(name)))
            return;
    }
    // Only weightA is filled here, and a negative base skips even that; weightB keeps the value
    // from Allocate.
    if (params.weightBase >= 0.0f)
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c)
                weightA[r * columns + c] = DynSheetWeight(r, rows, c, columns, params.weightBase, params.weightMix);
    DynOperatorDesc desc;
    desc.type = params.operatorType;
    desc.nameA = params.operatorNameA;
    desc.nameB = "";
    desc.c = params.operatorC;
    desc.d = params.operatorD;
    memcpy(desc.words, params.operatorWords, sizeof desc.words);
    SetupExtras(model, paramRef.table, params.windTable, desc);
}

// Reads accumulated and recorded and writes only received, so the order in which links are visited
// does not affect the sums. An inactive link gathers nothing but still counts as a source for its
// neighbours.
void DynControllerSheet::Couple()
{
    const int32_t count = ControllerCount();
    for (int32_t i = 0; i < count; ++i) {
        ChainLink& link = Controller(i);
        if (!link.active)
            continue;
        // Cleared even when attachPasses is 0, so no sums from an earlier frame linger.
        for (Vec4& sum : link.received)
            sum = kVec4Zero;
        const int32_t rings = link.param->attachPasses;
        const float ringWeight = link.param->attachDecay;
        float w = ringWeight;
        // No controller lies more than rows - 1 rings away, so the walk ends there whatever the data says.
        for (int32_t j = 1; j <= rings && j < rows; ++j) {
            // Stepping by whole rows keeps the column, so a range check on the index is enough.
            // With 3 rows of 4 columns, controller 5 takes 1 and 9 in ring 1, while ring 2 gives
            // -3 and 13, both skipped.
            for (const int32_t other : {i - j * columns, i + j * columns}) {
                if (other < 0 || other >= count)
                    continue;
                const ChainLink& source = Controller(other);
                for (int m = 0; m < 3; ++m) {
                    const Vec4& a = source.accumulated[m];
                    const Vec4& b = source.recorded[m];
                    Vec4& sum = link.received[m];
                    sum = {sum.x + (a.x + b.x) * w, sum.y + (a.y + b.y) * w, sum.z + (a.z + b.z) * w,
                           sum.w + (a.w + b.w) * w};
                }
            }
            // A decay of 0.5 weighs ring 1 by 0.5 and ring 2 by 0.25.
            w *= ringWeight;
        }
    }
}

void DynControllerSheet::Step(ModelBase& model)
{
    const float dt = DynamicsSteps.dynamicsStep;
    if (!PrepareStep(model, dt))
        return;
    const int32_t count = ControllerCount();
    // Column 0 starts afresh with null, so one strand's tip does not take in the root end of the
    // row before it.
    for (int32_t i = 0; i < count; ++i)
        Controller(i).Accumulate(i % columns > 0 ? &Controller(i - 1) : nullptr);
    TrackNodes(model);
    // Must come after the whole accumulate loop, because a link also draws on rows with higher
    // indices, and before the solve.
    Couple();
    ChainStepContext context;
    context.Begin(*this, 0, SolverMode());
    context.direction = TipDirection(model);
    // Counting down the flat index takes each row from root to tip. With 4 columns, 7 is a root
    // end without a rootward link and 4 a tip without a tipward node, so neighbours never cross
    // rows here.
    for (int32_t i = count - 1; i >= 0; --i) {
        const int32_t c = i % columns;
        SetJoint(context, c > 0 ? Controller(i - 1).endNode : nullptr, c < columns - 1 ? &Controller(i + 1) : nullptr,
                 i);
        Controller(i).Solve(model, i, Operators().Colliders(), context, dt);
    }
    reset = 0;
    Finish(model);
}
