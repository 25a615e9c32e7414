/*
 * Builds a chain of model nodes from a data table, walking from a named node up through its
 * parents, and keeps the frames needed to write poses back. Setup counts and checks the records,
 * fills one spring per node and hands over to ResolveNodes, which links the nodes and captures
 * them; CopyFrom enters at ResolveNodes with another chain's records. Links and axis codes have to
 * be in place before a capture or a write, because both read the next node's code. A failed build
 * ends in Clear, which leaves an empty chain instead of a half-built one.
 */
#include "game2/dynamics/DynPointArrays.h"

#include <cmath>

#include "console/os/OsReport.h"
#include "game2/model/AxisFrame.h"
#include "game2/model/Model.h"
#include "game2/system/data/GdPack.h"

void DynChainNode::Capture(ModelBase& model, bool measure)
{
    // The anchor has no model node when the chain reaches the root; its frames then keep what they
    // held.
    if (node == nullptr)
        return;
    const uint32_t code = uint32_t(axisCode);
    Matrix44 local;
    model.GetNodeMatrix44(local, node, false);
    // Write needs the same two codes to undo this, so changing either one after the capture makes
    // restLocal wrong.
    Matrix44::RebuildRotation(restLocal, local, code, false, uint32_t(ReferenceCode()));
    Matrix44 world;
    model.GetNodeMatrix44(world, node, true);
    Matrix44::GetRemappedX(worldThird, world, code);
    Matrix44::GetRemappedY(worldSecond, world, code);
    Matrix44::GetRemappedZ(worldFirst, world, code);
    worldPosition = {world.m[3][0], world.m[3][1], world.m[3][2], 1.0f};
    if (!measure)
        return;
    ModelNode* parent = model.GetParentNode(node);
    if (parent == nullptr) {
        segmentLength = 0.0f;
        return;
    }
    Vec4 parentPosition;
    model.GetNodePosition(parentPosition, parent);
    segmentLength = Vec3Dist(worldPosition, parentPosition);
}

void DynChainNode::GetFrame(Matrix44& out, ModelBase& model, bool world) const
{
    Matrix44 m;
    model.GetNodeMatrix44(m, node, world);
    Matrix44::RebuildRotation(out, m, uint32_t(axisCode), false, uint32_t(ReferenceCode()));
}

void DynChainNode::GetWorldAxes(Matrix44& out, ModelBase& model) const
{
    Matrix44 world;
    model.GetNodeMatrix44(world, node, true);
    const uint32_t code = uint32_t(axisCode);
    Vec4 x, y, z;
    out.SetRows(Matrix44::GetRemappedX(x, world, code), Matrix44::GetRemappedY(y, world, code),
                Matrix44::GetRemappedZ(z, world, code), {world.m[3][0], world.m[3][1], world.m[3][2], 1.0f});
}

void DynChainNode::Write(ModelBase& model, const Matrix44& frame, int32_t stopIndex,
                         const DynPointArrays& chain) const
{
    // Undo the capture's reordering: back from the node's axis order, then into the reference code's.
    Matrix44 m;
    Matrix44::RemapAxesInverse(m, frame, uint32_t(axisCode));
    const uint32_t reference = uint32_t(ReferenceCode());
    Vec4 x, y, z;
    Matrix44 basis;
    basis.SetRows(AxisFrameX(x, reference), AxisFrameY(y, reference), AxisFrameZ(z, reference), kVec4Origin);
    m.Multiply(basis);
    m.SetRow(3, frame.Row(3));
    // An index at or past the node count means no stop, like a negative one, which keeps Node()
    // within the array.
    if (stopIndex < 0 || stopIndex >= chain.NodeCount())
        model.SetNodeMatrix44(node, m);
    else
        model.SetNodeMatrix44Relative(node, m, chain.Node(stopIndex).node);
}

namespace {

// A negative gain pushes a node further the further it swings, and a non-finite one poisons it at once:
// either way the chain's matrices run off to infinity within a few hundred frames.
bool HasUsableSpring(const DynChainNodeDesc& record)
{
    // NaN compares false with 0, so the sign test alone would let it through; a gain of exactly 0
    // passes.
    for (const float gain : {record.gain1, record.gain2, record.altGain1, record.altGain2}) {
        if (!std::isfinite(gain) || gain < 0.0f)
            return false;
    }
    return std::isfinite(record.stepLimit1) && std::isfinite(record.altStepLimit1);
}

} // namespace

int32_t DynPointArrays::CountNodes() const
{
    const int32_t records = description.GetRecordCount();
    const char* table = description.requestedName[0] != 0 ? description.requestedName : description.GetName();
    // The record size has to match before a record is read, since Record steps through the table
    // in strides of kBytes.
    if (description.GetData() == nullptr || description.slot->recordSize != DynChainNodeDesc::kBytes) {
        OsLogFormat("dynamics: a chain names table \"%s\", which is missing or not a chain table; the body stays "
                    "still",
                    table);
        return 0;
    }
    if (firstRecord == nullptr) {
        // The record asked for, not the index the reference holds it to.
        OsLogFormat("dynamics: chain record %d lies past table \"%s\" of %d records; the body stays still",
                    int(description.requestedIndex), table, int(records));
        return 0;
    }
    return CountDynChainNodes(description.GetData(), records, description.recordIndex);
}

void DynPointArrays::Clear()
{
    nodes.Resize(0);
    springs.Resize(0);
    anchor = DynChainNode();
}

bool DynPointArrays::Setup(ModelBase& model, const GameDataRef& reference, const uint8_t* overrideName)
{
    description = reference;
    firstRecord = description.GetRecord();
    nameRecord = overrideName != nullptr ? overrideName : firstRecord;
    moving = 0;
    const int32_t n = CountNodes();
    if (n == 0 || !nodes.Resize(n) || !springs.Resize(n)) {
        Clear();
        return false;
    }
    for (int32_t k = 0; k < n; ++k) {
        const DynChainNodeDesc record = Record(k);
        // One bad record drops the whole chain: if record 2 fails, the springs already filled from
        // records 0 and 1 are emptied with the rest.
        if (!HasUsableSpring(record)) {
            OsLogFormat("dynamics: chain record %d of table \"%s\" has a negative or non-finite gain or limit; the "
                        "body stays still",
                        int(description.recordIndex + k), description.GetName());
            Clear();
            return false;
        }
        DynSpring& spring = springs[k];
        spring.gain1 = record.gain1;
        spring.gain2 = record.gain2;
        spring.altGain1 = record.altGain1;
        spring.altGain2 = record.altGain2;
        spring.stepLimit1 = record.stepLimit1;
        spring.altStepLimit1 = record.altStepLimit1;
    }
    ResolveNodes(model);
    moving = 0;
    return nodes.Count() > 0;
}

void DynPointArrays::ResolveNodes(ModelBase& model)
{
    const int32_t n = nodes.Count();
    if (n == 0 || nameRecord == nullptr)
        return;
    char name[DynChainNodeDesc::kNameBytes + 1];
    DynChainNodeDesc::NameOf(nameRecord, name);
    ModelNode* current = model.FindNodeByName(name);
    if (current == nullptr) {
        OsLogFormat("dynamics: the model has no node \"%s\" for a chain of table \"%s\"; the body stays still", name,
                    description.GetName());
        Clear();
        return;
    }
    // Link first, then capture: a capture reads the next node's axis code.
    int32_t resolved = 0;
    // Asked for 5 nodes with the named node two levels below the root, this finds 3: the node, its
    // parent and the root.
    for (ModelNode* walk = current; resolved < n && walk != nullptr; walk = model.GetParentNode(walk))
        nodes[resolved++].node = walk;
    if (resolved < n) {
        // Shrinking comes before the next pointers are taken, as they point into this array. At
        // least one node remains, so resolved - 1 below is a valid index.
        nodes.Resize(resolved);
        springs.Resize(resolved);
    }
    for (int32_t k = 0; k < resolved; ++k) {
        nodes[k].axisCode = Record(k).axisCode;
        nodes[k].next = k + 1 < resolved ? &nodes[k + 1] : &anchor;
    }
    anchor.node = model.GetParentNode(nodes[resolved - 1].node);
    // Sharing the last node's code makes that node's reference order its own.
    anchor.axisCode = nodes[resolved - 1].axisCode;
    anchor.next = nullptr;
    RefreshFrames(model);
}

void DynPointArrays::CopyFrom(ModelBase& model, const DynPointArrays& other)
{
    if (&other == this)
        return;
    description = other.description;
    firstRecord = other.firstRecord;
    nameRecord = other.nameRecord;
    // The springs take only the count from other; their gains, limits and state are not copied,
    // and measureLengths stays this chain's own.
    if (!nodes.Resize(other.nodes.Count()) || !springs.Resize(other.nodes.Count())) {
        Clear();
        return;
    }
    ResolveNodes(model);
}

void DynPointArrays::RefreshFrames(ModelBase& model)
{
    for (int32_t k = 0; k < nodes.Count(); ++k)
        nodes[k].Capture(model, measureLengths == 1);
    if (nodes.Count() > 0)
        anchor.Capture(model, false);
}

void DynPointArrays::Release()
{
    springs.Release();
    nodes.Release();
    anchor = DynChainNode();
    // firstRecord points into the table the description holds, so it is dropped before the
    // reference is released.
    firstRecord = nameRecord = nullptr;
    description.Release();
}

void DynPointArrays::UpdateMoving()
{
    moving = 0;
    for (int32_t k = 0; k < springs.Count(); ++k) {
        if (!springs[k].AtRest()) {
            moving = 1;
            return;
        }
    }
}

void DynPointArrays::WriteRestPose(ModelBase& model) const
{
    // Parents go first, so each node is placed under a chain parent already at rest. With three
    // nodes the calls are node 2 with stop 1, node 1 with stop 0 and node 0 with stop -1, the last
    // one carrying the result to whatever hangs below.
    for (int32_t k = nodes.Count() - 1; k >= 0; --k)
        nodes[k].Write(model, nodes[k].restLocal, k - 1, *this);
}

float DynPointArrays::ChainLength() const
{
    float length = 0.0f;
    // The last node's segment leads out of the chain to the anchor: lengths 2, 3 and 4 give 5.
    for (int32_t k = 0; k + 1 < nodes.Count(); ++k)
        length += nodes[k].segmentLength;
    return length;
}

void DynPointArrays::Reaim(ModelBase& model, int32_t index, ModelNode* node, DynChainNode* next, bool measure)
{
    if (index < 0 || index >= nodes.Count())
        return;
    // The axis code stays as it was, and node index - 1 is neither relinked nor recaptured.
    nodes[index].node = node;
    nodes[index].next = next;
    nodes[index].Capture(model, measure);
}

bool DynPointArrays::StepSpringBlended(int32_t index, bool use, float blend, float dt, const Vec4& target)
{
    if (index < 0 || index >= springs.Count())
        return false;
    // The blend is overwritten on each call, so a call with use false loses a value set by
    // SetBlend.
    springs[index].blend = use ? blend : 0.0f;
    return springs[index].Step(dt, target);
}

float DynPointArrays::GetBlend() const
{
    return springs.Count() > 0 ? springs[0].blend : 0.0f;
}

void DynPointArrays::SetBlend(float blend)
{
    for (int32_t k = 0; k < springs.Count(); ++k)
        springs[k].blend = blend;
}

void DynPointArrays::ResetSprings()
{
    for (int32_t k = 0; k < springs.Count(); ++k)
        springs[k].Reset();
}

DynChainNodeDesc DynPointArrays::Record(int32_t k) const
{
    // There is no range check: firstRecord has to be set and k below the count CountNodes gave.
    return DynChainNodeDesc::Read(firstRecord + size_t(k) * DynChainNodeDesc::kBytes);
}
